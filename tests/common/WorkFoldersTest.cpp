/*
 * Exercises the work folder setting, the numbered entries that remember temporary job folders, the
 * cleanup that deletes those folders, the probe for writable folders and the paths derived from
 * the install folder. GetWorkFolder caches its first answer, so a new setting shows there only
 * after ResetWorkFolderCache. Cleanup goes through the entries and deletes a folder only if its
 * path has the shape of a temporary job folder inside the work folder.
 */
#include "common/WorkFolders.h"

#include "common/InstallFolders.h"
#include "common/RegistryAccess.h"
#include "platform/files/SpecialFolders.h"
#include "TestSettings.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::RegHive;

namespace {

class WorkFoldersTest : public TestSettings {
protected:
    void Touch(const std::string& path) const
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
    }
    // A work folder of this test's own.
    std::string UseWorkFolder()
    {
        const std::string work = Temp("work");
        EXPECT_TRUE(SetWorkFolder(work));
        // Drops an answer cached for an earlier folder, so the code under test sees the new one.
        ResetWorkFolderCache();
        return work;
    }
};

TEST_F(WorkFoldersTest, TheDefaultWorkFolderLiesInTheUsersDataFolderAndIsKept)
{
    std::string work;
    EXPECT_TRUE(GetWorkFolder(&work));
    EXPECT_EQ(work, platform::SpecialFolders::Path(platform::SpecialFolders::Folder::AppData)
                        + "/Orbeck/FOLIMO2/WORK");
    EXPECT_FALSE(fs::exists(work + "/Job")) << "nothing is created";

    // The new setting is stored, but the cached answer stays until the reset below.
    ASSERT_TRUE(SetWorkFolder("/elsewhere"));
    std::string again;
    GetWorkFolder(&again);
    EXPECT_EQ(again, work);
    ResetWorkFolderCache();
    GetWorkFolder(&again);
    EXPECT_EQ(again, "/elsewhere");
}

TEST_F(WorkFoldersTest, AnEmptyWorkFolderSettingCountsAsMissing)
{
    // SetUp has cleared the cache, so the first read below does see this setting.
    ASSERT_TRUE(SetWorkFolder(""));
    std::string work;
    GetWorkFolder(&work);
    EXPECT_EQ(work, platform::SpecialFolders::Path(platform::SpecialFolders::Folder::AppData)
                        + "/Orbeck/FOLIMO2/WORK");
}

TEST_F(WorkFoldersTest, TemporaryFoldersTakeTheFirstFreeEntry)
{
    // With the entry set after this loop, 0, 1, 2 and 4 are taken and 3 is the lowest free one.
    for (const char* name : {"0", "1", "2"})
        ASSERT_TRUE(SetJobTempFolderEntry(name, std::string("/w/Job/") + name));
    ASSERT_TRUE(SetJobTempFolderEntry("4", "/w/Job/4"));
    EXPECT_TRUE(AddJobTempFolder("/w/Job/new"));
    std::string entry;
    EXPECT_TRUE(GetJobTempFolderEntry("3", &entry));
    EXPECT_EQ(entry, "/w/Job/new");
    EXPECT_EQ(CountJobTempFolders(), 5);

    // With 0 to 99 all taken there is no free slot, and the next folder overwrites entry 0. The
    // count is 10 because only the first ten entries are counted.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(SetJobTempFolderEntry(std::to_string(i), "/w/Job/x"));
    std::string slot;
    EXPECT_FALSE(FindFreeJobTempSlot(&slot));
    EXPECT_TRUE(AddJobTempFolder("/w/Job/last"));
    EXPECT_TRUE(GetJobTempFolderEntry("0", &entry));
    EXPECT_EQ(entry, "/w/Job/last");
    EXPECT_EQ(CountJobTempFolders(), 10);
}

TEST_F(WorkFoldersTest, CleanupDeletesItsOwnFoldersAndEmptiesTheirEntries)
{
    const std::string work = UseWorkFolder();
    Touch(work + "/Job/Album/PageContents/page1.xml");
    Touch(work + "/Job/Album(1)/x.jpg");
    Touch(work + "/V1_TempList/t.jpg");
    ASSERT_TRUE(SetJobTempFolderEntry("0", work + "/Job/Album"));
    // 150 lies beyond the slots that are handed out, yet cleanup must reach it, so it can't stop
    // at 99.
    ASSERT_TRUE(SetJobTempFolderEntry("150", work + "/Job/Album(1)"));
    ASSERT_TRUE(SetJobTempFolderEntry("3", work + "/V1_TempList/"));

    EXPECT_EQ(CleanupJobTempFolders(), 1);
    EXPECT_FALSE(fs::exists(work + "/Job/Album"));
    EXPECT_FALSE(fs::exists(work + "/Job/Album(1)"));
    EXPECT_FALSE(fs::exists(work + "/V1_TempList"));
    // The parent of the working copies is kept.
    EXPECT_TRUE(fs::exists(work + "/Job"));
    for (const char* name : {"0", "150", "3"}) {
        // The marker tells an emptied entry from one that was not read.
        std::string entry = "stale";
        EXPECT_TRUE(GetJobTempFolderEntry(name, &entry));
        EXPECT_EQ(entry, "") << name;
    }
}

