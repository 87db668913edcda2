#include "JobMgrFixture.h"

#include "support/RecordingDiskSync.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>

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

// The bytes the files below the folder take, each file once however many
// names it has.
std::uint64_t UsedBytes(const std::string& folder)
{
    std::set<ino_t> seen;
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) == 0 && S_ISREG(status.st_mode) && seen.insert(status.st_ino).second)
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

// The test's folder as a small volume: what is free is its size less what
// its files take. A save the check lets through never fills it, and needs
// little more than it writes; with one byte less the check refuses it and
// the job stays as it was.
TEST_F(JobSaveSpaceTest, OnASmallVolumeSavesThatFitPassAndSavesThatDoNotAreRefused)
{
    struct Row {
        const char* what;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"one page edited",
         [this] {
             Owned extra;
             extra.push_back(Figure({100, 100, 2000, 2000}));
             Place(*OpenJob()->GetPage(1), std::move(extra));
         }},
        {"three pages copied, their pictures in the page list",
         [this] {
             for (int i = 0; i < 3; ++i) {
                 ASSERT_TRUE(mgr_->CopyPage(controller_, i, -1));
                 const std::string picture = root_ + "/picture.jpg";
                 WritePicture(picture, QColor(40 * i, 90, 160), 1024, 768);
                 ASSERT_TRUE(
                     mgr_->StorePageThumbnail(OpenJob(), OpenJob()->GetPageCount() - 1, picture.c_str()));
                 fs::remove(picture);
             }
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        MakeSavedJob();
        row.change();
        ASSERT_TRUE(controller_->SetModified(true));
        std::uint64_t estimate = 0;
        ASSERT_TRUE(mgr_->EstimateJobSaveSize(OpenJob(), kJobSaveJob, false, &estimate));
        const std::uint64_t margin = std::max<std::uint64_t>(64 * 1024, estimate / 100);
        const std::uint64_t used = UsedBytes(root_);
        std::uint64_t volume = used + estimate + margin - 1;
        mgr_->freeSpace = [&] {
            const std::uint64_t taken = UsedBytes(root_);
            return taken < volume ? volume - taken : 0;
        };

        const auto before = FolderBytes(JobFolder("Zomer"));
        messages_.shown.clear();
        EXPECT_FALSE(mgr_->CheckJobSaveSpace(OpenJob(), JobFolder("Zomer").c_str(), kJobSaveJob, false));
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(FolderBytes(JobFolder("Zomer")), before);

        volume += 1;
        messages_.shown.clear();
        ASSERT_TRUE(mgr_->CheckJobSaveSpace(OpenJob(), JobFolder("Zomer").c_str(), kJobSaveJob, false));
        EXPECT_TRUE(messages_.shown.empty());
        std::uint64_t most = used;
        {
            RecordingDiskSync sync;
            sync.onCall = [&](const RecordingDiskSync::Call&) { most = std::max(most, UsedBytes(root_)); };
            ASSERT_EQ(mgr_->SaveJob(controller_, kJobSaveJob, &owner_), kJobMgrOk);
        }
        const std::uint64_t needed = most - used;
        EXPECT_LE(needed, estimate + margin) << "the save never fills the volume";
        EXPECT_LE(estimate + margin, needed + 128 * 1024)
            << estimate << " estimated for " << needed << " needed: a save that fits is not refused";
    }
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
    mgr_->freeBytes = estimate + 64 * 1024 - 1;
    EXPECT_FALSE(mgr_->CheckJobSaveSpace(OpenJob(), JobFolder("Groot").c_str(), kJobSaveJob, false));
    EXPECT_EQ(messages_.shown.size(), 1u);
}
