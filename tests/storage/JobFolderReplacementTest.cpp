#include "storage/JobFolderReplacement.h"

#include "common/UserMessages.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderStaging.h"

#include "support/ScopedMount.h"
#include "storage/KeptAlbumNames.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records the messages instead of showing them, while it lives.
struct RecordedMessages : UserMessages {
    RecordedMessages() { UserMessages::Register(this); }
    ~RecordedMessages() override { UserMessages::Register(nullptr); }
    void ShowWarningBox(const QString& text) override { shown.push_back(text.toStdString()); }
    std::vector<std::string> shown;
};

class JobFolderReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        fs::create_directories(job_ + "/PageContents");
        Write(job_ + "/Taak.JOF", "oud");
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir dir_;
    std::string job_ = dir_.path().toStdString() + "/Taak.JOB";
    std::string aside_ = JobFolderStaging::ReplacedPathFor(job_);
};

TEST_F(JobFolderReplacementTest, AFailedNewJobGivesWayToTheOldOne)
{
    JobFolderReplacement old(job_);
    ASSERT_TRUE(old.MoveAside());
    EXPECT_FALSE(fs::exists(job_));
    fs::create_directories(job_);
    Write(job_ + "/Taak.JOF", "half");
    ASSERT_TRUE(old.Finish(false));
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "oud");
    EXPECT_TRUE(fs::is_directory(job_ + "/PageContents"));
    EXPECT_FALSE(fs::exists(aside_));
}

TEST_F(JobFolderReplacementTest, TheOldJobGoesOnceTheNewOneExists)
{
    JobFolderReplacement old(job_);
    ASSERT_TRUE(old.MoveAside());
    fs::create_directories(job_);
    Write(job_ + "/Taak.JOF", "nieuw");
    ASSERT_TRUE(old.Finish(true));
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "nieuw");
    EXPECT_FALSE(fs::exists(aside_));
}

TEST_F(JobFolderReplacementTest, LeftUnfinishedTheOldJobIsPutBack)
{
    {
        JobFolderReplacement old(job_);
        ASSERT_TRUE(old.MoveAside());
    }
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "oud");
}

// A crash while a new job replaced this one: with no job in its place the
// old one is put back; beside a job (the new one, whole or not) it is kept
// under a plain name the user sees, named once at the next open, and a
// later replacement of the job is no longer refused.
TEST_F(JobFolderReplacementTest, AfterACrashTheOldJobReturnsOrIsKeptBesideTheNewOne)
{
    fs::rename(job_, aside_);
    fs::create_directories(job_);
    Write(job_ + "/Taak.JOF", "nieuw");
    EXPECT_TRUE(JobFolderReplacement::Recover(job_));
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "nieuw");
    EXPECT_FALSE(fs::exists(aside_));
    const std::string kept = KeptAlbumNames::PathFor(job_, KeptAlbumNames::Kind::kReplaced, 1);
    EXPECT_EQ(Read(kept + "/Taak.JOF"), "oud");
    {
        RecordedMessages messages;
        JobFolderMends::Report(job_);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(kept), std::string::npos) << messages.shown[0];
    }
    {
        RecordedMessages messages;
        EXPECT_TRUE(JobFolderReplacement::Recover(job_));
        JobFolderMends::Report(job_);
        EXPECT_TRUE(messages.shown.empty());
    }

    fs::remove_all(job_);
    fs::rename(kept, aside_);
    EXPECT_TRUE(JobFolderReplacement::Recover(job_));
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "oud");
    EXPECT_FALSE(fs::exists(aside_));
}

TEST_F(JobFolderReplacementTest, AJobAnEarlierReplacementLeftAsideNoLongerBlocksTheName)
{
    fs::create_directories(aside_);
    Write(aside_ + "/Taak.JOF", "eerder");
    JobFolderReplacement old(job_);
    ASSERT_TRUE(old.MoveAside());
    fs::create_directories(job_);
    Write(job_ + "/Taak.JOF", "nieuw");
    ASSERT_TRUE(old.Finish(true));
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "nieuw");
    EXPECT_EQ(Read(KeptAlbumNames::PathFor(job_, KeptAlbumNames::Kind::kReplaced, 1) + "/Taak.JOF"), "eerder");
    EXPECT_FALSE(fs::exists(aside_));
}

TEST_F(JobFolderReplacementTest, OnlyARealFolderIsMovedAside)
{
    const std::string link = dir_.path().toStdString() + "/Link.JOB";
    fs::create_directory_symlink(job_, link);
    const std::string file = dir_.path().toStdString() + "/File.JOB";
    Write(file, "x");
    for (const std::string& target : {link, file, dir_.path().toStdString() + "/Missing.JOB"}) {
        SCOPED_TRACE(target);
        JobFolderReplacement replacement(target);
        EXPECT_FALSE(replacement.MoveAside());
        EXPECT_FALSE(fs::exists(JobFolderStaging::ReplacedPathFor(target)));
    }
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "oud");
}

// The old job holds a file system of its own (a real tmpfs) at its photo
// folder: the new job is made all the same, and the old one is removed up
// to that mount, which stays with its files beside the new job under a
// plain name, where the user sees it.
TEST_F(JobFolderReplacementTest, AMountInTheOldJobStaysBesideTheNewOne)
{
    const std::string originals = job_ + "/ImageContents/Originals";
    fs::create_directories(originals);
    ScopedMount mount = ScopedMount::Tmpfs(originals);
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    Write(originals + "/foto.jpg", "photo bytes");
    const std::string kept = job_ + ".kept-mounts/ImageContents/Originals";
    {
        JobFolderReplacement old(job_);
        ASSERT_TRUE(old.MoveAside());
        fs::create_directories(job_);
        Write(job_ + "/Taak.JOF", "nieuw");
        EXPECT_FALSE(old.Finish(true));
        EXPECT_EQ(old.MountsLeft(), std::vector<std::string>{kept});
    }
    EXPECT_EQ(Read(job_ + "/Taak.JOF"), "nieuw");
    EXPECT_EQ(Read(kept + "/foto.jpg"), "photo bytes");
    EXPECT_FALSE(fs::exists(job_ + ".kept-mounts/Taak.JOF"));
    EXPECT_FALSE(fs::exists(aside_));
    // The mount went with its folder's renames; it is taken away where it is.
    ::umount2(kept.c_str(), MNT_DETACH);
}

}  // namespace
