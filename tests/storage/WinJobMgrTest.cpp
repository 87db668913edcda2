/*
 * Tests the job manager on real files in a temporary folder, with fakes in place of the main
 * window, the messages, the image database and, in all but one test, the free space of the volume.
 * The space tests write files of chosen sizes, build or open a job, and let ExpectJobNeeds try
 * both sides of the limit. The others follow page folders, the progress window, page pictures, and
 * the making, copying and deleting of files. Tests that need an open job go through OpenOnePage,
 * which puts it in the controller shared with the model fixture.
 */
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderPaths.h"
#include "storage/PageOwnFilesEstimate.h"

#include "common/StringTable.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/records/BgInfo.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include "../model/ModelFixture.h"
#include "JobMgrFakes.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a page with nothing on it and no files yet is reckoned to take.
constexpr std::uint64_t kEmptyPageFile = 2 * 1024;
// The starting size for a picture not yet written; the test of a page's own files shows what each
// picture on the page adds and where the growth stops.
constexpr std::uint64_t kEmptyPagePicture = 64 * 1024;

// The job manager with the free space of every volume given by the test.
class TestWinJobMgr : public CFLWinJobMgr {
public:
    // Opens the protected owner pointer to the tests, which compare it after SetOwnerWindow.
    JobOwnerWindow* OwnerHandle() const { return ownerWindowHandle_; }

    // Zero until a test sets it, so a space check whose test forgot to do so meets a full volume.
    std::uint64_t freeBytes = 0;
    std::vector<std::string> asked;

protected:
    bool QueryFreeSpace(const std::string& path, std::uint64_t* bytes) override
    {
        // Keeps the paths in the order of the questions, so that a test can see which folder was
        // measured and how often.
        asked.push_back(path);
        *bytes = freeBytes;
        return true;
    }
};

// Many targets lie in folders that nothing else creates, so the tests count on the missing parents
// being made. Mostly the size matters; the fill character tells old content from new.
void WriteFile(const std::string& path, std::size_t bytes, char fill = 'x')
{
    testfiles::WriteFile(path, std::string(bytes, fill));
}

using testfiles::ReadFile;

// Hard links to one file share an inode, so a differing number proves that a file was replaced and
// not written in place. A missing file gives 0.
ino_t Inode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

CFLAbstractTracker* Clipart(const std::string& path)
{
    auto* frame = new CFLTrackerClipartFrame(1000, 1000, 3000, 3000);
    frame->SetItem(std::make_unique<CFLItemClipart>(nullptr, path.c_str()));
    return frame;
}

// Puts the path two levels down, so that an estimate finds it only by going into the group. The
// children are adopted before the item is handed to the group, because `item` is empty after the
// move.
CFLAbstractTracker* LayoutFrameInGroup(const std::string& path)
{
    auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, 21000, 29700);
    frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, path.c_str()));
    std::vector<std::unique_ptr<CFLAbstractTracker>> members;
    members.push_back(std::move(frame));
    auto* group = new CFLTrackerGroup(0, 0, 21000, 29700);
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(std::move(members));
    group->SetItem(std::move(item));
    return group;
}

// The path may be absolute or start at the job folder with backslashes, and the tests use both
// forms.
void SetImageBackground(CFLPage* page, const std::string& path)
{
    BgInfo background;
    background.bgType = kBgImage;
    background.imgPath = path;
    page->GetAttrPage()->SetBackground(&background);
}

}  // namespace

