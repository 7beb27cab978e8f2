// The head-up display's corner panels over a race, in every display mode: each darkens the view
// around its corner and fades to nothing before the edges of its quad, so no step shows where
// the quad ends.
#include "tests/world/WorldFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/render/LightManager.h"
#include "engine/shell/GameTimer.h"
#include "frontend/GameMenu.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/ContactSheet.h"
#include "tests/world/FullSizeScreen.h"
#include "world/World.h"
#include "world/objects/ObjectManager.h"
#include "world/race/Hud.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"

namespace {

using Picture = std::vector<D3DCOLOR>;

// A panel's quad on the virtual screen and the side of its corner.
struct Panel {
    const char* name;
    float left, right, bottom;
    bool rightCorner;
};
const Panel PANELS[] = {{"left", -1, 200, 150, false}, {"right", 600, 801, 150, true}};

class HudPanelTest : public WorldTest {
protected:
    void TearDown() override
    {
        hud.visible = 0;
        WorldTest::TearDown();
    }

    // The race's frame as the world draws it, with or without the head-up display over it.
    static Picture Frame(bool withHud)
    {
        hud.visible = withHud;
        d3dRender.device->BeginScene();
        d3dRender.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        world.Render();
        hud.Draw();
        d3dRender.device->EndScene();
        return ReadRenderTarget(d3dRender.device, 0, 0, int(d3dRender.screenWidth), int(d3dRender.screenHeight));
    }
};

// How much the display changes a pixel, summed over its channels.
int Change(D3DCOLOR a, D3DCOLOR b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum;
}

// Mean change over the screen pixels of a virtual-screen rectangle.
double MeanChange(const Picture& with, const Picture& without, int width, float x0, float y0, float x1, float y1)
{
    const int left = std::max(0, int(x0 * d3dRender.xFactor)), right = std::min(width, int(x1 * d3dRender.xFactor));
    const int top = std::max(0, int(y0 * d3dRender.yFactor)), bottom = int(y1 * d3dRender.yFactor);
    long sum = 0, count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x, ++count) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            sum += Change(with[i], without[i]);
        }
    }
    return count ? double(sum) / double(count) : 0.0;
}

// Looking down at the lit planet from above the start, each panel darkens the view at its corner,
// and within two virtual units of its quad's lower and inner edges changes it by under a level.
TEST_F(HudPanelTest, CornerPanelsFadeToNothingAtTheirQuadsEdges)
{
    constexpr double AT_THE_CORNER = 5.0, AT_THE_EDGE = 1.0;
    constexpr float EDGE_BAND = 2.0f;
    world.LoadLocation(2);
    world.StartRace(1, 2, 0, 4, 0);
    ASSERT_NE(playerVehicle, nullptr);
    gameMenu.page = MENU_PAGE_NONE;
    const D3DXVECTOR3 eye = track.segmentPoints[0] + D3DXVECTOR3(0, 30, 0);
    world.SetPosition(eye, eye + D3DXVECTOR3(0, -100, 60), D3DXVECTOR3(0, 1, 0));
    gameTimer.gameTime += 1000; // the device lights take the location's lighting
    lightManager.Update();
    objectManager.Update();
    const ContactSheet& frames = FullSizeScreen::Frames();
    for (const FullSizeScreen::Mode mode : FullSizeScreen::MODES) {
        const FullSizeScreen screen(mode);
        const Picture with = Frame(true), without = Frame(false);
        const std::string size = mode.Name();
        frames.Add("Hud_" + size, with, mode.width, mode.height);
        for (const Panel& p : PANELS) {
            const float cornerX = p.rightCorner ? p.right - 40 : p.left + 1;
            EXPECT_GT(MeanChange(with, without, mode.width, cornerX, 122, cornerX + 40, 135), AT_THE_CORNER)
                << p.name << " at " << size;
            EXPECT_LT(MeanChange(with, without, mode.width, p.left, p.bottom - EDGE_BAND, p.right, p.bottom),
                      AT_THE_EDGE)
                << p.name << " lower edge at " << size;
            const float inner = p.rightCorner ? p.left : p.right - EDGE_BAND;
            EXPECT_LT(MeanChange(with, without, mode.width, inner, 0, inner + EDGE_BAND, p.bottom), AT_THE_EDGE)
                << p.name << " inner edge at " << size;
        }
    }
}

} // namespace
