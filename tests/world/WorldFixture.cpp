/*
 * Builds the shared test world once per process and resets the shared globals around each test.
 * SetUpTestSuite makes a scratch folder, writes the generated data, fixes the settings, and only
 * then brings up the file system, the vertex templates, the device and the world. It keeps the
 * outcome in worldReady. SetUp and TearDown rely on that flag, so a world that failed to come up
 * fails each test instead of running it. The static helpers write location files, read the
 * stencil, press menu items and compare pictures.
 */
#include "tests/world/WorldFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/files/FileSystem.h"
#include "engine/render/D3DRender.h"
#include "engine/render/VertexTemplates.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "engine/shell/MainWindow.h"
#include "frontend/GameMenu.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/GeneratedData.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SharedRenderer.h"
#include "world/World.h"

namespace {

// Lives until the process ends, and its presence marks the one-time setup as done.
std::unique_ptr<ScratchFolder> dataFolder;
// False until both the device and the world have come up; stays false for every later suite if
// either failed.
bool worldReady = false;

} // namespace

void WorldTest::SetUpTestSuite()
{
    // Another suite using this fixture returns here, so the data and the world are built only
    // once.
    if (dataFolder)
        return;
    dataFolder = std::make_unique<ScratchFolder>();
    WriteGeneratedData({"fonts", "glows", "hud", "locations", "menupictures", "platforms", "techniques", "textures",
                        "trackobjects", "vehicles"});
    // These values are assigned before fileSystem.Init() and world.Init() run.
    FileManager = 0;
    GameSettings[SLOT_AUDIO] = 0;
    GameSettings[SLOT_BLUR] = 0;
    GameSettings[SLOT_BUMP] = 0;
    GameSettings[SLOT_DEBUG_LOG] = 0;
    GameSettings[SLOT_SHADOWS] = 3;
    GameSettings[SLOT_DISTANCE] = 2000;
    fileSystem.Init();
    FillVertexTemplates();
    // The && skips world.Init() when the device cannot be adopted, and Init counts as success only
    // when it returns exactly 1.
    worldReady = AdoptSharedDevice(WORLD_SCREEN_WIDTH, WORLD_SCREEN_HEIGHT) && world.Init() == 1;
}

void WorldTest::SetUp()
{
    // A failed assertion here skips the test body, but gtest still runs TearDown, which is why
    // TearDown checks worldReady.
    ASSERT_TRUE(worldReady) << "the world did not come up";
    windowActive = 1;
    inputState = {};
    GameSettings[SLOT_RACE_RUNNING] = 0;
    GameSettings[SLOT_DEBUG_MODE] = 0;
    GameSettings[SLOT_DEBUG_VIEW] = 0;
    // Reset to the suite's value because a test may have changed it.
    GameSettings[SLOT_SHADOWS] = 3;
    gameMenu.active = 0;
    world.Clear();
}

void WorldTest::TearDown()
{
    gameMenu.profileLoaded = 0;
    GameSettings[SLOT_RACE_RUNNING] = 0;
    RaceMode = RACE_MODE_NONE;
    gameMenu.page = MENU_PAGE_NONE;
    gameMenu.active = 0;
    if (worldReady)
        world.Clear();
}

void WorldTest::WriteLocation(int location, const std::string& text)
{
    char folder[32];
    // %02d pads to two digits: location 1 gives Data/Locations/01 and 21 gives Data/Locations/21;
    // 32 bytes also hold any int.
    std::snprintf(folder, sizeof folder, "Data/Locations/%02d", location);
    // Needed for location numbers the generated data has no folder for; an existing folder is no
    // error.
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // load reads it.
    std::ofstream(std::string(folder) + "/LocationData.obj", std::ios::binary) << text;
}

std::string WorldTest::LocationText(const std::string& objectLines)
{
    return "// Test location\n//\n//\n// Lighting\n"
           "Light 1 colour:                 255 102  51\n"
           "Light 2 colour:                   0  51 255\n"
           "Light 1 direction:                0  -3   4\n"
           "Light 2 direction:               10   0   0\n"
           "// Objects\n" +
           objectLines;
}

std::vector<unsigned char> WorldTest::ReadStencil()
{
    // The :: prefix calls the free function rather than this static member of the same name.
    return ::ReadStencil(d3dRender.device, 0, 0, int(WORLD_SCREEN_WIDTH), int(WORLD_SCREEN_HEIGHT));
}

void WorldTest::Activate(CMenuButton& item)
{
    item.pressed = 1;
    item.pressTime = gameTimer.realTime;
    // The clock moves only after pressTime is taken, so Update sees a press 101 units old.
    gameTimer.realTime += 101;
    gameMenu.Update();
}

long WorldTest::DifferingPixels(const std::vector<D3DCOLOR>& a, const std::vector<D3DCOLOR>& b)
{
    long count = 0;
    // b is indexed at each of a's positions, so it must hold at least as many pixels as a.
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}
