#include "platform/files/FolderCaseProbe.h"

#include "support/LoopVolume.h"
#include "support/KilledAtSystemCall.h"
#include "support/PermissionTests.h"
#include "support/ScopedMount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FolderCaseProbe;

namespace {

constexpr const char* kProbePrefix = ".folimo-case-probe-";

std::set<std::string> EntriesOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Touch(const fs::path& path) { std::ofstream(path).put('x'); }

// The folder answers `ignores`, and so does a folder still to be made below
// it; asking makes no folder and leaves the folder's names as they were.
void ExpectAnswer(const fs::path& folder, bool ignores)
{
    const std::set<std::string> before = EntriesOf(folder);
    const FolderCaseProbe& probe = FolderCaseProbe::Current();
    EXPECT_EQ(probe.IgnoresCase(folder.string()), ignores) << folder;
    EXPECT_EQ(probe.IgnoresCase((folder / "Kopie.JOB" / "ImageContents" / "Originals").string()), ignores) << folder;
    EXPECT_EQ(EntriesOf(folder), before) << "asking leaves no probe and makes no folder";
}

// For each call of a probe that changes the folder in turn, a probe killed
// there: the next probe answers as the folder does and removes what the
// killed one left.
void ExpectEachKilledProbeCleared(const fs::path& folder, bool ignores)
{
    const std::set<std::string> before = EntriesOf(folder);
    int kills = 0;
    for (int n = 0;; ++n) {
        const KilledAtSystemCall::Outcome outcome =
            KilledAtSystemCall::Run([&folder] { FolderCaseProbe::Current().IgnoresCase(folder.string()); }, n);
        if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
            GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
        ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
        if (outcome == KilledAtSystemCall::Outcome::kKilled)
            ++kills;
        EXPECT_EQ(FolderCaseProbe::Current().IgnoresCase(folder.string()), ignores) << "killed at call " << n;
        EXPECT_EQ(EntriesOf(folder), before) << "killed at call " << n;
        if (outcome == KilledAtSystemCall::Outcome::kFinished)
            break;
        ASSERT_LT(n, 100);
    }
    // The probe's make, the other spelling's make and the removals were met.
    EXPECT_GE(kills, 2);
}

// The temporary folder lies on a file system that tells cases apart (the
// test machines' ext4 and tmpfs); without a folder there is nothing to ask,
// and the answer is the side that keeps files.
TEST(FolderCaseProbeTest, AFolderThatTellsCasesApartSaysSoAndKeepsNoProbe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    ExpectAnswer(root, false);
    EXPECT_TRUE(FolderCaseProbe::Current().IgnoresCase(""));
    ExpectEachKilledProbeCleared(root, false);
}

// A USB stick's exFAT under its FUSE driver, where the two spellings of one
// file have two inode numbers: the folder is asked by name.
TEST(FolderCaseProbeTest, ARealExfatVolumeIgnoresCase)
{
    const LoopVolume stick(LoopVolume::Format::kExfat);
    if (!stick.Unusable().empty())
        GTEST_SKIP() << stick.Unusable();
    const fs::path root = stick.Root();
    ExpectAnswer(root, true);
    fs::create_directories(root / "Elders");
    ExpectAnswer(root / "Elders", true);
    ExpectEachKilledProbeCleared(root / "Elders", true);
}

// A folder on a disk that tells cases apart, where no file can be made (as
// on a full or read-only volume): the question cannot be asked, and the
// answer keeps files. Root writes anywhere a mount lets it: there the folder
// is shown read-only by a bind mount, elsewhere its write rights are taken.
TEST(FolderCaseProbeTest, AFolderWhereNoProbeCanBeMadeCountsAsIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "disk");
    fs::create_directories(root / "shown");
    Touch(root / "disk" / "Name.jpg");
    if (::geteuid() == 0) {
        const ScopedMount shown = ScopedMount::ReadOnlyBind((root / "disk").string(), (root / "shown").string());
        if (!shown.Made())
            GTEST_SKIP() << ScopedMount::kSkipReason;
        ExpectAnswer(root / "shown", true);
    } else {
        const testfiles::WriteRightsTaken taken({root / "disk"}, false);
        ExpectAnswer(root / "disk", true);
    }
    EXPECT_EQ(EntriesOf(root / "disk"), std::set<std::string>{"Name.jpg"});
}

// A probe file left by a process that is gone (killed between making and
// removing it), in either spelling, goes with the next probe there; one of
// a running process, anything but a regular file, and every other name stay.
TEST(FolderCaseProbeTest, AProbeLeftByAProcessThatIsGoneIsRemovedByTheNextProbe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    if (::kill(gone, 0) == 0 || errno != ESRCH)
        GTEST_SKIP() << "the ended child's process id was taken again at once";
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string goneName = kProbePrefix + std::to_string(gone);
    const std::string runningName = kProbePrefix + std::to_string(running) + "-0";
    std::string upperGone = goneName + "-8";
    for (char& c : upperGone)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Touch(root / (goneName + "-7"));
    Touch(root / upperGone);
    Touch(root / runningName);
    const fs::path outside = root / "Name.jpg";
    Touch(outside);
    fs::create_symlink(outside, root / (goneName + "-9"));
    fs::create_directory(root / (goneName + "-10"));
    const std::set<std::string> kept{"Name.jpg",
                                     runningName,
                                     goneName + "-9",
                                     goneName + "-10",
                                     goneName,
                                     goneName + "-x",
                                     std::string(kProbePrefix).substr(1) + std::to_string(gone) + "-1",
                                     std::string(kProbePrefix) + "0-1"};
    for (const std::string& name : kept) {
        if (!fs::exists(fs::symlink_status(root / name)))
            Touch(root / name);
    }

    EXPECT_FALSE(FolderCaseProbe::Current().IgnoresCase(root.string()));
    EXPECT_EQ(EntriesOf(root), kept);
    EXPECT_TRUE(fs::is_regular_file(outside)) << "a link's target is no probe";

    ::kill(running, SIGKILL);
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    EXPECT_FALSE(FolderCaseProbe::Current().IgnoresCase(root.string()));
    EXPECT_EQ(EntriesOf(root).count(runningName), 0u) << "its process is gone now";
}

}  // namespace
