#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/D3DRender.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "frontend/Records.h"
#include "tests/font/FontDrawFixture.h"
#include "tests/menu/DrawnTexts.h"
#include "tests/support/GeneratedData.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"

namespace {

// The active menu on the real device with the data builder's menu font.
class MenuDraw : public FontDrawTest {
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        ASSERT_EQ(gameMenu.font.Load("Data/Interface/Fonts/Menu 01"), 1);
        gameMenu.font.letterSpacing = -gameMenu.font.UpdateSpacing();
        gameMenu.CreatePages();
        gameMenu.ClearFocus();
        inputState = {};
        mouseState = {-100, -100, -100, -100};
        RaceMode = RACE_MODE_NONE;
    }
    void TearDown() override { gameMenu.font.Release(); }

    // The brightest pixel of a rectangle given in virtual units.
    int PeakBrightness(float x, float y, float width, float height)
    {
        const float xf = d3dRender.xFactor, yf = d3dRender.yFactor;
        const auto pixels = Pixels(static_cast<int>(x * xf), static_cast<int>(y * yf), static_cast<int>(width * xf),
                                   static_cast<int>(height * yf));
        int peak = 0;
        for (D3DCOLOR pixel : pixels)
            peak = std::max(peak, Brightness(pixel));
        return peak;
    }
};

TEST_F(MenuDraw, TheMainPageDrawsItsButtonsOnlyWhileTheMenuIsActive)
{
    gameMenu.page = MENU_PAGE_MAIN;
    gameMenu.active = 0;
    gameMenu.Draw();
    EXPECT_LT(PeakBrightness(540, 285, 120, 30), 20) << "the inactive menu draws nothing on page 20";

    gameMenu.active = 1;
    gameMenu.Draw();
    EXPECT_GT(PeakBrightness(540, 285, 120, 30), 100) << "\"QUICK RACE\" around (600, 300)";
    EXPECT_GT(PeakBrightness(540, 525, 120, 30), 60) << "\"EXIT GAME\" around (600, 540)";
    EXPECT_LT(PeakBrightness(200, 300, 100, 100), 20) << "nothing left of the buttons";
}

TEST_F(MenuDraw, EndOfRaceTextsFadeInOverFiveSeconds)
{
    gameMenu.active = 0;
    gameMenu.page = MENU_PAGE_END_OF_CAREER;
    gameMenu.fade = 0;
    gameMenu.Draw();
    EXPECT_LT(PeakBrightness(250, 95, 300, 40), 20) << "invisible as the page opens";

    d3dRender.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    gameMenu.fade = 5;
    gameMenu.Draw();
    EXPECT_GT(PeakBrightness(250, 95, 300, 40), 120) << "\"CONGRATULATIONS!\" opaque after 5 s";
}

// The end-of-race page over a finished quick race on track 2 of sector 2 (records row 5): the
// player came second behind a computer racer.
class EndOfRacePage : public MenuDraw {
protected:
    static constexpr int ROW = 5;

    void SetUp() override
    {
        MenuDraw::SetUp();
        std::strcpy(PlayerName, "Ann");
        ClearRecordsTable(RecordsTable);
        RaceMode = RACE_MODE_QUICK;
        MenuSelection.sector = 1;
        MenuSelection.track = 2;
        Finish(winner, "CPU", "Comet", 83.456f);
        Finish(player, "Ann", "Falcon", 95.5f);
        player.place = 1;
        player.speedSum = 30.0f; // m/s, the average once finished
        player.maxSpeed = 50.0f;
        playerVehicle = &player;
        track.racerOrder[0] = &winner;
        track.racerOrder[1] = &player;
        track.racerCount = 2;
        gameMenu.active = 0;
        gameMenu.page = MENU_PAGE_END_OF_RACE;
        gameMenu.fade = 5;
    }
    void TearDown() override
    {
        playerVehicle = nullptr;
        track.racerOrder[0] = track.racerOrder[1] = nullptr;
        track.racerCount = 0;
        RaceMode = RACE_MODE_NONE;
        MenuDraw::TearDown();
    }

