// The scooter's race rules: falling off, progress along the centre line, the finish, the place
// bookkeeping, the respawn place and the player's keys.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

#include "engine/helpers/VectorHelpers.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "tests/scooters/FreePlayerBody.h"
#include "tests/scooters/StraightTrack.h"
#include "world/race/Hud.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Platform.h"
#include "world/track/Track.h"

// Each test starts racing, with a placeTimer of 1 so that UpdatePlace computes at once; a new
// CVehicle without it leaves its distance alone, as one test below shows.
class ScooterRulesTest : public StraightTrackTest {
protected:
    void SetUp() override
    {
        StraightTrackTest::SetUp();
        scooter.raceState = RACE_STATE_RACING;
        scooter.placeTimer = 1.0f;
    }

    // Sets segment and roadSegment to the same index and places the scooter at an offset from that
    // segment's centre-line point, so each case names how far it is from its point.
    void PutAt(int segment, const D3DXVECTOR3& offset)
    {
        scooter.segment = scooter.roadSegment = segment;
        scooter.position = Point(segment) + offset;
    }

    // A plain CVehicle with no physics body; these tests call the rule methods one at a time.
    CVehicle scooter;
};

TEST_F(ScooterRulesTest, FallsOnlyWhenFarAndWellBelowItsSegmentPoint)
{
    struct Case {
        D3DXVECTOR3 offset;
        bool falls;
    };
    // The cases bracket both limits. 31 away with a drop of 3 or 2.6 falls. A drop of 3 only 10
    // away does not fall, nor does a drop of 2.4 or a height of 40 at 40 away.
    const Case cases[] = {
        {{0, -3.0f, -31.0f}, true},  {{31.0f, -2.6f, 0}, true}, {{0, -3.0f, -10.0f}, false},
        {{0, -2.4f, -40.0f}, false}, {{0, 40.0f, -40.0f}, false},
    };
    for (const Case& c : cases) {
        scooter.raceState = RACE_STATE_RACING;
        PutAt(10, c.offset);
        // The fallen case still returns segment 10, so the respawn works from the segment where
        // the fall began.
        const int segment = scooter.UpdateProgress();
        EXPECT_EQ(scooter.raceState == RACE_STATE_FALLEN, c.falls) << c.offset.x << " " << c.offset.y << " " << c.offset.z;
        if (c.falls) {
            EXPECT_EQ(segment, 10);
            EXPECT_EQ(scooter.fallStep, FALL_STEP_FALLEN);
        }
    }
}

TEST_F(ScooterRulesTest, KeptOffTheRoadForFiveSecondsItFallsWhereverItIs)
{
    // Lodged on something 8 above its segment point, beside the road, or on its back.
    for (const float seconds : {4.9f, 5.1f}) {
        // Neither offset meets the fall rule above: one is above its point, the other within 30 of
        // it, so only offRoadTime decides (4.9 s stays racing, 5.1 s falls).
        for (const D3DXVECTOR3& offset : {D3DXVECTOR3(0, 8.0f, 0), D3DXVECTOR3(13.0f, -3.0f, 0)}) {
            scooter.raceState = RACE_STATE_RACING;
            scooter.offRoadTime = seconds;
            PutAt(10, offset);
            EXPECT_EQ(scooter.UpdateProgress(), 10);
            EXPECT_EQ(scooter.raceState == RACE_STATE_FALLEN, seconds > 5.0f) << seconds << " s, " << offset.x;
        }
    }
}

TEST_F(ScooterRulesTest, ProgressPassesThePointsBehindAndAimsAtTheNextOne)
{
    PutAt(5, {0, 0, 1.0f});
    // One unit past point 5 counts it as passed, so the result is 6 and aimPoint becomes point 6;
    // one unit short stays at 5.
    EXPECT_EQ(scooter.UpdateProgress(), 6);
    EXPECT_EQ(scooter.aimPoint, Point(6));
    PutAt(5, {0, 0, -1.0f});
    EXPECT_EQ(scooter.UpdateProgress(), 5);
    // On the last segment's own point the result here is SEGMENTS - 2, one below the segment it
    // was put on.
    PutAt(int(SEGMENTS) - 1, {0, 0, 0});
    EXPECT_EQ(scooter.UpdateProgress(), int(SEGMENTS) - 2);
}

