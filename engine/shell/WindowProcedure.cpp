/*
 * Turns the main window's messages into the shared input records. While text entry is on, typed
 * characters and Backspace are taken before anything else sees them. Activation and focus changes
 * pause or resume the audio and the game timer, and mouse positions are scaled to virtual-screen
 * units. Key presses go to the menu while it captures keys, otherwise to the action bindings, the
 * debug toggles and the per-key input flags. heldOver, filled by IgnoreHeldKeys and cleared per
 * key on key-up, swallows the key-down of keys held from before.
 */
#include "engine/shell/WindowProcedure.h"

#include <array>

#include "audio/AudioManager.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "engine/shell/MainWindow.h"
#include "frontend/GameMenu.h"
#include "platform/win/WinKeyboard.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

// Text entry is on while the state is 1; Backspace turns it to 3.
constexpr int TEXT_ENTRY_ON = 1;
// The procedure captures text only while the state is exactly 1, so after Backspace no characters
// are taken until the state is set back to 1.
constexpr int TEXT_ENTRY_BACKSPACE = 3;

constexpr int VIRTUAL_KEY_COUNT = 256;
// The high bit of a GetKeyboardState entry marks a key that is down; the low bit is its toggle
// state.
constexpr BYTE KEY_DOWN = 0x80;
using KeyStates = std::array<BYTE, VIRTUAL_KEY_COUNT>;

// Keys held down when IgnoreHeldKeys was called and not let go since.
std::array<bool, VIRTUAL_KEY_COUNT> heldOver {};

// Key codes arrive as wParam cast to int; this guards every index into the 256-entry arrays.
bool IsVirtualKey(int key)
{
    return key >= 0 && key < VIRTUAL_KEY_COUNT;
}

KeyStates HeldKeys()
{
    // Zero-filled first, so a failed GetKeyboardState reads as no key held.
    KeyStates keys {};
    GetKeyboardState(keys.data());
    return keys;
}

bool IsHeld(const KeyStates& keys, int key)
{
    return IsVirtualKey(key) && (keys[key] & KEY_DOWN) != 0;
}

// Not while the window is inactive, the computer drives the player's scooter or the menu has
// the input.
bool ActionKeysAccepted()
{
    // With no player vehicle there is no computer driver, so only activation and the menu decide.
    const bool computerDrives = playerVehicle && playerVehicle->GetDriver() == DRIVER_COMPUTER;
    return windowActive != 0 && !computerDrives && !gameMenu.active;
}

void Deactivate()
{
    audioManager.PauseAll();
    windowActive = 0;
    gameTimer.Pause();
}

void Activate()
{
    audioManager.ResumeAll();
    windowActive = 1;
    gameTimer.Resume();
}

// Window pixels to virtual-screen units; pixels stay as they are before the device exists.
int ToVirtual(int pixels, float factor)
{
    // Truncates toward zero: with a factor of 1.6, pixel 640 becomes 400 and pixel 641 also
    // becomes 400.
    return factor > 0.0f ? static_cast<int>(static_cast<float>(pixels) / factor) : pixels;
}

void OnMouse(UINT message, LPARAM lParam)
{
    const int x = ToVirtual(LOWORD(static_cast<std::uintptr_t>(lParam)), d3dRender.xFactor);
    const int y = ToVirtual(HIWORD(static_cast<std::uintptr_t>(lParam)), d3dRender.yFactor);
    switch (message) {
    case WM_MOUSEMOVE:
        // The previous position is kept so that a move can be measured. A press also stores its
        // position, while a release returns before storing, leaving the last move or press.
        mouseState.previousX = mouseState.x;
        mouseState.previousY = mouseState.y;
        break;
    case WM_LBUTTONDOWN: inputState.leftButton = 1; break;
    case WM_LBUTTONUP: inputState.leftButton = 0; return;
    case WM_RBUTTONDOWN: inputState.rightButton = 1; break;
    case WM_RBUTTONUP: inputState.rightButton = 0; return;
    default: return;
    }
    mouseState.x = x;
    mouseState.y = y;
}

