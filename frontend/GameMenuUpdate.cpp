// One frame of menu logic: the keyboard focus, then the actions of the page shown.
#include <cstring>

#include "audio/AudioManager.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/ErrorBox.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "engine/shell/SettingsFile.h"
#include "frontend/Cursor.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "world/scooters/Vehicle.h"

namespace {

// Values of inputState.textEntry; 3 means a backspace is waiting to be applied.
constexpr int TEXT_ENTRY_OFF = 0;
constexpr int TEXT_ENTRY_ON = 1;
constexpr int TEXT_ENTRY_BACKSPACE = 3;
// One byte of the name buffer is always kept for the terminator.
constexpr int NAME_MAXIMUM = PLAYER_NAME_SIZE - 1;
constexpr float NAME_SCALE = 0.75f;
constexpr float NAME_WIDTH_LIMIT = 300.0f;
constexpr int VIEW_DISTANCE_MINIMUM = 500;
constexpr int VIEW_DISTANCE_STEP = 750;
constexpr int VOLUME_STEP = 5;
constexpr int VOLUME_MAXIMUM = 100;
constexpr int UPGRADE_LEVEL_MAXIMUM = 9;

// value + 1, wrapping to 0 after the maximum.
void StepWrapped(int& value, int maximum)
{
    // With a maximum of 3, the values run 0, 1, 2, 3, then back to 0.
    value = value >= maximum ? 0 : value + 1;
}

// The options still hold for this run; the player learns they will be gone at the next start.
void ShowOptionsSaveFailure()
{
    ShowMessage("Couldn't save options to Game.ini!", "SaveGameIni() error!", MB_ICONWARNING);
}

bool TakeEscape()
{
    // The escape press is consumed, so one key press closes only one page.
    if (!inputState.escape)
        return false;
    inputState.escape = 0;
    return true;
}

} // namespace

void CGameMenu::Update()
{
    // The page is taken before the handlers run, so a page that an in-race or end-page handler
    // opens gets no menu logic until the next frame.
    const int startPage = page;
    if (startPage == MENU_PAGE_IN_RACE)
        UpdateInRaceMenu();
    else if (startPage == MENU_PAGE_END_OF_RACE || startPage == MENU_PAGE_END_OF_CAREER)
        UpdateEndPage();
    // The cursor is updated every frame, on the race pages too.
    cursor.Update();
    const bool racePage = startPage == MENU_PAGE_IN_RACE || startPage == MENU_PAGE_END_OF_RACE ||
                          startPage == MENU_PAGE_END_OF_CAREER;
    // An inactive menu or a race page stops here; fade, focus and page actions run only for menu
    // pages.
    if (!active || racePage)
        return;

    // fade measures game time since it was last zeroed, and UpdateTransition's one-second wait
    // depends on it.
    fade += gameTimer.gameStep;
    // While a name is typed the space bar types a blank; it must not press the focused "DONE".
    if (inputState.textEntry != TEXT_ENTRY_OFF)
        inputState.space = 0;
    UpdateSelection();
    UpdatePage();
}

void CGameMenu::UpdatePage()
{
    // Pages without a case have no per-frame actions here.
    switch (page) {
    case MENU_PAGE_PROFILES: UpdateProfilesPage(); break;
    case MENU_PAGE_CREATE_PLAYER: UpdateCreatePlayerPage(); break;
    case MENU_PAGE_MAIN: UpdateMainPage(); break;
    case MENU_PAGE_QUICK_RACE: UpdateQuickRacePage(); break;
    case MENU_PAGE_CAREER: UpdateCareerPage(); break;
    case MENU_PAGE_SCOOTER_CHOICE: UpdateScooterChoicePage(); break;
    case MENU_PAGE_CAREER_PROGRESS: UpdateCareerProgressPage(); break;
    case MENU_PAGE_UPGRADE: UpdateUpgradePage(); break;
    case MENU_PAGE_BEST_RESULTS:
        if (BackRequested())
            OpenPage(MENU_PAGE_MAIN);
        break;
    case MENU_PAGE_OPTIONS: UpdateOptionsPage(); break;
    case MENU_PAGE_GRAPHICS: UpdateGraphicsPage(); break;
    case MENU_PAGE_AUDIO: UpdateAudioPage(); break;
    case MENU_PAGE_CONTROLS:
        if (BackRequested())
            OpenPage(MENU_PAGE_OPTIONS);
        break;
    case MENU_PAGE_TRANSITION: UpdateTransition(); break;
    default: break;
    }
}