// Off a bend: the scooter leaves the road at segment 10 and flies on beside the centre line, well
// clear of the pieces, past several points before it drops. Its place follows the points passed
// in the air; it comes back where the road was left.
TEST_F(ScooterRulesTest, AFlightBesideTheCourseCountsInThePlaceAndRespawnsWhereTheRoadWasLeft)
{
    scooter.hasGround = 1;
    PutAt(10, {0, 0, -1.0f});
    // UpdateProgress returns the segment instead of storing it, so the test writes it back on
    // every step.
    scooter.segment = scooter.UpdateProgress();
    const int takeOff = scooter.segment;
    scooter.UpdatePlace();
    const float distanceAtTakeOff = scooter.distanceToFinish;

    scooter.hasGround = 0;
    // At x = 35 the scooter is more than 30 from each centre-line point, and it moves forward 2 at
    // a time from point 10 up to point 16 with hasGround 0.
    for (float z = Point(10).z + 2.0f; z <= Point(16).z; z += 2.0f) {
        scooter.position = {35.0f, 0.0f, z};
        scooter.segment = scooter.UpdateProgress();
        scooter.UpdatePlace();
        // The distance to the segment's point is capped at 30, and 20 is added for each segment
        // left before SEGMENTS - 9. At segment 12, 35 or more beside the line gives 30 + 20 ×
        // (SEGMENTS - 21).
        EXPECT_FLOAT_EQ(scooter.distanceToFinish,
                        std::min(30.0f, Vec3Distance(scooter.position, Point(scooter.segment))) +
                            20.0f * float(SEGMENTS - 9 - scooter.segment))
            << z;
    }
    EXPECT_EQ(scooter.raceState, RACE_STATE_RACING);
    EXPECT_GT(scooter.segment, takeOff + 4);
    // More than 4 points passed in the air take more than 80 off the distance, so the place keeps
    // up with the flight.
    EXPECT_LT(scooter.distanceToFinish, distanceAtTakeOff - 20.0f * 4);

    scooter.position.y = -10.0f;
    // Dropping to y = -10 lets UpdateState mark it fallen.
    scooter.UpdateState();
    ASSERT_EQ(scooter.raceState, RACE_STATE_FALLEN);
    scooter.fallStep = FALL_STEP_TUMBLING;
    scooter.stateTime = 2.5f;
    // Tumbling for 2.5 s makes UpdateRespawn pick a segment. That segment is the take-off segment,
    // 10, because the road segment did not move while hasGround was 0.
    scooter.UpdateRespawn();
    EXPECT_EQ(scooter.segment, takeOff);
}

TEST_F(ScooterRulesTest, AJumpThatLandsOnTheRoadKeepsThePointsPassedInTheAir)
{
    scooter.hasGround = 1;
    PutAt(10, {0, 0, -1.0f});
    scooter.segment = scooter.UpdateProgress();
    scooter.hasGround = 0;
    // Six above point 13 with no ground; it then lands one past point 14, so progress reaches 15
    // and keeps the points passed in the air.
    scooter.position = Point(13) + D3DXVECTOR3(0, 6.0f, 1.0f);
    scooter.segment = scooter.UpdateProgress();
    scooter.hasGround = 1;
    scooter.position = Point(14) + D3DXVECTOR3(0, 1.0f, 1.0f);
    scooter.segment = scooter.UpdateProgress();
    scooter.UpdatePlace();
    EXPECT_EQ(scooter.segment, 15);
    // The landing is close to point 15, so the uncapped distance counts, plus 20 per segment up to
    // SEGMENTS - 9.
    EXPECT_FLOAT_EQ(scooter.distanceToFinish,
                    Vec3Distance(scooter.position, Point(15)) + 20.0f * float(SEGMENTS - 9 - 15));
}

