// The profile pages when a profile cannot be created or loaded: the pages, the name and the
// selection stay as they were, and no profile file on disk changes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "frontend/Profiles.h"
#include "tests/menu/MenuTestFixture.h"
#include "tests/profiles/SaveFixtures.h"

namespace {

using FolderBytes = std::map<std::string, std::string>;

class ProfilePagesTest : public MenuTest {
protected:
    // Ten profiles, the first with a career under way; the profile page lists them.
    void ListTenProfiles()
    {
        std::filesystem::create_directory("Save");
        for (int number = 1; number <= PROFILE_LIST_SIZE; ++number) {
            ProfileImage profile = SampleProfile(number == 1 ? "Racer" : "Other");
            profile.career.stage = 2;
            profile.career.sectorsOpen = 3;
            profile.career.speedLevel = 5;
            char path[PROFILE_PATH_SIZE];
            ProfilePath(number, path);
            folder.WriteBytes(path, BytesOf(profile));
        }
        std::strcpy(PlayerName, "Player");
        gameMenu.OpenPage(MENU_PAGE_PROFILES);
        ASSERT_EQ(gameMenu.profileCount, PROFILE_LIST_SIZE);
        ASSERT_EQ(SelectedProfile, 0);
    }

    // Every file of "Save" with its bytes.
    FolderBytes SaveFolder() const
    {
        FolderBytes files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Save")) {
            const std::string name = entry.path().filename().string();
            files[name] = folder.Read("Save/" + name);
        }
        return files;
    }

    // The same files in "Save", each with the same bytes.
    void ExpectSaveFolder(const FolderBytes& expected) const
    {
        const FolderBytes files = SaveFolder();
        EXPECT_EQ(files.size(), expected.size()) << "files were added to or removed from Save";
        for (const auto& [name, bytes] : expected) {
            const auto file = files.find(name);
            EXPECT_TRUE(file != files.end() && file->second == bytes) << name << " changed";
        }
    }
};

TEST_F(ProfilePagesTest, ARefusedNewProfileLeavesTheProfilesAsTheyWere)
{
    ListTenProfiles();
    const FolderBytes before = SaveFolder();

    Activate(gameMenu.newProfile);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_CREATE_PLAYER);
    Type('A');
    Type('i');
    ASSERT_STREQ(PlayerName, "PlayerAi");
    testing::internal::CaptureStderr();
    PressFocused();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CreateNewProfile() error!: Could't create new profile!\n");

    EXPECT_EQ(gameMenu.page, MENU_PAGE_PROFILES) << "the list shows why, and where to delete one";
    EXPECT_EQ(inputState.textEntry, 0);
    EXPECT_STREQ(PlayerName, "Player");
    EXPECT_EQ(SelectedProfile, 0);
    EXPECT_EQ(gameMenu.profileCount, PROFILE_LIST_SIZE);
    EXPECT_EQ(gameMenu.profileLoaded, 0);
    ExpectSaveFolder(before);
}

// A new career set up from the main page with no profile loaded: the save as the career page is
// left is refused and says so, and no listed file changes. A save to a listed profile other than
// the one loaded is refused too.
TEST_F(ProfilePagesTest, OnlyTheLoadedProfileIsEverSaved)
{
    ListTenProfiles();
    const FolderBytes before = SaveFolder();

    gameMenu.OpenPage(MENU_PAGE_MAIN);
    Activate(gameMenu.career);
    Activate(gameMenu.startNewCareer);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_SCOOTER_CHOICE);
    Activate(gameMenu.scooterDone);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_CAREER_PROGRESS);
    testing::internal::CaptureStderr();
    Activate(gameMenu.back);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "SaveProfile() error!: Could't save profile!\n");
    EXPECT_EQ(gameMenu.page, MENU_PAGE_MAIN);
    ExpectSaveFolder(before);

    gameMenu.OpenPage(MENU_PAGE_PROFILES);
    Activate(gameMenu.profileContinue);
    ASSERT_EQ(gameMenu.page, MENU_PAGE_MAIN);
    SelectedProfile = 1;
    testing::internal::CaptureStderr();
    gameMenu.SaveProfile();
    testing::internal::GetCapturedStderr();
    ExpectSaveFolder(before);
}

// "CONTINUE" on a profile that no longer loads keeps the profile page, listed afresh, and the
// name; the damaged file keeps its bytes.
TEST_F(ProfilePagesTest, AProfileThatNoLongerLoadsKeepsTheProfilePage)
{
    ListTenProfiles();
    const std::string damaged = gameMenu.profileFiles[0];
    folder.Write(damaged, "broken");
    const FolderBytes before = SaveFolder();

    testing::internal::CaptureStderr();
    Activate(gameMenu.profileContinue);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameMenu.page, MENU_PAGE_PROFILES);
    EXPECT_STREQ(PlayerName, "Player");
    EXPECT_EQ(gameMenu.profileLoaded, 0);
    EXPECT_EQ(gameMenu.profileCount, PROFILE_LIST_SIZE - 1);
    EXPECT_STREQ(gameMenu.profileItems[PROFILE_LIST_SIZE - 1].caption,
                 (damaged.substr(damaged.find('/') + 1) + " DAMAGED").c_str());
    ExpectSaveFolder(before);
}

} // namespace
