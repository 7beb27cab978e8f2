// The menu's race starts hand the world its location, seed, track and racers: a career race is
// the same track as the world builds from the stage's values, a quick race on a numbered track
// the same in every sector. A start whose location or course fails starts no race.
#include "tests/world/WorldFixture.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "frontend/Cursor.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "tests/support/UnfittingPieces.h"
#include "world/World.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/sky/Environment.h"
#include "world/track/Track.h"

namespace {

// The generated locations' files moved aside while it lives: no location loads.
class MissingLocations {
public:
    // Each of locations 1 to MENU_LOCATIONS has its data file renamed with an ".aside" suffix, so
    // any LoadLocation during this object's life finds no file to read.
    MissingLocations()
    {
        for (int location = 1; location <= MENU_LOCATIONS; ++location)
            std::filesystem::rename(Path(location), Path(location) + ".aside");
    }
    // Restores the names in the same order when the object goes out of scope, so tests run later
    // load their locations again.
    ~MissingLocations()
    {
        for (int location = 1; location <= MENU_LOCATIONS; ++location)
            std::filesystem::rename(Path(location) + ".aside", Path(location));
    }
    // Only one object may restore the files; a copy would look for ".aside" files that the first
    // one had already moved back.
    MissingLocations(const MissingLocations&) = delete;
    MissingLocations& operator=(const MissingLocations&) = delete;

private:
    // Builds the path with a two-digit folder number: location 4 gives
    // "Data/Locations/04/LocationData.obj".
    static std::string Path(int location)
    {
        char path[64];
        std::snprintf(path, sizeof path, "Data/Locations/%02d/LocationData.obj", location);
        return path;
    }
};

class RaceStartTest : public WorldTest {
protected:
    void TearDown() override
    {
        // A started race leaves these globals set; clearing them here means the next test begins
        // with no race running, no race mode and the menu inactive.
        GameSettings[SLOT_RACE_RUNNING] = 0;
        RaceMode = RACE_MODE_NONE;
        gameMenu.active = 0;
        WorldTest::TearDown();
    }

    static std::vector<D3DXVECTOR3> CentreLine()
    {
        // Copies the points up to segmentCount, so a line can still be compared by value after the
        // track has been rebuilt.
        return std::vector<D3DXVECTOR3>(track.segmentPoints, track.segmentPoints + track.segmentCount);
    }
    // The centre line the world builds itself from these values.
    static std::vector<D3DXVECTOR3> BuiltDirectly(int location, int seed, int type, int length, int racers)
    {
        // Bypasses the menu and starts with scooter 0. Comparing the result with a menu start
        // shows the menu handed the world the same location, seed, type, length and racer count.
        world.LoadLocation(location);
        world.StartRace(seed, type, length, racers, 0);
        return CentreLine();
    }
};

// Sector 1, stage 2: seed 2 x 4 + 1 + 1 = 10, track type 2, length 1, 12 racers, factor 1.0.
TEST_F(RaceStartTest, ACareerRaceTakesItsStagesSeedTrackRacersAndTheProfilesLevels)
{
    ResetCareer(CareerBlock);
    CareerBlock.sector = 1;
    CareerBlock.stage = 2;
    CareerBlock.careerScooter = 3;
    CareerBlock.speedLevel = 4;
    CareerBlock.powerLevel = 5;
    CareerBlock.controlLevel = 6;
    gameMenu.StartCareerRace();
    ASSERT_NE(playerVehicle, nullptr);
    EXPECT_EQ(vehicleManager.vehicleCount, 12);
    EXPECT_FLOAT_EQ(RacerLevelFactor, 1.0f);
    EXPECT_EQ(playerVehicle->speedLevel, 4);
    EXPECT_EQ(playerVehicle->powerLevel, 5);
    EXPECT_EQ(playerVehicle->controlLevel, 6);
    // Speed level 4 gives 4 × 1.6666666 + 45 ≈ 51.67, so the derived top speed must follow the
    // level the profile set.
    EXPECT_FLOAT_EQ(playerVehicle->topSpeed, 4 * 1.6666666f + 45.0f) << "derived values follow the levels";
    // The start overwrites the earlier place with -1, so a stale place from the last race cannot
    // be read as this race's result.
    EXPECT_EQ(CareerBlock.lastPlace, -1);
    EXPECT_EQ(race.sequence, RACE_SEQUENCE_START);
    EXPECT_EQ(RaceMode, RACE_MODE_CAREER);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_TRANSITION);
    const std::vector<D3DXVECTOR3> started = CentreLine();
    // The sun colour is taken before BuiltDirectly reloads location 2 (sector 1 plus one). If it
    // is unchanged afterwards, the menu's start had already loaded that same location.
    const D3DXVECTOR4 sun = environment.colour1;
    EXPECT_EQ(started, BuiltDirectly(2, 10, 2, 1, 12));
    EXPECT_EQ(sun, environment.colour1) << "the sector's location";
}

