// The ground planet under the course in every location: solid land, seas over the ocean or in
// their own colour, clouds that brighten without burning, and frames that owe nothing to what the
// previous frame left in the back buffer.
#include "tests/world/WorldFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/render/LightManager.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/SharedRenderer.h"
#include "tests/world/FullSizeScreen.h"
#include "world/World.h"
#include "world/objects/ObjectDescription.h"
#include "world/objects/ObjectManager.h"
#include "world/objects/SceneObject.h"
#include "world/track/Track.h"

namespace {

constexpr int LOCATIONS = 4;

struct View {
    const char* name;
    D3DXVECTOR3 eye;    // from the start of the course
    D3DXVECTOR3 lookAt; // from the eye
};

// Above the course looking down at the planet, falling beside it, and the fly-in's start.
const View VIEWS[] = {
    {"Above", {0, 30, 0}, {0, -100, 60}},
    {"Fall", {20, -40, 10}, {5, -100, 20}},
    {"FlyIn", {0, 60, -80}, {0, -30, 100}},
};
// Level, just above the start: the sea meets the sky low in the frame.
const View LEVEL {"Level", {0, 20, 0}, {0, 0, 100}};

struct Options {
    int atmosphere, ocean, bump, distance;
};

using Picture = std::vector<D3DCOLOR>;

constexpr D3DCOLOR BLACK = 0xFF000000, WHITE = 0xFFFFFFFF, RED = 0xFFFF0000;
constexpr int OCEAN_LOCATIONS[] = {2, 4};
constexpr int SEA_LOCATIONS[] = {1, 3};

ContactSheet& Sheet()
{
    static ContactSheet sheet(PLANET_IMAGE_FOLDER);
    return sheet;
}

int Channel(D3DCOLOR colour, int shift) { return int((colour >> shift) & 0xFF); }
int Red(D3DCOLOR colour) { return Channel(colour, 16); }
int Green(D3DCOLOR colour) { return Channel(colour, 8); }
int Blue(D3DCOLOR colour) { return Channel(colour, 0); }

double MeanBrightness(const Picture& picture)
{
    double sum = 0;
    for (D3DCOLOR c : picture)
        sum += (Red(c) + Green(c) + Blue(c)) / 3.0;
    return sum / double(picture.size());
}

double ShareWhite(const Picture& picture)
{
    const auto white = std::count_if(picture.begin(), picture.end(),
                                     [](D3DCOLOR c) { return std::min({Red(c), Green(c), Blue(c)}) >= 250; });
    return double(white) / double(picture.size());
}

// Pixels from row `top` down whose channels add up to less in `picture` than in `reference`, by
// more than rounding.
long DarkerPixels(const Picture& picture, const Picture& reference, int width, int top)
{
    constexpr int ROUNDING = 6;
    const auto sum = [](D3DCOLOR c) { return Red(c) + Green(c) + Blue(c); };
    long count = 0;
    for (std::size_t i = std::size_t(top) * std::size_t(width); i < picture.size(); ++i)
        count += sum(picture[i]) + ROUNDING < sum(reference[i]);
    return count;
}

std::string Name(int location, const View& view, const Options& o)
{
    char name[96];
    std::snprintf(name, sizeof name, "L%d_%s_clouds%d_ocean%d_bump%d_distance%d", location, view.name, o.atmosphere,
                  o.ocean, o.bump, o.distance);
    return name;
}

class GroundPlanetTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        saved = {GameSettings[SLOT_ATMOSPHERE], GameSettings[SLOT_OSURFACE], GameSettings[SLOT_BUMP],
                 GameSettings[SLOT_DISTANCE]};
        savedPs20 = d3dRender.ps20;
    }
    void TearDown() override
    {
        if (d3dRender.ps20 != savedPs20) { // the technique file of the device's own level again
            d3dRender.ps20 = savedPs20;
            d3dRender.CreateRenderTechniques();
        }
        Use(saved);
        GameSettings[SLOT_BLUR] = 0;
        d3dRender.blurStrength = 0.0f;
        WorldTest::TearDown();
    }

    static void Use(const Options& options)
    {
        GameSettings[SLOT_ATMOSPHERE] = options.atmosphere;
        GameSettings[SLOT_OSURFACE] = options.ocean;
        GameSettings[SLOT_BUMP] = options.bump;
        GameSettings[SLOT_DISTANCE] = options.distance;
    }

    // The location with a course (loaded under the current options), the camera on one of the
    // views, the clock standing still.
    static void Enter(int location, const View& view)
    {
        world.LoadLocation(location);
        world.StartRace(1, 2, 0, 4, 0);
        gameTimer.gameStep = 0.0f;
        gameTimer.gameTime += 1000; // the device lights take the location's lighting
        lightManager.Update();
        const D3DXVECTOR3 eye = track.segmentPoints[0] + view.eye;
        world.SetPosition(eye, eye + view.lookAt, D3DXVECTOR3(0, 1, 0));
        objectManager.Update();
    }

    // One frame drawn over a screen filled with fill.
    static Picture Render(D3DCOLOR fill)
    {
        d3dRender.device->BeginScene();
        d3dRender.device->Clear(0, nullptr, D3DCLEAR_TARGET, fill, 1.0f, 0);
        world.Render();
        d3dRender.device->EndScene();
        return ReadRenderTarget(d3dRender.device, 0, 0, int(d3dRender.screenWidth), int(d3dRender.screenHeight));
    }
    static Picture Shown(const std::string& name, const Picture& picture)
    {
        Sheet().Add(name, picture, int(WORLD_SCREEN_WIDTH), int(WORLD_SCREEN_HEIGHT));
        return picture;
    }

    Options saved {};
    int savedPs20 = 0;
};

