#pragma once
// The game program's entry: start-up, the message loop with one world frame per pass, shut-down.
#include "platform/win/WinTypes.h"

// Returns 1 when a start-up step failed (the step has shown why), 0 at a normal end.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