    static void Finish(CVehicle& racer, const char* racerName, const char* scooterName, float time)
    {
        std::strcpy(racer.racerName, racerName);
        std::strcpy(racer.vehicleName, scooterName);
        racer.finishTime = time;
    }

    std::vector<std::string> DrawnPage()
    {
        DrawRecording recording;
        gameMenu.Draw();
        std::vector<std::string> texts;
        for (const DrawnText& drawn : recording.TextsOf(gameMenu.font))
            texts.push_back(drawn.text);
        return texts;
    }

    CVehicle winner, player;
};

TEST_F(EndOfRacePage, ShowsTimesInHundredthsWithThePlaceAndTheWinnersNames)
{
    const std::vector<std::string> expected {
        "Ann", "YOU WIN RACE!", "Your time :", " 1:35.50", " (2 place)", "Best track time :", " 1:23.45",
        "(CPU, 'Comet')", "Your average speed :", " 108 Km/h", "Your maximum speed :", " 180 Km/h", "CONTINUE",
        "RESTART"};
    EXPECT_EQ(DrawnPage(), expected);

    std::swap(track.racerOrder[0], track.racerOrder[1]);
    player.place = 0;
    EXPECT_EQ(DrawnPage()[7], "(Ann, 'Falcon')") << "the player won";

    player.place = 3;
    RaceMode = RACE_MODE_CAREER;
    CareerBlock.upgradePoints = 2;
    const std::vector<std::string> career = DrawnPage();
    ASSERT_EQ(career.size(), 16u);
    EXPECT_EQ(career[1], "YOU LOSE RACE!");
    EXPECT_EQ(career[4], " (4 place)");
    EXPECT_EQ(career[12], "You gained 0 'upgrade points'");
    EXPECT_EQ(career[13], "To open next upgrade level you need at least 4 'upgrade points' (you have - 2)");
}

TEST_F(EndOfRacePage, AFasterStoredResultIsTheBestTrackTimeWithItsOwnNames)
{
    OfferRecord(RecordsTable[ROW], "Bo", "Viper", 80.25f);
    std::vector<std::string> texts = DrawnPage();
    EXPECT_EQ(texts[6], " 1:20.25");
    EXPECT_EQ(texts[7], "(Bo, 'Viper')");

    RecordsTable[ROW].bestTime = 90.0f;
    texts = DrawnPage();
    EXPECT_EQ(texts[6], " 1:23.45") << "this race's winner beat the stored result";
    EXPECT_EQ(texts[7], "(CPU, 'Comet')");

    MenuSelection.track = 0;
    RecordsTable[ROW].bestTime = 10.0f;
    EXPECT_EQ(DrawnPage()[7], "(CPU, 'Comet')") << "a random track has no stored result";
}

// The longest race the game clock measures, about 24.8 days, still reads as a time.
TEST_F(EndOfRacePage, TheLongestRaceShowsItsTime)
{
    Finish(player, "Ann", "Falcon", LONGEST_GAME_SPAN_SECONDS);
    Finish(winner, "CPU", "Comet", LONGEST_GAME_SPAN_SECONDS);
    const std::vector<std::string> texts = DrawnPage();
    EXPECT_EQ(texts[3], " 35791:23.75");
    EXPECT_EQ(texts[6], " 35791:23.75");
}

