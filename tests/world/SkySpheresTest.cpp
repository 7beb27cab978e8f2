// The sky's spheres where their textures meet themselves: the nebula's pole overhead, and a sky
// planet's meridian seam and pole turned to the eye, at every display mode and from the best to
// the lowest settings. Each frame is kept beside the planet sheet for a person to look at.
#include "tests/world/WorldFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/render/LightManager.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/ContactSheet.h"
#include "tests/world/FullSizeScreen.h"
#include "world/World.h"
#include "world/objects/ObjectDescription.h"
#include "world/objects/ObjectManager.h"
#include "world/objects/SceneObject.h"
#include "world/sky/Environment.h"
#include "world/track/Track.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr float VIRTUAL_HEIGHT = 600.0f;

struct Settings {
    const char* name;
    int bump, atmosphere;
};
const Settings SEAM_SETTINGS[] = {{"best", 1, 2}, {"simple", 0, 1}, {"lowest", 0, 0}};
// What can turn a pole to the eye: the body, with relief and without, and the simple cloud
// layers; the best layers' shell stays upright, with its poles at the rim.
const Settings POLE_SETTINGS[] = {{"relief", 1, 0}, {"simple", 0, 1}, {"lowest", 0, 0}};

// Locations whose sun lights the side of a planet that faces +x, where its seam lies.
constexpr int SUN_FROM_PLUS_X[] = {1, 3};

struct Frame {
    std::vector<D3DCOLOR> pixels;
    int width, height;

