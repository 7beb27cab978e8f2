/*
 * Tests loading a location and running a race in the shared world. Some tests write their own
 * location file, built from fixed-column fields, and check the lighting and object records that
 * world.LoadLocation reads. Others load location 1 from the generated data, start a race and check
 * the vehicles, the track, the camera and the race record. They then check what Clear, a failed
 * load, a failed course and Release leave behind. Each test relies on the fixture's per-test
 * Clear.
 */
#include "tests/world/WorldFixture.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/mesh/MeshContainer.h"
#include "engine/render/D3DRender.h"
#include "frontend/Profiles.h"
#include "tests/support/UnfittingPieces.h"
#include "world/World.h"
#include "world/objects/ObjectDescription.h"
#include "world/objects/ObjectManager.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/sky/Environment.h"
#include "world/track/Track.h"

namespace {

using WorldLocationTest = WorldTest;

// The number under which tests write their own file; the race tests load location 1 instead.
constexpr int FIXTURE_LOCATION = 21;

// Columns 1-32 a label, then the value.
std::string Field(const std::string& label, const std::string& value)
{
    // The label must be 32 characters or fewer; the value then starts at column 33, so "Up:" (3
    // characters) gets 29 spaces.
    return label + std::string(32 - label.size(), ' ') + value + "\n";
}

std::string Record(const char* file, const char* position, const char* target, const char* up)
{
    // Each record ends with a lone "//" line.
    return Field("Object:", file) + Field("Position:", position) + Field("Target:", target) + Field("Up:", up) + "//\n";
}

// The target lies 10 units along z from the position and the up vector has length 5, so both show
// up as normalised in the test.
const std::string MOON = Record("Data/Static/Sky/01/Ardan.obj", "   10.00     2.00    30.00",
                                "   10.00     2.00    40.00", "    0.00     5.00     0.00");
// Its up vector is zero; the test checks only its type and position.
const std::string NEBULA =
    Record("Data/Static/Sky/01/Nebula.obj", "    0.00     0.00     0.00", "    3.00     0.00     0.00", "    0.00     0.00     0.00");

void ExpectVector(const D3DXVECTOR3& v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

// Copies the first three entries of a matrix row; the test reads row 3 as the position, row 2 as
// the facing and row 1 as up.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return D3DXVECTOR3(m.m[row][0], m.m[row][1], m.m[row][2]); }

TEST_F(WorldLocationTest, LightingAndObjectRecordsAreReadInTheirColumns)
{
    // The list is moon, nebula, end mark, moon; the record after "//--" is not read, so two
    // objects are expected.
    WriteLocation(FIXTURE_LOCATION, LocationText(MOON + NEBULA + "//--\n" + MOON));
    world.LoadLocation(FIXTURE_LOCATION);

    // Colour channels are divided by 255: 255 gives 1.0, 102 gives 0.4 and 51 gives 0.2.
    EXPECT_NEAR(environment.colour1.x, 1.0f, 1e-5f);
    EXPECT_NEAR(environment.colour1.y, 0.4f, 1e-5f);
    EXPECT_NEAR(environment.colour1.z, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(environment.colour1.w, 1.0f);
    EXPECT_NEAR(environment.colour2.z, 1.0f, 1e-5f);
    // (0, -3, 4) has length 5, giving (0, -0.6, 0.8); (10, 0, 0) gives (1, 0, 0).
    ExpectVector(environment.direction1, 0.0f, -0.6f, 0.8f, "sun direction, normalised");
    ExpectVector(environment.direction2, 1.0f, 0.0f, 0.0f, "second direction, normalised");

    ASSERT_EQ(objectManager.count, 2) << "the list ends at its //-- line";
    const CSceneObject& moon = *objectManager.objects[0];
    EXPECT_EQ(moon.objectType, GTYPE_PLANET2);
    ExpectVector(Row(moon.placement, 3), 10.0f, 2.0f, 30.0f, "position");
    // Target minus position is (0, 0, 10), which normalises to (0, 0, 1).
    ExpectVector(Row(moon.placement, 2), 0.0f, 0.0f, 1.0f, "faces its target");
    // The up vector (0, 5, 0) normalises to (0, 1, 0).
    ExpectVector(Row(moon.placement, 1), 0.0f, 1.0f, 0.0f, "up, normalised");
    EXPECT_EQ(objectManager.objects[1]->objectType, GTYPE_NEBULA);
    ExpectVector(Row(objectManager.objects[1]->placement, 3), 0.0f, 0.0f, 0.0f, "second position");
}

TEST_F(WorldLocationTest, ListsEndingEarlyOrEmptyLoadTheLightingAndWhatIsThere)
{
    struct Case {
        const char* name;
        std::string objects;
        int expectedObjects;
    };
    const Case cases[] = {
        {"begins with its end mark", "//--\n" + MOON, 0},
        {"ends after a record without an end mark", MOON, 1},
        {"ends without any record", "", 0},
    };
    for (const Case& c : cases) {
        // Zeroed before each case, so the check below shows this load re-read the lighting rather
        // than keeping the last case's value.
        environment.colour1 = D3DXVECTOR4(0, 0, 0, 0);
        WriteLocation(FIXTURE_LOCATION, LocationText(c.objects));
        world.LoadLocation(FIXTURE_LOCATION);
        EXPECT_NEAR(environment.colour1.x, 1.0f, 1e-5f) << c.name;
        EXPECT_EQ(objectManager.count, c.expectedObjects) << c.name;
    }
}

TEST_F(WorldLocationTest, MissingFileShowsItsErrorAndLeavesTheWorldEmpty)
{
    // A loaded location and a started race come first, so the failed load below has something to
    // empty.
    ASSERT_TRUE(world.LoadLocation(1));
    world.StartRace(1, 2, 2, 1, 6);
    ASSERT_GT(objectManager.count, 0);
    // Captured so the error text can be checked without reaching the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.LoadLocation(99));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("CWorld error!: Load location error!"), std::string::npos) << message;
    EXPECT_EQ(objectManager.count, 0);
    EXPECT_EQ(vehicleManager.vehicleCount, 0);
    EXPECT_EQ(playerVehicle, nullptr);
    EXPECT_EQ(track.pieceCount, 0u);
    EXPECT_EQ(world.target, nullptr);
}

TEST_F(WorldLocationTest, ACourseThatCannotBeBuiltPlacesNoGrid)
{
    ASSERT_TRUE(world.LoadLocation(1));
    const UnfittingPieces unfitting;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.StartRace(1, 2, 2, 3, 6));
    // The error output is captured only to be dropped.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(track.pieceCount, 0u);
    EXPECT_EQ(vehicleManager.vehicleCount, 0);
    EXPECT_EQ(playerVehicle, nullptr);
    EXPECT_EQ(world.target, nullptr);
}

TEST_F(WorldLocationTest, ClearEmptiesTheWorldAndResetsTheRaceRecord)
{
    world.LoadLocation(1);
    world.StartRace(1, 2, 2, 1, 6);
    race.SetPhase(RACE_SEQUENCE_START, playerVehicle);
    world.Clear();
    EXPECT_EQ(objectManager.count, 0);
    EXPECT_EQ(vehicleManager.vehicleCount, 0);
    EXPECT_EQ(track.pieceCount, 0u);
    EXPECT_EQ(race.sequence, RACE_SEQUENCE_NONE);
    EXPECT_EQ(race.phase, 0);
    EXPECT_EQ(race.vehicle, nullptr);
    EXPECT_EQ(world.target, nullptr);
    // Clear also removes every body from the physics world.
    EXPECT_EQ(world.dynamicsWorld->getNumCollisionObjects(), 0);
}

TEST_F(WorldLocationTest, StartAndRestartPutTheCameraBehindThePlayersScooter)
{
    world.LoadLocation(1);
    ASSERT_TRUE(world.StartRace(1, 2, 2, 3, 6));
    ASSERT_NE(playerVehicle, nullptr);
    EXPECT_EQ(vehicleManager.vehicleCount, 3);
    EXPECT_GT(track.pieceCount, 0u);
    EXPECT_EQ(world.mode, CAMERA_NEAR_CHASE);
    EXPECT_EQ(world.target, static_cast<CStaticObject*>(playerVehicle));
    // Kept from the start so the restart can be compared against it.
    const D3DXVECTOR3 snappedOffset = world.chaseEyeOffset;

    // The camera elsewhere: a restart puts it back behind the scooter.
    world.SetMode(CAMERA_FAR_CHASE, nullptr);
    // Moved far off so the check after the restart shows the offset was set again, not left as it
    // was.
    world.chaseEyeOffset = D3DXVECTOR3(0, 900, 0);
    const int pieces = int(track.pieceCount);
    world.RestartRace();
    EXPECT_EQ(int(track.pieceCount), pieces);
    EXPECT_EQ(vehicleManager.vehicleCount, 3);
    EXPECT_EQ(world.mode, CAMERA_NEAR_CHASE);
    EXPECT_EQ(world.target, static_cast<CStaticObject*>(playerVehicle));
    ExpectVector(world.chaseEyeOffset, snappedOffset.x, snappedOffset.y, snappedOffset.z, "snapped behind it");
}

TEST_F(WorldLocationTest, TheGridNamesTheRacersAndKeepsTheScootersNames)
{
    // Set before StartRace: the first vehicle is the player's and takes this name, while the
    // others are named "CPU".
    std::strcpy(PlayerName, "Ann");
    world.LoadLocation(1);
    world.StartRace(1, 2, 2, 3, 6);
    ASSERT_EQ(vehicleManager.vehicleCount, 3);
    for (int i = 0; i < vehicleManager.vehicleCount; ++i) {
        const CVehicle& racer = *vehicleManager.vehicles[i];
        EXPECT_STREQ(racer.racerName, i == 0 ? "Ann" : "CPU") << i;
        CVehicle description;
        // A separate load from the same path gives the scooter's own name; the STRNE keeps the
        // comparison from passing on two empty names.
        description.Load(racer.path);
        EXPECT_STRNE(description.vehicleName, "") << i;
        EXPECT_STREQ(racer.vehicleName, description.vehicleName) << i;
        description.Destroy();
    }
}

// The game's shut-down in the middle of a race: the track takes its pieces out before the object
// manager frees them, and every mesh record (with its physics shapes) goes with its last owner
// while the physics world still stands, none left for the mesh container's final sweep.
TEST_F(WorldLocationTest, ReleaseDuringARaceFreesEveryMeshWithItsOwner)
{
    world.LoadLocation(1);
    world.StartRace(1, 2, 2, 3, 6);
    ASSERT_GT(track.pieceCount, 0u);
    ASSERT_NE(meshContainer.head, nullptr);
    world.Release();
    EXPECT_EQ(meshContainer.head, nullptr);
    EXPECT_EQ(track.pieceCount, 0u);
    EXPECT_EQ(objectManager.count, 0);
    // Release takes the world down, and the fixture shares one world across tests, so it is
    // brought back up here.
    ASSERT_EQ(world.Init(), 1); // the next test finds the world up again
}

} // namespace
