#include "platform/files/Trash.h"

#include "support/FolderOnAnotherFileSystem.h"
#include "support/TempTree.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A home of the test's own on the same volume as the folders it trashes, so
// that the user's trash is the one used.
class TrashInHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        disk_.Folder("home");
        qputenv("HOME", QByteArray::fromStdString(disk_.At("home")));
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        platform::Trash::SetMover({});
    }

    TempTree disk_;
    QByteArray savedHome_;
    QByteArray savedDataHome_;
};

TEST_F(TrashInHome, AFolderGoesWithItsContentsIntoTheUsersTrash)
{
    disk_.File("work/Vakantie/Dag 1/foto.jpg");
    ASSERT_TRUE(platform::Trash::MoveToTrash(disk_.At("work/Vakantie")));
    EXPECT_FALSE(fs::exists(disk_.At("work/Vakantie")));
    const std::string trash = disk_.At("home/.local/share/Trash");
    EXPECT_TRUE(fs::exists(trash + "/files/Vakantie/Dag 1/foto.jpg"));
    EXPECT_TRUE(fs::exists(trash + "/info/Vakantie.trashinfo")) << "the user can put it back";
}

TEST_F(TrashInHome, AStandInIsListedWhereTheEntryItReplacesWas)
{
    // The old pages of a job whose folder was replaced, lying in the old
    // folder moved aside.
    disk_.File("work/.Reis.JOB.old/Page Contents/P1.JPF/page.JLX");
    const std::string shown = disk_.At("work/Reis.JOB/Page Contents");
    ASSERT_TRUE(platform::Trash::MoveToTrash(disk_.At("work/.Reis.JOB.old/Page Contents"), shown));
    EXPECT_FALSE(fs::exists(disk_.At("work/.Reis.JOB.old/Page Contents")));
    const std::string trash = disk_.At("home/.local/share/Trash");
    EXPECT_TRUE(fs::exists(trash + "/files/Page Contents/P1.JPF/page.JLX"));
    std::ifstream info(trash + "/info/Page Contents.trashinfo");
    std::stringstream text;
    text << info.rdbuf();
    EXPECT_NE(text.str().find("[Trash Info]\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nPath=" + QUrl::toPercentEncoding(QString::fromStdString(shown), "/").toStdString() + "\n"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("\nDeletionDate="), std::string::npos) << text.str();
}

TEST_F(TrashInHome, WhatIsNotThereIsRefused)
{
    EXPECT_FALSE(platform::Trash::MoveToTrash(disk_.At("work/missing")));
    EXPECT_FALSE(platform::Trash::MoveToTrash(std::string()));
}

TEST_F(TrashInHome, AReplacementTakesTheTrashsPlaceUntilGivenBack)
{
    disk_.Folder("work/Kept");
    std::vector<std::string> asked;
    platform::Trash::SetMover([&asked](const std::string& path) {
        asked.push_back(path);
        return false;
    });
    EXPECT_FALSE(platform::Trash::MoveToTrash(disk_.At("work/Kept")));
    EXPECT_EQ(asked, std::vector<std::string>{disk_.At("work/Kept")});
    EXPECT_TRUE(fs::exists(disk_.At("work/Kept")));

    platform::Trash::SetMover({});
    EXPECT_TRUE(platform::Trash::MoveToTrash(disk_.At("work/Kept")));
    EXPECT_FALSE(fs::exists(disk_.At("work/Kept")));
}

// The user's trash a plain file: nothing moves, neither into a trash nor
// into a folder "files" beside the program, and the caller hears a refusal.
TEST_F(TrashInHome, AUsersTrashThatIsNoFolderMovesNothing)
{
    disk_.File("work/Vakantie/foto.jpg");
    disk_.File("home/.local/share/Trash");
    const fs::path besideTheProgram = fs::current_path() / "files";
    const bool wasThere = fs::exists(besideTheProgram);
    EXPECT_EQ(platform::Trash::Put(disk_.At("work/Vakantie")), platform::Trash::Result::kRefused);
    EXPECT_TRUE(fs::exists(disk_.At("work/Vakantie/foto.jpg")));
    EXPECT_TRUE(fs::is_regular_file(disk_.At("home/.local/share/Trash")));
    EXPECT_EQ(fs::exists(besideTheProgram), wasThere);
}

// A folder that is a mount point, or holds one at any depth, never goes to
// the trash: the mount would go with it. Not even a replacement is asked.
TEST_F(TrashInHome, NothingThatIsOrHoldsAMountIsTrashed)
{
    disk_.File("work/Reis.JOB/ImageContents/Originals/foto.jpg");
    const std::string originals = disk_.At("work/Reis.JOB/ImageContents/Originals");
    FolderOnAnotherFileSystem mount(originals);
    std::vector<std::string> asked;
    platform::Trash::SetMover([&asked](const std::string& path) {
        asked.push_back(path);
        return true;
    });
    for (const std::string& path : {disk_.At("work/Reis.JOB"), originals}) {
        EXPECT_EQ(platform::Trash::Put(path), platform::Trash::Result::kHoldsMount) << path;
        EXPECT_FALSE(platform::Trash::MoveToTrash(path)) << path;
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(fs::exists(originals + "/foto.jpg"));
    EXPECT_EQ(platform::Trash::Put(disk_.At("work/missing")), platform::Trash::Result::kMissing);
}

}  // namespace
