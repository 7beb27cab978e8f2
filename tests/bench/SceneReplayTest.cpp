#include <cmath>
#include <string>
#include <vector>

#include "bench/race/SceneReplay.h"
#include "engine/helpers/VectorHelpers.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "tests/support/SteppedClock.h"
#include "tests/world/WorldFixture.h"
#include "world/FrameSteps.h"
#include "world/World.h"
#include "world/camera/Camera.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

constexpr std::uint32_t FRAME_MS = 20;
constexpr int FRAMES = 60;
// At racing speed, 50 a second at most, in a frame of FRAME_MS.
constexpr float MOST_TRAVEL_IN_A_FRAME = 2.0f;

// What the scooter pass of one frame drew from: the racers' placements, the camera's eye, and
// the triangles it drew; then the racers' positions after the frame's update.
struct DrawnFrame {
    std::vector<D3DXMATRIX> placements;
    D3DXVECTOR3 eye;
    int faces;
    std::vector<D3DXVECTOR3> updated;
};

std::vector<DrawnFrame> drawn;
int facesBeforeScooters = 0;

void NoteScooterPass(FrameStep step)
{
    if (step == FRAME_STEP_COURSE_TRANSPARENT)
        facesBeforeScooters = d3dRender.facesDrawn;
    if (step == FRAME_STEP_SIMULATION) {
        for (int i = 0; i < vehicleManager.vehicleCount; ++i)
            drawn.back().updated.push_back(vehicleManager.vehicles[i]->position);
    }
    if (step != FRAME_STEP_SCOOTERS)
        return;
    DrawnFrame frame {{}, world.activeCamera->eye, d3dRender.facesDrawn - facesBeforeScooters, {}};
    for (int i = 0; i < vehicleManager.vehicleCount; ++i)
        frame.placements.push_back(vehicleManager.vehicles[i]->world);
    drawn.push_back(frame);
}

class SceneReplayTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        std::string error;
        ASSERT_TRUE(ReadRaceScene(RACE_SCENE_FILE, scene, error)) << error;
        ASSERT_TRUE(StartSceneRace(scene.race));
        GameSettings[SLOT_RACE_RUNNING] = 1;
    }
    void TearDown() override
    {
        frameStepDone = nullptr;
        WorldTest::TearDown();
    }

    // The scene's first frames from the released grid, each drawn after its key is pinned.
    std::vector<DrawnFrame> Replay()
    {
        ReleaseGrid();
        drawn.clear();
        frameStepDone = NoteScooterPass;
        for (int frame = 0; frame < FRAMES; ++frame) {
            PinSceneKey(scene.At(frame * FRAME_MS));
            steppedClockMilliseconds += FRAME_MS;
            world.Frame();
        }
        frameStepDone = nullptr;
        return drawn;
    }

    RaceScene scene;
};

// The frames show the scene's racers and camera however the scooters' own motion would move
// them: here the racers' drive is made five times stronger between the two replays.
TEST_F(SceneReplayTest, FramesDrawTheSceneWhateverTheScootersMotion)
{
    const std::vector<DrawnFrame> first = Replay();
    for (int i = 0; i < vehicleManager.vehicleCount; ++i) {
        vehicleManager.vehicles[i]->drivePower *= 5.0f;
        vehicleManager.vehicles[i]->topSpeed *= 5.0f;
    }
    const std::vector<DrawnFrame> second = Replay();
    ASSERT_EQ(first.size(), std::size_t(FRAMES));
    ASSERT_EQ(second.size(), std::size_t(FRAMES));
    for (int frame = 0; frame < FRAMES; ++frame) {
        const SceneKey key = scene.At(frame * FRAME_MS);
        for (const DrawnFrame* replay : {&first[frame], &second[frame]}) {
            EXPECT_LT(Vec3Distance(replay->eye, key.camera.eye), 1e-3f) << "frame " << frame;
            for (int racer = 0; racer < scene.race.racers; ++racer) {
                const D3DXMATRIX& placement = replay->placements[std::size_t(racer)];
                const D3DXVECTOR3 position(placement._41, placement._42, placement._43);
                D3DXQUATERNION orientation;
                D3DXQuaternionRotationMatrix(&orientation, &placement);
                const D3DXQUATERNION& p = key.racers[std::size_t(racer)].orientation;
                const float alignment = orientation.x * p.x + orientation.y * p.y + orientation.z * p.z + orientation.w * p.w;
                EXPECT_LT(Vec3Distance(position, key.racers[std::size_t(racer)].position), 1e-3f)
                    << "frame " << frame << " racer " << racer;
                EXPECT_GT(std::abs(alignment), 0.9999f)
                    << "frame " << frame << " racer " << racer;
                // The update (culling, shadows, lights, flames) works from the scene too: the
                // racers are still within a frame's travel of it after the frame's update.
                EXPECT_LT(Vec3Distance(replay->updated[std::size_t(racer)], key.racers[std::size_t(racer)].position),
                          MOST_TRAVEL_IN_A_FRAME)
                    << "frame " << frame << " racer " << racer;
            }
        }
        // What a frame culls comes from the update before it: the first frame's, from before the
        // first pin (the benchmark's lead-in covers it).
        if (frame > 0) {
            EXPECT_EQ(first[frame].faces, second[frame].faces) << "frame " << frame;
        }
    }
}

} // namespace