// A job "Album" below a temporary folder, with its working copy in "work",
// the fakes of the main window, the messages and the image database, and the
// job manager made after them.
class WinJobMgrTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        jobFolder_ = root_ + "/Album.JOB";
        workFolder_ = root_ + "/work/Album.JOB";
        // Made last, when the base fixture is set up and the fakes, being members, already exist.
        manager_ = std::make_unique<TestWinJobMgr>();
    }

    void TearDown() override
    {
        // The manager goes first, while the controller and the fakes it may refer to are still
        // there.
        manager_.reset();
        ModelFixture::TearDown();
    }

    // The job is only built here, not opened in the controller. With 0 pages it serves the tests
    // that need nothing but its folders.
    std::unique_ptr<CFLAttrJob> MakeJob(int pages) const
    {
        auto job = std::make_unique<CFLAttrJob>(root_.c_str(), "Album", 0);
        job->SetWorkFolder(workFolder_.c_str());
        for (int i = 0; i < pages; ++i)
            job->InsertPage(std::make_unique<CFLPage>(), -1);
        return job;
    }

    // An open job of one page holding what `fill` puts there.
    CFLPage* OpenOnePage(const std::function<void(CFLPage*)>& fill)
    {
        // Closing first lets a table of cases open one job after another. `fill` runs before
        // OpenJob, so the job is opened with its page complete. Fetch the page anew after each
        // call and keep no pointer from an earlier one. The check is an EXPECT because an ASSERT
        // cannot stand in a function that returns a value.
        controller_->CloseJob();
        std::unique_ptr<CFLAttrJob> job = MakeJob(1);
        fill(job->GetPage(0));
        EXPECT_TRUE(controller_->OpenJob(std::move(job)));
        return controller_->GetPage(0);
    }

    // The page must already belong to a job, since the job is taken from the page itself.
    static std::uint64_t OwnFilesOf(CFLPage* page) { return PageOwnFilesEstimate::BytesOf(page->GetAttrJob(), page); }

    // The estimate is `estimate`; the check passes with exactly that and the
    // margin (64 KiB, or 1 % of a larger estimate) free and fails, with the
    // message, with one byte less.
    void ExpectJobNeeds(CFLAttrJob* job, int mode, bool skipWorkFolder, std::uint64_t estimate)
    {
        std::uint64_t estimated = 0;
        EXPECT_TRUE(manager_->EstimateJobSaveSize(job, mode, skipWorkFolder, &estimated));
        EXPECT_EQ(estimated, estimate);
        // An estimate of 2,000,000 has 1 % of 20,000, so 65,536 is added; one of 20,000,000 gets
        // 200,000. The two margins meet at 6,553,600.
        const std::uint64_t bytes = estimate + std::max<std::uint64_t>(64 * 1024, estimate / 100);
        manager_->freeBytes = bytes;
        // A former call leaves its message behind, which would spoil the check that enough space
        // shows none.
        messages_.shown.clear();
        EXPECT_TRUE(manager_->CheckJobSaveSpace(job, jobFolder_.c_str(), mode, skipWorkFolder));
        EXPECT_TRUE(messages_.shown.empty());
        manager_->freeBytes = bytes - 1;
        EXPECT_FALSE(manager_->CheckJobSaveSpace(job, jobFolder_.c_str(), mode, skipWorkFolder));
        // Comparing the whole list also proves that the message appears once and not twice.
        EXPECT_EQ(messages_.shown, std::vector<std::string>{LoadString(20072).toStdString()});
    }

    // Members are destroyed in reverse order, so these fakes outlive the manager declared last,
    // even without the reset in TearDown.
    FakeJobImageDatabase database_;
    FakeUserMessages messages_;
    FakeOwnerWindow owner_;
    QTemporaryDir dir_;
    std::string root_;
    std::string jobFolder_;
    std::string workFolder_;
    std::unique_ptr<TestWinJobMgr> manager_;
};

TEST_F(WinJobMgrTest, NewPageFoldersAreNumberedInTheWorkingCopyAndMade)
{
    std::unique_ptr<CFLAttrJob> job(MakeJob(0));
    // The job gets no pages in between, so the next number can only come from the folder that the
    // round before left on disk.
    for (const char* expected : {"000.JPF", "001.JPF", "002.JPF"}) {
        std::string path;
        ASSERT_TRUE(manager_->MakeNewPageFilePath(job.get(), &path));
        EXPECT_EQ(path, workFolder_ + "/PageContents/" + expected);
        EXPECT_TRUE(fs::is_directory(path));
    }
}

// The first free number is taken, not the one after the highest: with 000 and 002 present the
// result is 001.
TEST_F(WinJobMgrTest, AGapAmongThePageFoldersIsFilled)
{
    std::unique_ptr<CFLAttrJob> job(MakeJob(0));
    fs::create_directories(workFolder_ + "/PageContents/000.JPF");
    fs::create_directories(workFolder_ + "/PageContents/002.JPF");
    std::string path;
    ASSERT_TRUE(manager_->MakeNewPageFilePath(job.get(), &path));
    EXPECT_EQ(path, workFolder_ + "/PageContents/001.JPF");
}

