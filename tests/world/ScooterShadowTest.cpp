// The scooters' shadows: marks on the road around a scooter, never on its deck, with the outline
// of the scooter that casts them. The frames are kept beside the planet sheet.
#include "tests/world/WorldFixture.h"

#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "platform/gfx/GfxControl.h"
#include "platform/win/WinTime.h"
#include "tests/support/ContactSheet.h"
#include "tests/world/FullSizeScreen.h"
#include "world/World.h"
#include "world/camera/Camera.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/shadows/ObjectShadow.h"
#include "world/sky/Environment.h"

namespace {

using Picture = std::vector<D3DCOLOR>;

D3DXVECTOR3 Row(const D3DXMATRIX& matrix, int row) { return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]}; }

class ScooterShadowTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        GameSettings[SLOT_SHADOWS] = 3; // before the race: the setting at load chooses the casters
    }

    // A race on location 1 with the given scooter for the player, 40 frames of 20 ms in, however
    // long the machine takes to draw them.
    static CVehicle& StartRace(int scooter)
    {
        world.LoadLocation(1);
        world.StartRace(1, 2, 2, 1, scooter);
        GameSettings[SLOT_RACE_RUNNING] = 1;
        for (int i = 0; i < 40; ++i) {
            gameTimer.lastReading = timeGetTime() - 20;
            world.Frame();
        }
        return *playerVehicle;
    }

    static Picture Render(int width, int height)
    {
        d3dRender.device->BeginScene();
        world.Render();
        d3dRender.device->EndScene();
        return ReadRenderTarget(d3dRender.device, 0, 0, width, height);
    }

    // The pixels that the scooter's own shadow volume marks over the depth of the last frame
    // drawn.
    static std::vector<bool> MarkedBy(CVehicle& scooter, int width, int height)
    {
        const std::vector<unsigned char> all = ShadowMarks(width, height);
        scooter.components.shadow->visible = 0;
        const std::vector<unsigned char> others = ShadowMarks(width, height);
        scooter.components.shadow->visible = 1;
        std::vector<bool> marked(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            marked[i] = all[i] != others[i];
        return marked;
    }

    // The stencil marks of the shadow volumes over the depth of the last frame drawn.
    static std::vector<unsigned char> ShadowMarks(int width, int height)
    {
        d3dRender.device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0);
        world.RenderShadowVolumes();
        return ::ReadStencil(d3dRender.device, 0, 0, width, height);
    }
};

// The chase view of a race under way: the volumes mark the road beside and behind the scooter,
// never the scooter's own deck and seat in the middle of the picture.
TEST_F(ScooterShadowTest, VolumesMarkTheRoadAroundTheScooterAndNotItsDeck)
{
    StartRace(6);
    Render(int(WORLD_SCREEN_WIDTH), int(WORLD_SCREEN_HEIGHT));
    const std::vector<unsigned char> stencil = ShadowMarks(int(WORLD_SCREEN_WIDTH), int(WORLD_SCREEN_HEIGHT));
    auto marked = [&](unsigned x0, unsigned x1, unsigned y0, unsigned y1) {
        int count = 0;
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                count += stencil[y * WORLD_SCREEN_WIDTH + x] != 0;
        return count;
    };
    // Rows from the top of the read-back; the scooter's deck lies around the centre column.
    EXPECT_EQ(marked(74, 86, 78, 88), 0) << "deck and seat";
    EXPECT_GT(marked(0, WORLD_SCREEN_WIDTH, 70, 101), 40) << "road around the scooter";
}

// Seen from straight above with the light straight above it, a scooter hides its own shadow:
// the shadow has the scooter's outline. Drawn without the scooter, its shadow covers almost all
// of the scooter's place on the screen and hardly anything beside it, and the scooter's faces
// turned to the light lie outside it, for every design, at the display modes a player picks.
TEST_F(ScooterShadowTest, AShadowHasTheOutlineOfItsScooter)
{
    constexpr double LEAST_COVERED = 0.85, MOST_BESIDE = 0.05, MOST_SELF_SHADOWED = 0.01; // of the scooter's pixels
    struct Case {
        int scooter, width, height;
    };
    const Case cases[] = {{0, 800, 600}, {1, 800, 600}, {2, 800, 600}, {3, 800, 600}, {4, 800, 600},
                          {5, 800, 600}, {6, 800, 600}, {7, 800, 600}, {0, 1280, 1024}, {4, 1920, 1200}};
    for (const Case& c : cases) {
        const std::string name = "ScooterShadow_" + std::to_string(c.scooter + 1) + "_" + std::to_string(c.width) +
                                 "x" + std::to_string(c.height);
        CVehicle& scooter = StartRace(c.scooter);
        const FullSizeScreen screen({c.width, c.height});
        FullSizeScreen::Frames().Add(name + "_chase", Render(c.width, c.height), c.width, c.height);

        // From far above through a narrow lens: hardly any perspective between the scooter and
        // the road under it.
        CCamera& camera = *world.activeCamera;
        const float fov = camera.fov;
        camera.SetProjection(0.14f, camera.aspect, camera.nearPlane, camera.farPlane);
        const D3DXVECTOR3 position = Row(scooter.world, 3), up = Row(scooter.world, 1), forward = Row(scooter.world, 2);
        camera.SetPosition(position + up * 60.0f, position, forward);
        environment.shadowVector = D3DXVECTOR3(0, 1, 0);
        ASSERT_TRUE(scooter.components.shadow) << name;
        scooter.components.shadow->rebuildTimer = 0.0f;
        scooter.components.shadow->Update();

        FullSizeScreen::Frames().Add(name + "_above", Render(c.width, c.height), c.width, c.height);
        const std::vector<float> scooterDepth = ReadDepth(d3dRender.device, 0, 0, c.width, c.height);
        const std::vector<bool> onScooter = MarkedBy(scooter, c.width, c.height);
        scooter.visible = 0;
        FullSizeScreen::Frames().Add(name + "_above_without_scooter", Render(c.width, c.height), c.width, c.height);
        const std::vector<float> roadDepth = ReadDepth(d3dRender.device, 0, 0, c.width, c.height);
        const std::vector<bool> onRoad = MarkedBy(scooter, c.width, c.height);
        scooter.visible = 1;
        camera.SetProjection(fov, camera.aspect, camera.nearPlane, camera.farPlane);

        long scooterPixels = 0, covered = 0, beside = 0, selfShadowed = 0;
        for (std::size_t i = 0; i < onRoad.size(); ++i) {
            const bool body = scooterDepth[i] < roadDepth[i];
            scooterPixels += body;
            covered += body && onRoad[i];
            beside += !body && onRoad[i];
            selfShadowed += body && onScooter[i];
        }
        ASSERT_GT(scooterPixels, 2000) << name;
        EXPECT_GT(double(covered) / double(scooterPixels), LEAST_COVERED) << name;
        EXPECT_LT(double(beside) / double(scooterPixels), MOST_BESIDE) << name;
        EXPECT_LT(double(selfShadowed) / double(scooterPixels), MOST_SELF_SHADOWED) << name;
        world.Clear();
    }
}

} // namespace
