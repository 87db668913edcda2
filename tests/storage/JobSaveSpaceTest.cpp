#include "JobMgrFixture.h"

#include "support/RecordingDiskSync.h"

#include <sys/stat.h>

using namespace jobmgrtest;

namespace {

constexpr std::uint64_t kMiB = 0x100000;

// The bytes of the files below the folder that no other name shares: what a
// staging folder, begun as links of the job's files, has gained by the save.
std::uint64_t UnsharedBytes(const std::string& folder)
{
    std::uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        if (entry.is_regular_file() && ::lstat(entry.path().c_str(), &status) == 0 && status.st_nlink == 1)
            total += static_cast<std::uint64_t>(status.st_size);
    }
    return total;
}

}  // namespace

class JobSaveSpaceTest : public JobMgrFixture {};

TEST_F(JobSaveSpaceTest, TheEstimateIsWhatTheStagingFolderGains)
{
    MakeSavedJob();
    // A page's comment, a background from outside and a new photo. (The
    // changed pages' files are written anew, the estimate takes their
    // present size; the other pages keep theirs as links.)
    OpenJob()->GetPageAttr(0)->SetComment("veranderd");
    WritePicture(library_ + "/other.jpg", QColor(0, 0, 200), 400, 300);
    const BgInfo background = ImageBackground(library_ + "/other.jpg");
    OpenJob()->GetPageAttr(2)->SetBackground(&background);
    WritePicture(OpenJob()->GetWorkFolder() + std::string("/ImageContents/new.jpg"), QColor(5, 5, 5), 300, 200);
    ASSERT_TRUE(controller_->SetModified(true));

    std::uint64_t estimate = 0;
    ASSERT_TRUE(mgr_->EstimateJobSaveSize(OpenJob(), kJobSaveJob, false, &estimate));
    std::uint64_t gained = 0;
    {
        RecordingDiskSync sync;
        const std::string staging = JobFolderStaging::StagingPathFor(JobFolder("Zomer"));
        sync.onCall = [&](const RecordingDiskSync::Call& call) {
            if (call.kind == "folder" && call.path == staging)
                gained = UnsharedBytes(staging);
        };
        ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    }
    ASSERT_GT(gained, 0u);
    const double ratio = static_cast<double>(estimate) / static_cast<double>(gained);
    EXPECT_GE(ratio, 0.9) << estimate << " estimated, " << gained << " written";
    EXPECT_LE(ratio, 1.1) << estimate << " estimated, " << gained << " written";
}

TEST_F(JobSaveSpaceTest, ALargeJobWithOneChangedPageSavesWithLittleFreeSpace)
{
    MakeEmptyJob("Groot", 300);
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
    ASSERT_EQ(mgr_->OpenJob(controller_, JobFile("Groot").c_str(), false), kJobMgrOk);
    Owned extra;
    extra.push_back(Figure({100, 100, 2000, 2000}));
    Place(*OpenJob()->GetPage(150), std::move(extra));
    ASSERT_TRUE(controller_->SetModified(true));

    mgr_->freeBytes = 20 * kMiB;
    messages_.shown.clear();
    EXPECT_TRUE(mgr_->CheckJobSaveSpace(OpenJob(), JobFolder("Groot").c_str(), kJobSaveJob, false));
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);

    // A disk with less than the estimate and its margin still refuses.
    std::uint64_t estimate = 0;
    ASSERT_TRUE(mgr_->EstimateJobSaveSize(OpenJob(), kJobSaveJob, false, &estimate));
    mgr_->freeBytes = estimate + kMiB - 1;
    EXPECT_FALSE(mgr_->CheckJobSaveSpace(OpenJob(), JobFolder("Groot").c_str(), kJobSaveJob, false));
    EXPECT_EQ(messages_.shown.size(), 1u);
}