TEST_F(WinJobMgrTest, WithAllThousandPageFoldersTakenNoPageFolderIsMade)
{
    std::unique_ptr<CFLAttrJob> job(MakeJob(0));
    const std::string pageContents = workFolder_ + "/PageContents";
    // Three digits run from 000 to 999, so this loop uses up every name. The longest, "/999.JPF",
    // fits the buffer with room to spare.
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.JPF", i);
        fs::create_directories(pageContents + name);
    }
    std::string path = "untouched";
    EXPECT_FALSE(manager_->MakeNewPageFilePath(job.get(), &path));
    EXPECT_EQ(path, "untouched");
    // The count shows that no folder with a longer number, such as 1000.JPF, was added either.
    EXPECT_EQ(std::distance(fs::directory_iterator(pageContents), fs::directory_iterator()), 1000);
}

TEST_F(WinJobMgrTest, APageFolderNeedsAJobWithAWorkingCopy)
{
    std::string path;
    EXPECT_FALSE(manager_->MakeNewPageFilePath(nullptr, &path));
    // This job never gets SetWorkFolder, unlike those from MakeJob, so there is no place to put
    // the folder.
    CFLAttrJob job(root_.c_str(), "Album", 0);
    EXPECT_FALSE(manager_->MakeNewPageFilePath(&job, &path));
}

