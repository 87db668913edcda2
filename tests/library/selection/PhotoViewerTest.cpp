// "Weergaveprogramma" and "Diavoorstelling" of the photo list: the photos of
// the shown group handed to a viewer that plays the library's part from a
// thread of its own, as the library's loaders do.

#include "common/StringTable.h"
#include "library/ImageStoreFixture.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "library/selection/RecordingPhotoFrame.h"
#include "platform/images/ImageFileWriters.h"
#include "support/MarkedPicture.h"
#include "support/ScriptedViewer.h"
#include "support/UserServiceDoubles.h"
#include "widgets/FLCtrlButton.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QImageReader>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A slot holds either a small state value, up to FLVS_QUIET, or the address of a picture. Only a
// larger value may be read as a QImage.
const QImage* Picture(FLVIEWER_SLOT slot)
{
    return slot > FLVS_QUIET ? reinterpret_cast<const QImage*>(slot) : nullptr;
}

// What the viewer saw of one photo.
struct Seen {
    // The handled fields keep what AskViewerHost returned, 1 for a request that was answered and 0
    // for one that was not. The sizes stay invalid when no picture came.
    int handledName = 0;
    std::string name;
    int handledThumb = 0;
    QSize thumb;
    int handledFull = 0;
    QSize full;
};

}  // namespace

// Gives each test an empty database and a frame on it. A test imports its photos, builds the list,
// installs a viewer with Play or SetMaker and only then runs a command.
class PhotoViewerTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        fs::create_directories(root_ / "camera");
        frame_.database = &database_;
    }

    void TearDown() override
    {
        list_.reset();
        // The scripts refer to local variables of the test, so an empty maker replaces them before
        // the next test starts.
        ViewerLibrary::SetMaker({});
    }

    // A wide picture, so that a turn shows in its size.
    void Import(const std::string& name)
    {
        const std::string path = (root_ / "camera" / name).string();
        ASSERT_TRUE(platform::WriteJpegFile(path, MarkedPicture(64, 48), 95, {}));
        ASSERT_NE(database_.ImportImage(path, 0, false), nullptr) << database_.GetLastError();
    }

    void MakeList()
    {
        list_ = std::make_unique<CFLVwPhotoSelectionList>(&frame_);
        list_->resize(800, 600);
        list_->show();
        // The commands run on a list that is really on screen and filled by OnInitialUpdate.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
        ASSERT_TRUE(list_->OnInitialUpdate());
    }

    void Play(ScriptedViewer::Script script)
    {
        // Each viewer made from now on gets a copy of the script and runs it on its own thread.
        // The scripts write to the test's variables from there, so the tests read the results only
        // after the command has returned.
        ViewerLibrary::SetMaker([script] { return std::make_unique<ScriptedViewer>(script, ScriptedViewer::Caller::kOwnThread); });
    }

    // Asks for every photo's name, thumbnail and original and hands the
    // pictures back.
    std::vector<Seen> ViewAll(FLVIEWER_PARAM* seenParam = nullptr)
    {
        std::vector<Seen> seen;
        // The script fills the local vector through a reference, which holds because OnViewer
        // below returns only after the script has ended.
        Play([&seen, seenParam](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
            if (seenParam)
                *seenParam = param;
            for (int i = 0; i < static_cast<int>(records.size()); ++i) {
                Seen one;
                // -1 is no possible length, so a request that leaves it untouched ends in a buffer
                // of one byte and an empty name.
                int length = -1;
                one.handledName = AskViewerHost(param, i, FLVR_CAPTIONLEN, &length);
                // One byte more than the length for the closing zero: "c.jpg" has length 5 and
                // gets 6 bytes, the last of which pop_back removes. The question marks show up in
                // the comparison if no caption is written.
                std::string name(static_cast<std::size_t>(std::max(length, 0)) + 1, '?');
                AskViewerHost(param, i, FLVR_CAPTION, name.data());
                name.pop_back();
                one.name = name;
                FLVIEWER_ITEM& record = records[static_cast<std::size_t>(i)];
                // The answer goes straight into the record's slot, as with a real viewer that
                // keeps its pictures there.
                one.handledThumb = AskViewerHost(param, i, FLVR_THUMB, &record.pThumb);
                one.handledFull = AskViewerHost(param, i, FLVR_FULL, &record.pFull);
                // The size is copied now, because the picture must not be touched once it has been
                // handed back below.
                if (const QImage* thumb = Picture(record.pThumb))
                    one.thumb = thumb->size();
                if (const QImage* full = Picture(record.pFull))
                    one.full = full->size();
                // The close requests get copies of the slots, so whatever they do to their
                // argument leaves the records as they were.
                FLVIEWER_SLOT thumb = record.pThumb;
                FLVIEWER_SLOT full = record.pFull;
                AskViewerHost(param, i, FLVR_CLOSETHUMB, &thumb);
                AskViewerHost(param, i, FLVR_CLOSEFULL, &full);
                seen.push_back(one);
            }
        });
        list_->OnViewer();
        return seen;
    }

    RecordingPhotoFrame frame_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    std::unique_ptr<CFLVwPhotoSelectionList> list_;
};

