/*
 * Tests of how the game menu moves between pages, takes keys and text, and lists profiles, each
 * built on the shared MenuTest fixture. A test opens a page with OpenPage, then drives it either
 * by setting inputState flags and calling Update, through the window procedure WndProc, or with
 * the fixture's helpers such as Activate, Key, Type and PressFocused. It then checks gameMenu's
 * page and focus along with globals such as GameSettings, PlayerName and SelectedProfile. Many
 * tests also expect an input flag back at 0 after Update, showing the menu consumed it so the next
 * Update does not act on it again.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/WindowProcedure.h"
#include "frontend/Profiles.h"
#include "tests/menu/MenuTestFixture.h"

namespace {

TEST_F(MenuTest, WithoutProfilesTheProfilePageBecomesNameEntryWithoutBack)
{
    // With no profile file present, asking for the profile page lands on name entry instead, with
    // text entry on and createDone as the only focusable item.
    gameMenu.OpenPage(MENU_PAGE_PROFILES);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_CREATE_PLAYER);
    EXPECT_EQ(inputState.textEntry, 1);
    ASSERT_EQ(gameMenu.focusCount, 1);
    EXPECT_EQ(gameMenu.focused, &gameMenu.createDone);

    // Esc goes through Update here, and the page must stay put because there is no profile to
    // return to.
    inputState.escape = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_CREATE_PLAYER) << "no way back without a profile";
}

// A damaged profile file is named on the profile page, marked and not to be chosen, even when it
// is the only file; a new profile takes another number and the damaged file keeps its bytes.
TEST_F(MenuTest, DamagedProfileFilesShowOnTheProfilePageAndStayUntouched)
{
    // The bytes "broken" are not a valid profile, so slot 0 shows the file as damaged and
    // disabled, slot 1 stays empty, Continue is disabled, and SelectedProfile stays at -1 with
    // nothing chosen.
    std::filesystem::create_directory("Save");
    folder.Write("Save/Profile01.sav", "broken");
    gameMenu.OpenPage(MENU_PAGE_PROFILES);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_PROFILES);
    EXPECT_STREQ(gameMenu.profileItems[0].caption, "Profile01.sav DAMAGED");
    EXPECT_FALSE(gameMenu.profileItems[0].enabled);
    EXPECT_STREQ(gameMenu.profileItems[1].caption, "");
    EXPECT_FALSE(gameMenu.profileContinue.enabled);
    EXPECT_EQ(SelectedProfile, -1);

    // The damaged file holds number 01, so the new profile must be written as Profile02; the list
    // then shows Ann first and the damaged entry after it, with the damaged file left unchanged.
    std::strcpy(PlayerName, "Ann");
    gameMenu.CreateNewProfile();
    gameMenu.OpenPage(MENU_PAGE_PROFILES);
    EXPECT_STREQ(gameMenu.profileItems[0].caption, "Ann");
    EXPECT_TRUE(gameMenu.profileItems[0].enabled);
    EXPECT_STREQ(gameMenu.profileItems[1].caption, "Profile01.sav DAMAGED");
    EXPECT_FALSE(gameMenu.profileItems[1].enabled);
    EXPECT_TRUE(folder.Exists("Save/Profile02.sav"));
    EXPECT_EQ(folder.Read("Save/Profile01.sav"), "broken");
}

TEST_F(MenuTest, NameEntryTakesGlyphsOnlyUpToFifteenAndBackspaceRemoves)
{
    gameMenu.OpenPage(MENU_PAGE_CREATE_PLAYER);
    Type('A');
    // A character the font cannot draw is dropped, so only "A" is kept; the carriage return
    // confirms rather than being appended, and typedChar must read 0 once it is consumed.
    Type('B'); // the test font has no 'B'
    Type('\r');
    EXPECT_STREQ(PlayerName, "A");
    EXPECT_EQ(inputState.typedChar, 0);

    // While entry is on, textEntry is 1; after the Backspace is handled it returns to 1, and a
    // second Backspace on an empty name leaves the name empty.
    inputState.textEntry = 3; // Backspace, as the window procedure sets it
    gameMenu.Update();
    EXPECT_STREQ(PlayerName, "");
    EXPECT_EQ(inputState.textEntry, 1);
    inputState.textEntry = 3;
    gameMenu.Update();
    EXPECT_STREQ(PlayerName, "") << "Backspace on an empty name";

    // Twenty characters are typed but only fifteen are kept, because the name is capped at that
    // length.
    for (int i = 0; i < 20; ++i)
        Type('i');
    EXPECT_EQ(std::strlen(PlayerName), 15u);
}

TEST_F(MenuTest, AnEmptyNameCannotBeConfirmedAndSpaceTypesInsteadOfPressing)
{
    gameMenu.OpenPage(MENU_PAGE_CREATE_PLAYER);
    // Pressing confirm on an empty name does nothing, since createDone stays disabled until the
    // name has a character.
    PressFocused();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_CREATE_PLAYER);
    EXPECT_FALSE(gameMenu.createDone.enabled);

    Type('A');
    // The space flag is set together with the typed blank: the blank joins the name, and even
    // after 200 ms the flag must not press the focused button.
    inputState.space = 1;
    Type(' ');
    EXPECT_STREQ(PlayerName, "A ");
    UpdateAfter(200);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_CREATE_PLAYER) << "the space bar typed a blank and pressed nothing";

    // Once the name reads "A ", confirming goes to the main page, turns text entry off, writes the
    // first profile file and marks a profile as loaded.
    PressFocused();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_MAIN);
    EXPECT_EQ(inputState.textEntry, 0);
    EXPECT_TRUE(folder.Exists("Save/Profile01.sav"));
    EXPECT_EQ(gameMenu.profileLoaded, 1);
}

TEST_F(MenuTest, ActionsFireOnlyAfterATenthOfASecondOfRealTime)
{
    // Two Down presses move focus from the first main item to Options.
    gameMenu.OpenPage(MENU_PAGE_MAIN);
    inputState.down = 1;
    UpdateAfter(0);
    inputState.down = 1;
    UpdateAfter(0);
    ASSERT_EQ(gameMenu.focused, &gameMenu.options);

    // Enter marks the button as pressed at once, but the page changes only after more than 100 ms:
    // at exactly 100 ms it has not fired, and one more millisecond crosses the threshold.
    inputState.enter = 1;
    UpdateAfter(0);
    EXPECT_EQ(gameMenu.options.pressed, 1);
    UpdateAfter(100);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_MAIN) << "exactly 0.1 s is not yet past";
    UpdateAfter(1);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_OPTIONS);
    EXPECT_EQ(gameMenu.focused, &gameMenu.graphics);
}

TEST_F(MenuTest, ArrowsWrapAroundAndSkipDisabledItems)
{
    gameMenu.OpenPage(MENU_PAGE_MAIN);
    // Up from the first item wraps to the last one, and the up flag is consumed.
    inputState.up = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.focused, &gameMenu.exitGame) << "Up from the first item goes to the last";
    EXPECT_EQ(inputState.up, 0);
    inputState.down = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.focused, &gameMenu.quickRace);

    // With exitGame and changeProfile disabled, Up from quickRace skips both and stops on
    // autoplay.
    gameMenu.exitGame.enabled = 0;
    gameMenu.changeProfile.enabled = 0;
    inputState.up = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.focused, &gameMenu.autoplay);
}

TEST_F(MenuTest, UnknownPagesAreIgnoredAndTheExitPageQuits)
{
    gameMenu.OpenPage(MENU_PAGE_MAIN);
    // Page 55 is not a known page, so the current page stays; opening the exit page sets the quit
    // slot.
    gameMenu.OpenPage(55);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_MAIN);
    gameMenu.OpenPage(MENU_PAGE_EXIT);
    EXPECT_EQ(GameSettings[SLOT_QUIT], 1);
}

TEST_F(MenuTest, EscapeOpensTheInRaceMenuOnlyInARaceAndAgainClosesIt)
{
    gameMenu.OpenPage(MENU_PAGE_MAIN);
    // Outside a race, Esc leaves the main menu as it is.
    Key(VK_ESCAPE);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_MAIN) << "the active menu ignores the in-race menu";

    // During a race, Esc opens the in-race menu, stops the race and focuses raceContinue; a second
    // Esc closes the menu, restarts the race and empties the focus list.
    RunRace();
    Key(VK_ESCAPE);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_IN_RACE);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 0);
    EXPECT_EQ(gameMenu.focused, &gameMenu.raceContinue);

    Key(VK_ESCAPE);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);
    EXPECT_EQ(gameMenu.focusCount, 0);
}

TEST_F(MenuTest, PauseToggleOnReleaseOfPAndNotOverAnEndPage)
{
    RunRace();
    // WndProc is called directly to split key-down from key-up, since pause toggles only on the
    // release of P.
    WndProc(nullptr, WM_KEYDOWN, 'P', 0);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE) << "P acts on release";
    WndProc(nullptr, WM_KEYUP, 'P', 0);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_PAUSE);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 0);
    Key('P');
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);

    // The end-of-race page ignores both P and Esc.
    gameMenu.OpenPage(MENU_PAGE_END_OF_RACE);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_END_OF_RACE);
    Key('P');
    Key(VK_ESCAPE);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_END_OF_RACE);
}

TEST_F(MenuTest, EscapeAndPWithoutARaceStartNone)
{
    // Before the menu comes up (the splash) neither key may set the race running.
    gameMenu.active = 0;
    // With the menu inactive, no page open and no race running, neither key may open a page or
    // start the race.
    gameMenu.OpenPage(MENU_PAGE_NONE);
    GameSettings[SLOT_RACE_RUNNING] = 0;
    Key(VK_ESCAPE);
    Key('P');
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE);
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 0);
}

TEST_F(MenuTest, EitherKeyResumesARacePausedByTheOther)
{
    // A pause opened with P is closed by Esc, and the race clock speed goes back to 1.0; an
    // in-race menu opened with Esc is closed by P.
    RunRace();
    Key('P');
    ASSERT_EQ(gameMenu.page, MENU_PAGE_PAUSE);
    Key(VK_ESCAPE);
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE) << "Esc on the pause page resumes the race";
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);
    EXPECT_EQ(gameTimer.timeSpeed, 1.0f);

    Key(VK_ESCAPE);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_IN_RACE);
    Key('P');
    EXPECT_EQ(gameMenu.page, MENU_PAGE_NONE) << "P on the in-race menu resumes the race";
    EXPECT_EQ(GameSettings[SLOT_RACE_RUNNING], 1);
    EXPECT_EQ(gameMenu.focusCount, 0);
}

TEST_F(MenuTest, ArrowKeysDoNothingOnTheEndPageForTwoSeconds)
{
    gameMenu.active = 0;
    // With gameStep at 0.5, the first Down and the three plain Updates make four steps, 2 s in the
    // test's terms. The first Down is ignored, and the Down after those steps moves focus to
    // endRestart.
    gameMenu.OpenPage(MENU_PAGE_END_OF_RACE);
    gameTimer.gameStep = 0.5f;
    inputState.down = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.focused, &gameMenu.endContinue);
    for (int i = 0; i < 3; ++i)
        gameMenu.Update();
    inputState.down = 1;
    gameMenu.Update();
    EXPECT_EQ(gameMenu.focused, &gameMenu.endRestart);
}

TEST_F(MenuTest, KeyCaptureHandsKeysToTheMenuOnly)
{
    // While keyCapture is on, an Esc key-down sets neither the escape flag nor the accelerate
    // action.
    gameMenu.keyCapture = 1;
    WndProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(inputState.escape, 0);
    EXPECT_EQ(actionPressed[ACTION_ACCELERATE], 0);

    gameMenu.keyCapture = 0;
    // The controls page leaves keyCapture off, so Esc reaches the flag and Update goes back to
    // options; the flag must be cleared then, or the next Update would go on to the main page.
    gameMenu.OpenPage(MENU_PAGE_CONTROLS);
    EXPECT_EQ(gameMenu.keyCapture, 0) << "the controls page shows fixed keys";
    WndProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    gameMenu.Update();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_OPTIONS);
    EXPECT_EQ(inputState.escape, 0) << "Esc is taken once, so page 60 does not go on to 20";
    gameMenu.Update();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_OPTIONS);
}

TEST_F(MenuTest, ActionKeysAreNotTakenWhileTheMenuIsActive)
{
    // An action key is refused while the menu is active and taken once it is inactive.
    EXPECT_EQ(OnActionKeyDown(VK_UP), 0);
    gameMenu.active = 0;
    EXPECT_EQ(OnActionKeyDown(VK_UP), 1);
    ClearActionKeys();
}

} // namespace

namespace {

// Each quick-race selector steps by one from 0 and wraps to 0 after its own maximum, as its
// value text shows.
TEST_F(MenuTest, EveryQuickRaceSelectorWrapsAtItsOwnMaximum)
{
    // Each entry ties a selector to the MenuSelection field it changes and to the texts expected
    // after each activation, starting from 0.
    const struct {
        CMenuSelector& selector;
        int& value;
        std::vector<std::string> texts;
    } selectors[] = {
        {gameMenu.sectorSelector, MenuSelection.sector, {" 'GREEN'", " 'YELLOW'", " 'RED'", " 'BLUE'"}},
        {gameMenu.trackSelector, MenuSelection.track, {" Track 1", " Track 2", " Track 3", " Track 4", " Random"}},
        {gameMenu.difficultySelector, MenuSelection.difficulty, {" Medium", " Hard", " Easy"}},
        {gameMenu.lengthSelector, MenuSelection.length, {" Average", " Long", " Short"}},
        {gameMenu.racersSelector, MenuSelection.racersIndex,
         {" 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10", " 11", " 12", " 1"}},
        {gameMenu.levelSelector, MenuSelection.racerLevel, {" Experienced", " Aces", " Beginners"}},
    };
    gameMenu.OpenPage(MENU_PAGE_QUICK_RACE);
    for (const auto& s : selectors) {
        // The last text in each list is the wrap back to 0. For example, difficulty goes 0 →
        // Medium (1) → Hard (2) → Easy (0), which is why the value is expected to be 0 after the
        // loop.
        s.value = 0;
        for (const std::string& text : s.texts) {
            Activate(s.selector);
            EXPECT_EQ(s.selector.value, text) << s.selector.caption;
        }
        EXPECT_EQ(s.value, 0) << s.selector.caption;
    }
}

} // namespace

namespace {

// Every way from one page to the next that a button or Esc takes.
TEST_F(MenuTest, EachPageLeadsWhereItsButtonsAndEscapeSay)
{
    // Each row opens from, then presses item or Esc when item is null, and expects to arrive at
    // to.
    const struct {
        int from;
        CMenuButton* item; // null: Esc
        int to;
    } ways[] = {
        {MENU_PAGE_MAIN, &gameMenu.quickRace, MENU_PAGE_QUICK_RACE},
        {MENU_PAGE_MAIN, &gameMenu.career, MENU_PAGE_CAREER},
        {MENU_PAGE_MAIN, &gameMenu.options, MENU_PAGE_OPTIONS},
        {MENU_PAGE_MAIN, &gameMenu.bestResults, MENU_PAGE_BEST_RESULTS},
        {MENU_PAGE_MAIN, &gameMenu.changeProfile, MENU_PAGE_CREATE_PLAYER}, // no profile yet: the name entry
        {MENU_PAGE_OPTIONS, &gameMenu.graphics, MENU_PAGE_GRAPHICS},
        {MENU_PAGE_OPTIONS, &gameMenu.audio, MENU_PAGE_AUDIO},
        {MENU_PAGE_OPTIONS, &gameMenu.controls, MENU_PAGE_CONTROLS},
        {MENU_PAGE_QUICK_RACE, &gameMenu.back, MENU_PAGE_MAIN},
        {MENU_PAGE_QUICK_RACE, nullptr, MENU_PAGE_MAIN},
        {MENU_PAGE_CAREER, &gameMenu.back, MENU_PAGE_MAIN},
        {MENU_PAGE_CAREER, nullptr, MENU_PAGE_MAIN},
        {MENU_PAGE_CAREER_PROGRESS, nullptr, MENU_PAGE_MAIN},
        {MENU_PAGE_BEST_RESULTS, &gameMenu.back, MENU_PAGE_MAIN},
        {MENU_PAGE_BEST_RESULTS, nullptr, MENU_PAGE_MAIN},
        {MENU_PAGE_OPTIONS, &gameMenu.back, MENU_PAGE_MAIN},
        {MENU_PAGE_OPTIONS, nullptr, MENU_PAGE_MAIN},
        {MENU_PAGE_GRAPHICS, &gameMenu.cancel, MENU_PAGE_OPTIONS},
        {MENU_PAGE_GRAPHICS, nullptr, MENU_PAGE_OPTIONS},
        {MENU_PAGE_AUDIO, &gameMenu.back, MENU_PAGE_OPTIONS},
        {MENU_PAGE_AUDIO, nullptr, MENU_PAGE_OPTIONS},
        {MENU_PAGE_CONTROLS, &gameMenu.back, MENU_PAGE_OPTIONS},
        {MENU_PAGE_CONTROLS, nullptr, MENU_PAGE_OPTIONS},
    };
    // Each row reopens its start page, so no row depends on the one before it; in both branches
    // the escape flag must end up consumed.
    for (const auto& way : ways) {
        gameMenu.OpenPage(way.from);
        if (way.item) {
            Activate(*way.item);
        } else {
            inputState.escape = 1;
            gameMenu.Update();
        }
        EXPECT_EQ(gameMenu.page, way.to) << "from page " << way.from << " by "
                                         << (way.item ? way.item->caption : "Esc");
        EXPECT_EQ(inputState.escape, 0) << "Esc is taken, from page " << way.from;
    }
    // Leaving the career progress page with Back must also reset RaceMode to none.
    gameMenu.OpenPage(MENU_PAGE_CAREER_PROGRESS);
    RaceMode = RACE_MODE_CAREER;
    Activate(gameMenu.back);
    EXPECT_EQ(RaceMode, RACE_MODE_NONE) << "leaving the career page ends the career mode";

    // Exit sets the quit slot, which is cleared again afterwards so no later test sees a pending
    // quit.
    gameMenu.OpenPage(MENU_PAGE_MAIN);
    Activate(gameMenu.exitGame);
    EXPECT_EQ(GameSettings[SLOT_QUIT], 1);
    GameSettings[SLOT_QUIT] = 0;
}

} // namespace
