// Handing races to the world and taking them back: quick, career and autoplay starts, the
// transition page, the in-race and end-of-race menus and the career progress.
#include <cstdlib>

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
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

constexpr float TRANSITION_SECONDS = 1.0f;
constexpr float RACE_FADE_SECONDS = 2.0f;
constexpr float END_PAGE_KEY_LOCK = 2.0f; // seconds without arrow keys on the end pages
constexpr int RANDOM_SEED = -1;
constexpr int LAST_STAGE = 3;
constexpr int CAREER_FINISHED = 4;
constexpr int POINTS_PER_UPGRADE = 4;

// Opponent scale from the racer level, as 0.8 plus a tenth per level: level 0 gives 0.8, level 2
// gives 1.0 and level 4 gives 1.2.
float LevelFactor(int racerLevel)
{
    return static_cast<float>(racerLevel) * 0.1f + 0.8f;
}

// Does nothing when the world has no active camera, so callers need not check for one.
void StartCameraFade(bool in, float seconds)
{
    if (!world.activeCamera)
        return;
    if (in)
        world.activeCamera->StartFadeIn(seconds, 1);
    else
        world.activeCamera->StartFadeOut(seconds, 1);
}

// The phase is set before the world restarts, and the camera fades in over two seconds, the same
// fade a race gets when the transition hands over.
void RestartRace(int phase)
{
    race.SetPhase(phase, nullptr);
    StartCameraFade(true, RACE_FADE_SECONDS);
    world.RestartRace();
}

} // namespace

// Clears the background and shows the transition page with its loading mark; UpdateTransition then
// waits on fade before it hands over to the race or goes back to the menu.
void CGameMenu::BeginRaceStart()
{
    background.SetBackground(BACKGROUND_NONE, 1);
    OpenPage(MENU_PAGE_TRANSITION);
    ShowLoading(true);
}

void CGameMenu::FinishRaceStart(int phase, int mode)
{
    // Marks the race running, starts a one-second camera fade-out and zeroes fade, so
    // UpdateTransition waits that same second before it hides the menu.
    race.SetPhase(phase, nullptr);
    RaceMode = mode;
    GameSettings[SLOT_RACE_RUNNING] = 1;
    StartCameraFade(false, TRANSITION_SECONDS);
    fade = 0;
}

void CGameMenu::AbandonRaceStart(int mode)
{
    // The mode is recorded even on failure, then ExitRace clears the world and marks no race
    // running.
    RaceMode = mode;
    ExitRace();
}

void CGameMenu::StartQuickRace()
{
    const MenuChoices& choice = MenuSelection;
    BeginRaceStart();
    RacerLevelFactor = LevelFactor(choice.racerLevel);
    // The menu counts sectors and racer choices from 0 and the world from 1; a track choice of 0
    // asks for a random track (-1).
    if (!world.LoadLocation(choice.sector + 1) ||
        !world.StartRace(choice.track != 0 ? choice.track : RANDOM_SEED, choice.difficulty, choice.length,
                         choice.racersIndex + 1, choice.scooter)) {
        AbandonRaceStart(RACE_MODE_QUICK);
        return;
    }
    vehicleManager.SetOpponentLevels();
    FinishRaceStart(RACE_SEQUENCE_START, RACE_MODE_QUICK);
}

void CGameMenu::StartCareerRace()
{
    CareerProgress& progress = CareerBlock;
    // A finished or damaged career has no race to start.
    if (progress.sector < 0 || progress.sector > LAST_STAGE || progress.stage < 0 || progress.stage > LAST_STAGE)
        return;
    // lastPlace -1 is outside 1..3, so AdvanceCareer records nothing unless the race sets a
    // finishing place.
    MenuSelection.sectorOpened = 0;
    MenuSelection.upgradePending = 0;
    progress.lastPlace = -1;
    continueCareer.enabled = progress.noCareer == 0;
    MenuSelection.scooter = progress.careerScooter;

    // Stage table index: sector 2, stage 1 gives entry 9; the check above keeps entries in 0..15.
    const int entry = progress.sector * 4 + progress.stage;
    BeginRaceStart();
    RacerLevelFactor = LevelFactor(CareerStageTable.racerLevel[entry]);
    if (!world.LoadLocation(progress.sector + 1) ||
        !world.StartRace(progress.stage * 4 + progress.sector + 1, CareerStageTable.trackType[entry],
                         CareerStageTable.trackLength[entry], CareerStageTable.racers[entry], progress.careerScooter)) {
        AbandonRaceStart(RACE_MODE_CAREER);
        return;
    }
    // The career's upgrade levels replace the scooter's own levels, and UpdateParameters
    // recomputes the scooter from them.
    if (playerVehicle) {
        playerVehicle->speedLevel = progress.speedLevel;
        playerVehicle->powerLevel = progress.powerLevel;
        playerVehicle->controlLevel = progress.controlLevel;
        playerVehicle->UpdateParameters();
    }
    vehicleManager.SetOpponentLevels();
    FinishRaceStart(RACE_SEQUENCE_START, RACE_MODE_CAREER);
}

void CGameMenu::StartAutoplay()
{
    BeginRaceStart();
    RacerLevelFactor = 1.0f;
    // The remainder plus 1 picks a location from 1 to MENU_LOCATIONS.
    if (!world.LoadLocation(std::rand() % MENU_LOCATIONS + 1) || !world.StartRace(RANDOM_SEED, 2, 2, 12, -1)) {
        AbandonRaceStart(RACE_MODE_AUTOPLAY);
        return;
    }
    FinishRaceStart(RACE_SEQUENCE_AUTOPLAY, RACE_MODE_AUTOPLAY);
}