TEST_F(PhotoViewerTest, TheViewerGetsTheNamesThumbnailsAndOriginalsOfTheShownGroup)
{
    Import("a.jpg");
    Import("b.jpg");
    Import("c.jpg");
    const int beach = database_.AddGroup("Strand");
    // The third photo joins the group before the first, so the group's order, c then a, differs
    // from the order of import, and b stays out. A viewer given the wrong group or order fails on
    // the names.
    ASSERT_TRUE(database_.AddImageToGroup(0, 2, beach));
    ASSERT_TRUE(database_.AddImageToGroup(0, 0, beach));
    // Chosen before MakeList, so the list opens on this group right away.
    frame_.currentGroup = beach;
    MakeList();
    ASSERT_TRUE(list_->Button(kViewerButton)->isEnabled());
    // Zeroed first; ViewAll copies the viewer's parameters into it, so they can be checked after
    // the run.
    FLVIEWER_PARAM param{};
    const std::vector<Seen> seen = ViewAll(&param);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(param.wKind, FLVK_PHOTOS);
    EXPECT_EQ(param.wFlags, 0x07);
    EXPECT_EQ(param.pszTitle, nullptr);
    EXPECT_EQ(param.bSlideShow, 0);
    EXPECT_EQ(seen[0].name, "c.jpg");
    EXPECT_EQ(seen[1].name, "a.jpg");
    for (const Seen& one : seen) {
        EXPECT_EQ(one.handledName, 1);
        EXPECT_EQ(one.handledThumb, 1);
        EXPECT_EQ(one.handledFull, 1);
        EXPECT_FALSE(one.thumb.isEmpty());
        // The original comes in the size Import wrote. The thumbnail's size is left open and only
        // has to be more than nothing.
        EXPECT_EQ(one.full, QSize(64, 48));
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoViewerTest, AMissingThumbnailAndIndexesOutsideTheGroupGiveNoPicture)
{
    Import("a.jpg");
    Import("b.jpg");
    // Index 1 in group 0 is b.jpg. Its thumbnail goes before the list is built, while its record
    // stays in the database.
    fs::remove(database_.GetThumbnailPath(1, 0));
    MakeList();
    std::vector<int> outside;
    Play([&outside](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        // One before the first record and one past the last, here -1 and 2.
        for (const int index : {-1, static_cast<int>(records.size())}) {
            int length = -1;
            FLVIEWER_SLOT slot = 0;
            outside.push_back(AskViewerHost(param, index, FLVR_CAPTIONLEN, &length));
            outside.push_back(AskViewerHost(param, index, FLVR_THUMB, &slot));
            outside.push_back(AskViewerHost(param, index, FLVR_CLOSETHUMB, &slot));
        }
        // The missing thumbnail is handled, with no picture.
        EXPECT_EQ(AskViewerHost(param, 1, FLVR_THUMB, &records[1].pThumb), 1);
        EXPECT_EQ(records[1].pThumb, FLVIEWER_SLOT{FLVS_EMPTY});
        // Unknown requests are not handled.
        FLVIEWER_SLOT slot = 0;
        EXPECT_EQ(AskViewerHost(param, 0, FLVR_FULLAGAIN, &slot), 0);
    });
    list_->OnViewer();
    // Two indexes with three requests each make six answers, and each has to be 0, not handled.
    EXPECT_EQ(outside, std::vector<int>(6, 0));
}

// Run under the address checker: a picture deleted twice or never fails it.
TEST_F(PhotoViewerTest, EachPictureIsDeletedOnceAndLeftoversGoWithTheRun)
{
    Import("a.jpg");
    Import("b.jpg");
    MakeList();
    Play([](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        for (int i = 0; i < 2; ++i) {
            // A failing ASSERT ends only the script; the run then closes as usual and the test is
            // still marked as failed.
            ASSERT_EQ(AskViewerHost(param, i, FLVR_FULL, &records[static_cast<std::size_t>(i)].pFull), 1);
            ASSERT_NE(Picture(records[static_cast<std::size_t>(i)].pFull), nullptr);
        }
        // Photo 0's picture comes back three times; photo 1's never.
        FLVIEWER_SLOT copy = records[0].pFull;
        // Releasing empties the slot it is given, so the copy taken before is the only way to hand
        // the same address back again.
        EXPECT_EQ(AskViewerHost(param, 0, FLVR_RELEASEFULL, &records[0].pFull), 1);
        EXPECT_EQ(records[0].pFull, FLVIEWER_SLOT{FLVS_EMPTY});
        // The picture is already back by now. Both late requests still have to be answered with 1
        // and must not delete it again.
        EXPECT_EQ(AskViewerHost(param, 0, FLVR_CLOSEFULL, &copy), 1);
        EXPECT_EQ(AskViewerHost(param, 0, FLVR_CLOSEFULL, &copy), 1);
    });
    list_->OnViewer();
}

TEST_F(PhotoViewerTest, PendingTurnsReachTheFilesBeforeTheViewerOpens)
{
    Import("a.jpg");
    MakeList();
    list_->GetListCtrl()->selectAll();
    // Leaves the turn pending; the file itself still holds the picture as it was imported.
    list_->OnRotateRight();
    ASSERT_EQ(database_.CountPendingImages(1), 1);
    int pendingDuringRun = -1;
    std::vector<Seen> seen;
    Play([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
        // Counted from inside the run, so that a turn written only after the viewer closed would
        // show as 1.
        pendingDuringRun = database_.CountPendingImages(1);
        FLVIEWER_SLOT full = 0;
        AskViewerHost(param, 0, FLVR_FULL, &full);
        Seen one;
        if (const QImage* picture = Picture(full))
            one.full = picture->size();
        AskViewerHost(param, 0, FLVR_CLOSEFULL, &full);
        seen.push_back(one);
        (void)records;
    });
    list_->OnViewer();
    EXPECT_EQ(pendingDuringRun, 0);
    ASSERT_EQ(seen.size(), 1u);
    // A quarter turn makes 64 x 48 into 48 x 64, so the viewer got the picture from after the
    // turn.
    EXPECT_EQ(seen[0].full, QSize(48, 64));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoViewerTest, TurnsPutBackAreReportedBeforeTheViewerAndTheListIsFilledAfter)
{
    Import("a.jpg");
    MakeList();
    list_->GetListCtrl()->selectAll();
    list_->OnRotateRight();
    // The original no longer holds a picture, so its turn fails.
    ASSERT_TRUE(testfiles::WriteFile(database_.GetOriginalPath(0, 0), "broken"));
    std::size_t messagesAtRun = 0;
    // This script asks for no picture; it only notes how many messages were shown by the time the
    // viewer ran.
    Play([&](std::vector<FLVIEWER_ITEM>&, const FLVIEWER_PARAM&) { messagesAtRun = messages_.shown.size(); });
    list_->OnViewer();
    EXPECT_EQ(messagesAtRun, 1u);
    // Still the single message counted during the run, so nothing was added after the viewer
    // closed.
    EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(20071)});
    EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), 1);
}

