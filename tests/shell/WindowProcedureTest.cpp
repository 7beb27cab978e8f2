/*
 * Calls WndProc directly with a null window and checks the globals it writes: the key, button and
 * text flags in inputState, actionPressed through ActionKeyBinding, mouseState, windowActive,
 * gameTimer.timeSpeed and the quit slot of GameSettings. Before each test the fixture resets these
 * globals, binds Accelerate to Up, marks the window active and turns the menu off, so no test sees
 * another's leftovers. The held-key fixture also starts SDL's video, marks keys held in the
 * keyboard state, and checks PressHeldActionKeys and IgnoreHeldKeys against them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "engine/shell/MainWindow.h"
#include "engine/shell/WindowProcedure.h"
#include "frontend/GameMenu.h"
#include "tests/support/HeldKeys.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

class WindowProcedure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroing the settings turns debug mode and quit off.
        std::fill(std::begin(GameSettings), std::end(GameSettings), 0);
        inputState = {};
        mouseState = {};
        ClearActionKeys();
        // Some tests rebind Accelerate, so each test binds it to Up again.
        ActionKeyBinding[ACTION_ACCELERATE].key = VK_UP;
        // An inactive window ignores action keys, so each test starts active.
        windowActive = 1;
        gameMenu.active = 0;
        // Resets the timer so that timeSpeed starts from its initial value in the activation test.
        gameTimer.Init();
    }
    // Passes a null window; the result is WndProc's return value.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return WndProc(nullptr, message, wParam, lParam); }
};

TEST_F(WindowProcedure, KeysSetAndClearTheirFlags)
{
    Send(WM_KEYDOWN, VK_RETURN);
    Send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(inputState.enter, 1);
    EXPECT_EQ(inputState.up, 1);
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 1);
    Send(WM_KEYUP, VK_UP);
    EXPECT_EQ(inputState.up, 0);
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 0);
    // An untracked key leaves the other flags alone, so Enter, never released, stays at 1.
    Send(WM_KEYDOWN, 'Q');
    EXPECT_EQ(inputState.enter, 1);
}

// Escape sets its flag also in debug mode, where it ends the game instead of opening a page.
TEST_F(WindowProcedure, EveryTrackedKeySetsOnlyItsOwnFlag)
{
    const struct {
        int key;
        // A pointer to each flag's member, so every key can be checked against all the others.
        int InputState::*flag;
        const char* name;
    } keys[] = {
        {VK_ESCAPE, &InputState::escape, "Esc"},    {VK_SHIFT, &InputState::shift, "Shift"},
        {VK_TAB, &InputState::tab, "Tab"},          {VK_RETURN, &InputState::enter, "Enter"},
        {VK_SPACE, &InputState::space, "space"},    {VK_LEFT, &InputState::left, "Left"},
        {VK_RIGHT, &InputState::right, "Right"},    {VK_UP, &InputState::up, "Up"},
        {VK_DOWN, &InputState::down, "Down"},       {VK_NEXT, &InputState::pageDown, "PgDn"},
        {VK_PRIOR, &InputState::pageUp, "PgUp"},    {VK_HOME, &InputState::home, "Home"},
        {VK_END, &InputState::end, "End"},          {VK_INSERT, &InputState::insert, "Insert"},
        {VK_DELETE, &InputState::del, "Delete"},
    };
    GameSettings[SLOT_DEBUG_MODE] = 1;
    for (const auto& pressed : keys) {
        Send(WM_KEYDOWN, static_cast<WPARAM>(pressed.key));
        // After each press exactly one of the 15 flags is set.
        for (const auto& other : keys)
            EXPECT_EQ(inputState.*other.flag, &other == &pressed ? 1 : 0) << other.name << " after " << pressed.name;
        Send(WM_KEYUP, static_cast<WPARAM>(pressed.key));
        EXPECT_EQ(inputState.*pressed.flag, 0) << pressed.name << " released";
    }
    // No key touches the mouse buttons or text entry.
    EXPECT_EQ(inputState.leftButton + inputState.rightButton + inputState.textEntry, 0);
}

// Each binding's key sets only its own pressed flag; while the menu has the input or the
// computer drives the player's scooter no action key is seen, though the key's input flag is.
TEST_F(WindowProcedure, EveryActionKeySetsOnlyItsOwnBinding)
{
    // The keys in action order; index 4 is the camera C action.
    const int keys[ACTION_COUNT] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, 'C', 'B'};
    for (int action = 0; action < ACTION_COUNT; ++action) {
        Send(WM_KEYDOWN, static_cast<WPARAM>(keys[action]));
        for (int other = 0; other < ACTION_COUNT; ++other)
            EXPECT_EQ(actionPressed[other], other == action ? 1 : 0)
                << "binding " << other << " after key " << keys[action];
        Send(WM_KEYUP, static_cast<WPARAM>(keys[action]));
        EXPECT_EQ(actionPressed[action], 0) << "key " << keys[action] << " released";
    }
    // With the menu active, Down still sets inputState.down but not the brake action.
    gameMenu.active = 1;
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(actionPressed[ACTION_BRAKE], 0);
    EXPECT_EQ(inputState.down, 1);
    gameMenu.active = 0;

    CVehicle scooter;
    scooter.SetDriver(DRIVER_COMPUTER);
    playerVehicle = &scooter;
    Send(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(actionPressed[ACTION_LEFT], 0) << "the computer drives the player's scooter";
    scooter.SetDriver(DRIVER_PLAYER);
    Send(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(actionPressed[ACTION_LEFT], 1);
    // playerVehicle pointed at a local scooter, so it is cleared before that scooter goes away.
    playerVehicle = nullptr;
}

TEST_F(WindowProcedure, FirstMatchingBindingWins)
{
    // Accelerate and camera C now share 'C'. Only Accelerate is set, and a key with no binding
    // returns 0.
    ActionKeyBinding[ACTION_ACCELERATE].key = 'C';
    EXPECT_EQ(OnActionKeyDown('C'), 1);
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 1);
    EXPECT_EQ(actionPressed[ACTION_CAMERA_C], 0);
    EXPECT_EQ(OnActionKeyDown('X'), 0);
}

TEST_F(WindowProcedure, InactiveWindowIgnoresActionKeysUpAndDown)
{
    OnActionKeyDown(VK_UP);
    windowActive = 0;
    // While inactive, the key-up returns 0 and the flag stays set until ClearActionKeys.
    EXPECT_EQ(OnActionKeyUp(VK_UP), 0);
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 1); // stays until cleared
    ClearActionKeys();
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 0);
}

TEST_F(WindowProcedure, TextEntryTakesCharactersAndBackspace)
{
    inputState.textEntry = 1;
    Send(WM_CHAR, 'k');
    EXPECT_EQ(inputState.typedChar, 'k');
    // Only the low byte of the character is kept: 0x1E9 gives 0xE9.
    Send(WM_CHAR, 0x1E9);
    EXPECT_EQ(inputState.typedChar, 0xE9) << "the low byte";
    Send(WM_KEYDOWN, VK_BACK);
    // Backspace sets textEntry to 3; Enter still sets its flag during text entry.
    EXPECT_EQ(inputState.textEntry, 3);
    inputState.textEntry = 1;
    Send(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(inputState.enter, 1);
    inputState.textEntry = 0;
    inputState.typedChar = 0;
    // With textEntry at 0, characters are not stored.
    Send(WM_CHAR, 'z');
    EXPECT_EQ(inputState.typedChar, 0);
}

TEST_F(WindowProcedure, ActivationPausesAndResumes)
{
    Send(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_EQ(windowActive, 0);
    EXPECT_EQ(gameTimer.timeSpeed, 0.0f);
    Send(WM_ACTIVATE, WA_CLICKACTIVE);
    // A click activation alone leaves the window inactive; focus makes it active again and sets
    // timeSpeed back to 1.
    EXPECT_EQ(windowActive, 0);
    Send(WM_SETFOCUS);
    EXPECT_EQ(windowActive, 1);
    EXPECT_EQ(gameTimer.timeSpeed, 1.0f);
    Send(WM_KILLFOCUS);
    EXPECT_EQ(windowActive, 0);
    Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(windowActive, 1);
}

TEST_F(WindowProcedure, CloseAndDebugEscapeSetQuit)
{
    // Closing returns 0 and sets quit. Escape sets quit only in debug mode, though it always sets
    // its flag.
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_EQ(GameSettings[SLOT_QUIT], 1);
    GameSettings[SLOT_QUIT] = 0;
    Send(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(inputState.escape, 1);
    EXPECT_EQ(GameSettings[SLOT_QUIT], 0);
    GameSettings[SLOT_DEBUG_MODE] = 1;
    Send(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(GameSettings[SLOT_QUIT], 1);
}

TEST_F(WindowProcedure, DebugPauseKeyFreezesTheFrame)
{
    GameSettings[SLOT_DEBUG_MODE] = 1;
    // In debug mode each Pause press toggles windowActive.
    Send(WM_KEYDOWN, VK_PAUSE);
    EXPECT_EQ(windowActive, 0);
    Send(WM_KEYDOWN, VK_PAUSE);
    EXPECT_EQ(windowActive, 1);
}

TEST_F(WindowProcedure, MouseMessagesTrackPositionAndButtons)
{
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(120, 60));
    // After two moves, previousX and previousY hold the first position.
    EXPECT_EQ(mouseState.previousX, 100);
    EXPECT_EQ(mouseState.previousY, 50);
    Send(WM_LBUTTONDOWN, 0, MAKELPARAM(200, 70));
    EXPECT_EQ(inputState.leftButton, 1);
    EXPECT_EQ(mouseState.previousX, 100); // a click does not touch the previous position
    Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(inputState.leftButton, 0);
    Send(WM_RBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(inputState.rightButton, 1);
    Send(WM_RBUTTONUP, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(inputState.rightButton, 0);
}

// On a 1600 x 900 back buffer: x in units of 2 pixels, y of 1.5.
TEST_F(WindowProcedure, MousePositionsAreInVirtualScreenUnits)
{
    d3dRender.xFactor = 2.0f;
    d3dRender.yFactor = 1.5f;
    // Pixels are divided by the factors and truncated: 1599 / 2 = 799.5 gives 799, 899 / 1.5 gives
    // 599, and 301 / 1.5 = 200.67 gives 200.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(1599, 899));
    EXPECT_EQ(mouseState.x, 799);
    EXPECT_EQ(mouseState.y, 599);
    Send(WM_RBUTTONDOWN, 0, MAKELPARAM(300, 301));
    EXPECT_EQ(mouseState.x, 150);
    EXPECT_EQ(mouseState.y, 200);
    // Zeroing the factors leaves no scaling behind for later tests.
    d3dRender.xFactor = d3dRender.yFactor = 0.0f;
}

// Keys held in the keyboard's state (SDL's video up for its keymap), let go at the end.
class HeldKeysTest : public WindowProcedure {
protected:
    void SetUp() override
    {
        WindowProcedure::SetUp();
        // A failed SDL start stops the test here.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        // Every key held during the test is let go so that it does not stay in the keyboard state.
        for (int key : held)
            SetKeyHeld(key, false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Hold(std::initializer_list<int> keys)
    {
        for (int key : keys) {
            SetKeyHeld(key, true);
            // Records each key for TearDown to release.
            held.push_back(key);
        }
    }
    std::vector<int> held;
};

// Held bound keys count as pressed (through the bindings, a rebound key too), a stale flag of a
// key let go is cleared, and camera key C, which acts once per press, stays cleared.
TEST_F(HeldKeysTest, HeldActionKeysCountAsPressedAndTheOthersAreCleared)
{
    ActionKeyBinding[ACTION_ACCELERATE].key = 'W';
    // Up is held but no longer bound, so Accelerate counts only through 'W'.
    Hold({'W', VK_LEFT, 'C', 'B', VK_UP});
    actionPressed[ACTION_BRAKE] = 1;
    PressHeldActionKeys();
    // Left and 'B' count. Camera C stays 0 though held. The stale brake flag is cleared because
    // Down is not held.
    const int expected[ACTION_COUNT] = {1, 0, 1, 0, 0, 1};
    for (int i = 0; i < ACTION_COUNT; ++i)
        EXPECT_EQ(actionPressed[i], expected[i]) << "action " << i;
}

// A key held when IgnoreHeldKeys is called sets nothing on its key-downs (the auto-repeat) until
// it is let go; a key pressed afterwards acts at once.
TEST_F(HeldKeysTest, AKeyHeldFromBeforeActsOnlyAfterItIsLetGo)
{
    Hold({VK_DOWN});
    // Down was held before this call, so its auto-repeat key-downs set nothing until it is let go;
    // Up, pressed afterwards, acts at once.
    IgnoreHeldKeys();
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(inputState.down, 0) << "auto-repeat of the held key";
    Send(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(inputState.up, 1) << "a new press";
    Send(WM_KEYUP, VK_DOWN);
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(inputState.down, 1) << "pressed again after being let go";
}

} // namespace