TEST_F(ScooterRulesTest, DistanceToFinishCountsTheSegmentsLeftAndWaitsForItsFirstQuarterSecond)
{
    PutAt(10, {0, 0, -5.0f});
    scooter.UpdatePlace();
    // Five behind point 10 gives 5 + 20 × (SEGMENTS - 19).
    EXPECT_FLOAT_EQ(scooter.distanceToFinish, 5.0f + 20.0f * float(SEGMENTS - 9 - 10));

    CVehicle fresh;
    fresh.distanceToFinish = 999.0f;
    // This scooter's placeTimer was not set to 1 as in SetUp, so UpdatePlace leaves the 999
    // unchanged.
    fresh.UpdatePlace();
    EXPECT_FLOAT_EQ(fresh.distanceToFinish, 999.0f);
}

TEST_F(ScooterRulesTest, InTheFinishZoneThePlayerIsHandedToTheComputerAndTheTimeIsKept)
{
    playerVehicle = &scooter;
    scooter.SetDriver(DRIVER_PLAYER);
    // Making the playerVehicle's driver the player shows the HUD; handing it to the computer later
    // hides it again.
    EXPECT_EQ(hud.visible, 1);
    scooter.groundContacts = 1;
    scooter.speedSum = 300.0f;
    scooter.speedSamples = 10;
    PutAt(int(SEGMENTS) - 5, {0, 0, 0});
    // 61500 ms after the race start gives a finish time of 61.5 s. The 300 summed over 10 samples
    // becomes an average of 30 kept in speedSum.
    gameTimer.gameTime = track.raceStartTime + 61500;
    scooter.UpdateState();
    EXPECT_EQ(scooter.GetDriver(), DRIVER_COMPUTER);
    EXPECT_EQ(hud.visible, 0);
    EXPECT_NEAR(scooter.finishTime, 61.5f, 0.001f);
    EXPECT_FLOAT_EQ(scooter.speedSum, 30.0f);
    EXPECT_FLOAT_EQ(scooter.distanceToFinish, 0.0f);

    gameTimer.gameTime += 5000;
    // Five seconds later the scooter is already finished, so finishTime stays 61.5.
    scooter.UpdateState();
    EXPECT_NEAR(scooter.finishTime, 61.5f, 0.001f);
}

TEST_F(ScooterRulesTest, WithoutGroundContactTheFinishZoneDoesNotFinish)
{
    PutAt(int(SEGMENTS) - 5, {0, 0, -3.0f});
    // With groundContacts at 0 nothing finishes. In the finish zone the distance is only the 3 to
    // the segment's point, with no segments-left term added.
    scooter.UpdateState();
    EXPECT_FLOAT_EQ(scooter.finishTime, 0.0f);
    EXPECT_FLOAT_EQ(scooter.distanceToFinish, 3.0f);
}

TEST_F(ScooterRulesTest, TheRespawnAvoidsLoopsAndTheFinishZone)
{
    CPlatform loop;
    // Segments 10 to 14 belong to a loop piece, so a fall inside them respawns before the loop.
    loop.pieceKind = TRACK_LOOP_KIND;
    for (int i = 10; i <= 14; ++i)
        track.segmentOwners[i] = &loop;
    struct Case {
        int fellAt;
        int respawnAt;
    };
    // A fall at 13 in the loop comes back at 9, just before it. A fall at 20 stays at 20. A fall
    // at SEGMENTS - 3 in the finish zone goes back to SEGMENTS - 9.
    const Case cases[] = {{13, 9}, {20, 20}, {int(SEGMENTS) - 3, int(SEGMENTS) - 9}};
    for (const Case& c : cases) {
        scooter.raceState = RACE_STATE_FALLEN;
        scooter.fallStep = FALL_STEP_TUMBLING;
        scooter.stateTime = 2.5f;
        scooter.segment = scooter.roadSegment = c.fellAt;
        scooter.UpdateRespawn();
        EXPECT_EQ(scooter.segment, c.respawnAt) << c.fellAt;
        EXPECT_EQ(scooter.fallStep, FALL_STEP_MATERIALISING);
    }
    // The track belongs to the fixture, so the loop owners are cleared and later cases do not see
    // them.
    for (int i = 10; i <= 14; ++i)
        track.segmentOwners[i] = nullptr;
}