TEST_F(WinJobMgrTest, ForceJpfExtensionNamesTheJobFormOfThePageFolder)
{
    struct Row {
        const char* path;
        bool result;
        const char* expected;
    };
    // A .jpf extension in either case is accepted and left as written, while .ptf in either case
    // becomes .JPF. Only the folder right above the file counts, so "Set.v2" stays. Without such
    // an extension or folder the result is false and the path is unchanged.
    const Row rows[] = {
        {"/j/PageContents/000.jpf/pageInfo.JLX", true, "/j/PageContents/000.jpf/pageInfo.JLX"},
        {"/j/PageContents/000.JPF/pageInfo.JLX", true, "/j/PageContents/000.JPF/pageInfo.JLX"},
        {"/t/PageContents/001.PTF/pageInfo.TLX", true, "/t/PageContents/001.JPF/pageInfo.TLX"},
        {"/t/Set.v2/001.ptf/pageInfo.TLX", true, "/t/Set.v2/001.JPF/pageInfo.TLX"},
        {"/t/PageContents/Page/pageInfo.TLX", false, "/t/PageContents/Page/pageInfo.TLX"},
        {"pageInfo.JLX", false, "pageInfo.JLX"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        std::string path = row.path;
        EXPECT_EQ(manager_->ForceJpfExtension(&path), row.result);
        EXPECT_EQ(path, row.expected);
    }
    EXPECT_FALSE(manager_->ForceJpfExtension(nullptr));
}

// The limit itself is enough and one byte less is not. No margin is added here, unlike in the
// check for saving a job.
TEST_F(WinJobMgrTest, TheWorkAreaNeeds307200FreeBytes)
{
    manager_->freeBytes = 307199;
    EXPECT_FALSE(manager_->CheckWorkSpace(nullptr));
    EXPECT_EQ(messages_.shown, std::vector<std::string>{LoadString(20023).toStdString()});
    messages_.shown.clear();
    manager_->freeBytes = 307200;
    EXPECT_TRUE(manager_->CheckWorkSpace(nullptr));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WinJobMgrTest, AJobOfEmptyPagesNeedsTheirEstimateAndWhatItsFoldersHold)
{
    // One page comes to 2,048 + 65,536 = 67,584 bytes, so the three make 202,752. They name no
    // files of their own, so the pageInfo.JLX below counts only as content of the job folder.
    const std::uint64_t page = kEmptyPageFile + kEmptyPagePicture;
    WriteFile(jobFolder_ + "/Album.JOF", 300);
    WriteFile(jobFolder_ + "/PageContents/000.JPF/pageInfo.JLX", 200);
    WriteFile(workFolder_ + "/ImageContents/photo.jpg", 5000);
    WriteFile(workFolder_ + "/ImageContents/Thumbnails/photo.jpg", 700);
    std::unique_ptr<CFLAttrJob> job(MakeJob(3));
    struct Row {
        const char* name;
        int mode;
        bool skipWorkFolder;
        std::uint64_t bytes;
    };
    // Saving counts the job file of 300 but not the 200 in the page folder, plus the working
    // copy's 5,000 + 700: 208,752 in all. A new job skips the working copy. "Save as" takes the
    // whole job folder, 300 + 200, as well as the working copy. A template takes the 200 but
    // neither the job file nor the working copy.
    const Row rows[] = {
        {"save", 0, false, 3 * page + 300 + 5700},
        {"new job", 0, true, 3 * page + 300},
        {"save as", 4, false, 3 * page + 500 + 5700},
        {"set template", 2, false, 3 * page + 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectJobNeeds(job.get(), row.mode, row.skipWorkFolder, row.bytes);
    }
}

TEST_F(WinJobMgrTest, FilesOutsideTheOpenJobCountAndThoseInsideOnlyForAPageTemplate)
{
    const std::string outside = root_ + "/clipart/Zon.png";
    const std::string inside = jobFolder_ + "/PageContents/000.JPF/Maan.png";
    // Begins with the same characters as the job folder's path, so a comparison that ignores the
    // separator would take it for a file inside the job.
    const std::string twin = root_ + "/Album.JOB2/Ster.png";
    const std::string frame = root_ + "/frames/Herfst.dnf";
    const std::string background = root_ + "/bg/Strand.jpg";
    // Each size is double the one before, so no two different sets of these files have the same
    // sum, and a file counted wrongly cannot hide.
    WriteFile(outside, 1000);
    WriteFile(inside, 2000);
    WriteFile(twin, 4000);
    WriteFile(frame, 8000);
    WriteFile(background, 16000);
    WriteFile(jobFolder_ + "/PageContents/MasterContents/Strand.jpg", 32000);
    struct Row {
        const char* name;
        std::function<void(CFLPage*)> fill;
        int mode;
        std::uint64_t bytes;
    };
    // A row keeps a maker and not a tracker, so the tracker is created only when its page is
    // filled. `make` is captured by value because the parameter is gone by then; the path strings
    // outlive the loop and can be captured by reference.
    const auto withItem = [](const std::function<CFLAbstractTracker*()>& make) {
        return [make](CFLPage* page) { page->AddItemArray(std::make_unique<ItemArray>(ItemArray{make()})); };
    };
    const Row rows[] = {
        {"clipart outside", withItem([&] { return Clipart(outside); }), 0, 1000},
        {"clipart inside", withItem([&] { return Clipart(inside); }), 0, 0},
        {"clipart inside, page template", withItem([&] { return Clipart(inside); }), 3, 2000},
        {"clipart in a folder named like the job", withItem([&] { return Clipart(twin); }), 0, 4000},
        {"clipart missing", withItem([&] { return Clipart(root_ + "/none.png"); }), 0, 0},
        {"layout frame in a group", withItem([&] { return LayoutFrameInGroup(frame); }), 0, 8000},
        {"absolute background", [&](CFLPage* page) { SetImageBackground(page, background); }, 0, 16000},
        {"background kept in the job",
         [](CFLPage* page) { SetImageBackground(page, "PageContents\\MasterContents\\Strand.jpg"); }, 0, 0},
        {"background kept in the job, page template",
         [](CFLPage* page) { SetImageBackground(page, "PageContents\\MasterContents\\Strand.jpg"); }, 3, 32000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFLPage* page = OpenOnePage(row.fill);
        // The page's own share comes from the estimator itself, so a row tests only which content
        // files are added. The own files have their own test below. The working copy is skipped to
        // keep it out of the sum.
        ExpectJobNeeds(controller_->GetAttrJob(), row.mode, true, OwnFilesOf(page) + row.bytes);
    }
}

// A page's own files count as written where they are, the job folder first,
// then the working copy; a file written nowhere yet is reckoned from what
// the page holds.
TEST_F(WinJobMgrTest, APagesOwnFilesCountAsWrittenOrAsTheyWillBe)
{
    const std::string clipart = root_ + "/clipart/Zon.png";
    WriteFile(clipart, 10);
    CFLPage* page = OpenOnePage([&](CFLPage* filled) {
        // Two clipart, and a group holding a layout frame: four items, three
        // of them pictures, with the background a fourth picture.
        filled->AddItemArray(std::make_unique<ItemArray>(
            ItemArray{Clipart(clipart), Clipart(clipart), LayoutFrameInGroup(root_ + "/frames/Herfst.dnf")}));
        SetImageBackground(filled, clipart);
        // Named as a page added to a job is, before anything is written.
        ASSERT_TRUE(filled->GetAttrPage()->SetXmlFilePath("PageContents\\000.JPF\\pageInfo.JLX"));
        ASSERT_TRUE(filled->GetAttrPage()->SetThumbFilePath("PageContents\\000.JPF\\pageThumbnail.jpg"));
    });
    // The file is reckoned at 2,048 + 4 × 2,048 = 10,240 bytes, as the group and the frame in it
    // both count as items. The picture comes to 65,536 + 4 × 131,072 = 589,824.
    const std::uint64_t file = kEmptyPageFile + 4 * 2 * 1024;
    const std::uint64_t picture = kEmptyPagePicture + 4 * 128 * 1024;
    EXPECT_EQ(OwnFilesOf(page), file + picture);

    std::string pageFile;
    std::string pagePicture;
    ASSERT_TRUE(page->GetAttrPage()->GetJobXmlFilePath(&pageFile));
    ASSERT_TRUE(page->GetAttrPage()->GetJobThumbFilePath(&pagePicture));
    std::string inWork;
    ASSERT_TRUE(MakeWorkFolderPath(page->GetAttrJob(), &inWork, pagePicture.c_str()));
    // Only the picture exists now, and only in the working copy, so its real 30,000 replaces the
    // reckoned size while the page file is still reckoned.
    WriteFile(inWork, 30000);
    EXPECT_EQ(OwnFilesOf(page), file + 30000) << "the picture the page list shows";
    std::string inJob;
    ASSERT_TRUE(MakeJobFolderPath(page->GetAttrJob(), &inJob, pagePicture.c_str()));
    // The picture in the working copy is still there, but the job folder is looked at first, so
    // 40,000 counts and not 30,000.
    WriteFile(inJob, 40000);
    ASSERT_TRUE(MakeJobFolderPath(page->GetAttrJob(), &inJob, pageFile.c_str()));
    WriteFile(inJob, 5000);
    EXPECT_EQ(OwnFilesOf(page), 5000u + 40000u) << "the saved files";

    // However many pictures a page shows, its picture is a JPEG of fixed size.
    page = OpenOnePage([&](CFLPage* filled) {
        ItemArray many;
        for (int i = 0; i < 25; ++i)
            many.push_back(Clipart(clipart));
        filled->AddItemArray(std::make_unique<ItemArray>(many));
    });
    // Without the limit the picture would be reckoned at 65,536 + 25 × 131,072 = 3,342,336 bytes;
    // it stops at 1024 × 768 = 786,432. The page file has no limit here and grows to 53,248.
    EXPECT_EQ(OwnFilesOf(page), kEmptyPageFile + 25 * 2 * 1024 + 1024 * 768);
}

// The margin kept beyond the estimate is 64 KiB, or 1 % of an estimate over
// 6.4 MB.
TEST_F(WinJobMgrTest, TheMarginIsTheLargerOf64KiBAndOnePercent)
{
    const std::string big = root_ + "/clipart/Groot.png";
    WriteFile(big, 20'000'000);
    CFLPage* page =
        OpenOnePage([&](CFLPage* filled) { filled->AddItemArray(std::make_unique<ItemArray>(ItemArray{Clipart(big)})); });
    // With one clipart the own files come to 4,096 + 196,608 = 200,704, so the estimate is
    // 20,200,704 and 1 % of it is 202,007, more than 65,536.
    const std::uint64_t estimate = OwnFilesOf(page) + 20'000'000;
    ExpectJobNeeds(controller_->GetAttrJob(), 0, true, estimate);
    // 64 KiB beyond the estimate would do for a small job but is too little at this size.
    manager_->freeBytes = estimate + 64 * 1024;
    EXPECT_FALSE(manager_->CheckJobSaveSpace(controller_->GetAttrJob(), jobFolder_.c_str(), 0, true));
}

TEST_F(WinJobMgrTest, FileSizesAreNotCutToThirtyTwoBits)
{
    const std::string big = root_ + "/clipart/Groot.png";
    WriteFile(big, 0);
    // This is 4,294,967,306 bytes; cut to 32 bits it would be 10, and the check would pass with
    // almost nothing free.
    const std::uint64_t size = (std::uint64_t{1} << 32) + 10;
    std::error_code ec;
    // Growing an empty file this way takes hardly any room where sparse files are supported.
    // Elsewhere the call may fail, and then the test is skipped and not failed.
    fs::resize_file(big, size, ec);
    if (ec)
        GTEST_SKIP() << "no sparse file of 4 GiB here";
    CFLPage* page =
        OpenOnePage([&](CFLPage* filled) { filled->AddItemArray(std::make_unique<ItemArray>(ItemArray{Clipart(big)})); });
    ExpectJobNeeds(controller_->GetAttrJob(), 0, true, OwnFilesOf(page) + size);
}

// Two refusals come first: no job is open yet, and then page 1 is asked of a job with only page 0.
// Neither shows a message, while a lack of space does. The exact sum is enough here, without the
// margin used for whole jobs, and the clipart inside the job counts because a page template needs
// its own copy.
TEST_F(WinJobMgrTest, APageTemplateNeedsItsFilesAndAnOpenJob)
{
    const std::string target = root_ + "/Templates";
    EXPECT_FALSE(manager_->CheckPageSaveSpace(controller_->GetAttrJob(), 0, target.c_str()));
    const std::string inside = jobFolder_ + "/PageContents/000.JPF/Maan.png";
    WriteFile(inside, 2000);
    OpenOnePage([&](CFLPage* page) { page->AddItemArray(std::make_unique<ItemArray>(ItemArray{Clipart(inside)})); });
    EXPECT_FALSE(manager_->CheckPageSaveSpace(controller_->GetAttrJob(), 1, target.c_str()));
    EXPECT_TRUE(messages_.shown.empty());
    const std::uint64_t own = OwnFilesOf(controller_->GetPage(0));
    manager_->freeBytes = own + 2000;
    EXPECT_TRUE(manager_->CheckPageSaveSpace(controller_->GetAttrJob(), 0, target.c_str()));
    manager_->freeBytes = own + 1999;
    EXPECT_FALSE(manager_->CheckPageSaveSpace(controller_->GetAttrJob(), 0, target.c_str()));
    EXPECT_EQ(messages_.shown, std::vector<std::string>{LoadString(20072).toStdString()});
}

TEST_F(WinJobMgrTest, SpaceIsMeasuredOnTheNearestFolderThatExists)
{
    WriteFile(root_ + "/source/a.jpg", 100);
    const std::string source = root_ + "/source";
    // Just the size of the one source file, so this check passes without any margin.
    manager_->freeBytes = 100;
    const std::string target = root_ + "/not/yet/there/Album.JOB";
    EXPECT_TRUE(manager_->CheckSaveSpace(source.c_str(), target.c_str()));
    // None of "not", "yet", "there" and "Album.JOB" exists, so the search climbs to the temporary
    // folder, and the volume is asked once, only there.
    EXPECT_EQ(manager_->asked, std::vector<std::string>{root_});

    // A relative target lies below the current folder.
    manager_->asked.clear();
    // The current folder belongs to the whole process. The result is kept in a variable so that
    // the folder is put back before a check on it can fail.
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(root_)));
    const bool relative = manager_->CheckSaveSpace(source.c_str(), "not/yet/Album.JOB");
    ASSERT_TRUE(QDir::setCurrent(startedIn));
    EXPECT_TRUE(relative);
    EXPECT_EQ(manager_->asked, std::vector<std::string>{root_});
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WinJobMgrTest, TheRealVolumeIsAskedByDefault)
{
    WriteFile(root_ + "/source/a.jpg", 100);
    // The plain class is used here, so the question goes to the real volume, which must have 100
    // bytes free. A missing source is refused without a message.
    CFLWinJobMgr manager;
    const std::string source = root_ + "/source";
    EXPECT_TRUE(manager.CheckSaveSpace(source.c_str(), (root_ + "/new/Album.JOB").c_str()));
    EXPECT_FALSE(manager.CheckSaveSpace((root_ + "/missing").c_str(), root_.c_str()));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(WinJobMgrTest, TheProgressWindowDisablesItsOwnerWhileItIsShown)
{
    // Without an owner there is no window to open, and until one is open setting the range fails
    // as well.
    EXPECT_FALSE(manager_->OpenProgress());
    manager_->SetOwnerWindow(&owner_);
    EXPECT_EQ(manager_->OwnerHandle(), &owner_);
    EXPECT_FALSE(manager_->SetProgressRange(3));

    ASSERT_TRUE(manager_->OpenProgress());
    EXPECT_FALSE(owner_.enabled);
    EXPECT_TRUE(owner_.progressShown);
    // The image database gets the same progress object, and loses it again when the window closes.
    EXPECT_EQ(database_.progress, &owner_.progress);

    EXPECT_TRUE(manager_->SetProgressRange(3));
    EXPECT_EQ(owner_.progress.range, 3);
    std::unique_ptr<CFLAttrJob> job(MakeJob(3));
    // The page index becomes a position counted from 1, so pages 0 and 1 give 1 and 2, while
    // StepProgress passes its 7 on as it is. The creating flag of the job chooses between the two
    // texts. Each step pumps once, and setting the range does not.
    manager_->StepSaveProgressFor(job.get(), 0);
    EXPECT_EQ(owner_.progress.texts.back(), LoadString(32774).toStdString());
    job->SetCreatingJob(true);
    manager_->StepSaveProgressFor(job.get(), 1);
    EXPECT_EQ(owner_.progress.texts.back(), LoadString(32775).toStdString());
    manager_->StepProgress("Pagina 3", 7);
    EXPECT_EQ(owner_.progress.texts.back(), "Pagina 3");
    EXPECT_EQ(owner_.progress.positions, (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(owner_.progress.pumps, 3);

    manager_->CloseProgress();
    EXPECT_TRUE(owner_.enabled);
    EXPECT_EQ(owner_.focused, 1);
    EXPECT_FALSE(owner_.progressShown);
    EXPECT_EQ(database_.progress, nullptr);
    EXPECT_FALSE(manager_->SetProgressRange(3));
    // A step after closing does nothing, so the count stays at the three positions from before.
    manager_->StepSaveProgressFor(job.get(), 2);
    EXPECT_EQ(owner_.progress.positions.size(), 3u);
}

// The owner may be disabled only if the window really appears; otherwise the user would be left
// with a window that takes no input. The database must not be given a progress object either.
TEST_F(WinJobMgrTest, AProgressWindowThatCannotBeMadeLeavesTheOwnerEnabled)
{
    owner_.refuseProgress = true;
    manager_->SetOwnerWindow(&owner_);
    EXPECT_FALSE(manager_->OpenProgress());
    EXPECT_TRUE(owner_.enabled);
    EXPECT_EQ(database_.progress, nullptr);
    // A null owner is ignored and the former one stays.
    manager_->SetOwnerWindow(nullptr);
    EXPECT_EQ(manager_->OwnerHandle(), &owner_);
}

TEST_F(WinJobMgrTest, TheProgressTextsComeFromTheStringTable)
{
    std::string text;
    ASSERT_TRUE(manager_->GetPageImageProgressText(&text));
    EXPECT_EQ(text, LoadString(32773).toStdString());
    // Two empty texts would also be equal, so this makes sure that the table has an entry at all.
    EXPECT_FALSE(text.empty());
}

TEST_F(WinJobMgrTest, APagePictureIsAlwaysANewFile)
{
    // The target is a hard link of a saved job's picture, as in a staging
    // folder: the saved picture must stay as it was.
    const std::string saved = root_ + "/saved/pageThumbnail.jpg";
    const std::string target = root_ + "/staging/pageThumbnail.jpg";
    WriteFile(saved, 3, 'o');
    fs::create_directories(fs::path(target).parent_path());
    // Both names now lead to the same file, so writing the target in place would change the saved
    // picture too.
    fs::create_hard_link(saved, target);
    manager_->SetOwnerWindow(&owner_);
    ASSERT_TRUE(manager_->RenderPageImage(target.c_str(), 0));

    EXPECT_EQ(ReadFile(saved), "ooo");
    // The saved file is unchanged and the target has an inode of its own, which together show that
    // the target was replaced.
    EXPECT_NE(Inode(target), Inode(saved));
    EXPECT_FALSE(QImage(QString::fromStdString(target)).isNull());
    ASSERT_EQ(owner_.view.requests.size(), 1u);
    const FakeEditView::Request& request = owner_.view.requests[0];
    EXPECT_EQ(request.kind, 0x100);
    EXPECT_EQ(request.path, target);
    // The size asked for is fixed at 1024 by 768, whatever the page holds.
    EXPECT_EQ(request.width, 1024);
    EXPECT_EQ(request.height, 768);
}

// The failures are tried in turn: no owner, an owner without an editing view, a view told to fail
// for page 0, and an empty path. The old file is compared after the first two, which must leave it
// as it was.
TEST_F(WinJobMgrTest, APagePictureNeedsTheEditingViewThatWritesIt)
{
    const std::string target = root_ + "/out/page.jpg";
    WriteFile(target, 3, 'o');
    EXPECT_FALSE(manager_->RenderPageImage(target.c_str(), 0));
    owner_.withView = false;
    manager_->SetOwnerWindow(&owner_);
    EXPECT_FALSE(manager_->RenderPageImage(target.c_str(), 0));
    EXPECT_EQ(ReadFile(target), "ooo");
    owner_.withView = true;
    owner_.view.failFor = 0;
    EXPECT_FALSE(manager_->RenderPageImage(target.c_str(), 0));
    EXPECT_FALSE(manager_->RenderPageImage("", 0));
}

TEST_F(WinJobMgrTest, APageThumbnailIsRenderedIntoTheJobFolderWithItsFolders)
{
    // The stored path is relative to the job and has backslashes, yet the view is asked for a full
    // path with forward slashes. No page folder exists beforehand, so rendering has to make it.
    CFLPage* page = OpenOnePage([](CFLPage* p) {
        p->GetAttrPage()->SetThumbFilePath("PageContents\\000.JPF\\pageThumbnail.jpg");
    });
    manager_->SetOwnerWindow(&owner_);
    ASSERT_TRUE(manager_->RenderPageThumbnail(page, 0, false));
    const std::string thumbnail = jobFolder_ + "/PageContents/000.JPF/pageThumbnail.jpg";
    EXPECT_FALSE(QImage(QString::fromStdString(thumbnail)).isNull());
    EXPECT_EQ(owner_.view.requests.back().path, thumbnail);
    EXPECT_TRUE(manager_->UpdatePageThumbnail(controller_->GetAttrJob(), 0, false));
    // The job has one page, so index 1 is out of range and is refused, as is a null page.
    EXPECT_FALSE(manager_->UpdatePageThumbnail(controller_->GetAttrJob(), 1, false));
    EXPECT_FALSE(manager_->RenderPageThumbnail(nullptr, 0, false));
}

TEST_F(WinJobMgrTest, FoldersAreMadeUpToTheLastSeparatorAndDeletedOnlyWhereAllowed)
{
    const std::string file = root_ + "/a/b/c.txt";
    // Only the part before the last separator is made: "c.txt" is taken for a file name, while the
    // trailing slash of "/d/e/" further on makes "e" a folder too.
    EXPECT_TRUE(manager_->CreateFolderPath(file.c_str()));
    EXPECT_TRUE(fs::is_directory(root_ + "/a/b"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(manager_->CreateFolderPath(""));
    EXPECT_FALSE(manager_->CreateFolderPath(nullptr));
    EXPECT_TRUE(manager_->CreateFolderPathText((root_ + "/d/e/").c_str()));
    EXPECT_TRUE(fs::is_directory(root_ + "/d/e"));
    EXPECT_FALSE(manager_->CreateFolderPathText(0));

    WriteFile(root_ + "/a/b/inner.txt", 5);
    // The folder still holds "b" and a file in it, so deleting has to go all the way down.
    EXPECT_TRUE(manager_->DeleteFolder((root_ + "/a").c_str()));
    EXPECT_FALSE(fs::exists(root_ + "/a"));
    // These name the real root and the real home folder, so the refusal must come before anything
    // is removed. Keep that in mind when changing DeleteFolder.
    EXPECT_FALSE(manager_->DeleteFolder("/"));
    EXPECT_FALSE(manager_->DeleteFolder(QDir::homePath().toStdString().c_str()));
    EXPECT_FALSE(manager_->DeleteFolder(nullptr));
}

TEST_F(WinJobMgrTest, CopiesReplaceTheTargetWithANewFile)
{
    const std::string source = root_ + "/bg/Strand.jpg";
    const std::string target = root_ + "/job/MasterContents/Strand.jpg";
    const std::string saved = root_ + "/saved.jpg";
    WriteFile(source, 4, 'n');
    WriteFile(saved, 3, 'o');
    fs::create_directories(fs::path(target).parent_path());
    // The target starts as a second name for the saved file. Copying into it in place would turn
    // "ooo" into "nnnn" in both, so the old name has to be dropped first.
    fs::create_hard_link(saved, target);
    EXPECT_TRUE(manager_->CopyFiles(source.c_str(), target.c_str(), &owner_));
    EXPECT_EQ(ReadFile(target), "nnnn");
    EXPECT_EQ(ReadFile(saved), "ooo");
    EXPECT_FALSE(manager_->CopyFiles((root_ + "/none.jpg").c_str(), target.c_str(), nullptr));
}

TEST_F(WinJobMgrTest, TextsBecomeWideAndTempFoldersNeedAName)
{
    std::u16string wide;
    // The bytes are UTF-8, where C3 A9 is one character: 11 bytes become 9 wide units. An empty
    // text counts as a failure, just as null does.
    EXPECT_TRUE(manager_->ToWideString("Zomer \xC3\xA9t\xC3\xA9", &wide));
    EXPECT_EQ(wide, u"Zomer \u00E9t\u00E9");
    EXPECT_FALSE(manager_->ToWideString("", &wide));
    EXPECT_FALSE(manager_->ToWideString(nullptr, &wide));
    EXPECT_FALSE(manager_->RegisterTempFolder(nullptr));
    std::string work;
    EXPECT_TRUE(manager_->GetWorkFolder(&work));
    EXPECT_FALSE(work.empty());
}
