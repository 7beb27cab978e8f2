// The loading screen's frames at the game's own size: the first one after the splash shows its
// own background, and the one on the way back from a race shows the picture that the menu then
// fades in with. Each frame is kept beside the planet sheet for a person to look at.
#include "tests/world/WorldFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "engine/render/Draw2D.h"
#include "engine/shell/GameTimer.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/ContactSheet.h"
#include "tests/world/FullSizeScreen.h"
#include "world/World.h"

namespace {

using Picture = std::vector<D3DCOLOR>;

class LoadingFrameTest : public WorldTest {
protected:
    // The menu's drawing of one frame (on the transition page: the loading screen), kept as name.
    static Picture DrawMenuFrame(const std::string& name)
    {
        d3dRender.device->BeginScene();
        d3dRender.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        gameMenu.Draw();
        d3dRender.device->EndScene();
        Picture frame = ReadRenderTarget(d3dRender.device, 0, 0, FullSizeScreen::WIDTH, FullSizeScreen::HEIGHT);
        FullSizeScreen::Frames().Add(name, frame, FullSizeScreen::WIDTH, FullSizeScreen::HEIGHT);
        return frame;
    }
};

// The splash binds its logo, then releases it; the loading screen's background, loaded next,
// takes the logo's slot. The first loading frame is the same as the next one: its own
// background, not the logo stretched over the screen.
TEST_F(LoadingFrameTest, TheFirstLoadingFrameAfterTheSplashShowsItsOwnBackground)
{
    const FullSizeScreen screen;
    gameMenu.LoadBackground(-1);
    d3dRender.ReleaseTexture(gameMenu.backgroundTexture); // as at start-up: no picture yet
    gameMenu.backgroundTexture = gameMenu.backgroundNumber = -1;
    const int logo = d3dRender.LoadTexture("Data/Interface/GameMenu/Logo_Talvoro.bmp", 1);
    ASSERT_GE(logo, 0);
    d3dRender.device->BeginScene();
    DrawQuad(360.0f, 260.0f, 440.0f, 340.0f, D3DCOLOR_ARGB(254, 255, 255, 255), logo);
    d3dRender.device->EndScene();
    d3dRender.ReleaseTexture(logo);

    gameMenu.page = MENU_PAGE_TRANSITION;
    const Picture first = DrawMenuFrame("Loading_FirstFrameAfterSplash");
    ASSERT_EQ(gameMenu.backgroundTexture, logo) << "the background takes the logo's slot";
    const Picture second = DrawMenuFrame("Loading_SecondFrame");
    EXPECT_EQ(DifferingPixels(first, second), 0);
}

// "CONTINUE" on the end page and "EXIT RACE" in the race: the transition page's one loading frame
// shows the picture that the menu fades in with once the transition completes.
TEST_F(LoadingFrameTest, LeavingARaceShowsThePictureTheMenuFadesInWith)
{
    const FullSizeScreen screen;
    ResetCareer(CareerBlock);
    gameMenu.profileLoaded = 1;
    gameTimer.gameStep = 0.02f;
    const struct Case {
        const char* name;
        int page;
        CMenuButton* item;
    } cases[] = {{"EndPageContinue", MENU_PAGE_END_OF_RACE, &gameMenu.endContinue},
                 {"ExitRace", MENU_PAGE_IN_RACE, &gameMenu.exitRace}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) { // several draws of the random picture
            gameMenu.active = 1;
            gameMenu.StartQuickRace();
            gameMenu.fade = 1.0f;
            gameMenu.Update(); // the race handed over
            gameMenu.OpenPage(c.page);
            std::srand(seed);
            Activate(*c.item);
            ASSERT_EQ(gameMenu.page, MENU_PAGE_TRANSITION) << c.name;
            const std::string name = std::string("LeaveRace_") + c.name + "_" + std::to_string(seed);
            const Picture leaving = DrawMenuFrame(name + "_LoadingFrame");
            gameMenu.Update(); // the transition completes: the menu fades in
            ASSERT_EQ(gameMenu.page, MENU_PAGE_MAIN) << c.name;
            gameMenu.page = MENU_PAGE_TRANSITION; // the loading screen over the menu's picture
            EXPECT_EQ(DifferingPixels(leaving, DrawMenuFrame(name + "_MenuPicture")), 0) << name;
        }
    }
}

} // namespace
