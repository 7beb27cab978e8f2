/*
 * Puts the menu and the globals it reads into one known state before each test, then drives the
 * menu one update at a time. SetUp clears input and the mouse, sets fixed settings and clock
 * values, builds the test font's glyphs, creates the pages, and resets focus, page, profile and
 * career state. The helpers change one input, the clock or an item, then call gameMenu.Update so
 * that the menu sees the change. TearDown clears the state that RunRace and name entry leave
 * behind.
 */
#include "tests/menu/MenuTestFixture.h"

#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/MainWindow.h"
#include "engine/shell/WindowProcedure.h"
#include "frontend/Profiles.h"
#include "tests/font/TestFont.h"
#include "world/scooters/VehicleManager.h"

void MenuTest::SetUp()
{
    inputState = {};
    mouseState = {-100, -100, -100, -100}; // off every item
    windowActive = 1;
    GameSettings[SLOT_DEBUG_MODE] = 0;
    GameSettings[SLOT_RACE_RUNNING] = 0;
    GameSettings[SLOT_QUIT] = 0;
    GameSettings[SLOT_DISTANCE] = 500;
    GameSettings[SLOT_MUSIC] = 90;
    gameTimer.realTime = 10000;
    gameTimer.gameStep = 0.02f;
    BuildTestGlyphs(gameMenu.font);
    gameMenu.CreatePages();
    gameMenu.ClearFocus();
    gameMenu.active = 1;
    gameMenu.page = MENU_PAGE_NONE;
    gameMenu.profileCount = 0;
    gameMenu.profileLoaded = 0;
    gameMenu.loadedProfileFile[0] = 0;
    gameMenu.keyCapture = 0;
    gameMenu.hoverSound = gameMenu.pressSound = nullptr;
    RaceMode = RACE_MODE_NONE;
    ResetCareer(CareerBlock);
    PlayerName[0] = 0;
    SelectedProfile = -1;
}

void MenuTest::TearDown()
{
    inputState.textEntry = 0;
    // playerVehicle points at the fixture's own raceScooter, which is destroyed with the fixture,
    // so the pointer must not outlive the test.
    playerVehicle = nullptr;
}

void MenuTest::RunRace()
{
    gameMenu.active = 0;
    gameMenu.OpenPage(MENU_PAGE_NONE);
    RaceMode = RACE_MODE_QUICK;
    GameSettings[SLOT_RACE_RUNNING] = 1;
    raceScooter.SetDriver(DRIVER_PLAYER);
    playerVehicle = &raceScooter;
}

void MenuTest::UpdateAfter(unsigned milliseconds)
{
    gameTimer.realTime += milliseconds;
    gameMenu.Update();
}

void MenuTest::Type(char character)
{
    // The cast stops characters above 127 from being sign-extended into negative codes.
    inputState.typedChar = static_cast<unsigned char>(character);
    gameMenu.Update();
}

void MenuTest::PressFocused()
{
    inputState.enter = 1;
    // The first update takes the Enter press. The second moves the clock 101 ms, just past the 0.1
    // s press, so the item acts.
    UpdateAfter(0);
    UpdateAfter(101);
}

void MenuTest::Activate(CMenuButton& item)
{
    item.pressed = 1;
    // Stamping the press with the current time means the 101 ms advance lands just past 100 ms.
    item.pressTime = gameTimer.realTime;
    UpdateAfter(101);
}

void MenuTest::Key(int virtualKey)
{
    WndProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
    WndProc(nullptr, WM_KEYUP, static_cast<WPARAM>(virtualKey), 0);
}