bool CGameMenu::BackRequested()
{
    // The escape key is consumed only when the back item was not activated.
    return back.IsActivated() || TakeEscape();
}

void CGameMenu::UpdateProfilesPage()
{
    // Clicking an item only selects its profile, and the last one activated in a frame wins;
    // continue then loads it.
    for (int i = 0; i < MENU_PROFILES; ++i) {
        if (profileItems[i].IsActivated())
            SelectedProfile = i;
    }
    // SelectedProfile is -1 when the list is empty, and continue does nothing then.
    if (profileContinue.IsActivated() && SelectedProfile != -1) {
        // A file that no longer loads shows as it now stands on disk, in a fresh list.
        OpenPage(LoadProfile() ? MENU_PAGE_MAIN : MENU_PAGE_PROFILES);
        return;
    }
    // DeleteProfile reads the list again, which moves the selection to the first profile.
    if (deleteProfile.IsActivated())
        DeleteProfile();
    if (newProfile.IsActivated())
        OpenPage(MENU_PAGE_CREATE_PLAYER);
}

void CGameMenu::EnableCreateDone()
{
    // The DONE item can be used only with a name at least one character long.
    createDone.SetEnabled(PlayerName[0] != 0);
}

void CGameMenu::UpdateCreatePlayerPage()
{
    // The length is taken once, before either the append or the backspace, and both use it.
    const auto length = static_cast<int>(std::strlen(PlayerName));
    if (inputState.textEntry == TEXT_ENTRY_ON && inputState.typedChar != 0) {
        const char typed = static_cast<char>(inputState.typedChar);
        // A character is added only if the font has a glyph for it, the buffer has room for it and
        // the terminator, and the name so far is under 300 units wide at 0.75 scale; the width is
        // measured before the character is added.
        if (font.FindChar(typed) != FONT_NO_GLYPH && length < NAME_MAXIMUM &&
            font.GetTextWidth(PlayerName, NAME_SCALE, 0) < NAME_WIDTH_LIMIT) {
            // For "Ann", length 3: the character goes to index 3 and the terminator to index 4.
            PlayerName[length] = typed;
            PlayerName[length + 1] = 0;
        }
    }
    // typedChar is cleared every frame, so one key press appends its character only once.
    inputState.typedChar = 0;
    // The backspace state deletes the last character and returns to plain text entry.
    if (inputState.textEntry == TEXT_ENTRY_BACKSPACE) {
        if (length > 0)
            PlayerName[length - 1] = 0;
        inputState.textEntry = TEXT_ENTRY_ON;
    }

    EnableCreateDone();
    if (createDone.IsActivated()) {
        inputState.textEntry = TEXT_ENTRY_OFF;
        inputState.typedChar = 0;
        // Text entry ends before the profile is written, whether or not the write succeeds.
        if (CreateNewProfile())
            OpenPage(MENU_PAGE_MAIN);
        else
            LeaveNameEntry(); // the list shows why, and a profile can be deleted there
        return;
    }
    // With no profiles, back is ignored, so creating a profile is the only way forward.
    if (profileCount > 0 && BackRequested())
        LeaveNameEntry();
}

