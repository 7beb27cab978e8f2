#pragma once
// Holds or lets go of a key in SDL's keyboard state, as the window system does when a person
// presses it; the platform's keyboard state reads it from there.

// The key of a virtual-key code, through the current keymap (SDL's video must be up).
void SetKeyHeld(int virtualKey, bool held);