void OnKeyDown(int key)
{
    // A key held from before IgnoreHeldKeys does nothing at all, not even in the menu, until its
    // key-up.
    if (IsVirtualKey(key) && heldOver[key])
        return;
    // With key capture on, no binding, debug key or input flag sees the press.
    if (gameMenu.keyCapture) {
        gameMenu.OnKey(key);
        return;
    }
    // The binding is set before the switch, so Pause and Escape still press a bound action, though
    // their early returns skip the input flag.
    OnActionKeyDown(key);
    const bool debugMode = GameSettings[SLOT_DEBUG_MODE] != 0;
    switch (key) {
    case VK_PAUSE:
        // Outside debug mode Pause goes to the pause page toggle; in debug mode it flips
        // activation just as focus loss and regain do.
        if (!debugMode)
            gameMenu.OpenPage(MENU_PAGE_PAUSE);
        else if (windowActive)
            Deactivate();
        else
            Activate();
        return;
    case VK_ESCAPE:
        inputState.escape = 1;
        if (debugMode)
            GameSettings[SLOT_QUIT] = 1;
        else
            gameMenu.OpenPage(MENU_PAGE_IN_RACE);
        return;
    // F and G break rather than return, so they still reach the input-flag step.
    case 'F':
        if (debugMode)
            d3dRender.ToggleWireframe();
        break;
    case 'G':
        if (debugMode)
            d3dRender.ToggleShadeMode();
        break;
    default:
        break;
    }
    if (int* flag = InputFlagOfKey(key))
        *flag = 1;
}

void OnKeyUp(int key)
{
    // A release ends the suppression whether or not keys are captured.
    if (IsVirtualKey(key))
        heldOver[key] = false;
    if (!gameMenu.keyCapture)
        OnActionKeyUp(key);
    // Flags are cleared even while keys are captured, so a flag set before capture began is not
    // left on.
    if (int* flag = InputFlagOfKey(key))
        *flag = 0;
    // Acting on release rather than press means auto-repeat, which sends repeated key-downs but
    // one key-up, toggles pause only once.
    if (key == 'P')
        gameMenu.OpenPage(MENU_PAGE_PAUSE);
}

} // namespace

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (inputState.textEntry == TEXT_ENTRY_ON) {
        if (message == WM_CHAR) {
            inputState.typedChar = static_cast<int>(wParam & 0xFF);
            return 0;
        }
        if (message == WM_KEYDOWN && wParam == VK_BACK) {
            inputState.textEntry = TEXT_ENTRY_BACKSPACE;
            return 0;
        }
    }

    switch (message) {
    case WM_ACTIVATE:
        // Only WA_ACTIVE resumes here; a click activation is left to WM_SETFOCUS. The windowActive
        // checks keep a pause or resume from being done twice.
        if (LOWORD(wParam) == WA_INACTIVE && windowActive == 1)
            Deactivate();
        else if (LOWORD(wParam) == WA_ACTIVE && windowActive == 0)
            Activate();
        return 0;
    case WM_KILLFOCUS:
        Deactivate();
        return 0;
    case WM_SETFOCUS:
        SetCursor(nullptr);
        Activate();
        return 0;
    case WM_CLOSE:
        // The window is not destroyed here; the main loop ends on the flag and its shut-down
        // follows.
        GameSettings[SLOT_QUIT] = 1;
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        OnMouse(message, lParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<int>(wParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<int>(wParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

namespace {

int SetActionKey(int key, int pressed)
{
    // A rejected key returns 0 even when bound, and its pressed flag keeps its old value.
    if (!ActionKeysAccepted())
        return 0;
    // The first binding with the key wins; a key bound twice sets only that one.
    for (auto& binding : ActionKeyBinding) {
        if (binding.key == key) {
            *binding.pressed = pressed;
            return 1;
        }
    }
    return 0;
}

} // namespace

int OnActionKeyDown(int key)
{
    return SetActionKey(key, 1);
}

int OnActionKeyUp(int key)
{
    return SetActionKey(key, 0);
}

void ClearActionKeys()
{
    // Unlike SetActionKey, this ignores whether action keys are accepted.
    for (auto& binding : ActionKeyBinding)
        *binding.pressed = 0;
}

void PressHeldActionKeys()
{
    const KeyStates keys = HeldKeys();
    for (auto& binding : ActionKeyBinding)
        *binding.pressed = binding.pressed != &actionPressed[ACTION_CAMERA_C] && IsHeld(keys, binding.key);
}

void IgnoreHeldKeys()
{
    const KeyStates keys = HeldKeys();
    // Rewrites the whole table, so keys listed by an earlier call but no longer held are freed as
    // well.
    for (int key = 0; key < VIRTUAL_KEY_COUNT; ++key)
        heldOver[key] = IsHeld(keys, key);
}
