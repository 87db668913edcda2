/*
 * Looks up volume facts for real paths in a temporary folder, and tests the FAT check on facts
 * filled in by hand, which needs no such disk.
 */
#include "platform/files/Volumes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Volumes, APathNotMadeYetLiesOnItsParentsVolume)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const platform::VolumeFacts existing = platform::Volumes::System().Volume(folder);
    const platform::VolumeFacts future = platform::Volumes::System().Volume(folder + "/not/yet/film.mov");
    ASSERT_TRUE(existing.valid);
    EXPECT_FALSE(existing.fileSystem.empty());
    // Equal devices show that the missing levels were passed over up to the existing folder.
    EXPECT_EQ(future.device, existing.device);
    EXPECT_FALSE(platform::Volumes::System().Volume("").valid);
    EXPECT_FALSE(platform::Volumes::System().Volume("relative/path").valid);
}

TEST(Volumes, FatFileSystemsAreKnownByTheirTypes)
{
    for (const char* type : {"vfat", "msdos", "VFAT", "fat32"})
        EXPECT_TRUE((platform::VolumeFacts{true, type, "", 0}.IsFat())) << type;
    // "exfat" contains "fat" but must not match, so a search for that text within the type would
    // fail.
    for (const char* type : {"ext4", "exfat", "ntfs", "tmpfs", ""})
        EXPECT_FALSE((platform::VolumeFacts{true, type, "", 0}.IsFat())) << type;
}

}  // namespace
