#pragma once
// The keyboard's held state, read from SDL's keyboard state.
#include "platform/win/WinTypes.h"

// Fills 256 bytes, one per virtual-key code, with the high bit (0x80) set for each key down as of
// the last events taken from the queue; the low (toggle) bit is always clear.
BOOL GetKeyboardState(PBYTE keyState);
