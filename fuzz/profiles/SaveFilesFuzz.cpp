// The profile and best-results readers over arbitrary file contents: a profile either loads
// whole and sound or not at all, every row of the table ends up sound, the times they hold format
// as race times, and a loaded career counted on stays loadable. Each input is read as a file as
// it stands and laid over a sound file (each input byte XORed onto one of its bytes), so that
// small changes reach the checks of single fields.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/MenuDrawing.h"
#include "frontend/Profiles.h"
#include "frontend/Records.h"
#include "fuzz/FuzzInputFile.h"

namespace {

template <typename T>
std::vector<std::uint8_t> LaidOver(const T& sound, const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(sizeof sound);
    std::memcpy(bytes.data(), &sound, sizeof sound);
    for (std::size_t i = 0; i < std::min(size, bytes.size()); ++i)
        bytes[i] ^= data[i];
    return bytes;
}

void CheckProfile(const std::vector<std::uint8_t>& bytes)
{
    const std::string path = WriteFuzzInputFile("Profile01.sav", bytes.data(), bytes.size());
    ProfileImage profile {};
    if (ReadProfileFile(path.c_str(), profile) != SaveReadResult::Loaded)
        return;
    if (!std::memchr(profile.name, 0, sizeof profile.name) || !IsPlausibleCareer(profile.career))
        std::abort();
    char text[64];
    for (float seconds : profile.career.times)
        FormatFinishTime(text, sizeof text, seconds);
    FormatFinishTime(text, sizeof text, profile.career.lastTime);
    CareerProgress counted = profile.career;
    CountOn(counted.careersCompleted);
    CountOn(counted.sectorsOpen);
    CountOn(counted.scootersOpen);
    if (!IsPlausibleCareer(counted))
        std::abort();
}

void CheckRecords(const std::vector<std::uint8_t>& bytes)
{
    const std::string path = WriteFuzzInputFile("Records.sav", bytes.data(), bytes.size());
    RecordsRow table[RECORDS_ROWS];
    ReadRecordsFile(path.c_str(), table);
    char text[64];
    for (const RecordsRow& row : table) {
        if (!IsPlausibleRecordsRow(row))
            std::abort();
        if (row.bestTime != NO_RECORD) {
            FormatRecordTime(text, sizeof text, row.bestTime);
            FormatFinishTime(text, sizeof text, row.bestTime);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> asItStands(data, data + size);
    CheckProfile(asItStands);
    CheckRecords(asItStands);

    ProfileImage profile {};
    std::strcpy(profile.name, "Player");
    ResetCareer(profile.career);
    CheckProfile(LaidOver(profile, data, size));

    RecordsRow table[RECORDS_ROWS];
    ClearRecordsTable(table);
    OfferRecord(table[0], "Player", "Comet", 83.25f);
    CheckRecords(LaidOver(table, data, size));
    return 0;
}
