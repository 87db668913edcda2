#include "library/database/CFLFolderTreeDBManagerForWin.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The manager with the job's working copy given by the test.
class TestManager : public CFLFolderTreeDBManagerForWin {
public:
    std::string workRoot;

protected:
    bool GetWorkRoot(std::string* out) override
    {
        if (workRoot.empty())
            return false;
        *out = workRoot;
        return true;
    }
};

}  // namespace

// Folder tests answered from sets of paths: the suite runs as root, which
// writes into any folder.
class CFLFolderTreeDBManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        work_ = root_ / "work";
        fs::create_directories(work_);
        manager_.workRoot = work_.string();
        FolderDBTests tests = FolderDBTests::System();
        tests.isWritable = [this](const char* path) { return readOnly_.count(path) == 0 && fs::is_directory(path); };
        tests.isDriveOrServerRoot = [this](const char* path) {
            return std::string(path) == "/" || mounts_.count(path) != 0;
        };
        tests.isInSystemFolder = [](const char*) { return false; };
        tests.isOnFixedDrive = [](const char*) { return true; };
        manager_.SetFolderTests(tests);
    }

    std::string Folder(const std::string& relative)
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path);
        return path.string();
    }

    std::string Ask(const std::string& folder)
    {
        std::string answer;
        EXPECT_TRUE(manager_.GetDatabaseFolder(folder, &answer)) << folder;
        return answer;
    }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path work_;
    std::set<std::string> readOnly_;
    std::set<std::string> mounts_;
    TestManager manager_;
};

TEST_F(CFLFolderTreeDBManagerTest, WritableFolderAnswersItself)
{
    const std::string folder = Folder("Photos");
    EXPECT_EQ(Ask(folder), folder);
    EXPECT_EQ(Ask(folder + "/"), folder);
}

TEST_F(CFLFolderTreeDBManagerTest, RootsGetNumberedRootMirrors)
{
    const std::string mount = Folder("mnt/card");
    mounts_.insert(mount);
    EXPECT_EQ(Ask("/"), (work_ / "FLTreeDB" / "root").string());
    EXPECT_EQ(Ask(mount), (work_ / "FLTreeDB" / "root(1)").string());
    EXPECT_EQ(Ask("/"), (work_ / "FLTreeDB" / "root").string());
}

TEST_F(CFLFolderTreeDBManagerTest, ReadOnlyFoldersOfOneNameGetTheirOwnMirrors)
{
    const std::string first = Folder("a/Photos");
    const std::string second = Folder("b/Photos");
    readOnly_ = {first, second};
    EXPECT_EQ(Ask(first), (work_ / "FLTreeDB" / "Photos").string());
    EXPECT_EQ(Ask(second), (work_ / "FLTreeDB" / "Photos(1)").string());
    EXPECT_EQ(Ask(first), (work_ / "FLTreeDB" / "Photos").string());
}

TEST_F(CFLFolderTreeDBManagerTest, ExistingMirrorNameIsNotReused)
{
    const std::string folder = Folder("Photos");
    readOnly_ = {folder};
    fs::create_directories(work_ / "FLTreeDB" / "Photos");
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / "Photos(1)").string());
}

TEST_F(CFLFolderTreeDBManagerTest, LinkAndTargetShareOneMirror)
{
    const std::string target = Folder("Photos");
    const fs::path link = root_ / "Link";
    fs::create_directory_symlink(target, link);
    readOnly_ = {target, link.string()};
    const std::string answer = Ask(target);
    EXPECT_EQ(Ask(link.string()), answer);
}

TEST_F(CFLFolderTreeDBManagerTest, TooLongThumbnailNameGetsAMirror)
{
    const std::string folder = Folder("Long");
    // The file fits the system; its thumbnail name, with ".jpg" added, does not.
    std::ofstream(fs::path(folder) / (std::string(NAME_MAX - 2, 'x') + ".j")) << "x";
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / "Long").string());
}

TEST_F(CFLFolderTreeDBManagerTest, TooLongFolderPathGetsAMirror)
{
    // A folder the system still takes, but no room for "/FLThumbnails" below it.
    std::string folder = root_.string();
    const std::size_t wanted = PATH_MAX - 8;
    while (wanted - folder.size() > 201)
        folder += "/" + std::string(200, 'd');
    const std::string last(wanted - folder.size() - 1, 'e');
    folder += "/" + last;
    ASSERT_TRUE(fs::create_directories(folder));
    EXPECT_EQ(Ask(folder), (work_ / "FLTreeDB" / last).string());
}

TEST_F(CFLFolderTreeDBManagerTest, NoOpenJobGivesNoMirror)
{
    const std::string folder = Folder("Photos");
    readOnly_ = {folder};
    manager_.workRoot.clear();
    std::string answer;
    EXPECT_FALSE(manager_.GetDatabaseFolder(folder, &answer));
    EXPECT_TRUE(Ask(Folder("Writable")).size() > 0);
}

TEST_F(CFLFolderTreeDBManagerTest, NoJobManagerGivesNoMirror)
{
    CFLFolderTreeDBManagerForWin manager;
    FolderDBTests tests = FolderDBTests::System();
    tests.isWritable = [](const char*) { return false; };
    manager.SetFolderTests(tests);
    std::string answer;
    EXPECT_FALSE(manager.GetDatabaseFolder(Folder("Photos"), &answer));
}