TEST_F(PhotoViewerTest, AMissingLibraryIsReportedAndTurnsNothing)
{
    Import("a.jpg");
    MakeList();
    list_->GetListCtrl()->selectAll();
    list_->OnRotateRight();
    // Neither the folder nor the file exists, so loading has to fail whatever is installed on the
    // machine.
    const std::string missing = (root_ / "missing" / "libFLViewer.so").string();
    // The real loader takes the place of a scripted viewer here, so that the failure comes from an
    // actual attempt to load.
    ViewerLibrary::SetMaker([missing] { return std::make_unique<ViewerLibrary>(QString::fromStdString(missing)); });
    list_->OnViewer();
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The fixed text comes first and the name of the library has to follow somewhere after it.
    EXPECT_TRUE(messages_.shown.front().startsWith(LoadString(20096)));
    EXPECT_TRUE(messages_.shown.front().contains(QStringLiteral("libFLViewer.so")))
        << messages_.shown.front().toStdString();
    // The turn is still pending, so a viewer that cannot be loaded stops the command before any
    // file is changed.
    EXPECT_EQ(database_.CountPendingImages(1), 1);
}

TEST_F(PhotoViewerTest, TheSlideShowButtonAndCommandStartTheSlideShow)
{
    Import("a.jpg");
    MakeList();
    // Four ways to start the viewer, with the bSlideShow each has to pass: 0 for the plain viewer
    // and 1 for the slide show.
    const struct {
        const char* how;
        std::function<void(CFLVwPhotoSelectionList&)> press;
        int slideShow;
    } rows[] = {
        {"viewer button", [](CFLVwPhotoSelectionList& list) { list.Button(kViewerButton)->click(); }, 0},
        {"slide-show button", [](CFLVwPhotoSelectionList& list) { list.Button(kSlideShowButton)->click(); }, 1},
        {"viewer command", [](CFLVwPhotoSelectionList& list) { list.RunListCommand(kCmdViewPhotos); }, 0},
        {"slide-show command", [](CFLVwPhotoSelectionList& list) { list.RunListCommand(kCmdSlideShow); }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Neither -1 is an expected value, so a button or command that opens no viewer fails both
        // checks.
        int slideShow = -1;
        int count = -1;
        // Installed for each row, as the script refers to variables that live for one round only.
        Play([&](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) {
            slideShow = param.bSlideShow;
            count = static_cast<int>(records.size());
        });
        row.press(*list_);
        EXPECT_EQ(slideShow, row.slideShow);
        EXPECT_EQ(count, 1);
    }
}

// The library as built, with the records it works on in view.
class WatchedLibrary : public ViewerLibrary {
public:
    // The path comes from the build through a macro, so the test loads the library made together
    // with it.
    WatchedLibrary() : ViewerLibrary(QStringLiteral(FLVIEWER_LIBRARY_PATH)) {}
    int DoModal(std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param) override
    {
        // Only borrowed from the caller: the address is good while DoModal runs, which is when the
        // timer below looks at it.
        seen = &records;
        return ViewerLibrary::DoModal(records, param);
    }
    std::vector<FLVIEWER_ITEM>* seen = nullptr;
};

// Once with the library as built beside the editor: its window lists the
// three photos and its threads ask for their thumbnails; it closes with
// every picture given back or freed.
TEST_F(PhotoViewerTest, TheBuiltLibraryShowsThePhotos)
{
    Import("a.jpg");
    Import("b.jpg");
    Import("c.jpg");
    MakeList();
    WatchedLibrary* library = nullptr;
    ViewerLibrary::SetMaker([&library] {
        auto made = std::make_unique<WatchedLibrary>();
        // The list's side owns the object; this pointer only watches it and is used just while the
        // viewer is open.
        library = made.get();
        return made;
    });
    int windows = 0;
    int listed = 0;
    bool thumbnails = false;
    QTimer poll;
    // OnViewer does not return while the library's window is open, so the checks run from a timer
    // inside that window's event loop, trying every 5 ms until the window is visible.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A guarded pointer, because the waits below let events run and the window may be
        // destroyed meanwhile; it then turns null and close() is skipped.
        QPointer<QDialog> viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!viewer || viewer->objectName() != QLatin1String("CFLDlgViewer") || !viewer->isVisible())
            return;
        // Stopped before the waits, as they run the event loop and another timeout would enter
        // this function a second time.
        poll.stop();
        ++windows;
        auto* strip = viewer->findChild<QListView*>(QStringLiteral("strip"));
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return strip->model()->rowCount() == 3; }, 10000));
        listed = strip->model()->rowCount();
        // Ends as soon as each of the records holds a thumbnail, or after 10 seconds with false.
        // The library and its records are checked first, since either pointer may still be null.
        thumbnails = library && library->seen && QTest::qWaitFor(
                                                     [&] {
                                                         for (FLVIEWER_ITEM& item : *library->seen) {
                                                             // Other threads fill the slots while this one looks,
                                                             // so each is read atomically. A value up to
                                                             // FLVS_QUIET is a state and not yet a picture.
                                                             if (__atomic_load_n(&item.pThumb, __ATOMIC_ACQUIRE)
                                                                 <= FLVS_QUIET)
                                                                 return false;
                                                         }
                                                         return true;
                                                     },
                                                     10000);
        if (viewer)
            viewer->close();
    });
    poll.start();
    list_->OnViewer();
    // For a run in which the window never appeared and the timer is still going.
    poll.stop();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(listed, 3);
    EXPECT_TRUE(thumbnails);
    EXPECT_TRUE(messages_.shown.empty());
}
