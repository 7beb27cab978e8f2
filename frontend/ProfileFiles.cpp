/*
 * Holds the current player's name, career and selected profile index, and reads, checks, lists and
 * writes the profile files under Save/. A file loads only when it has exactly the profile size, a
 * name terminated within its bytes and a career whose fields all lie in range; anything else is
 * reported damaged and left on disk. ListProfileFiles sorts the search results into loaded and
 * damaged paths for the menu, and FreeProfileNumber picks a number that no existing file uses, so
 * a new profile never overwrites one.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/files/FileSystem.h"
#include "engine/shell/DebugLog.h"
#include "engine/shell/GameTimer.h"
#include "frontend/Profiles.h"
#include "frontend/SaveFile.h"
#include "platform/win/WinFiles.h"

char PlayerName[PLAYER_NAME_SIZE] = "Player";
CareerProgress CareerBlock;
int SelectedProfile = -1;

namespace {

constexpr int CAREER_STAGES = 4;
constexpr int UPGRADE_LEVEL_MAXIMUM = 9;
constexpr int RACERS_LIMIT = 64;

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

bool FileExists(const char* path)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

} // namespace

void ResetCareer(CareerProgress& career)
{
    // Everything is zeroed, places and times included; then one sector and four scooters are
    // opened, and noCareer 1 means no career is in progress.
    std::memset(&career, 0, sizeof career);
    career.sectorsOpen = 1;
    career.scootersOpen = 4;
    career.careerScooter = 0;
    career.upgradePoints = 0;
    career.noCareer = 1;
}

bool IsRaceTime(float seconds)
{
    return seconds >= 0.0f && seconds <= LONGEST_GAME_SPAN_SECONDS; // false for NaN too
}

void CountOn(std::int32_t& count)
{
    // The count stops at CAREER_COUNT_TOP instead of growing past it.
    if (count < CAREER_COUNT_TOP)
        ++count;
}

bool IsPlausibleCareer(const CareerProgress& career)
{
    // Every entry's place must be 0 to 3 and its time a valid race time.
    for (int entry = 0; entry < CAREER_ENTRIES; ++entry)
        if (!InRange(career.places[entry], 0, 3) || !IsRaceTime(career.times[entry]))
            return false;
    // The open counts pass all open: every finished stage counts them on, in later careers too.
    return InRange(career.sector, 0, CAREER_SECTORS - 1) && InRange(career.stage, 0, CAREER_STAGES) &&
           InRange(career.noCareer, 0, 1) && InRange(career.careersCompleted, 0, CAREER_COUNT_TOP) &&
           InRange(career.lastPlace, -1, RACERS_LIMIT) && IsRaceTime(career.lastTime) &&
           InRange(career.sectorsOpen, 1, CAREER_COUNT_TOP) && InRange(career.scootersOpen, 1, CAREER_COUNT_TOP) &&
           InRange(career.careerScooter, 0, CAREER_SCOOTERS - 1) &&
           InRange(career.upgradePoints, 0, CAREER_COUNT_TOP) &&
           InRange(career.speedLevel, 0, UPGRADE_LEVEL_MAXIMUM) &&
           InRange(career.powerLevel, 0, UPGRADE_LEVEL_MAXIMUM) &&
           InRange(career.controlLevel, 0, UPGRADE_LEVEL_MAXIMUM);
}

SaveReadResult ReadProfileFile(const char* path, ProfileImage& profile)
{
    int size = 0;
    const int handle = fileSystem.Open(path, FILE_MODE_BINARY, &size);
    if (handle < 0)
        return SaveReadResult::Missing;
    ProfileImage image;
    // The file must have exactly the profile size and be read whole in one item.
    const bool whole = size == PROFILE_FILE_SIZE && fileSystem.Read(&image, sizeof image, 1, handle) == 1;
    fileSystem.Close(handle);
    // The name must hold a terminator within its own bytes.
    if (!whole || !std::memchr(image.name, 0, sizeof image.name) || !IsPlausibleCareer(image.career)) {
        DebugOutStr("Damaged profile file left alone: %s", path);
        return SaveReadResult::Damaged;
    }
    // The caller's profile is written only when the file loads.
    profile = image;
    return SaveReadResult::Loaded;
}

void ProfilePath(int number, char* path)
{
    // Number 7 gives "Save/Profile07.sav".
    std::snprintf(path, PROFILE_PATH_SIZE, "Save/Profile%02d.sav", number);
}

bool WriteProfileFile(const char* path, const ProfileImage& profile)
{
    const char* separator = std::strrchr(path, '/');
    // Only the file name goes to WriteSaveFile: "Save/Profile07.sav" becomes "Profile07.sav".
    return WriteSaveFile(separator ? separator + 1 : path, &profile, sizeof profile);
}

void ListProfileFiles(ProfileList& list)
{
    list.count = 0;
    list.damagedCount = 0;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA("Save/Profile*.sav", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        char path[PROFILE_PATH_SIZE];
        // A file name too long for the path buffer is skipped.
        if (std::snprintf(path, sizeof path, "Save/%s", found.cFileName) >= PROFILE_PATH_SIZE)
            continue;
        ProfileImage profile;
        if (ReadProfileFile(path, profile) == SaveReadResult::Loaded) {
            std::memcpy(list.paths[list.count], path, sizeof path);
            std::memcpy(list.names[list.count], profile.name, PLAYER_NAME_SIZE);
            ++list.count;
        } else if (list.damagedCount < PROFILE_LIST_SIZE) {
            std::memcpy(list.damagedPaths[list.damagedCount++], path, sizeof path);
        }
    } while (list.count < PROFILE_LIST_SIZE && FindNextFileA(search, &found));
    FindClose(search);
    // Loaded and damaged files together fit the list: with a size of 10, 8 loaded and 4 damaged
    // leave 2 damaged.
    list.damagedCount = std::min(list.damagedCount, PROFILE_LIST_SIZE - list.count);
}

int FreeProfileNumber(int preferred)
{
    char path[PROFILE_PATH_SIZE];
    // The preferred number is tried first, then the lowest free number from 1; 0 means every
    // number is taken.
    if (InRange(preferred, 1, PROFILE_NUMBER_LIMIT)) {
        ProfilePath(preferred, path);
        if (!FileExists(path))
            return preferred;
    }
    for (int number = 1; number <= PROFILE_NUMBER_LIMIT; ++number) {
        ProfilePath(number, path);
        if (!FileExists(path))
            return number;
    }
    return 0;
}
