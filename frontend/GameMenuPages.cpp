// Page changes: every page code is set here, with the page's focus list and what opening it does.
#include <cstring>

#include "audio/AudioManager.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "engine/shell/WindowProcedure.h"
#include "frontend/Background.h"
#include "frontend/Cursor.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "world/World.h"
#include "world/scooters/VehicleManager.h"

namespace {

constexpr int TEXT_ENTRY_ON = 1;

bool RaceRunning()
{
    return GameSettings[SLOT_RACE_RUNNING] != 0;
}

// A race has been set up (running or paused); before the first one, during the splash, Esc and
// P have no race to pause or resume.
bool RaceExists()
{
    // Null until a race has been set up.
    return playerVehicle != nullptr;
}

void ResumeRace()
{
    // The background, the running flag and the timer change together, so a paused race never keeps
    // its clock running.
    background.SetBackground(BACKGROUND_NONE, 1);
    GameSettings[SLOT_RACE_RUNNING] = 1;
    gameTimer.Resume();
}

void PauseRace()
{
    background.SetBackground(BACKGROUND_SCROLL_ONLY, 1);
    GameSettings[SLOT_RACE_RUNNING] = 0;
    gameTimer.Pause();
}

} // namespace

void CGameMenu::SetFocusList(std::initializer_list<CMenuButton*> items, CMenuButton* initial)
{
    // Cleared first; entries past 32 are dropped. When initial is not in the list, or is null,
    // nothing is focused and focusIndex stays 0.
    ClearFocus();
    for (CMenuButton* item : items) {
        if (focusCount < MENU_FOCUS_LIST)
            focusList[focusCount++] = item;
    }
    SetFocus(initial);
}

void CGameMenu::SetPageFocus(int pageCode)
{
    switch (pageCode) {
    case MENU_PAGE_PROFILES: SetFocusList({&profileContinue, &newProfile, &deleteProfile}, &profileContinue); break;
    case MENU_PAGE_CREATE_PLAYER:
        // BACK is offered only when there is a profile to go back to.
        if (profileCount > 0)
            SetFocusList({&createDone, &back}, &createDone);
        else
            SetFocusList({&createDone}, &createDone);
        break;
    case MENU_PAGE_MAIN:
        SetFocusList({&quickRace, &career, &options, &bestResults, &autoplay, &changeProfile, &exitGame}, &quickRace);
        break;
    case MENU_PAGE_QUICK_RACE:
        SetFocusList({&sectorSelector, &scooterSelector, &trackSelector, &difficultySelector, &lengthSelector,
                      &racersSelector, &levelSelector, &startQuickRace, &back},
                     &startQuickRace);
        break;
    case MENU_PAGE_CAREER:
        SetFocusList({&continueCareer, &startNewCareer, &back},
                     continueCareer.enabled ? &continueCareer : &startNewCareer);
        break;
    case MENU_PAGE_SCOOTER_CHOICE: SetFocusList({&scooterDone, &back}, &back); break;
    case MENU_PAGE_CAREER_PROGRESS: SetFocusList({&startCareerRace, &back}, &startCareerRace); break;
    case MENU_PAGE_UPGRADE: {
        // Focus goes to the first enabled upgrade; when none is enabled it still lands on control.
        CMenuButton* firstEnabled = upgradeSpeed.enabled ? &upgradeSpeed
                                    : upgradePower.enabled ? &upgradePower
                                                           : &upgradeControl;
        SetFocusList({&upgradeSpeed, &upgradePower, &upgradeControl}, firstEnabled);
        break;
    }
    case MENU_PAGE_BEST_RESULTS:
    case MENU_PAGE_CONTROLS: SetFocusList({&back}, &back); break;
    case MENU_PAGE_OPTIONS: SetFocusList({&graphics, &audio, &controls, &back}, &graphics); break;
    case MENU_PAGE_GRAPHICS: {
        // Filled by hand: 7 selectors plus accept and cancel make 9 entries, well within the 32
        // slots.
        SetFocusList({}, nullptr);
        for (CMenuSelector& selector : graphicsSelectors)
            focusList[focusCount++] = &selector;
        focusList[focusCount++] = &accept;
        focusList[focusCount++] = &cancel;
        SetFocus(&graphicsSelectors[0]);
        break;
    }
    case MENU_PAGE_AUDIO: SetFocusList({&musicVolume, &effectsVolume, &back}, &musicVolume); break;
    case MENU_PAGE_IN_RACE: SetFocusList({&raceContinue, &raceRestart, &exitRace}, &raceContinue); break;
    case MENU_PAGE_END_OF_RACE: SetFocusList({&endContinue, &endRestart}, &endContinue); break;
    case MENU_PAGE_END_OF_CAREER: SetFocusList({&endContinue}, &endContinue); break;
    // Pages with no list, such as pause (80) or exit (70), end with an empty focus list.
    default: ClearFocus(); break;
    }
}

