// The engine's volume and pitch from the scooter's speed and its height over the ground, and the
// pitch's glide towards its target.
#include <gtest/gtest.h>

#include "audio/Sound.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "tests/scooters/StraightTrack.h"
#include "world/scooters/Vehicle.h"

namespace {

constexpr float FREQUENCY = 11025.0f;
constexpr float TOP_SPEED = 50.0f;

class EngineSoundTest : public StraightTrackTest {
protected:
    void SetUp() override
    {
        StraightTrackTest::SetUp();
        audioSetting = GameSettings[SLOT_AUDIO];
        GameSettings[SLOT_AUDIO] = 1;
        sound.baseFrequency = unsigned(FREQUENCY);
        scooter.engineSound = &sound;
        scooter.engineFrequency = 0.0f;
        scooter.topSpeed = TOP_SPEED;
    }
    void TearDown() override
    {
        scooter.engineSound = nullptr;
        GameSettings[SLOT_AUDIO] = audioSetting;
        StraightTrackTest::TearDown();
    }

    int audioSetting = 0;
    CSound sound {};
    CVehicle scooter;
};

// One long step reaches any target: the pitch moves 40000 Hz a second.
TEST_F(EngineSoundTest, PitchFollowsSpeedAndRisesNearTheGroundAtMostToTwiceTheBase)
{
    struct Case {
        float speed;
        int hasGround;
        float groundDistance;
        float pitch, volume;
    };
    const Case cases[] = {
        {50.0f, 0, 30.0f, FREQUENCY, 100.0f},
        {50.0f, 1, 0.5f, FREQUENCY * 1.5f, 100.0f},
        {50.0f, 1, 0.0f, FREQUENCY * 2.0f, 100.0f},
        // Pads sunk under the road by a hard landing: no higher than resting on it.
        {50.0f, 1, -0.9f, FREQUENCY * 2.0f, 100.0f},
        {5.0f, 1, 0.0f, FREQUENCY * 0.25f * 1.2f, 52.0f},
        {5.0f, 1, 2.0f, FREQUENCY * 0.25f, 52.0f},
    };
    Step(1.0f);
    for (const Case& c : cases) {
        scooter.speed = c.speed;
        scooter.hasGround = c.hasGround;
        scooter.groundDistance = c.groundDistance;
        scooter.UpdateEngineSound();
        EXPECT_FLOAT_EQ(scooter.engineFrequency, c.pitch) << c.speed << " " << c.groundDistance;
        EXPECT_FLOAT_EQ(scooter.engineVolume, c.volume) << c.speed << " " << c.groundDistance;
    }
}

TEST_F(EngineSoundTest, PitchGlidesAtMost40000HzASecond)
{
    scooter.speed = TOP_SPEED;
    scooter.hasGround = 1;
    scooter.groundDistance = 0.0f;
    Step(0.1f);
    scooter.UpdateEngineSound();
    EXPECT_FLOAT_EQ(scooter.engineFrequency, 4000.0f);
    scooter.speed = 0.0f;
    scooter.groundDistance = 30.0f;
    scooter.engineFrequency = FREQUENCY * 2.0f;
    scooter.UpdateEngineSound();
    EXPECT_FLOAT_EQ(scooter.engineFrequency, FREQUENCY * 2.0f - 4000.0f);
}

} // namespace
