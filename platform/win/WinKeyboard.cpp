/*
 * Builds a Windows-style keyboard snapshot from SDL's per-scancode key state: each held scancode
 * is turned into its key, then into a virtual-key code, and that slot of the caller's 256-byte
 * table is marked down.
 */
#include "platform/win/WinKeyboard.h"

#include <SDL.h>

#include <cstring>

#include "platform/win/SdlKeyMap.h"

namespace {

constexpr int VIRTUAL_KEY_COUNT = 256;
constexpr BYTE KEY_DOWN = 0x80;

} // namespace

BOOL GetKeyboardState(PBYTE keyState)
{
    if (!keyState)
        return FALSE;
    // Every slot starts at zero, so keys that are up, and virtual keys that no held scancode maps
    // to, read as not pressed.
    std::memset(keyState, 0, VIRTUAL_KEY_COUNT);
    int scancodeCount = 0;
    const Uint8* down = SDL_GetKeyboardState(&scancodeCount);
    for (int scancode = 0; scancode < scancodeCount; ++scancode) {
        if (!down[scancode])
            continue;
        // Several scancodes can map to the same virtual key; any one of them held marks it down.
        const int virtualKey = VirtualKeyOf(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
        // Codes outside 1 to 255 are dropped, so a key with no mapping never writes outside the
        // table.
        if (virtualKey > 0 && virtualKey < VIRTUAL_KEY_COUNT)
            keyState[virtualKey] = KEY_DOWN;
    }
    return TRUE;
}