void CGameMenu::LeaveNameEntry()
{
    inputState.textEntry = TEXT_ENTRY_OFF;
    // The name from before entry comes back, and the typed text is dropped.
    std::memcpy(PlayerName, nameBeforeEntry, sizeof PlayerName);
    OpenPage(MENU_PAGE_PROFILES);
}

void CGameMenu::UpdateMainPage()
{
    if (quickRace.IsActivated())
        OpenPage(MENU_PAGE_QUICK_RACE);
    else if (career.IsActivated())
        OpenPage(MENU_PAGE_CAREER);
    else if (options.IsActivated())
        OpenPage(MENU_PAGE_OPTIONS);
    else if (bestResults.IsActivated())
        OpenPage(MENU_PAGE_BEST_RESULTS);
    else if (autoplay.IsActivated())
        StartAutoplay();
    else if (changeProfile.IsActivated())
        OpenPage(MENU_PAGE_PROFILES);
    else if (exitGame.IsActivated())
        OpenPage(MENU_PAGE_EXIT);
}

void CGameMenu::UpdateQuickRacePage()
{
    MenuChoices& choice = MenuSelection;
    // The scooter limit is set again every frame to the last scooter index.
    choice.scooterMaximum = MENU_SCOOTERS - 1;
    if (sectorSelector.IsActivated()) {
        // A new sector loads its photo before the texts are refreshed.
        StepWrapped(choice.sector, choice.sectorMaximum);
        LoadLocationPhoto();
        UpdateQuickRaceTexts();
    }
    if (scooterSelector.IsActivated()) {
        // The next index is stepped on a copy, so the choice itself changes only through
        // SelectScooter.
        int next = choice.scooter;
        StepWrapped(next, choice.scooterMaximum);
        SelectScooter(next);
        UpdateQuickRaceTexts();
    }
    // Selectors that only step a value up to its maximum share this table.
    struct Step {
        CMenuSelector& selector;
        int& value;
        int maximum;
    };
    const Step steps[] = {
        {trackSelector, choice.track, choice.trackMaximum},
        {difficultySelector, choice.difficulty, choice.difficultyMaximum},
        {lengthSelector, choice.length, choice.lengthMaximum},
        {racersSelector, choice.racersIndex, choice.racersMaximum},
        {levelSelector, choice.racerLevel, choice.levelMaximum},
    };
    for (const Step& step : steps) {
        if (step.selector.IsActivated()) {
            StepWrapped(step.value, step.maximum);
            UpdateQuickRaceTexts();
        }
    }

    // Only opened sectors and scooters can start: a sectorsOpen of 1 allows sector 0 only, and a
    // scootersOpen of 4 allows scooters 0 to 3.
    startQuickRace.SetEnabled(choice.sector < CareerBlock.sectorsOpen && choice.scooter < CareerBlock.scootersOpen);
    if (startQuickRace.IsActivated()) {
        StartQuickRace();
        return;
    }
    if (BackRequested())
        OpenPage(MENU_PAGE_MAIN);
}

void CGameMenu::UpdateCareerPage()
{
    if (continueCareer.IsActivated()) {
        OpenPage(MENU_PAGE_CAREER_PROGRESS);
        return;
    }
    if (startNewCareer.IsActivated()) {
        // A new career starts at sector 0 of stage 0 with no points; noCareer 0 lets AdvanceCareer
        // carry it on and StartCareerRace enable continue.
        CareerBlock.sector = 0;
        CareerBlock.stage = 0;
        CareerBlock.upgradePoints = 0;
        CareerBlock.noCareer = 0;
        OpenPage(MENU_PAGE_SCOOTER_CHOICE);
        return;
    }
    if (BackRequested())
        OpenPage(MENU_PAGE_MAIN);
}

void CGameMenu::EnableScooterDone()
{
    // The same opened-scooter rule as the quick race.
    scooterDone.SetEnabled(MenuSelection.scooter < CareerBlock.scootersOpen);
}

