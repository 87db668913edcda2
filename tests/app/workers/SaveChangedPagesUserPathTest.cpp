#include "ViewFixture.h"
#include "workers/InputWhileBusy.h"

#include "common/BusyScope.h"
#include "common/StoredPath.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/ImageInfoRecord.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/CFLWinJobMgr.h"
#include "support/RecordingDiskSync.h"

#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The file each name of a page folder leads to.
struct PageFiles {
    ino_t page = 0;
    ino_t picture = 0;
    bool operator==(const PageFiles&) const = default;
};

ino_t Inode(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SaveChangedPagesUserPathTest : public ViewFixture {
protected:
    // The program started and File > New made the three-page job "Album".
    void StartWithNewAlbum()
    {
        ASSERT_TRUE(Start());
        SetViewSize(kViewSize);
        AnswerNewJob(QStringLiteral("Album"), true, 3);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
    }

    // The files of every page of the open job "Album", in page order.
    std::vector<PageFiles> Files() const
    {
        std::vector<PageFiles> files;
        for (CFLPage* page : OpenJob()->GetPages()) {
            std::string stored;
            std::string file;
            EXPECT_TRUE(page->GetAttrPage()->GetJobXmlFilePath(&stored)
                        && StoredPathToNative(JobFolder("Album"), stored, &file));
            const fs::path folder = fs::path(file).parent_path();
            files.push_back({Inode(folder / "pageInfo.JLX"), Inode(folder / "pageThumbnail.jpg")});
        }
        return files;
    }

    // Where every item of every page of the open job lies, in page order.
    static std::vector<std::vector<FlRect>> ItemRects()
    {
        std::vector<std::vector<FlRect>> pages;
        for (CFLPage* page : OpenJob()->GetPages()) {
            std::vector<FlRect> rects;
            ItemArray* items = nullptr;
            if (page->GetCurrentItemArray(&items) == 1) {
                for (CFLAbstractTracker* item : *items) {
                    FlRect rect{};
                    EXPECT_TRUE(item->GetRect(&rect));
                    rects.push_back(rect);
                }
            }
            pages.push_back(std::move(rects));
        }
        return pages;
    }
};

// A save after drawing on one page writes that page's folder anew and keeps
// the files of the others; a save after that writes no page at all.
TEST_F(SaveChangedPagesUserPathTest, SaveWritesOnlyThePageDrawnOn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNewAlbum());
    // A new job is saved as it is made.
    const std::vector<PageFiles> saved = Files();
    for (const PageFiles& files : saved) {
        ASSERT_NE(files.page, 0u);
        ASSERT_NE(files.picture, 0u);
    }

    const int drawnOn = Controller()->GetCurrentPageIndex();
    DrawRectangle();
    ASSERT_TRUE(Controller()->IsModified());
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(Controller()->IsModified());
    const std::vector<PageFiles> after = Files();
    ASSERT_EQ(after.size(), saved.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (static_cast<int>(i) == drawnOn) {
            EXPECT_NE(after[i].page, saved[i].page);
            EXPECT_NE(after[i].picture, saved[i].picture);
        } else {
            EXPECT_EQ(after[i], saved[i]);
        }
    }

    ASSERT_TRUE(Controller()->SetModified(true));
    {
        // Saved in the job's own folder, not through a copy of it: no call
        // reaches a page folder but the current page's.
        std::string stored;
        std::string file;
        ASSERT_TRUE(OpenJob()->GetPage(drawnOn)->GetAttrPage()->GetJobXmlFilePath(&stored)
                    && StoredPathToNative(JobFolder("Album"), stored, &file));
        const std::string current = "/PageContents/" + fs::path(file).parent_path().filename().string();
        RecordingDiskSync sync;
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        for (const RecordingDiskSync::Call& call : sync.calls) {
            EXPECT_EQ(call.path.find(".folimo-staging"), std::string::npos) << call.path;
            if (call.path.find("/PageContents/") != std::string::npos) {
                EXPECT_NE(call.path.find(current), std::string::npos) << call.path;
            }
        }
    }
    const std::vector<PageFiles> again = Files();
    for (std::size_t i = 0; i < again.size(); ++i) {
        if (static_cast<int>(i) != drawnOn) {
            EXPECT_EQ(again[i], after[i]) << i;
        }
    }
}