void CGameMenu::UpdateTransition()
{
    // Update adds each game step to fade while the menu is active, so nothing happens here until
    // one second has passed since FinishRaceStart zeroed it.
    if (fade < TRANSITION_SECONDS)
        return;
    // A player vehicle means the race loaded and the menu hides; without one the menu comes back.
    if (playerVehicle) {
        audioManager.PlayMusic(1, nullptr, 0.0f, 0, 80.0f);
        StartCameraFade(true, RACE_FADE_SECONDS);
        OpenPage(MENU_PAGE_NONE);
        active = 0;
        audioManager.menuActive = 0;
    } else {
        audioManager.PlayMusic(2, "Data/Audio/TrI01.wav", 3.0f, 1, 100.0f);
        StartCameraFade(true, TRANSITION_SECONDS);
        background.SetBackground(BACKGROUND_PICTURES_AND_SCROLL, 1);
        cursor.visible = 1;
        // Without a loaded profile the player goes to the profile list; a career goes through
        // AdvanceCareer, which picks its own page; anything else goes to the main page and saves.
        if (!profileLoaded) {
            OpenPage(MENU_PAGE_PROFILES);
        } else if (RaceMode == RACE_MODE_CAREER) {
            AdvanceCareer();
        } else {
            OpenPage(MENU_PAGE_MAIN);
            SaveProfile();
        }
    }
    fade = 0;
}

void CGameMenu::LeaveRace()
{
    SetActive(true);
    // 100 is far past the one-second wait, so UpdateTransition does not wait again.
    fade = 100;
    world.Clear();
}

void CGameMenu::ExitRace()
{
    LeaveRace();
    // Unlike LeaveRace on its own, which the end pages use, this also marks no race running.
    GameSettings[SLOT_RACE_RUNNING] = 0;
}

void CGameMenu::UpdateInRaceMenu()
{
    UpdateSelection();
    if (raceContinue.IsActivated()) {
        OpenPage(MENU_PAGE_IN_RACE);
    } else if (raceRestart.IsActivated()) {
        OpenPage(MENU_PAGE_IN_RACE);
        // Autoplay restarts in its own sequence; quick and career races restart from the start
        // sequence.
        RestartRace(RaceMode == RACE_MODE_AUTOPLAY ? RACE_SEQUENCE_AUTOPLAY : RACE_SEQUENCE_START);
    } else if (exitRace.IsActivated()) {
        OpenPage(MENU_PAGE_IN_RACE);
        ExitRace();
    }
}

void CGameMenu::UpdateEndPage()
{
    fade += gameTimer.gameStep;
    ClearActionKeys();
    // For the first two seconds of fade the up and down keys are dropped, so they cannot move the
    // focus on the end pages.
    if (fade < END_PAGE_KEY_LOCK) {
        inputState.up = 0;
        inputState.down = 0;
    }
    UpdateSelection();
    if (endContinue.IsActivated()) {
        UpdateRecords();
        OpenPage(page);
        LeaveRace();
    } else if (page == MENU_PAGE_END_OF_RACE && endRestart.IsActivated()) {
        // Restart exists only on the end-of-race page; a place of 0 is outside 1..3, so
        // AdvanceCareer records nothing unless the new race sets a place.
        CareerBlock.lastPlace = 0;
        OpenPage(page);
        RestartRace(RACE_SEQUENCE_START);
    }
}

void CGameMenu::AdvanceCareer()
{
    CareerProgress& progress = CareerBlock;
    const int place = progress.lastPlace;
    // Only a finish in places 1 to 3 records the result, moves the career on and earns points.
    if (place >= 1 && place <= 3) {
        const int entry = progress.sector * 4 + progress.stage;
        if (entry >= 0 && entry < CAREER_RACES) {
            progress.places[entry] = place;
            progress.times[entry] = progress.lastTime;
        }
        // The sector runs from 0 to 3; winning the last one moves to the next stage and opens one
        // more sector and scooter, so sector 3 of stage 0 becomes sector 0 of stage 1.
        if (++progress.sector >= 4) {
            CountOn(progress.sectorsOpen);
            ++progress.stage;
            CountOn(progress.scootersOpen);
            // The notice of a newly opened sector appears only while the new stage is below 3.
            if (progress.stage < LAST_STAGE)
                MenuSelection.sectorOpened = 1;
            progress.sector = 0;
        }
        // First place earns 3 points, second 2 and third 1; every 4 points buy one upgrade, so 3 +
        // 2 = 5 leaves 1 point, sets the pending upgrade and disables continue.
        progress.upgradePoints += 4 - place;
        if (progress.upgradePoints >= POINTS_PER_UPGRADE) {
            progress.upgradePoints -= POINTS_PER_UPGRADE;
            MenuSelection.upgradePending = 1;
            continueCareer.enabled = 0;
        }
    }
    // Stage 4 is reached only after the last sector of stage 3; that, or noCareer, ends the
    // career: it is counted, reset to the start with no points, and the main page opens.
    if (progress.stage != CAREER_FINISHED && progress.noCareer == 0) {
        if (MenuSelection.upgradePending) {
            OpenPageAfterUpgrade();
        } else {
            OpenPage(MENU_PAGE_CAREER_PROGRESS);
            SaveProfile();
        }
        return;
    }
    CountOn(progress.careersCompleted);
    progress.stage = 0;
    progress.sector = 0;
    progress.upgradePoints = 0;
    SaveProfile();
    OpenPage(MENU_PAGE_MAIN);
    SaveProfile();
}
