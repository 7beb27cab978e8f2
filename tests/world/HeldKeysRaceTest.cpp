// Keys held down while the race takes the scooter from the player and gives it back, or ends:
// a held Up drives again once the scooter is the player's (after the green light and after a
// respawn), even when a steering tap has stopped its auto-repeat; a key held from the race does
// not move the end page's focus, a press that begins on the page does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTime.h"
#include "tests/support/SteppedClock.h"
#include "tests/world/ScriptedPlayer.h"
#include "tests/world/WorldFixture.h"
#include "world/World.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

constexpr unsigned FRAME_MS = 50;
constexpr float DRIVE_SECONDS = 3.0f;
constexpr float MOVING_SPEED = 20.0f; // reached well within 3 s of throttle from a standstill
constexpr unsigned WAIT_LIMIT_MS = 60000;

class HeldKeysRaceTest : public WorldTest {
protected:
    void TearDown() override
    {
        keyboard.ReleaseAll(now);
        GameSettings[SLOT_RACE_RUNNING] = 0;
        RaceMode = RACE_MODE_NONE;
        gameMenu.OpenPage(MENU_PAGE_NONE);
        gameMenu.active = 0;
        WorldTest::TearDown();
    }

    void StartQuickRace()
    {
        steppedClockMilliseconds = 0;
        gameMenu.OpenPage(MENU_PAGE_NONE);
        world.LoadLocation(1);
        world.StartRace(1, 0, 0, 4, 0);
        race.SetPhase(RACE_SEQUENCE_START, nullptr);
        RaceMode = RACE_MODE_QUICK;
        GameSettings[SLOT_RACE_RUNNING] = 1;
    }

    // One frame of exactly FRAME_MS on the stepped clock.
    void Frame()
    {
        now += FRAME_MS;
        steppedClockMilliseconds += FRAME_MS;
        gameTimer.lastReading = timeGetTime() - FRAME_MS;
        world.Frame();
    }

    // Up held (repeating only while it is the last key pressed) through one frame.
    void FrameHoldingUp()
    {
        keyboard.Hold(VK_UP, true, now);
        Frame();
    }

    template <typename Condition>
    bool HoldUpUntil(Condition condition)
    {
        for (unsigned waited = 0; waited < WAIT_LIMIT_MS; waited += FRAME_MS) {
            if (condition())
                return true;
            FrameHoldingUp();
        }
        return false;
    }

    // The top speed over DRIVE_SECONDS with Up held (the road ahead may hold a racer to bump).
    float TopSpeedWhileDriving()
    {
        float top = 0.0f;
        for (float t = 0.0f; t < DRIVE_SECONDS; t += FRAME_MS * 0.001f) {
            FrameHoldingUp();
            top = std::max(top, playerVehicle->speed);
        }
        return top;
    }

    Keyboard keyboard;
    unsigned now = 0;
};

TEST_F(HeldKeysRaceTest, HeldUpDrivesAfterTheGreenLightAndAfterARespawnDespiteASteeringTap)
{
    StartQuickRace();
    ASSERT_NE(playerVehicle, nullptr);
    CVehicle& player = *playerVehicle;
    ASSERT_TRUE(HoldUpUntil([] { return race.phase >= 3; })) << "the start lights";
    keyboard.Tap(VK_LEFT);
    ASSERT_TRUE(HoldUpUntil([&] { return player.GetDriver() == DRIVER_PLAYER; })) << "the green light";
    const float afterStart = TopSpeedWhileDriving();

    keyboard.Tap(VK_RIGHT);
    player.raceState = RACE_STATE_FALLEN;
    player.fallStep = FALL_STEP_FALLEN;
    ASSERT_TRUE(HoldUpUntil([&] { return player.raceState == RACE_STATE_RACING; })) << "the respawn";
    const float afterRespawn = TopSpeedWhileDriving();

    std::printf("Up held, one steering tap: top %.1f km/h in 3 s after the green light, %.1f km/h after the respawn\n",
                afterStart, afterRespawn);
    EXPECT_GT(afterStart, MOVING_SPEED);
    EXPECT_GT(afterRespawn, MOVING_SPEED);
}

TEST_F(HeldKeysRaceTest, AKeyHeldAcrossTheFinishDoesNotMoveTheEndPageFocus)
{
    ResetCareer(CareerBlock);
    StartQuickRace();
    ASSERT_NE(playerVehicle, nullptr);
    ASSERT_TRUE(HoldUpUntil([] { return playerVehicle->GetDriver() == DRIVER_PLAYER; })) << "the green light";
    race.SetPhase(RACE_SEQUENCE_FINISH, playerVehicle); // as crossing the line does
    ASSERT_TRUE(HoldUpUntil([] { return gameMenu.page == MENU_PAGE_END_OF_RACE; })) << "the end page";
    for (float t = 0.0f; t < DRIVE_SECONDS; t += FRAME_MS * 0.001f)
        FrameHoldingUp();
    std::printf("end page focus after Up held %.0f s into it: %s\n", DRIVE_SECONDS,
                gameMenu.focused == &gameMenu.endContinue ? "CONTINUE" : "RESTART");
    EXPECT_EQ(gameMenu.focused, &gameMenu.endContinue);

    keyboard.Hold(VK_UP, false, now);
    keyboard.Hold(VK_DOWN, true, now);
    Frame();
    keyboard.Hold(VK_DOWN, false, now);
    EXPECT_EQ(gameMenu.focused, &gameMenu.endRestart) << "a press on the page moves the focus";
}

} // namespace