void CGameMenu::OpenPage(int pageCode)
{
    const bool overRace = pageCode == MENU_PAGE_PAUSE || pageCode == MENU_PAGE_IN_RACE ||
                          pageCode == MENU_PAGE_END_OF_RACE || pageCode == MENU_PAGE_END_OF_CAREER;
    // While the menu owns the screen there is no race to show a page over.
    if (active && overRace)
        return;
    const bool endPageOpen = page == MENU_PAGE_END_OF_RACE || page == MENU_PAGE_END_OF_CAREER;
    // An end page cannot be replaced by the pause or in-race page.
    if (endPageOpen && (pageCode == MENU_PAGE_PAUSE || pageCode == MENU_PAGE_IN_RACE))
        return;

    switch (pageCode) {
    case MENU_PAGE_NONE:
        ClearFocus();
        page = MENU_PAGE_NONE;
        return;
    case MENU_PAGE_PROFILES:
        ListProfiles();
        // Damaged profile files alone still show the page, so that the player sees them.
        if (profileCount == 0 && damagedProfileCount == 0) {
            OpenPage(MENU_PAGE_CREATE_PLAYER);
            return;
        }
        break;
    case MENU_PAGE_CREATE_PLAYER:
        // The whole buffer is kept, so leaving the entry can put the old name back.
        std::memcpy(nameBeforeEntry, PlayerName, sizeof nameBeforeEntry);
        inputState.textEntry = TEXT_ENTRY_ON;
        inputState.typedChar = 0;
        EnableCreateDone();
        break;
    case MENU_PAGE_QUICK_RACE:
        // The sector starts at 0 on each visit, while the chosen scooter is kept.
        MenuSelection.sector = 0;
        SelectScooter(MenuSelection.scooter);
        UpdateQuickRaceTexts();
        LoadLocationPhoto();
        break;
    case MENU_PAGE_SCOOTER_CHOICE:
        SelectScooter(MenuSelection.scooter);
        EnableScooterDone();
        break;
    case MENU_PAGE_OPTIONS: UpdateOptionTexts(); break;
    // Quit is flagged, and the page still opens with an empty focus list; the main loop ends after
    // the current pass.
    case MENU_PAGE_EXIT: GameSettings[SLOT_QUIT] = 1; break;
    case MENU_PAGE_PAUSE: OpenPauseToggle(); return;
    case MENU_PAGE_IN_RACE: OpenInRaceToggle(); return;
    case MENU_PAGE_END_OF_RACE:
    case MENU_PAGE_END_OF_CAREER: OpenEndPage(pageCode); return;
    // The transition page leaves the focus list as it is.
    case MENU_PAGE_TRANSITION: page = pageCode; return;
    case MENU_PAGE_MAIN:
    case MENU_PAGE_CAREER:
    case MENU_PAGE_CAREER_PROGRESS:
    case MENU_PAGE_UPGRADE:
    case MENU_PAGE_BEST_RESULTS:
    // Leaving the audio page for any of these lets its failure notice show again on the next
    // visit; graphics and controls leave the flag as it is.
    case MENU_PAGE_AUDIO: volumeSaveFailureShown = false; break;
    case MENU_PAGE_GRAPHICS:
    case MENU_PAGE_CONTROLS: break;
    // Unknown codes leave the page unchanged.
    default: return;
    }
    SetPageFocus(pageCode);
    page = pageCode;
}

void CGameMenu::OpenPauseToggle()
{
    if (!RaceExists())
        return;
    // The pause page has no focus list, so this empties it.
    SetPageFocus(MENU_PAGE_PAUSE);
    page = MENU_PAGE_PAUSE;
    // A toggle: with the race running it pauses and page 80 shows; otherwise the race resumes with
    // no page. Pressing P while the race is paused under page 90 also resumes it and closes that
    // page.
    if (RaceRunning()) {
        PauseRace();
        return;
    }
    page = MENU_PAGE_NONE;
    ResumeRace();
}

void CGameMenu::OpenInRaceToggle()
{
    // In autoplay Esc ends the race at once instead of pausing it.
    if (RaceMode == RACE_MODE_AUTOPLAY) {
        ExitRace();
        return;
    }
    if (!RaceExists())
        return;
    if (RaceRunning()) {
        SetPageFocus(MENU_PAGE_IN_RACE);
        page = MENU_PAGE_IN_RACE;
        cursor.visible = 1;
        PauseRace();
        return;
    }
    ClearFocus();
    cursor.visible = 0;
    page = MENU_PAGE_NONE;
    ResumeRace();
}

void CGameMenu::OpenEndPage(int pageCode)
{
    // A second call while any page is open closes that page instead; opening 91 while 91 shows
    // leaves no page at all.
    if (page != MENU_PAGE_NONE) {
        ClearFocus();
        cursor.visible = 0;
        page = MENU_PAGE_NONE;
        return;
    }
    // Keys still held from driving are cleared and ignored until released, so they do not press an
    // end-page item.
    ClearActionKeys();
    inputState.up = 0;
    inputState.down = 0;
    IgnoreHeldKeys();
    SetPageFocus(pageCode);
    // The fade restarts from 0 so the page fades in.
    fade = 0;
    cursor.visible = 1;
    page = pageCode;
}

void CGameMenu::SetActive(bool on)
{
    // Switching to the state already held does nothing, so music is not stopped and the transition
    // is not restarted.
    if ((active != 0) == on)
        return;
    audioManager.StopMusic();
    audioManager.StopVoice();
    fade = 0;
    active = on ? 1 : 0;
    audioManager.menuActive = active;
    if (on) {
        // The race view fades out over 1 second behind the menu.
        if (world.activeCamera)
            world.activeCamera->StartFadeOut(1.0f, 1);
        RestoreOptionCopies();
        // The menu's new picture now, so that the transition page's loading frame already shows
        // the one the menu fades in with.
        LoadBackground(-1);
    }
    background.SetBackground(BACKGROUND_NONE, 1);
    // The transition page is not one shown over a race, so it opens whether or not the menu is
    // active.
    OpenPage(MENU_PAGE_TRANSITION);
}