// The save writes on a worker while its progress window keeps the interface
// running: a pane's timer fires meanwhile, finds the program busy and can
// start no command; the page drawn on is saved all the same.
TEST_F(SaveChangedPagesUserPathTest, APaneTimerFiringDuringTheSaveFindsTheProgramBusy)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNewAlbum());
    const std::vector<PageFiles> saved = Files();
    const int drawnOn = Controller()->GetCurrentPageIndex();
    DrawRectangle();

    QTimer pane;
    int ticksWhileSaving = 0;
    int started = 0;
    QObject::connect(&pane, &QTimer::timeout, [&] {
        if (!BusyScope::IsBusy())
            return;
        ++ticksWhileSaving;
        if (Frame()->Commands().Run(kCommandSave))
            ++started;
    });
    pane.start(0);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    pane.stop();

    EXPECT_GT(ticksWhileSaving, 0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_FALSE(Controller()->IsModified());
    EXPECT_TRUE(Frame()->isEnabled());
    const std::vector<PageFiles> after = Files();
    ASSERT_EQ(after.size(), saved.size());
    EXPECT_NE(after[static_cast<std::size_t>(drawnOn)].page, saved[static_cast<std::size_t>(drawnOn)].page);
}

// While the save writes the job on its worker, the user drags the rectangle
// just drawn, presses Delete on the page and the photo palette refreshes
// its marks: none of it reaches the job, which is saved as it stood when
// the save began, and stays so.
TEST_F(SaveChangedPagesUserPathTest, InputDuringTheSaveChangesNothingAndTheSavedJobIsWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNewAlbum());
    const int drawnOn = Controller()->GetCurrentPageIndex();
    DrawRectangle();
    const std::vector<std::vector<FlRect>> drawn = ItemRects();
    ASSERT_EQ(drawn[static_cast<std::size_t>(drawnOn)].size(), 1u);

    InputWhileBusy user(*Frame(), PagePoint(6000, 22500), PagePoint(15000, 8000));
    user.Start();
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    user.Stop();

    EXPECT_GT(user.Tried(), 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_EQ(ItemRects(), drawn);
    EXPECT_FALSE(Controller()->IsModified());
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), drawnOn);

    // Read back from the disk, the job is the one the save began with.
    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    ASSERT_EQ(jobMgr->CloseJob(Controller(), true, true), kJobMgrOk);
    ASSERT_EQ(jobMgr->OpenJob(Controller(), JobFile("Album").c_str(), false), kJobMgrOk);
    EXPECT_EQ(ItemRects(), drawn);
}

// Started from the jobs folder with the job named relative to it, as a user
// types it: the drawing is saved with no word about disk space, and the job
// opened again by its whole name shows it.
TEST_F(SaveChangedPagesUserPathTest, AJobOpenedByARelativePathIsSavedAndReopened)
{
    ASSERT_TRUE(Start());
    SetViewSize(kViewSize);
    AnswerNewJob(QStringLiteral("Album"), true, 1);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(OpenJob(), nullptr);
    Quit();

    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(Jobs())));
    const bool started = Start({QStringLiteral("Album.JOB/Album.JOF")});
    // Where the user goes next is no business of the open job.
    const bool back = QDir::setCurrent(startedIn);
    ASSERT_TRUE(back);
    ASSERT_TRUE(started);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobFolder(), JobFolder("Album").c_str());
    EXPECT_TRUE(messages_.shown.empty());

    SetViewSize(kViewSize);
    DrawRectangle();
    ASSERT_TRUE(Controller()->IsModified());
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty()) << (messages_.shown.empty() ? std::string() : messages_.shown[0].toStdString());
    EXPECT_FALSE(Controller()->IsModified());
    Quit();

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ItemArray* items = nullptr;
    ASSERT_TRUE(OpenJob()->GetPage(0)->GetCurrentItemArray(&items));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->size(), 1u) << "the rectangle drawn";
}

// A photo list longer than a block of 1,024 records is made on two threads
// (the save's worker and the list's own) while the progress window runs;
// saved after a group was added and opened again, it holds every photo.
TEST_F(SaveChangedPagesUserPathTest, ALongPhotoListIsSavedOnTwoThreadsAndReadBackWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWithNewAlbum());
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    constexpr int kPhotos = 2 * 1024 + 7;
    // Records as another program may have left them: an original each.
    for (int i = 0; i < kPhotos; ++i) {
        auto record = std::make_unique<ImageInfoRecord>(true);
        record->displayName = "IMG_" + std::to_string(i) + ".jpg";
        record->originalPath = "Originals\\" + record->displayName;
        ASSERT_NE(database->GetImageListStore().Add(std::move(record)), nullptr);
    }
    ASSERT_GE(database->AddGroup("Vakantie"), 0);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_FALSE(database->IsModified());

    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    ASSERT_EQ(jobMgr->CloseJob(Controller(), true, true), kJobMgrOk);
    ASSERT_EQ(jobMgr->OpenJob(Controller(), JobFile("Album").c_str(), false), kJobMgrOk);
    database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), kPhotos);
    EXPECT_EQ(database->GetImageInfo(kPhotos - 1, 0)->displayName, "IMG_" + std::to_string(kPhotos - 1) + ".jpg");
    EXPECT_TRUE(database->GroupNameExists("Vakantie"));
}

}  // namespace
}  // namespace apptest
