/*
 * Defines the race set-up globals and the menu object's construction and focus helpers. The
 * constructor sets every texture and photo handle to -1 and every item colour to opaque white,
 * loading nothing. SetFocus accepts only an item already in the focus list built as a page opens;
 * ClearFocus empties that list.
 */
#include "frontend/GameMenu.h"

#include "audio/Sound.h"
#include "frontend/GameMenuItems.h"

// No race until a start sets the mode.
int RaceMode = RACE_MODE_NONE;
// Neutral strength until a race start computes it.
float RacerLevelFactor = 1.0f;
MenuChoices MenuSelection;
CareerStages CareerStageTable;

namespace {

void PlayOnce(CSound* sound)
{
    if (sound)
        sound->Play(0);
}

} // namespace

CGameMenu::CGameMenu()
    : active(0),
      fade(0),
      page(MENU_PAGE_NONE),
      backgroundNumber(-1),
      backHiderTexture(-1),
      titleTexture(-1),
      talvoroLogoTexture(-1),
      bulletLogoTexture(-1),
      backgroundTexture(-1),
      profileCount(0),
      damagedProfileCount(0),
      profileLoaded(0),
      loadedProfileFile(),
      nameBeforeEntry(),
      previewScooter(nullptr),
      trackImage(-1),
      locationPhoto(-1),
      focused(nullptr),
      focusIndex(0),
      focusCount(0),
      hoverSound(nullptr),
      pressSound(nullptr),
      keyCapture(0),
      volumeSaveFailureShown(false)
{
    // -1 marks a photo not loaded.
    for (int& photo : smallPhotos)
        photo = -1;
    ForEachItem(*this, [](CMenuButton& item) {
        for (float& part : item.colour)
            part = 1.0f;
    });
}

void CGameMenu::SetFocus(CMenuButton* item)
{
    // An item outside the list leaves the focus as it was, without any notice.
    for (int i = 0; i < focusCount; ++i) {
        if (focusList[i] == item) {
            focused = item;
            focusIndex = i;
            return;
        }
    }
}

void CGameMenu::ClearFocus()
{
    focused = nullptr;
    focusIndex = 0;
    focusCount = 0;
}

void CGameMenu::PlayHoverSound()
{
    PlayOnce(hoverSound);
}

void CGameMenu::PlayPressSound()
{
    PlayOnce(pressSound);
}