void CGameMenu::UpdateScooterChoicePage()
{
    // The last scooter activated in a frame wins.
    for (int j = 0; j < MENU_SCOOTERS; ++j) {
        if (scooterItems[j].IsActivated())
            SelectScooter(j);
    }
    EnableScooterDone();
    if (scooterDone.IsActivated()) {
        CareerBlock.careerScooter = MenuSelection.scooter;
        // The career's levels come from the previewed scooter's base levels when a preview exists;
        // otherwise the earlier levels stay.
        if (previewScooter) {
            CareerBlock.speedLevel = previewScooter->baseSpeedLevel;
            CareerBlock.powerLevel = previewScooter->basePowerLevel;
            CareerBlock.controlLevel = previewScooter->baseControlLevel;
        }
        OpenPage(MENU_PAGE_CAREER_PROGRESS);
        return;
    }
    if (BackRequested())
        OpenPage(MENU_PAGE_MAIN);
}

void CGameMenu::UpdateCareerProgressPage()
{
    if (startCareerRace.IsActivated()) {
        StartCareerRace();
        return;
    }
    // Leaving saves and clears the race mode, so a later transition does not run AdvanceCareer.
    if (BackRequested()) {
        OpenPage(MENU_PAGE_MAIN);
        SaveProfile();
        RaceMode = RACE_MODE_NONE;
    }
}

void CGameMenu::UpdateUpgradePage()
{
    struct Upgrade {
        CMenuButton& item;
        std::int32_t& level;
    };
    const Upgrade upgrades[] = {
        {upgradeSpeed, CareerBlock.speedLevel},
        {upgradePower, CareerBlock.powerLevel},
        {upgradeControl, CareerBlock.controlLevel},
    };
    // One level is bought per visit, then the profile is saved and the progress page opens.
    for (const Upgrade& upgrade : upgrades) {
        if (upgrade.item.IsActivated()) {
            ++upgrade.level;
            SaveProfile();
            OpenPage(MENU_PAGE_CAREER_PROGRESS);
            return;
        }
    }
}

void CGameMenu::UpdateOptionsPage()
{
    if (graphics.IsActivated())
        OpenPage(MENU_PAGE_GRAPHICS);
    else if (audio.IsActivated())
        OpenPage(MENU_PAGE_AUDIO);
    else if (controls.IsActivated())
        OpenPage(MENU_PAGE_CONTROLS);
    else if (BackRequested())
        OpenPage(MENU_PAGE_MAIN);
}

void CGameMenu::StepGraphicsOption(int selector)
{
    switch (selector) {
    case GRAPHICS_RESOLUTION: {
        int& mode = optionCopies[OPTION_COPY_MODE];
        // The resolution index wraps to 0 when it reaches displayModeCount.
        mode = mode + 1 >= d3dRender.displayModeCount ? 0 : mode + 1;
        break;
    }
    case GRAPHICS_VIEW_DISTANCE: {
        int& distance = optionCopies[OPTION_COPY_DISTANCE];
        // The distance runs 500, 1250, 2000 and so on, then back to 500 once the value reaches the
        // slot's maximum.
        distance = distance >= OptionMaximumOf(SLOT_DISTANCE) ? VIEW_DISTANCE_MINIMUM : distance + VIEW_DISTANCE_STEP;
        break;
    }
    case GRAPHICS_SHADOWS: StepWrapped(optionCopies[OPTION_COPY_SHADOWS], OptionMaximumOf(SLOT_SHADOWS)); break;
    case GRAPHICS_RELIEF: StepWrapped(optionCopies[OPTION_COPY_RELIEF], OptionMaximumOf(SLOT_BUMP)); break;
    case GRAPHICS_BLUR: StepWrapped(optionCopies[OPTION_COPY_BLUR], OptionMaximumOf(SLOT_BLUR)); break;
    case GRAPHICS_OCEAN: StepWrapped(optionCopies[OPTION_COPY_OCEAN], OptionMaximumOf(SLOT_OSURFACE)); break;
    case GRAPHICS_CLOUDS: StepWrapped(optionCopies[OPTION_COPY_CLOUDS], OptionMaximumOf(SLOT_ATMOSPHERE)); break;
    default: break;
    }
}