TEST_F(WorkFoldersTest, CleanupRefusesAndForgetsEveryOtherFolder)
{
    const std::string work = UseWorkFolder();
    const std::string precious = Temp("photos/2024");
    Touch(precious + "/holiday.jpg");
    Touch(work + "/Other/keep.txt");
    Touch(work + "/Job/Album/deep/keep.txt");
    fs::create_directories(work + "/Job");
    // Its path has the accepted shape of a folder directly under Job, so only a look at the file
    // system shows that it leads to the photos.
    fs::create_directory_symlink(precious, work + "/Job/Linked");

    // Each of these must survive on disk while its entry is emptied, after which the next cleanup
    // no longer meets it.
    const std::string refused[] = {
        precious,                       // outside the work folder
        work,                           // the work folder itself
        work + "/Job",                  // the folder of all working copies
        work + "/Other",                // no temporary-job naming
        work + "/Job/Album/deep",       // too deep
        work + "/Job/../../photos/2024",  // leaves the work folder
        work + "/Job/Linked",           // a link to the user's photos
        "relative/Job/x",
        "/",
    };
    int slot = 0;
    for (const std::string& path : refused)
        ASSERT_TRUE(SetJobTempFolderEntry(std::to_string(slot++), path));

    // The return value is 1 here too, so it does not tell whether folders were deleted.
    EXPECT_EQ(CleanupJobTempFolders(), 1);
    EXPECT_TRUE(fs::exists(precious + "/holiday.jpg"));
    EXPECT_TRUE(fs::exists(work + "/Other/keep.txt"));
    EXPECT_TRUE(fs::exists(work + "/Job/Album/deep/keep.txt"));
    EXPECT_TRUE(fs::is_symlink(work + "/Job/Linked"));
    for (int i = 0; i < slot; ++i) {
        std::string entry = "stale";
        EXPECT_TRUE(GetJobTempFolderEntry(std::to_string(i), &entry));
        EXPECT_EQ(entry, "") << refused[i];
    }
}

TEST_F(WorkFoldersTest, CleanupDoesNothingWhileTheFirstTenEntriesAreFree)
{
    const std::string work = UseWorkFolder();
    Touch(work + "/Job/Old/x.jpg");
    // Entry 12 alone is set. With 0 to 9 free the cleanup ends without acting on it, so both
    // folder and entry stay.
    ASSERT_TRUE(SetJobTempFolderEntry("12", work + "/Job/Old"));
    EXPECT_EQ(CleanupJobTempFolders(), 1);
    EXPECT_TRUE(fs::exists(work + "/Job/Old/x.jpg"));
    std::string entry;
    EXPECT_TRUE(GetJobTempFolderEntry("12", &entry));
    EXPECT_EQ(entry, work + "/Job/Old");
}

TEST_F(WorkFoldersTest, AnEntryOfAFolderAlreadyGoneIsEmptied)
{
    const std::string work = UseWorkFolder();
    ASSERT_TRUE(SetJobTempFolderEntry("0", work + "/Job/Gone"));
    EXPECT_EQ(CleanupJobTempFolders(), 1);
    std::string entry = "stale";
    GetJobTempFolderEntry("0", &entry);
    EXPECT_EQ(entry, "");
}

TEST_F(WorkFoldersTest, OwnTemporaryFoldersAreRecognised)
{
    const std::string work = UseWorkFolder();
    EXPECT_TRUE(IsOwnJobTempFolder(work + "/Job/Album"));
    EXPECT_TRUE(IsOwnJobTempFolder(work + "/Job/Album/"));
    EXPECT_TRUE(IsOwnJobTempFolder(work + "/V1_TempList"));
    EXPECT_FALSE(IsOwnJobTempFolder(work + "/Job"));
    EXPECT_FALSE(IsOwnJobTempFolder(work + "/Job/a/b"));
    // TempPL is not an accepted name, job differs in case from Job, and a path with .. is refused
    // even though it would end up in Job.
    EXPECT_FALSE(IsOwnJobTempFolder(work + "/TempPL"));
    EXPECT_FALSE(IsOwnJobTempFolder(work + "/job/Album"));
    EXPECT_FALSE(IsOwnJobTempFolder(work + "/Job/../Job/x"));
    EXPECT_FALSE(IsOwnJobTempFolder(""));
}