TEST_F(MenuDraw, BestResultsShowEachRowsDriverTimeAndScooterInItsCell)
{
    ClearRecordsTable(RecordsTable);
    OfferRecord(RecordsTable[0], "Ann", "Falcon", 83.46f);   // sector 1, track 1
    OfferRecord(RecordsTable[7], "CPU", "Comet", 725.91f);   // sector 2, track 4
    OfferRecord(RecordsTable[15], "Bo", "Nova", LONGEST_GAME_SPAN_SECONDS); // the longest race
    gameMenu.active = 1;
    gameMenu.page = MENU_PAGE_BEST_RESULTS;
    DrawRecording recording;
    gameMenu.Draw();
    const std::vector<DrawnText> texts = recording.TextsOf(gameMenu.font);

    // The texts centred on a cell's column, at the given top.
    auto cellText = [&](int column, int sector, float top) -> std::string {
        const float centre = 265.0f + 135.0f * column;
        for (const DrawnText& t : texts) {
            const float width = gameMenu.font.GetTextWidth(t.text.c_str(), top == 315.0f ? 0.35f : 0.4f, 0);
            if (std::abs(t.y - (top + 53.0f * sector)) < 0.5f && std::abs(t.x + width / 2 - centre) < 0.5f)
                return t.text;
        }
        return "";
    };
    EXPECT_EQ(cellText(0, 0, 282), "Ann");
    EXPECT_EQ(cellText(0, 0, 300), "1:23.4");
    EXPECT_EQ(cellText(0, 0, 315), "Falcon");
    EXPECT_EQ(cellText(3, 1, 282), "CPU");
    EXPECT_EQ(cellText(3, 1, 300), "12:05.9");
    EXPECT_EQ(cellText(3, 1, 315), "Comet");
    EXPECT_EQ(cellText(3, 3, 300), "35791:23.7");
    EXPECT_EQ(cellText(1, 2, 282), "----") << "an empty row shows its driver only";
    EXPECT_EQ(cellText(1, 2, 300), "");
    EXPECT_EQ(cellText(1, 2, 315), "");
}

TEST_F(MenuDraw, CareerProgressMarksTheRacesDoneAndNamesTheOpenedSector)
{
    ResetCareer(CareerBlock);
    CareerBlock.stage = 1;
    CareerBlock.sector = 2; // race 6 of 16 is next
    MenuSelection.sectorOpened = 1;
    gameMenu.active = 1;
    gameMenu.page = MENU_PAGE_CAREER_PROGRESS;
    DrawRecording recording;
    gameMenu.Draw();
    const std::vector<DrawnText> texts = recording.TextsOf(gameMenu.font);

    std::vector<std::string> stages, marks, sectors;
    int tracks = 0;
    for (const DrawnText& t : texts) {
        if (t.text.rfind("STAGE ", 0) == 0)
            stages.push_back(t.text);
        if (t.text.rfind("Track ", 0) == 0)
            ++tracks;
        if (t.text == "V") {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%d/%d", static_cast<int>((t.x - 335) / 105) + 1,
                          static_cast<int>((t.y - 278) / 45) + 1);
            marks.push_back(cell); // stage/sector
        }
    }
    EXPECT_EQ(stages, (std::vector<std::string> {"STAGE 1", "STAGE 2", "STAGE 3", "STAGE 4"}));
    EXPECT_EQ(tracks, 16);
    EXPECT_EQ(marks, (std::vector<std::string> {"1/1", "1/2", "1/3", "1/4", "2/1", "2/2"}));
    EXPECT_NE(FindText(texts, "Sector 'GREEN' now available"), nullptr);
    EXPECT_NE(FindText(texts, "in the 'QUICK RACE' mode!"), nullptr);
    MenuSelection.sectorOpened = 0;
}

