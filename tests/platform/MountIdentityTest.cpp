#include "platform/files/EntryMoves.h"
#include "platform/files/MountIdentity.h"

#include "support/FileBytes.h"
#include "support/ScopedMount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::MountIdentity;

namespace {

TEST(MountIdentityTest, EntriesOfOneFolderShareAMountAndTheProcessFolderIsAnother)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    ASSERT_TRUE(testfiles::WriteFile(root + "/a/file.txt", "a"));
    fs::create_directory_symlink("/proc", root + "/to-proc");
    MountIdentity& mounts = MountIdentity::Current();
    EXPECT_TRUE(mounts.OnOneMount(root + "/a/file.txt", root));
    // A link lies where it is, whatever it leads to.
    EXPECT_TRUE(mounts.OnOneMount(root + "/to-proc", root + "/a"));
    EXPECT_FALSE(mounts.OnOneMount("/proc/self", root));
    EXPECT_FALSE(mounts.OnOneMount(root + "/missing", root));
    EXPECT_TRUE(mounts.IsMountPoint("/proc"));
    EXPECT_FALSE(mounts.IsMountPoint(root + "/a"));
    EXPECT_FALSE(mounts.IsMountPoint(root + "/to-proc"));
    // A folder reached through a link lies on the mount the link leads to.
    EXPECT_FALSE(mounts.IsMountPoint(root + "/to-proc/self/fd"));
    EXPECT_FALSE(mounts.IsMountPoint(root + "/to-proc/./"));
    EXPECT_TRUE(mounts.MountPointsBelow(root).empty());
}

// A bind mount shows a folder of the same file system again: the device
// number is the same on both sides, yet a rename across fails, and the
// mount tells them apart. A name with a space is written escaped in the
// system's mount table.
TEST(MountIdentityTest, ABindMountIsAnotherMountOfTheSameDevice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    ASSERT_TRUE(testfiles::WriteFile(root + "/shown/photo.jpg", "photo"));
    ASSERT_TRUE(testfiles::WriteFile(root + "/job/Image Contents/keep", ""));
    const std::string point = root + "/job/Image Contents";
    const ScopedMount bind = ScopedMount::Bind(root + "/shown", point);
    if (!bind.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    MountIdentity& mounts = MountIdentity::Current();
    const auto inside = mounts.MountOf(point + "/photo.jpg");
    const auto outside = mounts.MountOf(root + "/job");
    ASSERT_TRUE(inside && outside);
    EXPECT_EQ(inside->device, outside->device);
    EXPECT_FALSE(mounts.OnOneMount(point + "/photo.jpg", root + "/job"));
    EXPECT_TRUE(mounts.IsMountPoint(point));
    EXPECT_FALSE(platform::EntryMoves::Current().OnOneFileSystem(point + "/photo.jpg", root + "/job"));
    EXPECT_EQ(platform::EntryMoves::Current().Rename(point + "/photo.jpg", root + "/job/photo.jpg"), EXDEV);
    const std::vector<std::string> below = mounts.MountPointsBelow(root + "/job");
    ASSERT_EQ(below.size(), 1U);
    EXPECT_TRUE(fs::equivalent(below.front(), point));
    EXPECT_TRUE(mounts.MountPointsBelow(point).empty());
}

}  // namespace
