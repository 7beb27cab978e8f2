#pragma once
// The main window's procedure: window messages become the shared input records, activation
// pauses and resumes the game, and a close request sets the quit flag.
#include "platform/win/WinWindow.h"

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the key belongs to an action binding (its pressed flag is then set or cleared).
int OnActionKeyDown(int key);
int OnActionKeyUp(int key);
void ClearActionKeys();
// The action keys held down now count as pressed and the others are cleared; camera key C, which
// acts once per press, stays cleared.
void PressHeldActionKeys();
// Keys held down now do nothing on key-down until they are let go: a key held from before does
// not act on what opens now.
void IgnoreHeldKeys();
