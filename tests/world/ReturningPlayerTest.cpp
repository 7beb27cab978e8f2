// A returning player: a profile an earlier run saved is chosen with "CONTINUE", a career race is
// started from the menu and ends on the podium, and its result goes into that profile's own file
// while the other profile's file keeps its bytes.
#include "tests/world/WorldFixture.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/shell/GameSettings.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "tests/profiles/SaveFixtures.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"

namespace {

constexpr const char* RETURNING_FILE = "Save/Profile01.sav";
constexpr const char* OTHER_FILE = "Save/Profile02.sav";

class ReturningPlayerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        std::filesystem::remove_all("Save");
    }
    void TearDown() override
    {
        std::filesystem::remove_all("Save");
        SelectedProfile = -1;
        WorldTest::TearDown();
    }

    // The list position of a profile file on the profile page.
    static int ListPosition(const char* path)
    {
        for (int i = 0; i < gameMenu.profileCount; ++i)
            if (std::strcmp(gameMenu.profileFiles[i], path) == 0)
                return i;
        return -1;
    }
};

TEST_F(ReturningPlayerTest, ACareerRaceOnThePodiumIsSavedToTheLoadedProfile)
{
    // Ann is at the last race of the first stage, with one upgrade point.
    ProfileImage returning = SampleProfile("Ann");
    returning.career.sector = 3;
    returning.career.stage = 0;
    returning.career.upgradePoints = 1;
    returning.career.careerScooter = 1;
    const ProfileImage other = SampleProfile("Bob");
    ASSERT_TRUE(WriteProfileFile(RETURNING_FILE, returning));
    ASSERT_TRUE(WriteProfileFile(OTHER_FILE, other));

    gameMenu.active = 1;
    gameMenu.OpenPage(MENU_PAGE_PROFILES);
    const int position = ListPosition(RETURNING_FILE);
    ASSERT_NE(position, -1);
    testing::internal::CaptureStderr();
    Activate(gameMenu.profileItems[position]);
    Activate(gameMenu.profileContinue);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_MAIN);
    ASSERT_STREQ(PlayerName, "Ann");
    Activate(gameMenu.career);
    Activate(gameMenu.continueCareer);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_CAREER_PROGRESS);
    Activate(gameMenu.startCareerRace);
    ASSERT_EQ(RaceMode, RACE_MODE_CAREER);
    ASSERT_NE(playerVehicle, nullptr);
    gameMenu.fade = 1.0f; // the transition's second
    gameMenu.Update();

    // The player crosses the line first; the race's finish takes its place and time.
    CVehicle& player = *playerVehicle;
    for (int i = 0; i < track.racerCount; ++i)
        if (track.racerOrder[i] == &player)
            std::swap(track.racerOrder[0], track.racerOrder[i]);
    player.place = 0;
    player.finishTime = 95.5f;
    race.SetPhase(RACE_SEQUENCE_FINISH, &player);
    race.Update();
    ASSERT_EQ(gameMenu.page, MENU_PAGE_END_OF_RACE);
    Activate(gameMenu.endContinue);
    gameMenu.Update(); // the transition back, with the career progress
    ASSERT_EQ(gameMenu.page, MENU_PAGE_UPGRADE) << "1 + 3 points make an upgrade";
    Activate(gameMenu.upgradeSpeed);
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.find("SaveProfile() error!"), std::string::npos) << boxes;
    EXPECT_EQ(gameMenu.page, MENU_PAGE_CAREER_PROGRESS);

    ProfileImage saved {};
    ASSERT_EQ(ReadProfileFile(RETURNING_FILE, saved), SaveReadResult::Loaded);
    EXPECT_STREQ(saved.name, "Ann");
    EXPECT_EQ(saved.career.places[12], 1) << "the fourth sector's race of stage 1";
    EXPECT_EQ(saved.career.times[12], 95.5f);
    EXPECT_EQ(saved.career.places[5], 2) << "the earlier races stay";
    EXPECT_EQ(saved.career.sector, 0);
    EXPECT_EQ(saved.career.stage, 1);
    EXPECT_EQ(saved.career.sectorsOpen, 2);
    EXPECT_EQ(saved.career.scootersOpen, 5);
    EXPECT_EQ(saved.career.upgradePoints, 0);
    EXPECT_EQ(saved.career.speedLevel, 8);
    EXPECT_EQ(saved.career.careerScooter, 1);
    ProfileImage otherSaved {};
    ASSERT_EQ(ReadProfileFile(OTHER_FILE, otherSaved), SaveReadResult::Loaded);
    EXPECT_EQ(std::memcmp(&otherSaved, &other, sizeof other), 0) << "the other profile keeps its bytes";
}

} // namespace