    float Brightness(int x, int y) const
    {
        const D3DCOLOR c = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        return float(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3.0f;
    }
    // Pixels per unit of the virtual 800 x 600 screen, upright.
    float Scale() const { return float(height) / VIRTUAL_HEIGHT; }
};

D3DXVECTOR3 Unit(D3DXVECTOR3 v)
{
    D3DXVec3Normalize(&v, &v);
    return v;
}

// A unit vector across `axis`, as close to world up as it can be.
D3DXVECTOR3 Across(const D3DXVECTOR3& axis)
{
    const D3DXVECTOR3 up = std::fabs(axis.y) < 0.9f ? D3DXVECTOR3(0, 1, 0) : D3DXVECTOR3(0, 0, 1);
    return Unit(up - axis * D3DXVec3Dot(&axis, &up));
}

// Turns an object so that its model axis `facing` points along `toward` and `upAxis` across it.
void Turn(D3DXMATRIX& world, int facing, int upAxis, const D3DXVECTOR3& toward)
{
    D3DXVECTOR3 axes[3];
    axes[facing] = Unit(toward);
    axes[upAxis] = Across(axes[facing]);
    const int third = 3 - facing - upAxis;
    D3DXVec3Cross(&axes[third], &axes[(third + 1) % 3], &axes[(third + 2) % 3]);
    for (int row = 0; row < 3; ++row) {
        world.m[row][0] = axes[row].x;
        world.m[row][1] = axes[row].y;
        world.m[row][2] = axes[row].z;
    }
}

CSceneObject* NthOfType(int type, int n)
{
    for (int i = 0; i < objectManager.count; ++i)
        if (objectManager.objects[i]->objectType == type && n-- == 0)
            return objectManager.objects[i];
    return nullptr;
}

// How far the brightness varies round a ring of `radius` pixels about the frame's centre: the
// middle 60 % of its samples, so that a star on the ring does not count.
float RingSpread(const Frame& frame, float radius)
{
    constexpr int SAMPLES = 96;
    std::vector<float> ring;
    for (int i = 0; i < SAMPLES; ++i) {
        const float angle = 2.0f * PI * float(i) / SAMPLES;
        ring.push_back(frame.Brightness(int(std::lround(float(frame.width) / 2.0f + radius * std::cos(angle))),
                                        int(std::lround(float(frame.height) / 2.0f + radius * std::sin(angle)))));
    }
    std::sort(ring.begin(), ring.end());
    return ring[SAMPLES * 4 / 5] - ring[SAMPLES / 5];
}

// Round a smooth picture the colours vary less on a smaller ring; at the centre of a star-burst or
// a pinch the streaks vary as much on a small ring as on one four times as large.
void ExpectNoStarBurstAtTheCentre(const Frame& frame, float radius, const std::string& name)
{
    const float small = RingSpread(frame, radius), large = RingSpread(frame, 4.0f * radius);
    EXPECT_LE(small, 0.6f * large + 2.0f) << name << ": " << small << " round the small ring, " << large
                                          << " round the large one";
}

// The mean step in brightness from column x to x + 1 over rows top to bottom.
float ColumnStep(const Frame& frame, int x, int top, int bottom)
{
    float sum = 0;
    for (int y = top; y < bottom; ++y)
        sum += std::fabs(frame.Brightness(x + 1, y) - frame.Brightness(x, y));
    return sum / float(bottom - top);
}

// Down the middle of a disc of `radius` pixels about the frame's centre, a seam steps from
// column to column further than the columns beside it do (the 90th percentile of them).
void ExpectNoSeamDownTheCentre(const Frame& frame, float radius, const std::string& name)
{
    const int half = int(radius * 0.6f);
    const int cx = frame.width / 2, top = frame.height / 2 - half, bottom = frame.height / 2 + half;
    float seam = 0;
    for (int x = cx - 2; x <= cx + 1; ++x)
        seam = std::max(seam, ColumnStep(frame, x, top, bottom));
    std::vector<float> beside;
    for (int x = cx - half / 2; x <= cx + half / 2; ++x)
        if (x < cx - 3 || x > cx + 2)
            beside.push_back(ColumnStep(frame, x, top, bottom));
    std::sort(beside.begin(), beside.end());
    const float usual = beside[beside.size() * 9 / 10];
    EXPECT_LE(seam, usual * 1.4f + 0.5f) << name << ": " << seam << " across the seam, " << usual << " beside it";
}

class SkySpheresTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        saved = {"saved", GameSettings[SLOT_BUMP], GameSettings[SLOT_ATMOSPHERE]};
    }
    void TearDown() override
    {
        Use(saved);
        WorldTest::TearDown();
    }

    static void Use(const Settings& settings)
    {
        GameSettings[SLOT_BUMP] = settings.bump;
        GameSettings[SLOT_ATMOSPHERE] = settings.atmosphere;
    }

    // The location with a course, the clock standing still at `time`, the eye above the start.
    static void Enter(int location, unsigned time)
    {
        world.LoadLocation(location);
        world.StartRace(1, 2, 0, 4, 0);
        gameTimer.gameStep = 0.0f;
        gameTimer.gameTime = time;
        lightManager.Update();
        const D3DXVECTOR3 eye = track.segmentPoints[0] + D3DXVECTOR3(0, 30, 0);
        world.SetPosition(eye, eye + D3DXVECTOR3(0, 0, 100), D3DXVECTOR3(0, 1, 0));
        objectManager.Update();
    }

    static void Look(const D3DXVECTOR3& direction)
    {
        const D3DXVECTOR3 eye = world.activeCamera->eye;
        world.SetPosition(eye, eye + direction * 100.0f, Across(direction));
    }

    // The planet moved to lie along `direction` from the eye at its own distance, turned so that
    // its model axis `facing` looks at the eye, and the eye looking at its centre. Returns the
    // planet's radius on the virtual screen.
    static float FaceEye(CSceneObject& planet, const D3DXVECTOR3& direction, int facing)
    {
        const D3DXVECTOR3 eye = world.activeCamera->eye;
        const D3DXVECTOR3 offset(planet.placement._41, planet.placement._42, planet.placement._43);
        const D3DXVECTOR3 centre = eye + Unit(direction) * D3DXVec3Length(&offset);
        Turn(planet.world, facing, facing == 0 ? 1 : 0, eye - centre);
        planet.world._41 = centre.x;
        planet.world._42 = centre.y;
        planet.world._43 = centre.z;
        Look(Unit(direction));
        float x = 0, y = 0, depth = 0;
        world.activeCamera->ProjectPoint(&x, &y, centre + Across(Unit(direction)) * planet.mesh->radii[0][0], &depth);
        return std::fabs(y - VIRTUAL_HEIGHT / 2.0f);
    }

    // The frame at a display mode, kept as <name>_<width>x<height>.png.
    static Frame Render(const FullSizeScreen::Mode& mode, const std::string& name)
    {
        const FullSizeScreen screen(mode);
        d3dRender.device->BeginScene();
        d3dRender.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        world.Render();
        d3dRender.device->EndScene();
        Frame frame {ReadRenderTarget(d3dRender.device, 0, 0, mode.width, mode.height), mode.width, mode.height};
        FullSizeScreen::Frames().Add(name + "_" + mode.Name(), frame.pixels, mode.width, mode.height);
        return frame;
    }

    Settings saved {};
};

