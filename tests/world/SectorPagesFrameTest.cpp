// The career-progress and best-results pages at the display modes of the game's graphics page,
// each frame kept beside the planet sheet for a person to look at: every sector's name stays
// inside its photo's frame at every mode. The names are centred, so a name too wide shows over
// the frame's left line, which no sector stripe covers.
#include "tests/world/WorldFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/D3DRender.h"
#include "frontend/GameMenu.h"
#include "frontend/MenuDrawing.h"
#include "frontend/Profiles.h"
#include "frontend/Records.h"
#include "platform/gfx/GfxControl.h"
#include "tests/support/ContactSheet.h"
#include "tests/world/FullSizeScreen.h"

namespace {

using Picture = std::vector<D3DCOLOR>;

class SectorPagesFrameTest : public WorldTest {};

// Rows of a photo frame's vertical line, x in virtual units, none of whose pixels on and beside
// the line have the frame's colour: rows where a name is drawn over the line.
int CoveredLineRows(const Picture& frame, int width, float x, float top, float bottom)
{
    const float xf = d3dRender.xFactor, yf = d3dRender.yFactor;
    const int column = int(std::lround(x * xf));
    int covered = 0;
    for (int y = int(std::ceil(top * yf)) + 1; y < int(bottom * yf) - 1; ++y) {
        bool line = false;
        for (int c = column - 1; c <= column + 1; ++c)
            line = line || frame[std::size_t(y) * std::size_t(width) + std::size_t(c)] == menu_colour::BROWN;
        covered += !line;
    }
    return covered;
}

TEST_F(SectorPagesFrameTest, SectorNamesStayInsideTheirPhotosFramesAtEveryDisplayMode)
{
    const struct {
        const char* name;
        int page;
        float photoLeft, firstPhotoTop, rowStep;
    } pages[] = {
        {"CareerProgress", MENU_PAGE_CAREER_PROGRESS, 140, 280, 45},
        {"BestResults", MENU_PAGE_BEST_RESULTS, 90, 285, 53},
    };
    const ContactSheet& frames = FullSizeScreen::Frames();
    ResetCareer(CareerBlock);
    ClearRecordsTable(RecordsTable);
    gameMenu.active = 1;
    for (const FullSizeScreen::Mode mode : FullSizeScreen::MODES) {
        const FullSizeScreen screen(mode);
        for (const auto& p : pages) {
            gameMenu.page = p.page;
            d3dRender.device->BeginScene();
            gameMenu.Draw();
            d3dRender.device->EndScene();
            const Picture frame = ReadRenderTarget(d3dRender.device, 0, 0, mode.width, mode.height);
            const std::string name =
                std::string("Menu_") + p.name + "_" + mode.Name();
            frames.Add(name, frame, mode.width, mode.height);
            for (int i = 0; i < 4; ++i) {
                const float top = p.firstPhotoTop + p.rowStep * float(i);
                EXPECT_EQ(CoveredLineRows(frame, mode.width, p.photoLeft, top, top + 40), 0)
                    << name << ", sector " << i;
            }
        }
    }
}

} // namespace