// The first frame after a page opens is drawn before the page's update: "DONE" of the name
// and scooter pages shows from that frame as the name and the scooter allow, whatever it was
// before, and a disabled one keeps no press mark.
TEST_F(MenuDraw, DoneShowsEnabledOrNotFromThePagesFirstFrame)
{
    const struct {
        int page;
        const char* name;
        int scooter;
        bool enabled;
    } cases[] = {
        {MENU_PAGE_CREATE_PLAYER, "", 0, false},
        {MENU_PAGE_CREATE_PLAYER, "Ann", 0, true},
        {MENU_PAGE_SCOOTER_CHOICE, "Ann", 4, false}, // four scooters open
        {MENU_PAGE_SCOOTER_CHOICE, "Ann", 3, true},
    };
    WriteGeneratedData({"vehicles"}); // the scooter page's preview
    ResetCareer(CareerBlock);
    gameMenu.active = 1;
    D3DCOLOR shown[2] {};
    for (const auto& c : cases) {
        CMenuButton& done = c.page == MENU_PAGE_CREATE_PLAYER ? gameMenu.createDone : gameMenu.scooterDone;
        done.enabled = !c.enabled;
        done.pressed = 1;
        std::strcpy(PlayerName, c.name);
        MenuSelection.scooter = c.scooter;
        gameMenu.OpenPage(c.page);
        DrawRecording recording;
        gameMenu.Draw();
        const std::string what = std::to_string(c.page) + " \"" + c.name + "\" scooter " + std::to_string(c.scooter);
        EXPECT_EQ(done.enabled != 0, c.enabled) << what;
        if (!c.enabled)
            EXPECT_EQ(done.pressed, 0) << what;
        const std::vector<DrawnText> texts = recording.TextsOf(gameMenu.font);
        const DrawnText* text = FindText(texts, "DONE");
        ASSERT_NE(text, nullptr) << what;
        shown[c.enabled] = text->colour;
        if (c.enabled)
            EXPECT_GT(Brightness(shown[1]), Brightness(shown[0]) + 40) << what << ": brighter than a disabled DONE";
    }
    inputState.textEntry = 0;
    gameMenu.SelectScooter(-1);
    PlayerName[0] = 0;
    MenuSelection.scooter = 0;
}

// The quick-race page draws "START!" only while both choices are open, and says why otherwise.
TEST_F(MenuDraw, QuickRacePageNamesWhatIsNotOpenAndDrawsStartOnlyWhenAllIs)
{
    const struct {
        int sectorsOpen, scootersOpen, sector, scooter;
        bool start, scooterLocked;
        const char* sectorHint; // null: the sector is open
    } cases[] = {
        {1, 4, 0, 3, true, false, nullptr},
        {1, 4, 0, 4, false, true, nullptr},
        {1, 4, 1, 0, false, false, "you must complete stage 1"},
        {2, 5, 3, 7, false, false, "you must complete stage 3"},
        {4, 8, 3, 7, true, false, nullptr},
    };
    gameMenu.active = 1;
    gameMenu.page = MENU_PAGE_QUICK_RACE;
    for (const auto& c : cases) {
        CareerBlock.sectorsOpen = c.sectorsOpen;
        CareerBlock.scootersOpen = c.scootersOpen;
        MenuSelection.sector = c.sector;
        MenuSelection.scooter = c.scooter;
        DrawRecording recording;
        gameMenu.Draw();
        const std::vector<DrawnText> texts = recording.TextsOf(gameMenu.font);
        const std::string what = "sector " + std::to_string(c.sector) + "/" + std::to_string(c.sectorsOpen) +
                                 ", scooter " + std::to_string(c.scooter) + "/" + std::to_string(c.scootersOpen);
        EXPECT_EQ(FindText(texts, "START!") != nullptr, c.start) << what;
        const DrawnText* notAvailable = FindText(texts, "NOT AVAILABLE !");
        EXPECT_EQ(notAvailable != nullptr, c.scooterLocked || c.sectorHint) << what;
        if (c.sectorHint) {
            EXPECT_NE(FindText(texts, c.sectorHint), nullptr) << what;
            EXPECT_EQ(FindText(texts, "Scooter :"), nullptr) << what << ": no selectors under a locked sector";
        } else if (notAvailable) {
            EXPECT_LT(notAvailable->x, 300.0f) << what << ": beside the scooter's bars";
        }
    }
    ResetCareer(CareerBlock);
    MenuSelection.sector = MenuSelection.scooter = 0;
}

