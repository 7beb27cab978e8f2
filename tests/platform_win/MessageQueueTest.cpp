/*
 * Checks the Win32-style layer that runs on SDL: SDL keycodes map to virtual keys, held keys show
 * in the keyboard state, and SDL events become MSG structures. A recording window procedure checks
 * that posted messages are taken and dispatched in posting order. The keyboard-state test holds
 * keys through a test helper and releases them before it ends, so later tests start with no key
 * held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/SdlEventTranslator.h"
#include "platform/win/SdlKeyMap.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinWindow.h"
#include "tests/support/HeldKeys.h"

namespace {

TEST(KeyMap, SdlKeysBecomeVirtualKeys)
{
    // Both shift keys fold into VK_SHIFT and both Enter keys into VK_RETURN. Keypad digits are
    // offsets from VK_NUMPAD0, and an unknown key maps to 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_UP, VK_UP}, {SDLK_LEFT, VK_LEFT},
        {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAUSE, VK_PAUSE},
        {SDLK_F12, VK_F12}, {SDLK_KP_5, VK_NUMPAD0 + 5}, {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_UNKNOWN, 0},
        // The rest of the keys the game reads.
        {SDLK_DOWN, VK_DOWN}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_TAB, VK_TAB}, {SDLK_SPACE, VK_SPACE},
        {SDLK_HOME, VK_HOME}, {SDLK_END, VK_END}, {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
        {SDLK_BACKSPACE, VK_BACK}, {SDLK_p, 'P'}, {SDLK_9, '9'}, {SDLK_F1, VK_F1}, {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_1, VK_NUMPAD0 + 1}, {SDLK_KP_9, VK_NUMPAD0 + 9},
    };
    // SDL_GetKeyName names the failing key in the message.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(VirtualKeyOf(key), expected) << SDL_GetKeyName(key);
}

// The held state of SDL's keyboard, by virtual-key code: high bit for keys down, nothing else.
TEST(KeyboardState, KeysHeldInSdlAreDownByTheirVirtualKey)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); // the keymap
    const int heldKeys[] = {VK_UP, 'C', VK_SHIFT};
    for (int key : heldKeys)
        SetKeyHeld(key, true);
    BYTE state[256];
    ASSERT_TRUE(GetKeyboardState(state));
    // All 256 entries are checked, so a stray bit on any key that is not held also fails.
    for (int key = 0; key < 256; ++key) {
        const bool held = key == VK_UP || key == 'C' || key == VK_SHIFT;
        EXPECT_EQ(state[key], held ? 0x80 : 0) << "virtual key " << key;
    }
    // The keys are released again so that no later test sees them held.
    for (int key : heldKeys)
        SetKeyHeld(key, false);
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_EQ(state[VK_UP], 0);
    // A null buffer is refused with false rather than written through.
    EXPECT_FALSE(GetKeyboardState(nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The translator appends to the vector it is given; this wraps one event into a fresh list, with
// no window.
std::vector<MSG> Translate(const SDL_Event& event)
{
    std::vector<MSG> out;
    TranslateSdlEvent(event, nullptr, out);
    return out;
}

TEST(EventTranslator, KeysMouseAndText)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_c;
    auto messages = Translate(event);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    EXPECT_EQ(messages[0].wParam, WPARAM('C'));

    // Only the type changes; the keysym from the key-down is reused.
    event.type = SDL_KEYUP;
    messages = Translate(event);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_KEYUP);

    // SDL_Event is a union, so the key fields would overlap the button fields; it is zeroed
    // between cases.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 640;
    event.button.y = 480;
    messages = Translate(event);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_RBUTTONDOWN);
    // lParam packs x into the low word and y into the high word, here 640 and 480.
    EXPECT_EQ(LOWORD(messages[0].lParam), 640);
    EXPECT_EQ(HIWORD(messages[0].lParam), 480);

    event = {};
    event.type = SDL_TEXTINPUT;
    // The text is UTF-8, one character of one, two and three bytes in turn.
    std::snprintf(event.text.text, sizeof event.text.text, "a\xC3\xA9\xE2\x82\xAC");
    messages = Translate(event);
    ASSERT_EQ(messages.size(), 2u); // 'a' and e-acute; the euro sign has no Latin-1 code
    EXPECT_EQ(messages[0].wParam, WPARAM('a'));
    EXPECT_EQ(messages[1].wParam, WPARAM(0xE9));
}

TEST(EventTranslator, FocusAndClose)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto messages = Translate(event);
    // Losing focus yields two messages in this order: deactivation first, then loss of keyboard
    // focus.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_ACTIVATE);
    EXPECT_EQ(messages[0].wParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(messages[1].message, WM_KILLFOCUS);

    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    messages = Translate(event);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].wParam, WPARAM(WA_ACTIVE));
    EXPECT_EQ(messages[1].message, WM_SETFOCUS);

    event.window.event = SDL_WINDOWEVENT_CLOSE;
    messages = Translate(event);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_CLOSE);
}

// The window procedure is a plain function with no context, so it records into this global.
std::vector<UINT> received;

LRESULT RecordingProcedure(HWND, UINT message, WPARAM wParam, LPARAM)
{
    // A WM_CHAR is stored as 0x10000 plus its character, for example 0x10008 for backspace. This
    // keeps it apart from message ids, which lie below 0x10000.
    received.push_back(message == WM_CHAR ? 0x10000 + static_cast<UINT>(wParam) : message);
    return 0;
}

TEST(MessageQueue, PostedMessagesDispatchInOrder)
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "QueueTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // The class name differs only in case from the registered one, and Win32 matches class names
    // without regard to case.
    HWND window = CreateWindowExA(0, "queuetest", "Queue", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    MSG message;
    // Messages left from creating the window are drained first, so only the posted ones are
    // recorded.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    received.clear();
    PostMessageA(window, WM_KEYDOWN, VK_BACK, 1);
    PostQuitMessage(3);
    PostMessageA(window, WM_CLOSE, 0, 0);

    std::vector<UINT> taken;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(message.message);
        // WM_QUIT carries PostQuitMessage's exit code in wParam.
        if (message.message == WM_QUIT) {
            EXPECT_EQ(message.wParam, 3u);
            continue;
        }
        // TranslateMessage is what posts backspace's WM_CHAR. Without it, neither list would
        // contain the character.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Backspace's WM_CHAR is taken right after its key-down; WM_QUIT is taken, never dispatched.
    EXPECT_EQ(taken, (std::vector<UINT> {WM_KEYDOWN, WM_CHAR, WM_QUIT, WM_CLOSE}));
    EXPECT_EQ(received, (std::vector<UINT> {WM_KEYDOWN, 0x10000 + VK_BACK, WM_CLOSE}));
    EXPECT_TRUE(DestroyWindow(window));
    // Once the window is destroyed, peeking for its messages finds none.
    EXPECT_FALSE(PeekMessageA(&message, window, 0, 0, PM_NOREMOVE));
}

} // namespace