// Every pixel of the frame is drawn by someone: seas, the planet's rim, the sky around it, with
// the course in view or not, at every Clouds, Ocean, bump and view-distance setting.
TEST_F(GroundPlanetTest, AFrameOwesNothingToTheColourItIsDrawnOver)
{
    const Options settings[] = {{2, 1, 1, 2000}, {2, 1, 0, 500}, {1, 0, 0, 1250}, {0, 1, 1, 2000}, {0, 0, 0, 500}};
    for (const Options& options : settings) {
        Use(options);
        for (int location = 1; location <= LOCATIONS; ++location) {
            for (const View& view : VIEWS) {
                Enter(location, view);
                const Picture black = Render(BLACK);
                const Picture white = Shown(Name(location, view, options), Render(WHITE));
                EXPECT_EQ(DifferingPixels(black, white), 0) << Name(location, view, options);
            }
        }
    }
    Sheet().Write("sheet", 6);
}

// At the game's own size, where thin faults show: every location from the level view at the best
// settings, each frame kept for a person to look at.
TEST_F(GroundPlanetTest, FullSizeFramesOweNothingToTheColourTheyAreDrawnOver)
{
    const Options best {2, 1, 1, 2000};
    Use(best);
    for (int location = 1; location <= LOCATIONS; ++location) {
        Enter(location, LEVEL);
        const FullSizeScreen screen;
        const Picture black = Render(BLACK);
        const Picture white = Render(WHITE);
        FullSizeScreen::Frames().Add(Name(location, LEVEL, best), white, FullSizeScreen::WIDTH, FullSizeScreen::HEIGHT);
        EXPECT_EQ(DifferingPixels(black, white), 0) << "location " << location;
    }
}