TEST_F(RaceStartTest, AQuickRaceOnANumberedTrackIsTheSameInEverySector)
{
    MenuSelection.track = 3;
    MenuSelection.difficulty = 1;
    MenuSelection.length = 0;
    MenuSelection.racersIndex = 3;
    MenuSelection.racerLevel = 1;
    MenuSelection.scooter = 1;
    // lines[sector != 0] puts sector 0's line in slot 0 and sector 3's line in slot 1.
    std::vector<D3DXVECTOR3> lines[2];
    for (int sector : {0, 3}) {
        MenuSelection.sector = sector;
        gameMenu.StartQuickRace();
        ASSERT_NE(playerVehicle, nullptr);
        EXPECT_EQ(vehicleManager.vehicleCount, 4);
        EXPECT_FLOAT_EQ(RacerLevelFactor, 0.9f);
        EXPECT_EQ(RaceMode, RACE_MODE_QUICK);
        lines[sector != 0] = CentreLine();
    }
    EXPECT_EQ(lines[0], lines[1]);
    // The test expects track 3 to give location 4 and seed 3 in both sectors. Difficulty 1 becomes
    // type 1, and racersIndex 3 becomes 4 racers.
    EXPECT_EQ(lines[1], BuiltDirectly(4, 3, 1, 0, 4));
}

// "START!" on the quick-race page, by click and by Enter: nothing while the chosen sector or
// scooter is not open yet, a race as soon as both are.
TEST_F(RaceStartTest, QuickRaceStartsOnlyWhenTheSectorAndTheScooterAreOpen)
{
    // A start needs sector < sectorsOpen and scooter < scootersOpen. Each refusing row misses by
    // exactly one: sector 1 with one sector open, scooter 4 with four scooters open, and so on.
    // The two starting rows sit just inside both limits.
    const struct {
        int sectorsOpen, scootersOpen, sector, scooter;
        bool starts;
    } cases[] = {
        {1, 4, 1, 0, false}, {1, 4, 0, 4, false}, {2, 5, 2, 0, false}, {2, 5, 0, 5, false},
        {4, 7, 3, 7, false}, {1, 4, 0, 3, true},  {4, 8, 3, 7, true},
    };
    // Builds the menu's pages, including its startQuickRace button, before any page is opened.
    gameMenu.CreatePages();
    for (const auto& c : cases) {
        for (const bool byKey : {false, true}) {
            // Reset on every pass, so a start from an earlier case cannot satisfy the expectation
            // of a refusing one.
            RaceMode = RACE_MODE_NONE;
            CareerBlock.sectorsOpen = c.sectorsOpen;
            CareerBlock.scootersOpen = c.scootersOpen;
            gameMenu.active = 1;
            gameMenu.OpenPage(MENU_PAGE_QUICK_RACE);
            MenuSelection.sector = c.sector;
            MenuSelection.scooter = c.scooter;
            // With Enter, the first Update takes the key while the button has focus. Both paths
            // then share the later Update, which runs after the real clock has moved 101 ms past
            // the press.
            if (byKey) {
                gameMenu.focused = &gameMenu.startQuickRace;
                inputState.enter = 1;
                gameMenu.Update();
            } else {
                gameMenu.startQuickRace.pressed = 1;
                gameMenu.startQuickRace.pressTime = gameTimer.realTime;
            }
            gameTimer.realTime += 101;
            gameMenu.Update();
            EXPECT_EQ(RaceMode, c.starts ? RACE_MODE_QUICK : RACE_MODE_NONE)
                << (byKey ? "Enter" : "click") << ": sector " << c.sector << " of " << c.sectorsOpen << " open, scooter "
                << c.scooter << " of " << c.scootersOpen;
            EXPECT_EQ(gameMenu.page, c.starts ? MENU_PAGE_TRANSITION : MENU_PAGE_QUICK_RACE);
        }
    }
}

TEST_F(RaceStartTest, AutoplayRacesTwelveOnTheHardLongCourseUnderTheCameraShow)
{
    gameMenu.StartAutoplay();
    EXPECT_EQ(vehicleManager.vehicleCount, 12);
    EXPECT_FLOAT_EQ(RacerLevelFactor, 1.0f);
    EXPECT_EQ(race.sequence, RACE_SEQUENCE_AUTOPLAY);
    EXPECT_EQ(RaceMode, RACE_MODE_AUTOPLAY);
}

