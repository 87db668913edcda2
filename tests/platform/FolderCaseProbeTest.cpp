#include "platform/files/FolderCaseProbe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using platform::FolderCaseProbe;

namespace {

bool IsEmptyFolder(const fs::path& folder)
{
    return fs::is_directory(folder) && fs::directory_iterator(folder) == fs::directory_iterator();
}

// The temporary folder lies on a file system that tells cases apart (the
// test machines' ext4 and tmpfs): the probe says so, for the folder and for
// one still to be made below it, and leaves no probe file behind.
TEST(FolderCaseProbeTest, AFolderThatTellsCasesApartSaysSoAndKeepsNoProbe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    const FolderCaseProbe& probe = FolderCaseProbe::Current();
    EXPECT_FALSE(probe.IgnoresCase(root.string()));
    EXPECT_FALSE(probe.IgnoresCase((root / "Kopie.JOB" / "ImageContents" / "Originals").string()));
    EXPECT_TRUE(IsEmptyFolder(root));
    EXPECT_FALSE(fs::exists(root / "Kopie.JOB")) << "a folder still to be made is not made by asking";
    EXPECT_FALSE(probe.IgnoresCase(""));
}

}  // namespace
