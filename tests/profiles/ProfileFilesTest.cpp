/*
 * Tests the profile save format and its file routines: the CareerProgress defaults and layout,
 * writing a ProfileImage through a temporary file, reading it back as Loaded, Damaged or Missing,
 * listing numbered profile files, and choosing a free number. Each test runs in its own
 * ScratchFolder, with fileSystem initialised in SetUp and released in TearDown. WriteProfile
 * plants raw image bytes under Save without going through WriteProfileFile, so out-of-range images
 * can be put where a read will find them. Every refused read is checked to leave the caller's
 * image unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/files/FileSystem.h"
#include "engine/shell/GameTimer.h"
#include "frontend/Profiles.h"
#include "tests/profiles/SaveFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace {

class ProfileFilesTest : public ::testing::Test {
protected:
    void SetUp() override { fileSystem.Init(); }
    void TearDown() override { fileSystem.Release(); }

    // Raw bytes with no checks and no temporary file, so even out-of-range images reach the disk.
    void WriteProfile(const char* file, const ProfileImage& profile)
    {
        folder.WriteBytes(std::string("Save/") + file, BytesOf(profile));
    }

    ScratchFolder folder;
};

// The smallest float above the limit: the first time a save must not hold.
float JustPastLongestRace()
{
    return std::nextafter(LONGEST_GAME_SPAN_SECONDS, std::numeric_limits<float>::infinity());
}

// Byte-wise, so any changed byte makes the profiles differ.
bool SameProfile(const ProfileImage& a, const ProfileImage& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CareerDefaults, NewProfileHasOneSectorFourScootersAndNoCareer)
{
    CareerProgress career;
    // Every byte is filled with 0x5A first, so each default checked below must be set by
    // ResetCareer itself.
    std::memset(&career, 0x5A, sizeof career);
    ResetCareer(career);
    EXPECT_EQ(career.sectorsOpen, 1);
    EXPECT_EQ(career.scootersOpen, 4);
    EXPECT_EQ(career.noCareer, 1);
    EXPECT_EQ(career.careerScooter, 0);
    EXPECT_EQ(career.upgradePoints, 0);
    EXPECT_EQ(career.places[15], 0);
    EXPECT_EQ(career.times[0], 0.0f);
    EXPECT_TRUE(IsPlausibleCareer(career));
}

// A file is the struct's bytes, so a moved field would read old saves wrongly.
TEST(CareerLayout, FieldsSitAtTheirFileOffsets)
{
    EXPECT_EQ(offsetof(CareerProgress, times), 64u);
    EXPECT_EQ(offsetof(CareerProgress, sector), 128u);
    EXPECT_EQ(offsetof(CareerProgress, lastPlace), 144u);
    EXPECT_EQ(offsetof(CareerProgress, sectorsOpen), 152u);
    EXPECT_EQ(offsetof(CareerProgress, controlLevel), 176u);
    EXPECT_EQ(offsetof(ProfileImage, career), 16u);
}

TEST_F(ProfileFilesTest, WrittenProfileReadsBackByteForByteWithoutTemporaryFile)
{
    const ProfileImage written = SampleProfile("Ann");
    ASSERT_TRUE(WriteProfileFile("Save/Profile01.sav", written));
    // 196 bytes exactly, and no temporary file is left behind after a successful write.
    EXPECT_EQ(std::filesystem::file_size("Save/Profile01.sav"), 196u);
    EXPECT_FALSE(folder.Exists("Save/Profile01.sav.tmp"));

    ProfileImage read {};
    ASSERT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
    EXPECT_TRUE(SameProfile(read, written));
}

TEST_F(ProfileFilesTest, RewriteReplacesTheOldProfile)
{
    ASSERT_TRUE(WriteProfileFile("Save/Profile01.sav", SampleProfile("Ann")));
    ProfileImage changed = SampleProfile("Ann");
    changed.career.upgradePoints = 9;
    ASSERT_TRUE(WriteProfileFile("Save/Profile01.sav", changed));
    ProfileImage read {};
    ASSERT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
    EXPECT_EQ(read.career.upgradePoints, 9);
}

TEST_F(ProfileFilesTest, FailedWriteLeavesThePreviousSaveWhole)
{
    const ProfileImage original = SampleProfile("Ann");
    ASSERT_TRUE(WriteProfileFile("Save/Profile01.sav", original));
    // A folder where the temporary file would go: the write cannot start.
    std::filesystem::create_directory("Save/Profile01.sav.tmp");
    ProfileImage changed = original;
    changed.career.stage = 3;
    // The refused write returns false, and the file read back below is still the original.
    EXPECT_FALSE(WriteProfileFile("Save/Profile01.sav", changed));

    ProfileImage read {};
    ASSERT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
    EXPECT_TRUE(SameProfile(read, original));
}

TEST_F(ProfileFilesTest, BadFilesAreRefusedAndLeaveTheRecordUntouched)
{
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
    };
    // Builds a case from a sound sample with one field changed, so each case checks a single bad
    // value.
    const auto damaged = [](std::function<void(ProfileImage&)> change) {
        return [change] {
            ProfileImage profile = SampleProfile("Bob");
            change(profile);
            return BytesOf(profile);
        };
    };
    // The file must be exactly one image long with a terminated name, and every field must lie in
    // its range: for example stage 5 and sector 4 are refused, while the edge test shows stage 4
    // and sector counts up to CAREER_COUNT_TOP still load.
    const Case cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>(); }},
        {"name only", [] { return BytesOfFile("Bob"); }},
        {"one byte short", [] { auto b = BytesOf(SampleProfile("Bob")); b.pop_back(); return b; }},
        {"one byte long", [] { auto b = BytesOf(SampleProfile("Bob")); b.push_back(0); return b; }},
        {"name without terminator", damaged([](ProfileImage& p) { std::memset(p.name, 'A', sizeof p.name); })},
        {"place 4", damaged([](ProfileImage& p) { p.career.places[3] = 4; })},
        {"place -1", damaged([](ProfileImage& p) { p.career.places[15] = -1; })},
        {"stage 5", damaged([](ProfileImage& p) { p.career.stage = 5; })},
        {"stage -1", damaged([](ProfileImage& p) { p.career.stage = -1; })},
        {"sector past the last", damaged([](ProfileImage& p) { p.career.sector = 4; })},
        {"negative sector", damaged([](ProfileImage& p) { p.career.sector = -1; })},
        {"no-career flag 2", damaged([](ProfileImage& p) { p.career.noCareer = 2; })},
        {"no-career flag -1", damaged([](ProfileImage& p) { p.career.noCareer = -1; })},
        {"negative careers completed", damaged([](ProfileImage& p) { p.career.careersCompleted = -1; })},
        {"careers completed past the top",
         damaged([](ProfileImage& p) { p.career.careersCompleted = CAREER_COUNT_TOP + 1; })},
        {"sectors open past the top", damaged([](ProfileImage& p) { p.career.sectorsOpen = INT32_MAX; })},
        {"scooters open past the top", damaged([](ProfileImage& p) { p.career.scootersOpen = CAREER_COUNT_TOP + 1; })},
        {"points past the top", damaged([](ProfileImage& p) { p.career.upgradePoints = CAREER_COUNT_TOP + 1; })},
        {"last place -2", damaged([](ProfileImage& p) { p.career.lastPlace = -2; })},
        {"last place past the grid", damaged([](ProfileImage& p) { p.career.lastPlace = 65; })},
        {"no sector open", damaged([](ProfileImage& p) { p.career.sectorsOpen = 0; })},
        {"no scooter open", damaged([](ProfileImage& p) { p.career.scootersOpen = 0; })},
        {"career scooter 8", damaged([](ProfileImage& p) { p.career.careerScooter = 8; })},
        {"career scooter -1", damaged([](ProfileImage& p) { p.career.careerScooter = -1; })},
        {"Speed level 10", damaged([](ProfileImage& p) { p.career.speedLevel = 10; })},
        {"Power level 10", damaged([](ProfileImage& p) { p.career.powerLevel = 10; })},
        {"Control level 10", damaged([](ProfileImage& p) { p.career.controlLevel = 10; })},
        {"Speed level -1", damaged([](ProfileImage& p) { p.career.speedLevel = -1; })},
        {"Power level -1", damaged([](ProfileImage& p) { p.career.powerLevel = -1; })},
        {"Control level -1", damaged([](ProfileImage& p) { p.career.controlLevel = -1; })},
        {"negative points", damaged([](ProfileImage& p) { p.career.upgradePoints = -1; })},
        {"negative time", damaged([](ProfileImage& p) { p.career.times[9] = -0.5f; })},
        {"time not a number", damaged([](ProfileImage& p) { p.career.times[2] = std::nanf(""); })},
        {"time past the longest race", damaged([](ProfileImage& p) { p.career.times[0] = JustPastLongestRace(); })},
        {"time of 4e9 s", damaged([](ProfileImage& p) { p.career.times[15] = 4e9f; })},
        {"infinite last time",
         damaged([](ProfileImage& p) { p.career.lastTime = std::numeric_limits<float>::infinity(); })},
        {"last time of 3e38 s", damaged([](ProfileImage& p) { p.career.lastTime = 3e38f; })},
        {"negative last time", damaged([](ProfileImage& p) { p.career.lastTime = -1.0f; })},
    };
    // Each read starts from a "Kept" image that must come through byte for byte unchanged.
    for (const Case& c : cases) {
        folder.WriteBytes("Save/Profile01.sav", c.bytes());
        ProfileImage read = SampleProfile("Kept");
        const ProfileImage before = read;
        EXPECT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Damaged) << c.what;
        EXPECT_TRUE(SameProfile(read, before)) << c.what;
    }
    ProfileImage read {};
    // A file that does not exist is Missing, not Damaged.
    EXPECT_EQ(ReadProfileFile("Save/Profile02.sav", read), SaveReadResult::Missing);
}

TEST_F(ProfileFilesTest, SavedValuesAtTheEdgesOfTheirRangesLoad)
{
    ProfileImage profile = SampleProfile("Edge");
    profile.career.stage = 4; // career finished
    // -1 is the lowest last place that loads; -2 is refused.
    profile.career.lastPlace = -1;
    profile.career.sectorsOpen = 4;
    profile.career.scootersOpen = 8;
    profile.career.careerScooter = 7;
    profile.career.speedLevel = profile.career.powerLevel = profile.career.controlLevel = 9;
    profile.career.careersCompleted = profile.career.upgradePoints = CAREER_COUNT_TOP;
    // Times exactly at the longest span load; one float above is refused.
    profile.career.times[0] = profile.career.lastTime = LONGEST_GAME_SPAN_SECONDS;
    WriteProfile("Profile01.sav", profile);
    ProfileImage read {};
    EXPECT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
    // Open counts load up to CAREER_COUNT_TOP itself.
    profile.career.sectorsOpen = profile.career.scootersOpen = CAREER_COUNT_TOP;
    WriteProfile("Profile01.sav", profile);
    EXPECT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
}

// A second career counts the open sectors and scooters on to 9 and 12: such a profile loads
// as saved.
TEST_F(ProfileFilesTest, OpenCountsOfASecondCareerLoadAsSaved)
{
    ProfileImage profile = SampleProfile("Twice");
    profile.career.sectorsOpen = 9;
    profile.career.scootersOpen = 12;
    WriteProfile("Profile01.sav", profile);
    ProfileImage read {};
    ASSERT_EQ(ReadProfileFile("Save/Profile01.sav", read), SaveReadResult::Loaded);
    // Loaded byte for byte as saved, with nothing clamped back to four sectors or eight scooters.
    EXPECT_TRUE(SameProfile(read, profile));
}

TEST_F(ProfileFilesTest, ListingHasNoEntriesWithoutSaveFolder)
{
    ProfileList list;
    ListProfileFiles(list);
    EXPECT_EQ(list.count, 0);
    // Without a Save folder every number is free, so the preferred 1 is returned.
    EXPECT_EQ(FreeProfileNumber(1), 1);
}

TEST_F(ProfileFilesTest, ListingKeepsSoundProfilesAndSetsDamagedOnesApartWithoutTakingAPosition)
{
    WriteProfile("Profile01.sav", SampleProfile("Ann"));
    folder.WriteBytes("Save/Profile02.sav", BytesOfFile("short"));
    WriteProfile("Profile03.sav", SampleProfile("Cid"));
    // A folder with a profile's name appears in neither list.
    std::filesystem::create_directory("Save/Profile04.sav");
    ASSERT_EQ(::mkfifo("Save/Profile05.sav", 0600), 0); // opened, it would wait for a writer
    // A name outside the ProfileNN pattern is ignored.
    folder.Write("Save/Other.sav", "x");

    ProfileList list;
    ListProfileFiles(list);
    ASSERT_EQ(list.count, 2);
    EXPECT_STREQ(list.paths[0], "Save/Profile01.sav");
    EXPECT_STREQ(list.names[0], "Ann");
    EXPECT_STREQ(list.paths[1], "Save/Profile03.sav");
    EXPECT_STREQ(list.names[1], "Cid");
    // The short file and the pipe are damaged; the pipe is read without blocking.
    ASSERT_EQ(list.damagedCount, 2);
    EXPECT_STREQ(list.damagedPaths[0], "Save/Profile02.sav");
    EXPECT_STREQ(list.damagedPaths[1], "Save/Profile05.sav");
    EXPECT_EQ(folder.Read("Save/Profile02.sav"), "short") << "a damaged file is left alone";
}

// Damaged files never push a sound profile off the ten places.
TEST_F(ProfileFilesTest, ListingStopsAtTenProfiles)
{
    folder.WriteBytes("Save/Profile00.sav", BytesOfFile("damaged"));
    for (int number = 1; number <= 12; ++number) {
        char path[PROFILE_PATH_SIZE];
        // Writes the path for a number, such as "Save/Profile10.sav" for 10.
        ProfilePath(number, path);
        ASSERT_TRUE(WriteProfileFile(path, SampleProfile("P")));
    }
    ProfileList list;
    ListProfileFiles(list);
    // Only the first ten sound files are kept, up to number 10, and file 00 is not counted as
    // damaged.
    EXPECT_EQ(list.count, PROFILE_LIST_SIZE);
    EXPECT_STREQ(list.paths[9], "Save/Profile10.sav");
    EXPECT_EQ(list.damagedCount, 0);
}

TEST_F(ProfileFilesTest, FreeNumberNeverNamesAnExistingFile)
{
    WriteProfile("Profile01.sav", SampleProfile("Ann"));
    WriteProfile("Profile02.sav", SampleProfile("Bob"));
    folder.WriteBytes("Save/Profile04.sav", BytesOfFile("damaged"));
    // A free preferred number is used as given.
    EXPECT_EQ(FreeProfileNumber(3), 3);
    EXPECT_EQ(FreeProfileNumber(2), 3) << "the preferred number is taken";
    EXPECT_EQ(FreeProfileNumber(4), 3) << "a damaged file still holds its number";
    // When the preferred number is taken or out of range, the lowest free one is used: 1 and 2
    // hold profiles and 4 a damaged file, so 3.
    EXPECT_EQ(FreeProfileNumber(0), 3);
    std::filesystem::remove("Save/Profile01.sav");
    EXPECT_EQ(FreeProfileNumber(2), 1) << "the lowest free number";
}

} // namespace