TEST_F(ScooterRulesTest, AfterMaterialisingTheScooterRacesAgainAboveItsSegmentInItsGridLane)
{
    scooter.raceState = RACE_STATE_FALLEN;
    scooter.fallStep = FALL_STEP_MATERIALISING;
    scooter.segment = 12;
    scooter.gridColumn = 2;
    scooter.lane = 0.3f;
    scooter.stateTime = 0.5f;
    scooter.UpdateRespawn();
    EXPECT_EQ(scooter.raceState, RACE_STATE_FALLEN);
    // At 0.5 s it is still materialising; by 1.5 s it races again. The lane becomes the grid
    // column, 2, in place of 0.3, the scooter sits 8 above point 12, and world._33 of 1 shows its
    // z axis reset to the world's z.
    scooter.stateTime = 1.5f;
    scooter.UpdateRespawn();
    EXPECT_EQ(scooter.raceState, RACE_STATE_RACING);
    EXPECT_EQ(scooter.fallStep, FALL_STEP_FALLEN);
    EXPECT_FLOAT_EQ(scooter.lane, 2.0f);
    EXPECT_EQ(scooter.position, Point(12) + D3DXVECTOR3(0, 8.0f, 0));
    EXPECT_FLOAT_EQ(scooter.world._33, 1.0f);
}

// The player's keys on a free body: no ground, facing +z.
class PlayerKeysTest : public ScooterRulesTest {
protected:
    void SetUp() override
    {
        ScooterRulesTest::SetUp();
        // The free body has no ground under it; segment 1 gives DrivePlayer a segment to work
        // from.
        shape = GiveFreePlayerBody(scooter);
        scooter.segment = 1;
    }
    void TearDown() override
    {
        scooter.body.reset();
        ScooterRulesTest::TearDown();
    }

    // Each frame is one DrivePlayer call that reads the current actionPressed flags.
    void Drive(int frames)
    {
        for (int i = 0; i < frames; ++i)
            scooter.DrivePlayer();
    }

    std::unique_ptr<btBoxShape> shape;
};

TEST_F(PlayerKeysTest, UpAcceleratesAlongTheScooterAndDownWinsOverUp)
{
    actionPressed[ACTION_ACCELERATE] = 1;
    Drive(30);
    EXPECT_GT(scooter.body->getLinearVelocity().z(), 0.5f);
    EXPECT_GT(scooter.throttleLevel, 0.0f);

    // Brake joins Accelerate, which is still held. After 200 frames the speed and the throttle
    // level are both exactly 0, so braking wins.
    actionPressed[ACTION_BRAKE] = 1;
    Drive(200);
    EXPECT_FLOAT_EQ(scooter.body->getLinearVelocity().length(), 0.0f);
    EXPECT_FLOAT_EQ(scooter.throttleLevel, 0.0f);
}

TEST_F(PlayerKeysTest, LeftAndRightTogetherGoStraight)
{
    actionPressed[ACTION_LEFT] = actionPressed[ACTION_RIGHT] = 1;
    Drive(10);
    EXPECT_FLOAT_EQ(scooter.body->getAngularVelocity().y(), 0.0f);
    actionPressed[ACTION_RIGHT] = 0;
    // With only Left held, the yaw spin turns negative.
    Drive(1);
    EXPECT_LT(scooter.body->getAngularVelocity().y(), 0.0f);
}