// Looking up at the nebula's pole, away from the sun so that no lens ghost crosses it: no
// streaks converge there.
TEST_F(SkySpheresTest, TheNebulaShowsNoStarBurstAtItsPole)
{
    constexpr float RING = 4.0f; // on the virtual screen
    for (int location = 1; location <= 4; ++location) {
        Enter(location, 1000);
        const D3DXVECTOR3 sun = environment.shadowVector;
        const D3DXVECTOR3 view = Unit(Unit(D3DXVECTOR3(-sun.x, 0, -sun.z)) + D3DXVECTOR3(0, 1.7f, 0));
        CSceneObject* nebula = NthOfType(GTYPE_NEBULA, 0);
        ASSERT_NE(nebula, nullptr);
        Turn(nebula->world, 1, 0, view);
        Look(view);
        for (const FullSizeScreen::Mode& mode : FullSizeScreen::MODES) {
            const std::string name = "L" + std::to_string(location) + "_NebulaPole";
            const Frame frame = Render(mode, name);
            ExpectNoStarBurstAtTheCentre(frame, RING * frame.Scale(), name + "_" + mode.Name());
        }
    }
}

// Each sky planet seen from its +x side, where the seams of its body, its halo and its cloud
// shells lie, turned to run down the middle of the disc.
TEST_F(SkySpheresTest, ASkyPlanetShowsNoSeam)
{
    for (int location : SUN_FROM_PLUS_X) {
        for (const Settings& settings : SEAM_SETTINGS) {
            Use(settings);
            for (int n = 0; n < 2; ++n) {
                Enter(location, 1000);
                CSceneObject* planet = NthOfType(GTYPE_PLANET2, n);
                ASSERT_NE(planet, nullptr);
                const float disc = FaceEye(*planet, D3DXVECTOR3(-1.0f, 0.25f, 0.0f), 0);
                for (const FullSizeScreen::Mode& mode : FullSizeScreen::MODES) {
                    const std::string name =
                        "L" + std::to_string(location) + "_Planet" + std::to_string(n) + "Seam_" + settings.name;
                    const Frame frame = Render(mode, name);
                    ExpectNoSeamDownTheCentre(frame, disc * frame.Scale(), name + "_" + mode.Name());
                }
            }
        }
    }
}

// The larger sky planet of a location with its body's pole to the eye, twenty-one minutes into
// the race, when the first simple cloud layer has turned its pole there too: neither pinches.
TEST_F(SkySpheresTest, ASkyPlanetShowsNoPolePinch)
{
    constexpr unsigned LAYER_POLE_TO_EYE = 1256637; // ms: the first layer's quarter turn
    constexpr float RING = 0.03f;                   // of the planet's radius on the screen
    for (int location : SUN_FROM_PLUS_X) {
        for (const Settings& settings : POLE_SETTINGS) {
            Use(settings);
            Enter(location, LAYER_POLE_TO_EYE);
            CSceneObject* planet = NthOfType(GTYPE_PLANET2, 0);
            ASSERT_NE(planet, nullptr);
            const float disc = FaceEye(*planet, D3DXVECTOR3(-1.0f, 0.0f, 0.0f), 1);
            for (const FullSizeScreen::Mode& mode : FullSizeScreen::MODES) {
                const std::string name = "L" + std::to_string(location) + "_PlanetPole_" + settings.name;
                const Frame frame = Render(mode, name);
                ExpectNoStarBurstAtTheCentre(frame, disc * RING * frame.Scale(), name + "_" + mode.Name());
            }
        }
    }
}

} // namespace
