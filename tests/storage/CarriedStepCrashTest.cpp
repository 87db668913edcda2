#include "JobMgrFixture.h"

#include "storage/JobFolderStaging.h"
#include "storage/MountCrossingSteps.h"

#include "support/FileBytes.h"
#include "support/FolderOnAnotherFileSystem.h"
#include "support/KilledAtSystemCall.h"
#include "support/ScopedMount.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testfiles::FolderBytes;
using testfiles::WriteFile;

namespace {

using Files = std::map<std::string, std::string>;

bool Present(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A save stopped right after its record, with a folder of the job mounted
// since, so that the recovery carries its steps across: a page folder
// replaced, or photo files put.
struct Carried {
    const char* what;
    // The folder below the job that is a mount.
    std::string mounted;
    Files old;
    // Below the update folder.
    Files written;
    std::string record;
    // The job once the save is finished, every folder with a '/'.
    Files saved;
};

std::vector<Carried> Cases()
{
    return {
        {"a page folder",
         "PageContents",
         {{"Zomer.JOF", "old job"},
          {"PageContents/000.JPF/pageInfo.JLX", "old 0"},
          {"PageContents/001.JPF/pageInfo.JLX", "old 1"},
          {"PageContents/001.JPF/pageThumbnail.jpg", "old picture 1"}},
         {{"Zomer.JOF", "new job"},
          {"PageContents/001.JPF/pageInfo.JLX", "new 1"},
          {"PageContents/001.JPF/pageThumbnail.jpg", "new picture 1"}},
         "folimo-update 1\nreplace PageContents/001.JPF\nreplace Zomer.JOF\nend\n",
         {{"PageContents/", ""},
          {"PageContents/000.JPF/", ""},
          {"PageContents/000.JPF/pageInfo.JLX", "old 0"},
          {"PageContents/001.JPF/", ""},
          {"PageContents/001.JPF/pageInfo.JLX", "new 1"},
          {"PageContents/001.JPF/pageThumbnail.jpg", "new picture 1"},
          {"Zomer.JOF", "new job"}}},
        {"photo files",
         "ImageContents/Originals",
         {{"Zomer.JOF", "old job"},
          {"ImageContents/imageinfo.xml", "old list"},
          {"ImageContents/Originals/kept.jpg", "kept"},
          {"ImageContents/Originals/turned.jpg", "as it was"}},
         {{"Zomer.JOF", "new job"},
          {".folimo-put/ImageContents/imageinfo.xml", "new list"},
          {".folimo-put/ImageContents/Originals/turned.jpg", "turned"},
          {".folimo-put/ImageContents/Originals/new.jpg", "new photo"}},
         "folimo-update 1\nput ImageContents/Originals/turned.jpg\nput ImageContents/Originals/new.jpg\n"
         "put ImageContents/imageinfo.xml\nreplace Zomer.JOF\nend\n",
         {{"ImageContents/", ""},
          {"ImageContents/Originals/", ""},
          {"ImageContents/Originals/kept.jpg", "kept"},
          {"ImageContents/Originals/new.jpg", "new photo"},
          {"ImageContents/Originals/turned.jpg", "turned"},
          {"ImageContents/imageinfo.xml", "new list"},
          {"Zomer.JOF", "new job"}}},
    };
}

class CarriedStepCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        jobs_ = dir_.path().toStdString() + "/Jobs";
        job_ = jobs_ + "/Zomer.JOB";
    }

    // The saved job with its mount and what the save left beside it; the
    // mount made before the files are written (a file system of its own)
    // or after (the folder shown again at its place, which its files
    // outlive). Nothing when no mount can be made here.
    std::optional<ScopedMount> Plant(const Carried& carried, bool ownFileSystem)
    {
        fs::create_directories(job_ + "/" + carried.mounted);
        std::optional<ScopedMount> mount;
        if (ownFileSystem)
            mount.emplace(ScopedMount::Tmpfs(job_ + "/" + carried.mounted));
        for (const auto& [name, bytes] : carried.old)
            WriteFile(job_ + "/" + name, bytes);
        for (const auto& [name, bytes] : carried.written)
            WriteFile(JobFolderStaging::UpdatePathFor(job_) + "/" + name, bytes);
        WriteFile(JobFolderStaging::UpdateRecordPathFor(job_), carried.record);
        if (!ownFileSystem)
            mount.emplace(ScopedMount::Bind(job_ + "/" + carried.mounted, job_ + "/" + carried.mounted));
        if (!mount->Made())
            return std::nullopt;
        return mount;
    }

    QTemporaryDir dir_;
    std::string jobs_;
    std::string job_;
};

}  // namespace