TEST_F(WorkFoldersTest, TheWritabilityTestUsesAFreeNameAndCleansUp)
{
    const std::string folder = Temp("writable");
    Touch(folder + "/aaa000.bbb");
    // aaa000.bbb is taken, so the probe has to use another name; it must neither remove the
    // existing file nor leave its own behind.
    EXPECT_EQ(TestFolderWritable(folder.c_str()), 0);
    EXPECT_TRUE(fs::exists(folder + "/aaa000.bbb"));
    EXPECT_FALSE(fs::exists(folder + "/aaa001.bbb"));
    // A missing folder, a plain file and a null path share the answer 1.
    EXPECT_EQ(TestFolderWritable(Temp("missing").c_str()), 1);
    EXPECT_EQ(TestFolderWritable((folder + "/aaa000.bbb").c_str()), 1);
    EXPECT_EQ(TestFolderWritable(nullptr), 1);
    // Taking all the names from aaa000 to aaa099 leaves none free, which gives 2.
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/aaa%03d.bbb", i);
        Touch(folder + name);
    }
    EXPECT_EQ(TestFolderWritable(folder.c_str()), 2);
}

TEST_F(WorkFoldersTest, AReadOnlyFolderIsNotWritable)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string folder = Temp("readonly");
    fs::create_directories(folder);
    // Listing and entering stay allowed, so it is creating a file that fails, with 3.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(TestFolderWritable(folder.c_str()), 3);
    // Write access is given back so that the temporary directory can be removed.
    fs::permissions(folder, fs::perms::owner_all);
}

// The install folder comes from an environment variable, which belongs to the whole process, so
// the fixture saves it and puts it back for the tests that follow.
class InstallFoldersTest : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        saved_ = qgetenv("FOLIMO_INSTALL_DIR");
        qputenv("FOLIMO_INSTALL_DIR", "/opt/folimo");
    }
    void TearDown() override
    {
        if (saved_.isEmpty())
            qunsetenv("FOLIMO_INSTALL_DIR");
        else
            qputenv("FOLIMO_INSTALL_DIR", saved_);
        TestSettings::TearDown();
    }
    QByteArray saved_;
};

TEST_F(InstallFoldersTest, FilesOfTheInstallFolder)
{
    std::string path;
    EXPECT_TRUE(GetSysFolder(&path));
    EXPECT_EQ(path, "/opt/folimo");
    GetHelpIndexPath(&path);
    EXPECT_EQ(path, "/opt/folimo/Help/Index.htm");
    GetReadmePath(&path);
    EXPECT_EQ(path, "/opt/folimo/Readme.txt");
    GetManualPath(&path);
    EXPECT_EQ(path, "/opt/folimo/FOLIMO2.PDF");
    EXPECT_FALSE(IsOrpAgentInstalled());
}

TEST_F(InstallFoldersTest, ContentFoldersComeFromTheMachineSettings)
{
    // Without a setting the call fails and empties the string instead of leaving the old value.
    std::string folder = "stale";
    EXPECT_FALSE(GetClipartFolder(&folder));
    EXPECT_EQ(folder, "");
    // A relative setting is joined to the install folder, an absolute one is used as it is.
    WriteMachineString(kRegRootPath, "CLIPART_FOLDER", "Clipart");
    WriteMachineString(kRegRootPath, "SHAPEDB_FOLDER", "/srv/shapes");
    EXPECT_TRUE(GetClipartFolder(&folder));
    EXPECT_EQ(folder, "/opt/folimo/Clipart");
    EXPECT_TRUE(GetShapeDbFolderString(&folder));
    EXPECT_EQ(folder, "/srv/shapes");
    EXPECT_FALSE(GetPageTemplateFolder(&folder));
    EXPECT_FALSE(GetSetTemplateFolder(&folder));
    EXPECT_FALSE(GetMovieFolder(&folder));
    EXPECT_FALSE(GetCdrFolder(&folder));
    EXPECT_FALSE(HasTemplateDataKey());
    // A single value is enough to make the key exist.
    WriteMachineDword(RegKeyPath("TEMPLATE DATA"), "x", 1);
    EXPECT_TRUE(HasTemplateDataKey());
}

TEST_F(InstallFoldersTest, TheCdStagingFolder)
{
    std::string folder;
    ASSERT_TRUE(SetWorkFolder("/home/anna/work"));
    GetCdTempFolder(&folder);
    EXPECT_EQ(folder, "/home/anna/work/FLCdTmp");  // never a folder at the root
    // The machine's WORK_FOLDER takes precedence here, and is seen without a cache reset.
    WriteMachineString(kRegRootPath, "WORK_FOLDER", "/var/folimo");
    GetCdTempFolder(&folder);
    EXPECT_EQ(folder, "/var/folimo/FLCdTmp");
    GetCdBurnAreaFolder(&folder);
    EXPECT_EQ(folder, "");
    EXPECT_FALSE(HasCdBurnArea());
}

}  // namespace