// Relief changes how the ground planet is lit, never where its land and seas are: ten minutes into
// the race, the body turned by its updates with relief off and by its technique with relief on,
// hardly a pixel of a full-size frame is plainly land (greener than blue) in one and plainly sea
// (bluer) in the other.
TEST_F(GroundPlanetTest, ReliefKeepsLandAndSeaWhereTheyWere)
{
    constexpr double MOST_MOVED = 0.005; // of the frame: coasts lit a little differently
    constexpr int PLAINLY = 6;
    constexpr float RACE_SECONDS = 600.0f;
    const auto kind = [](D3DCOLOR c) { return Green(c) > Blue(c) + PLAINLY ? 1 : Blue(c) > Green(c) + PLAINLY ? -1 : 0; };
    for (int location = 1; location <= LOCATIONS; ++location) {
        for (const View& view : {VIEWS[0], LEVEL}) {
            Picture frames[2];
            for (int bump : {1, 0}) {
                const Options options {0, 0, bump, 2000};
                Use(options);
                Enter(location, view);
                gameTimer.gameStep = RACE_SECONDS;
                objectManager.Update();
                gameTimer.gameStep = 0.0f;
                gameTimer.gameTime = std::uint32_t(RACE_SECONDS * 1000.0f);
                const FullSizeScreen screen;
                frames[bump] = Render(BLACK);
                FullSizeScreen::Frames().Add(Name(location, view, options), frames[bump], FullSizeScreen::WIDTH,
                                             FullSizeScreen::HEIGHT);
            }
            long moved = 0;
            for (std::size_t i = 0; i < frames[0].size(); ++i)
                moved += kind(frames[0][i]) * kind(frames[1][i]) < 0;
            EXPECT_LT(double(moved) / double(frames[0].size()), MOST_MOVED)
                << "location " << location << ", " << view.name;
        }
    }
}

// With the blur on, the scene target is drawn over the previous frame's scene: once the history
// holds four frames of a still camera, the picture stands still.
TEST_F(GroundPlanetTest, BlurredStillCameraGivesAStillPicture)
{
    Use({2, 1, 1, 2000});
    GameSettings[SLOT_BLUR] = 1;
    for (int location = 1; location <= LOCATIONS; ++location) {
        Enter(location, VIEWS[0]);
        d3dRender.blurStrength = 1.0f;
        ASSERT_TRUE(d3dRender.MotionBlurRuns());
        for (int frame = 0; frame < 4; ++frame)
            Render(BLACK);
        const Picture filled = Render(BLACK);
        EXPECT_EQ(DifferingPixels(filled, Render(WHITE)), 0) << "location " << location;
    }
}

// The best ocean (waves from the clock) and the simple one both fill the seas with water; the
// view straight down from a fall sees mostly sea.
TEST_F(GroundPlanetTest, TheOceanShowsThroughTheSeasAndItsWavesMove)
{
    const View& down = VIEWS[1];
    for (int ocean : {1, 0}) {
        Use({0, ocean, 0, 2000});
        for (int location : OCEAN_LOCATIONS) {
            Enter(location, down);
            const Picture now = Render(RED);
            const auto watery = std::count_if(now.begin(), now.end(), [](D3DCOLOR c) {
                return Blue(c) > Red(c) + 20 && Blue(c) > Green(c);
            });
            EXPECT_GT(watery, long(now.size() / 4)) << "location " << location << " ocean " << ocean;
            gameTimer.gameTime += 2000;
            const long moved = DifferingPixels(now, Render(RED));
            if (ocean == 1)
                EXPECT_GT(moved, long(now.size() / 4)) << "location " << location;
            else
                EXPECT_EQ(moved, 0) << "location " << location;
        }
    }
}

// The best ocean, drawn with blending off, keeps its water and reflection out to the rim: where
// the sea meets the sky it is nowhere darker than the simple ocean, with either shader level
// that draws it. Only the lower part of the level view is compared: the course's signs above
// it change with every race.
TEST_F(GroundPlanetTest, TheBestOceanIsNowhereDarkerThanTheSimpleOne)
{
    constexpr int SEA_TOP = FullSizeScreen::HEIGHT * 3 / 5;
    for (int ps20 : {1, 0}) {
        d3dRender.ps20 = ps20;
        ASSERT_EQ(d3dRender.CreateRenderTechniques(), 0);
        for (int location : OCEAN_LOCATIONS) {
            Picture frames[2];
            for (int ocean : {1, 0}) {
                Use({0, ocean, 0, 2000});
                gameTimer.gameTime = 60000; // the planet turns with the clock
                Enter(location, LEVEL);
                const FullSizeScreen screen;
                frames[ocean] = Render(BLACK);
            }
            EXPECT_EQ(DarkerPixels(frames[1], frames[0], FullSizeScreen::WIDTH, SEA_TOP), 0)
                << "location " << location << (ps20 ? ", per-pixel ocean" : ", per-vertex ocean");
        }
    }
}