// A recovery stopped at any of its system calls while it carries a step
// across a mount, the mount still there at the next open or gone by then:
// the next recovery finishes the save from whole copies. No file of the job
// is lost, the page's own file included, and no copy is left in it.
TEST_F(CarriedStepCrashTest, ARecoveryStoppedAtAnySystemCallLeavesTheSavedJobWhole)
{
    for (const Carried& carried : Cases()) {
        for (const bool mountStays : {true, false}) {
            int kills = 0;
            for (int n = 0;; ++n) {
                SCOPED_TRACE(std::string(carried.what) + (mountStays ? ", a tmpfs" : ", a bind mount gone since")
                             + ", stopped at call " + std::to_string(n));
                fs::remove_all(jobs_);
                std::optional<ScopedMount> mount = Plant(carried, mountStays);
                if (!mount)
                    GTEST_SKIP() << ScopedMount::kSkipReason;
                const KilledAtSystemCall::Outcome outcome
                    = KilledAtSystemCall::Run([this] { JobFolderStaging::Recover(job_); }, n);
                if (outcome == KilledAtSystemCall::Outcome::kCannotTrace)
                    GTEST_SKIP() << KilledAtSystemCall::kSkipReason;
                ASSERT_NE(outcome, KilledAtSystemCall::Outcome::kFailed) << "the child failed";
                if (!mountStays)
                    mount.reset();
                // The next open.
                EXPECT_TRUE(JobFolderStaging::Recover(job_));
                EXPECT_TRUE(MountCrossingSteps::RemoveCarriedCopies(job_).empty());
                EXPECT_TRUE(MountCrossingSteps::TakeUnfinished(job_).empty());
                EXPECT_EQ(FolderBytes(job_), carried.saved);
                EXPECT_FALSE(Present(JobFolderStaging::UpdatePathFor(job_)));
                EXPECT_FALSE(Present(JobFolderStaging::UpdateRecordPathFor(job_)));
                mount.reset();
                if (outcome == KilledAtSystemCall::Outcome::kFinished)
                    break;
                ++kills;
                ASSERT_LT(kills, 1000);
            }
            // The copy, its sync, the renames and the removals were each met.
            EXPECT_GT(kills, 10);
        }
    }
}

// A copy a stopped try left on a mount that was away when the save was
// finished is removed once the mount is back, as every open does; what else
// the mount holds stays.
TEST_F(CarriedStepCrashTest, ACarriedCopyLeftOnAMountBelowTheJobIsRemoved)
{
    const std::string originals = job_ + "/ImageContents/Originals";
    fs::create_directories(originals);
    WriteFile(job_ + "/Zomer.JOF", "job");
    const ScopedMount mount = ScopedMount::Tmpfs(originals);
    if (!mount.Made())
        GTEST_SKIP() << ScopedMount::kSkipReason;
    WriteFile(originals + "/kept.jpg", "kept");
    WriteFile(originals + "/.folimo-carried-new.jpg", "half a photo");
    WriteFile(originals + "/2024/.folimo-carried-new.jpg", "half a photo");
    WriteFile(originals + "/2024/kept.jpg", "kept too");
    EXPECT_TRUE(MountCrossingSteps::RemoveCarriedCopies(job_).empty());
    EXPECT_EQ(FolderBytes(originals), (Files{{"2024/", ""}, {"2024/kept.jpg", "kept too"}, {"kept.jpg", "kept"}}));
    EXPECT_TRUE(Present(job_ + "/Zomer.JOF"));
}

namespace {

class CarriedCopyOpenTest : public jobmgrtest::JobMgrFixture {};

}  // namespace

// Opening the job removes such copies as it removes the other leftovers of
// an unfinished save, without a word when they are gone, and the job opens
// as saved.
TEST_F(CarriedCopyOpenTest, AnOpenRemovesTheCarriedCopiesOnAMountInTheJob)
{
    MakeSavedJob();
    const std::string pages = JobFolder("Zomer") + "/PageContents";
    const auto saved = FolderBytes(JobFolder("Zomer"));
    WriteFile(pages + "/.folimo-carried-001.JPF/pageInfo.JLX", "half a page");
    const fs::path page = fs::directory_iterator(pages)->path();
    WriteFile(page / ".folimo-carried-pageThumbnail.jpg", "half a picture");
    const FolderOnAnotherFileSystem mount(pages);
    messages_.shown.clear();
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Zomer").c_str(), false), kJobMgrOk);
    EXPECT_EQ(PageCount(), 3);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(FolderBytes(JobFolder("Zomer")), saved);
}