void CGameMenu::RestoreOptionCopies()
{
    // Each copy is reloaded from its GameSettings slot, dropping edits that were not accepted.
    for (int i = 0; i < OPTION_COPIES; ++i)
        optionCopies[i] = GameSettings[OPTION_COPY_SLOTS[i]];
}

void CGameMenu::UpdateGraphicsPage()
{
    // The selectors change only optionCopies; GameSettings stays as it is until accept.
    for (int i = 0; i < GRAPHICS_SELECTORS; ++i) {
        if (graphicsSelectors[i].IsActivated()) {
            StepGraphicsOption(i);
            UpdateOptionTexts();
        }
    }
    if (accept.IsActivated()) {
        // Accept writes the copies into their slots, clamps them and saves; a failed save warns
        // but keeps the values and leaves the page.
        for (int i = 0; i < OPTION_COPIES; ++i)
            GameSettings[OPTION_COPY_SLOTS[i]] = optionCopies[i];
        ClampSettings();
        if (!SaveGameIni())
            ShowOptionsSaveFailure();
        OpenPage(MENU_PAGE_OPTIONS);
        return;
    }
    // Cancel or escape drops the edits.
    if (cancel.IsActivated() || TakeEscape()) {
        RestoreOptionCopies();
        OpenPage(MENU_PAGE_OPTIONS);
    }
}

void CGameMenu::UpdateAudioPage()
{
    const struct {
        CMenuSelector& selector;
        SettingSlot slot;
    } volumes[] = {{musicVolume, SLOT_MUSIC}, {effectsVolume, SLOT_EFFECTS}};
    for (const auto& volume : volumes) {
        if (volume.selector.IsActivated()) {
            int& value = GameSettings[volume.slot];
            // The volume runs 0, 5, 10 … 100, then back to 0.
            value = value >= VOLUME_MAXIMUM ? 0 : value + VOLUME_STEP;
            UpdateOptionTexts();
            // A volume is set by clicking through its steps, each written at once; on a disk
            // that refuses the writes one box tells the player, not one box per click.
            const bool saved = SaveGameIni();
            if (!saved && !volumeSaveFailureShown)
                ShowOptionsSaveFailure();
            // A successful save clears the flag, so a later failure shows the box once more.
            volumeSaveFailureShown = !saved;
        }
    }
    if (BackRequested())
        OpenPage(MENU_PAGE_OPTIONS);
}

void CGameMenu::OpenPageAfterUpgrade()
{
    // The upgrade page shows the career scooter carrying the career's current levels.
    SelectScooter(CareerBlock.careerScooter);
    if (previewScooter) {
        previewScooter->speedLevel = CareerBlock.speedLevel;
        previewScooter->powerLevel = CareerBlock.powerLevel;
        previewScooter->controlLevel = CareerBlock.controlLevel;
        previewScooter->UpdateParameters();
    }
    // A level of 9 disables that upgrade.
    upgradeSpeed.enabled = CareerBlock.speedLevel < UPGRADE_LEVEL_MAXIMUM;
    upgradePower.enabled = CareerBlock.powerLevel < UPGRADE_LEVEL_MAXIMUM;
    upgradeControl.enabled = CareerBlock.controlLevel < UPGRADE_LEVEL_MAXIMUM;
    const bool anyOpen = upgradeSpeed.enabled || upgradePower.enabled || upgradeControl.enabled;
    // With all three levels at 9 the upgrade page is skipped and the progress page opens.
    OpenPage(anyOpen ? MENU_PAGE_UPGRADE : MENU_PAGE_CAREER_PROGRESS);
    SaveProfile();
}
