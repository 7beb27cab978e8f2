/*
 * Checks race scene files and playback: a scene written by WriteRaceScene reads back the same,
 * malformed files fail with the file name, line and fault, and At() interpolates camera, position
 * and turn between keys and clamps outside them. StraightScene provides a four-key scene with
 * known values, and the quaternion helpers turn angles about y into quaternions and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "bench/race/RaceScene.h"
#include "tests/support/ScratchFolder.h"

namespace {

constexpr float PI = 3.14159265f;

// Unit quaternion (x, y, z, w) for a turn by angle about y: sine and cosine of half the angle.
D3DXQUATERNION TurnAboutY(float angle)
{
    return {0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2)};
}

// Turn about y of a unit quaternion that holds nothing but such a turn.
float AngleAboutY(const D3DXQUATERNION& q)
{
    // For TurnAboutY(PI / 2), y and w are both sin(PI / 4), atan2 gives PI / 4 and doubling gives
    // PI / 2; the result lies in (-PI, PI].
    return 2.0f * std::atan2(q.y, q.w);
}

// Two racers; the camera and the first racer run along +z at 20 a second, the second racer turns.
RaceScene StraightScene()
{
    RaceScene scene;
    // Only the fifth value, the racer count 2, and the last, the player's scooter 6, are checked
    // after reading.
    scene.race = {1, 3, 2, 2, 2, 6};
    // Four keys 100 ms apart give a duration of 300 ms.
    scene.keyStepMs = 100;
    for (int key = 0; key < 4; ++key) {
        // z runs 0, 2, 4, 6: 2 units per 100 ms is 20 per second.
        const float z = 2.0f * float(key);
        // The camera stays 5 behind and 3 above the first racer and looks at a point 1 above it.
        SceneKey k {{{0, 3, z - 5}, {0, 1, z}, {0, 1, 0}}, {}};
        k.racers.push_back({{0, 0, z}, TurnAboutY(0), {}});
        // The second racer turns a quarter turn per key, from 0 to 3 PI / 2.
        k.racers.push_back({{4, 0, 0}, TurnAboutY(PI / 2 * float(key)), {}});
        scene.keys.push_back(k);
    }
    return scene;
}

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(RaceSceneTest, ReadsBackWhatItWrote)
{
    const ScratchFolder folder;
    const RaceScene written = StraightScene();
    ASSERT_TRUE(WriteRaceScene("scene.txt", written));
    RaceScene read;
    std::string error;
    ASSERT_TRUE(ReadRaceScene("scene.txt", read, error)) << error;
    EXPECT_EQ(read.race.playerScooter, 6);
    EXPECT_EQ(read.race.racers, 2);
    EXPECT_EQ(read.keyStepMs, 100);
    ASSERT_EQ(read.keys.size(), written.keys.size());
    ExpectNear(read.keys[3].camera.eye, written.keys[3].camera.eye, "camera eye");
    ExpectNear(read.keys[3].racers[0].position, written.keys[3].racers[0].position, "racer position");
    // Key 1 holds the second racer at a quarter turn.
    EXPECT_NEAR(AngleAboutY(read.keys[1].racers[1].orientation), PI / 2, 1e-3f);
    // Three 100 ms steps between four keys.
    EXPECT_EQ(read.DurationMs(), 300);
}

TEST(RaceSceneTest, MalformedFilesNameTheirLineAndFault)
{
    // One racer, so each key line holds 16 numbers: 9 for the camera's eye, target and up, then 3
    // for position and 4 for the orientation quaternion.
    const std::string header = "race 1 3 2 2 1 6\nkeys 2 100\n";
    const std::string key = "0 0 0 0 0 1 0 1 0  0 0 0 0 0 0 1\n";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"no race line", "keys 2 100\n" + key + key, "line 1: expected \"race"},
        {"no racers", "race 1 3 2 2 0 6\nkeys 2 100\n", "line 1: racers must be 1 to 24"},
        {"one key", "race 1 3 2 2 1 6\nkeys 1 100\n" + key, "line 2: a scene needs at least 2 keys"},
        {"word after the step", "race 1 3 2 2 1 6\nkeys 2 100 ms\n" + key + key, "line 2: expected \"keys"},
        {"short key", header + key + "0 0 0\n", "line 4: a key is 16 finite numbers"},
        {"not a number", header + key + "0 0 0 0 0 1 0 nan 0  0 0 0 0 0 0 1\n", "line 4: a key is 16 finite"},
        {"missing key", "# comment\n" + header + key, "line 4: the file ends after 1 of 2 keys"},
        {"extra key", header + key + key + key, "line 5: more lines than 2 keys"},
    };
    const ScratchFolder folder;
    for (const auto& c : cases) {
        // Each case truncates the file, so nothing carries over from the case before.
        std::ofstream("scene.txt", std::ios::binary | std::ios::trunc) << c.text;
        RaceScene scene;
        std::string error;
        EXPECT_FALSE(ReadRaceScene("scene.txt", scene, error)) << c.name;
        // The message starts with the file name followed by the line and fault, so each expected
        // text is searched for with "scene.txt " in front.
        EXPECT_NE(error.find("scene.txt " + c.message), std::string::npos) << c.name << ": " << error;
    }
    RaceScene scene;
    std::string error;
    EXPECT_FALSE(ReadRaceScene("missing.txt", scene, error));
    EXPECT_EQ(error, "missing.txt: cannot be opened");
}

TEST(RaceSceneTest, BetweenKeysFollowsTheirCurveAndTurn)
{
    RaceScene scene = StraightScene();
    // The same turn written with the opposite sign: the shorter way is still a quarter turn.
    D3DXQUATERNION& flipped = scene.keys[2].racers[1].orientation;
    // Negating every component gives the same orientation, so interpolation must still take the
    // quarter turn rather than the long way round.
    flipped = {-flipped.x, -flipped.y, -flipped.z, -flipped.w};
    const struct {
        double ms;
        float z;
        float turn;
    } cases[] = {
        {0, 0, 0},     {50, 1, PI / 4},   {100, 2, PI / 2},         {150, 3, PI * 3 / 4},
        {250, 5, PI * 5 / 4}, {-50, 0, 0}, {900, 6, PI * 3 / 2},
    };
    for (const auto& c : cases) {
        const SceneKey at = scene.At(c.ms);
        ExpectNear(at.racers[0].position, {0, 0, c.z}, "position");
        ExpectNear(at.camera.eye, {0, 3, c.z - 5}, "camera eye");
        ExpectNear(at.camera.up, {0, 1, 0}, "camera up");
        const float turn = AngleAboutY(at.racers[1].orientation);
        // Compared modulo 2 PI, because AngleAboutY reads 3 PI / 2 back as -PI / 2.
        EXPECT_NEAR(std::remainder(turn - c.turn, 2 * PI), 0.0f, 1e-3f) << c.ms << " ms";
    }
    // The velocity is the curve's slope per second, also between the last two keys.
    ExpectNear(scene.At(150).racers[0].velocity, {0, 0, 20}, "velocity");
    ExpectNear(scene.At(250).racers[0].velocity, {0, 0, 20}, "velocity at the end");
}

} // namespace
