#include "tests/support/HeldKeys.h"

#include <SDL.h>

#include "platform/win/SdlKeyMap.h"

void SetKeyHeld(int virtualKey, bool held)
{
    int scancodeCount = 0;
    // SDL keeps the state in one array for the life of the program; the window system writes it.
    auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(&scancodeCount));
    for (int scancode = 0; scancode < scancodeCount; ++scancode) {
        if (VirtualKeyOf(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode))) == virtualKey) {
            state[scancode] = held ? 1 : 0;
            return;
        }
    }
}