// Without an ocean the seas are the body's own opaque colour, whatever the Ocean setting says.
TEST_F(GroundPlanetTest, SeasWithoutAnOceanAreOpaque)
{
    for (int ocean : {1, 0}) {
        Use({0, ocean, 0, 2000});
        for (int location : SEA_LOCATIONS) {
            Enter(location, VIEWS[1]);
            EXPECT_EQ(DifferingPixels(Render(RED), Render(0xFF00FF00)), 0) << "location " << location << " ocean " << ocean;
        }
    }
}

// The clouds brighten the planet without burning it: looking down at it through them, at
// several times of their drift, the picture stays close to the unclouded planet's brightness
// and almost nothing is white.
TEST_F(GroundPlanetTest, CloudsBrightenThePlanetWithoutBurningIt)
{
    constexpr double MOST_BRIGHTENING = 128.0; // of 255, on average over the view
    constexpr double MOST_WHITE = 0.02;
    for (int location = 1; location <= LOCATIONS; ++location) {
        for (int atmosphere : {2, 1}) {
            Use({0, 1, 1, 2000});
            Enter(location, VIEWS[1]);
            const double clear = MeanBrightness(Render(BLACK));
            Use({atmosphere, 1, 1, 2000});
            Enter(location, VIEWS[1]);
            for (int drift = 0; drift < 4; ++drift) {
                gameTimer.gameTime += 60000;
                const Picture clouded = Render(BLACK);
                const double brighter = MeanBrightness(clouded) - clear;
                EXPECT_LT(brighter, MOST_BRIGHTENING) << "location " << location << " clouds " << atmosphere;
                EXPECT_LT(ShareWhite(clouded), MOST_WHITE) << "location " << location << " clouds " << atmosphere;
            }
        }
    }
}

// The first object of a type in the location, or null.
CSceneObject* FirstOfType(int type)
{
    for (int i = 0; i < objectManager.count; ++i)
        if (objectManager.objects[i]->objectType == type)
            return objectManager.objects[i];
    return nullptr;
}

// Looking straight at the first sky planet, with the nebula hidden over a black screen: over the
// planet's own pixels the clouds at Simple brighten it no more than twice as much as those at
// Best, nor less than half, and neither burns it white.
TEST_F(GroundPlanetTest, SkyPlanetCloudsAtSimpleAndBestAlike)
{
    constexpr double MOST_WHITE = 0.01;
    for (int location = 1; location <= LOCATIONS; ++location) {
        Picture frames[3];
        for (int atmosphere : {0, 1, 2}) {
            const Options options {atmosphere, 1, 1, 2000};
            Use(options);
            Enter(location, VIEWS[0]);
            FirstOfType(GTYPE_NEBULA)->enabled = 0;
            const CSceneObject* planet = FirstOfType(GTYPE_PLANET2);
            ASSERT_NE(planet, nullptr);
            const D3DXVECTOR3 eye = world.activeCamera->eye;
            world.SetPosition(eye, D3DXVECTOR3(planet->world._41, planet->world._42, planet->world._43),
                              D3DXVECTOR3(0, 1, 0));
            objectManager.Update();
            frames[atmosphere] = Shown(Name(location, {"SkyPlanet", {}, {}}, options), Render(BLACK));
        }
        Picture onPlanet[3];
        for (std::size_t i = 0; i < frames[0].size(); ++i) {
            if (MeanBrightness({frames[0][i]}) < 8.0) // space, and the stars in it
                continue;
            for (int atmosphere : {0, 1, 2})
                onPlanet[atmosphere].push_back(frames[atmosphere][i]);
        }
        ASSERT_GT(onPlanet[0].size(), frames[0].size() / 50) << "location " << location;
        const double clear = MeanBrightness(onPlanet[0]);
        const double simple = MeanBrightness(onPlanet[1]) - clear, best = MeanBrightness(onPlanet[2]) - clear;
        EXPECT_LT(simple, best * 2.0) << "location " << location;
        EXPECT_GT(simple, best * 0.5) << "location " << location;
        for (int atmosphere : {1, 2})
            EXPECT_LT(ShareWhite(onPlanet[atmosphere]), MOST_WHITE) << "location " << location << " clouds " << atmosphere;
    }
}