// The pages with sector photos: each sector's name at half size, centred on its photo across and
// down and inside the photo's 90-unit frame; each sector's stripe from the sector column to the
// screen's right edge, fading out there; "START RACE!" centred on 600.
TEST_F(MenuDraw, SectorNamesFitTheirPhotosAndTheStripesFadeOutAtTheScreensEdge)
{
    const struct {
        int page;
        float photoCentre, firstPhotoMiddle, rowStep;
        float stripeLeft, firstStripeTop, stripeHeight;
        int stripeAlpha;
    } pages[] = {
        {MENU_PAGE_CAREER_PROGRESS, 185, 300, 45, 230, 290, 20, 127},
        {MENU_PAGE_BEST_RESULTS, 135, 305, 53, 180, 287, 36, 63},
    };
    constexpr float ROUNDING = 0.6f; // of the pixel grid, virtual units
    const char* const names[] = {"'BLUE'", "'GREEN'", "'YELLOW'", "'RED'"};
    CFont& font = gameMenu.font;
    const float halfSpacing = -font.letterSpacing * 0.5f; // past the last glyph's advance
    const float glyphHeight = (font.table.lineHeight - 1) * 0.5f;
    ResetCareer(CareerBlock);
    ClearRecordsTable(RecordsTable);
    gameMenu.active = 1;
    for (const auto& p : pages) {
        gameMenu.page = p.page;
        DrawRecording recording;
        gameMenu.Draw();
        const std::vector<DrawnText> texts = recording.TextsOf(font);
        for (int i = 0; i < 4; ++i) {
            const std::string what = std::to_string(p.page) + " " + names[i];
            const DrawnText* label = FindText(texts, names[i]);
            ASSERT_NE(label, nullptr) << what;
            const float width = font.GetTextWidth(names[i], 0.5f, 0);
            const float middle = p.firstPhotoMiddle + p.rowStep * float(i);
            EXPECT_NEAR(label->x, p.photoCentre - width * 0.5f, ROUNDING) << what;
            EXPECT_NEAR(label->right, p.photoCentre + width * 0.5f + halfSpacing, ROUNDING) << what;
            EXPECT_NEAR(label->y, middle - font.GetTextHeight(0.5f) * 0.5f, ROUNDING) << what;
            EXPECT_NEAR(label->bottom - label->y, glyphHeight, ROUNDING) << what << ": at half size";
            EXPECT_GE(label->x, p.photoCentre - 45.0f) << what << ": inside the photo's frame";
            EXPECT_LE(label->right, p.photoCentre + 45.0f) << what << ": inside the photo's frame";
        }
        const std::vector<DrawnQuad> quads = recording.UntexturedQuads();
        for (int k = 0; k < 4; ++k) {
            const std::string what = std::to_string(p.page) + ": stripe of " + names[k];
            const float top = p.firstStripeTop + p.rowStep * float(k);
            const auto stripe = std::find_if(quads.begin(), quads.end(), [&](const DrawnQuad& q) {
                return std::abs(q.left - p.stripeLeft) < ROUNDING && std::abs(q.top - top) < ROUNDING &&
                       std::abs(q.bottom - top - p.stripeHeight) < ROUNDING;
            });
            ASSERT_NE(stripe, quads.end()) << what;
            EXPECT_NEAR(stripe->right, 800.0f, ROUNDING) << what;
            EXPECT_EQ(stripe->leftColour >> 24, unsigned(p.stripeAlpha)) << what;
            EXPECT_EQ(stripe->rightColour >> 24, 0u) << what;
            EXPECT_EQ(stripe->leftColour & 0xFFFFFF, stripe->rightColour & 0xFFFFFF) << what;
        }
    }
    gameMenu.page = MENU_PAGE_CAREER_PROGRESS;
    DrawRecording recording;
    gameMenu.Draw();
    const std::vector<DrawnText> texts = recording.TextsOf(font);
    const DrawnText* start = FindText(texts, "START RACE!");
    ASSERT_NE(start, nullptr);
    constexpr float WHOLE_UNIT = 1.0f; // a button's left is snapped to it
    EXPECT_NEAR(start->x + font.GetTextWidth("START RACE!", 0.75f, 0) * 0.5f, 600.0f, WHOLE_UNIT);
    EXPECT_NEAR(start->y, 485.0f - font.GetTextHeight(0.75f) * 0.5f, ROUNDING);
}

} // namespace