// A start whose location file is missing or whose course cannot be built starts no race: the
// world is left empty and the menu comes back at once as after a race left at once, the career
// on its page for the same race, the other starts on the main page.
TEST_F(RaceStartTest, AStartWithoutItsLocationOrCourseStartsNoRace)
{
    struct Start {
        const char* name;
        // A pointer to the CGameMenu start method, called through gameMenu.*start. The start is
        // made from its page, and the menu comes back on pageAfter with the mode still set.
        void (CGameMenu::*start)();
        int page, mode, pageAfter;
    };
    const Start starts[] = {
        {"quick race", &CGameMenu::StartQuickRace, MENU_PAGE_QUICK_RACE, RACE_MODE_QUICK, MENU_PAGE_MAIN},
        {"career race", &CGameMenu::StartCareerRace, MENU_PAGE_CAREER_PROGRESS, RACE_MODE_CAREER,
         MENU_PAGE_CAREER_PROGRESS},
        {"autoplay", &CGameMenu::StartAutoplay, MENU_PAGE_MAIN, RACE_MODE_AUTOPLAY, MENU_PAGE_MAIN},
    };
    const struct {
        const char* name;
        bool location;
        const char* message;
    } failures[] = {
        {"no location", true, "CWorld error!: Load location error!"},
        {"no course", false, "BuildTrack() error!: Can't get next platform type!"},
    };
    gameMenu.profileLoaded = 1;
    gameMenu.CreatePages();
    for (const Start& start : starts) {
        for (const auto& failure : failures) {
            const std::string name = std::string(start.name) + ", " + failure.name;
            ResetCareer(CareerBlock);
            CareerBlock.noCareer = 0;
            // Sector 2, stage 1 points at places[2 × 4 + 1] = places[9], which must still be 0
            // after the failed start.
            CareerBlock.sector = 2;
            CareerBlock.stage = 1;
            CareerBlock.lastPlace = 2; // the last race's, recorded already
            const CareerProgress careerBefore = CareerBlock;
            RaceMode = RACE_MODE_NONE;
            gameMenu.active = 1;
            gameMenu.OpenPage(start.page);

            testing::internal::CaptureStderr();
            {
                // Held in optionals so that only the chosen guard is built. The inner block
                // destroys it, restoring the files or pieces, before the menu's Update runs.
                std::optional<MissingLocations> noLocation;
                std::optional<UnfittingPieces> noCourse;
                if (failure.location)
                    noLocation.emplace();
                else
                    noCourse.emplace();
                (gameMenu.*start.start)();
            }
            const std::string message = testing::internal::GetCapturedStderr();
            EXPECT_NE(message.find(failure.message), std::string::npos) << name << ": " << message;

            EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 0) << name;
            EXPECT_EQ(playerVehicle, nullptr) << name;
            EXPECT_EQ(vehicleManager.vehicleCount, 0) << name;
            EXPECT_EQ(track.pieceCount, 0u) << name;
            // Checks that a start abandoned partway left no bodies in the physics world.
            EXPECT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 0) << name << ": no stray bodies";
            EXPECT_EQ(race.sequence, RACE_SEQUENCE_NONE) << name;

            gameMenu.Update(); // the transition completes at once
            EXPECT_EQ(gameMenu.active, 1) << name;
            EXPECT_EQ(gameMenu.page, start.pageAfter) << name;
            EXPECT_EQ(RaceMode, start.mode) << name;
            EXPECT_EQ(cursor.visible, 1) << name;
            EXPECT_EQ(CareerBlock.sector, careerBefore.sector) << name;
            EXPECT_EQ(CareerBlock.stage, careerBefore.stage) << name;
            EXPECT_EQ(CareerBlock.places[careerBefore.sector * 4 + careerBefore.stage], 0)
                << name << ": nothing recorded";
        }
    }
}

TEST_F(RaceStartTest, AfterAFailedStartTheNextRaceStartsAndRuns)
{
    gameMenu.profileLoaded = 1;
    gameMenu.CreatePages();
    gameMenu.active = 1;
    gameMenu.OpenPage(MENU_PAGE_QUICK_RACE);
    MenuSelection.track = 1;
    MenuSelection.difficulty = 2;
    MenuSelection.length = 0;
    // racersIndex 1 gives 2 racers, which vehicleCount checks once the second start succeeds.
    MenuSelection.racersIndex = 1;
    MenuSelection.scooter = 0;
    {
        // The guard's scope ends before the second start, so the same selection builds a course
        // then.
        const UnfittingPieces noCourse;
        testing::internal::CaptureStderr();
        gameMenu.StartQuickRace();
        // The failure message is captured and dropped so it does not show in the test output.
        testing::internal::GetCapturedStderr();
    }
    gameMenu.Update();
    ASSERT_EQ(gameMenu.page, MENU_PAGE_MAIN);

    gameMenu.OpenPage(MENU_PAGE_QUICK_RACE);
    gameMenu.StartQuickRace();
    ASSERT_NE(playerVehicle, nullptr);
    EXPECT_EQ(vehicleManager.vehicleCount, 2);
    EXPECT_GT(track.pieceCount, 0u);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);
    gameMenu.fade = 1.0f;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE);
    EXPECT_EQ(gameMenu.active, 0) << "the race handed over";

    // The scooter settles over its grid on the course while the start lights run.
    const std::uint32_t gameTimeBefore = gameTimer.gameTime;
    for (int frame = 0; frame < 30; ++frame) {
        // The sleep lets the real clock move between frames, so the game timer has elapsed time to
        // step. 30 frames take at least 150 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.Frame();
    }
    EXPECT_GT(gameTimer.gameTime, gameTimeBefore);
    EXPECT_EQ(race.sequence, RACE_SEQUENCE_START);
    const float courseHeight = track.segmentPoints[0].y;
    // _42 is the y of the world matrix's translation row. The scooter must rest above the course's
    // first centre-line point and within 5 units of it.
    EXPECT_GT(playerVehicle->world._42, courseHeight);
    EXPECT_LT(playerVehicle->world._42, courseHeight + 5.0f);
}

} // namespace