// The ground planet's clouds end within its rim: seen from the course at Simple and at Best, in
// every display mode, with the nebula hidden over a red screen, no cloud is added to the space
// around the planet. Twenty minutes into play, when the layers at Simple have turned half a turn
// and a quarter, turning has not moved them either. The view with the nebula is kept beside.
TEST_F(GroundPlanetTest, GroundCloudsLeaveTheSpaceAroundThePlanetClear)
{
    constexpr int CLEAR = 6; // of a green or blue channel over pure red
    constexpr double MOST_CLOUDED = 0.001;
    constexpr std::uint32_t TWENTY_MINUTES = 1200000;
    for (const FullSizeScreen::Mode mode : FullSizeScreen::MODES) {
        const std::string size = "_" + mode.Name();
        for (int location = 1; location <= LOCATIONS; ++location) {
            for (const View& view : {VIEWS[2], LEVEL}) {
                Picture frames[3];
                for (int atmosphere : {0, 1, 2}) {
                    const Options options {atmosphere, 1, 1, 2000};
                    Use(options);
                    gameTimer.gameTime = TWENTY_MINUTES;
                    Enter(location, view);
                    const FullSizeScreen screen(mode);
                    FullSizeScreen::Frames().Add(Name(location, view, options) + size, Render(BLACK), mode.width,
                                                 mode.height);
                    FirstOfType(GTYPE_NEBULA)->enabled = 0;
                    frames[atmosphere] = Render(RED);
                    FullSizeScreen::Frames().Add(Name(location, view, options) + "_space" + size, frames[atmosphere],
                                                 mode.width, mode.height);
                }
                for (int atmosphere : {1, 2}) {
                    long clouded = 0;
                    for (std::size_t i = 0; i < frames[0].size(); ++i)
                        clouded += frames[0][i] == RED
                                   && std::max(Green(frames[atmosphere][i]), Blue(frames[atmosphere][i])) > CLEAR;
                    EXPECT_LT(double(clouded) / double(frames[0].size()), MOST_CLOUDED)
                        << "location " << location << ", " << view.name << ", clouds " << atmosphere << size;
                }
            }
        }
    }
}

// The wireframe view (key F) draws lines, but what must cover the screen is drawn solid, with the
// blur off and on: the far depth put back after the sky leaves no mark of the course in the
// stencil for the passes after it, and the frame replaces every pixel of the one before.
TEST_F(GroundPlanetTest, WireframeViewLeavesNoCourseMarksAndNothingOfTheFrameBefore)
{
    GameSettings[SLOT_SHADOWS] = 0; // the shadow passes leave their own marks
    Enter(1, VIEWS[0]);
    for (int blur : {0, 1}) {
        GameSettings[SLOT_BLUR] = blur;
        d3dRender.blurStrength = float(blur);
        ASSERT_EQ(d3dRender.MotionBlurRuns(), blur == 1);
        d3dRender.ToggleWireframe();
        ASSERT_EQ(d3dRender.fillMode, D3DFILL_WIREFRAME);
        for (int frame = 0; frame < 4; ++frame) // a blur history of wireframe frames
            Render(BLACK);
        const Picture black = Render(BLACK);
        const Picture white = Render(WHITE);
        // The scene's stencil is the blur's own depth surface's while the blur runs.
        IDirect3DSurface9* screenDepth = nullptr;
        d3dRender.device->GetDepthStencilSurface(&screenDepth);
        if (blur)
            d3dRender.device->SetDepthStencilSurface(d3dRender.blurDepthSurface);
        const std::vector<unsigned char> stencil = ReadStencil();
        d3dRender.device->SetDepthStencilSurface(screenDepth);
        screenDepth->Release();
        d3dRender.ToggleWireframe();
        EXPECT_EQ(DifferingPixels(black, white), 0) << "blur " << blur;
        EXPECT_EQ(std::count(stencil.begin(), stencil.end(), 0), long(stencil.size())) << "blur " << blur;
    }
}

} // namespace
