/*
 * Runs the real photo selection window over a small job database and acts on it from inside its
 * modal loop. Each test starts from four imported photos and a fake host registered as the program
 * around the window; a zero timer queued before RunModal then finds the open window, lets the test
 * work in it and closes it. What the window leaves behind is checked afterwards: the host's log of
 * calls, the database, the photo files, the stored placement and the messages shown. The host has
 * to be registered before the window is made and unregistered before the fixture goes.
 */
#include "library/selection/CFLFrmPhotoSelection.h"

#include "common/BusyScope.h"
#include "common/StringTable.h"
#include "common/WindowPlacement.h"
#include "library/browsers/CFLSplitterWnd.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/GroupRecord.h"
#include "library/selection/CFLVwPhotoSelectionGroup.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoDragData.h"
#include "library/selection/PhotoSelectionHost.h"
#include "library/selection/PhotoSelectionPlacement.h"
#include "platform/images/ImageFileWriters.h"
#include "support/MarkedPicture.h"
#include "support/UserServiceDoubles.h"
#include "common/TestSettings.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program around the window, as the test sets it.
class FakeHost : public PhotoSelectionHost {
public:
    // Left null, this is the case of a host without an open job, in which the window must refuse
    // to run.
    CFLFolderTreeDB* GetImageDB() override { return database; }
    QWidget* GetMainWindow() override { return mainWindow; }
    bool IsTemporaryJob() override { return temporaryJob; }
    // The calls go into one log with the close report, so a test can check their order as well as
    // that they came.
    void CloseTemporaryJob() override { log.push_back("close temporary job"); }
    void PhotoSelectionClosed(bool modified) override
    {
        log.push_back(modified ? "closed, photos changed" : "closed");
    }

    CFLFolderTreeDB* database = nullptr;
    QWidget* mainWindow = nullptr;
    bool temporaryJob = false;
    std::vector<std::string> log;
};

// Reads the size from the picture file itself, not from the database. A photo of 64 by 48
// therefore reads 48 by 64 only once its pixels have really been rewritten on disk.
QSize FileSize(const std::string& path) { return QImageReader(QString::fromStdString(path)).size(); }

// RunModal blocks its caller, so the test has to look the running window up among the top-level
// widgets. Hidden windows are passed over, and null means that none is open.
CFLFrmPhotoSelection* OpenWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CFLFrmPhotoSelection*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Sends a drag of `data` over the viewport point and lets it go there;
// answers whether the drop was taken.
bool DropAt(QWidget* viewport, const QPoint& point, const QMimeData* data)
{
    // Enter, move and drop are sent in the order Qt delivers them in a real drag. sendEvent is
    // synchronous, so the drop's accepted flag is final when it is read. The events only point at
    // the data, which stays the caller's.
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// A job's image database with four photos of its own in a temporary folder,
// and the window's host over it.
class PhotoSelectionWindowTest : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        root_ = Temp("job");
        fs::create_directories(root_ / "photos");
        ASSERT_TRUE(database_.SetImageContentsFolder((root_ / "Album.JOB").string()));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder((root_ / "work" / "Album.JOB").string()));
        ASSERT_TRUE(database_.ResetAll());
        // Group ids are creation seconds; the tests make theirs faster.
        database_.GetGroupStore().SetClock([this] { return ++clock_; });
        database_.SetFileLocator(&locator_);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
            const std::string path = (root_ / "photos" / name).string();
            // The pictures are wider than high on purpose: a quarter turn changes 64x48 into
            // 48x64, which a square picture would not show.
            ASSERT_TRUE(platform::WriteJpegFile(path, MarkedPicture(64, 48), 90, {}));
            ASSERT_NE(database_.ImportImage(path, 0, false), nullptr) << database_.GetLastError();
        }
        owner_ = std::make_unique<QWidget>();
        owner_->resize(400, 300);
        host_.database = &database_;
        host_.mainWindow = owner_.get();
        PhotoSelectionHost::Register(&host_);
    }

    void TearDown() override
    {
        // The registry was given the address of a fixture member, so it is cleared before that
        // member is destroyed.
        PhotoSelectionHost::Register(nullptr);
        TestSettings::TearDown();
    }

    // Runs the window; `whileOpen` works in it, then it is closed as with
    // its close box unless `whileOpen` closed it.
    int Run(const std::function<void(CFLFrmPhotoSelection&)>& whileOpen)
    {
        // Queued before RunModal, because that call does not return until the window has closed.
        // The timer fires inside the window's own loop.
        QTimer::singleShot(0, [&] {
            CFLFrmPhotoSelection* window = OpenWindow();
            if (!window) {
                ADD_FAILURE() << "no window";
                return;
            }
            whileOpen(*window);
            if (window->isVisible())
                window->close();
        });
        // The window is made with new and never deleted here: RunModal removes the object itself
        // before it answers.
        const int result = (new CFLFrmPhotoSelection(owner_.get()))->RunModal();
        // Marks the moment RunModal returned, so that a test can see which host calls came before
        // it.
        host_.log.push_back("RunModal answered");
        return result;
    }

    // Index counts in group 0, which holds all the photos of the job.
    std::string Original(int index) { return database_.GetOriginalPath(index, 0); }

    fs::path root_;
    // Goes up by one at each reading, so groups made within the same second still get different
    // ids: the first reading gives 1001, the next 1002.
    std::int64_t clock_ = 1000;
    CFLFolderTreeDB database_;
    // Takes the database's address, so it stays declared below database_.
    CFLImageFileLocator locator_{&database_};
    std::unique_ptr<QWidget> owner_;
    FakeHost host_;
    fltest::RecordedMessages messages_;
};

TEST_F(PhotoSelectionWindowTest, WithoutHostOrDatabaseTheWindowDoesNotRun)
{
    // Two ways to have no database: no host at all, and a host that answers null for it.
    for (const bool withHost : {false, true}) {
        SCOPED_TRACE(withHost);
        host_.database = nullptr;
        PhotoSelectionHost::Register(withHost ? &host_ : nullptr);
        // Run is not used here, since it would add its own entry to the log that has to stay
        // empty.
        EXPECT_EQ((new CFLFrmPhotoSelection(owner_.get()))->RunModal(), -1);
        EXPECT_EQ(OpenWindow(), nullptr);
    }
    EXPECT_TRUE(host_.log.empty()) << "a window that never opened reports nothing";
}

TEST_F(PhotoSelectionWindowTest, OpensWithTheGroupsBesideThePhotosAndTheTreeFocused)
{
    const int result = Run([](CFLFrmPhotoSelection& window) {
        EXPECT_EQ(window.windowTitle(), LoadString(20090));
        // The least size counts the frame, as a window manager does.
        EXPECT_EQ(window.minimumSize() + (window.frameGeometry().size() - window.size()), QSize(800, 650));
        CFLSplitterWnd* splitter = window.Splitter();
        ASSERT_TRUE(splitter);
        EXPECT_EQ(splitter->widget(0), window.GroupView());
        EXPECT_EQ(splitter->widget(1), window.ListView());
        EXPECT_EQ(splitter->GetMinPaneWidth(0), 150);
        EXPECT_EQ(splitter->GetMinPaneWidth(1), 600);
        // Asks the window which child holds its focus, which does not depend on the window being
        // the active one on the desktop.
        EXPECT_EQ(window.focusWidget(), window.GroupView()->Tree());
        EXPECT_EQ(window.ListView()->GetListCtrl()->Model().rowCount(), 4);
    });
    // A plain close answers 1 in this window, not the 2 that the base gives when no result was
    // set.
    EXPECT_EQ(result, 1);
    // The host hears of the closing before RunModal gives its answer to the caller.
    EXPECT_EQ(host_.log, (std::vector<std::string>{"closed", "RunModal answered"}));
}

TEST_F(PhotoSelectionWindowTest, DroppedPhotosJoinTheGroupOnceEachInListOrder)
{
    const int beach = database_.AddGroup("Strand");
    const int forest = database_.AddGroup("Bos");
    // Puts the fourth photo in the first group, for the drop of a group onto itself at the end.
    ASSERT_TRUE(database_.AddImageToGroup(0, 3, beach));
    Run([&](CFLFrmPhotoSelection& window) {
        CFLCtrlGroupTree* tree = window.GroupView()->Tree();
        QWidget* viewport = tree->viewport();
        const auto itemOf = [&](int group) -> QTreeWidgetItem* {
            for (int i = 0; i < tree->RootItem()->childCount(); ++i)
                if (tree->RootItem()->child(i)->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt() == group)
                    return tree->RootItem()->child(i);
            return nullptr;
        };
        // Worked out anew at each use, as the place of an item may change while the tree is worked
        // in.
        const auto centre = [&](QTreeWidgetItem* item) { return tree->visualItemRect(item).center(); };
        ASSERT_TRUE(itemOf(beach) && itemOf(forest));

        PhotoDragData drag;
        drag.window = window.DragMark();
        drag.group = 0;
        // Out of order on purpose: the group must end up with 0, 1, 2, as the list has them, and
        // not with 2, 0, 1.
        drag.indexes = {2, 0, 1};
        const std::unique_ptr<QMimeData> photos(drag.ToMimeData());

        // The root, a drop below the last group and another window's drag
        // take nothing.
        EXPECT_FALSE(DropAt(viewport, centre(tree->RootItem()), photos.get()));
        EXPECT_FALSE(DropAt(viewport, QPoint(5, viewport->height() - 2), photos.get()));
        PhotoDragData foreign = drag;
        // Any value other than this window's own mark will do; the rest of the data is the same,
        // so only the mark can be the reason for the refusal.
        foreign.window = drag.window + 1;
        const std::unique_ptr<QMimeData> foreignData(foreign.ToMimeData());
        EXPECT_FALSE(DropAt(viewport, centre(itemOf(forest)), foreignData.get()));
        EXPECT_EQ(database_.GetImageCount(forest), 0);
        EXPECT_FALSE(window.IsModified());

        // A group lights up while photos hang over it.
        QDragEnterEvent enter(centre(itemOf(forest)), Qt::CopyAction, photos.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        // The lighting up is a background set on the item, so an unlit item has no value at all
        // for this role.
        EXPECT_NE(itemOf(forest)->data(0, Qt::BackgroundRole), QVariant());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(viewport, &leave);
        EXPECT_EQ(itemOf(forest)->data(0, Qt::BackgroundRole), QVariant());

        EXPECT_TRUE(DropAt(viewport, centre(itemOf(forest)), photos.get()));
        std::vector<std::string> ids;
        for (int i = 0; i < database_.GetImageCount(forest); ++i)
            ids.push_back(database_.GetImageInfo(i, forest)->id);
        // Compares ids, because an index only has meaning within its own group.
        EXPECT_EQ(ids, (std::vector<std::string>{database_.GetImageInfo(0, 0)->id, database_.GetImageInfo(1, 0)->id,
                                                 database_.GetImageInfo(2, 0)->id}));
        EXPECT_EQ(database_.GetImageCount(0), 4) << "the photos stay where they were";
        EXPECT_TRUE(window.IsModified());

        // The group the list shows takes nothing from itself.
        tree->setCurrentItem(itemOf(beach));
        // The refusal below depends on the list showing this group, so the change of group is
        // checked first.
        ASSERT_EQ(window.GetCurrentGroup(), beach);
        drag.group = beach;
        drag.indexes = {0};
        const std::unique_ptr<QMimeData> fromBeach(drag.ToMimeData());
        EXPECT_FALSE(DropAt(viewport, centre(itemOf(beach)), fromBeach.get()));
        EXPECT_EQ(database_.GetImageCount(beach), 1);
    });
    EXPECT_EQ(host_.log.front(), "closed, photos changed");
}

TEST_F(PhotoSelectionWindowTest, EnterInTheGroupTreePressesClose)
{
    bool closed = false;
    const int result = Run([&](CFLFrmPhotoSelection& window) {
        QTest::keyClick(window.GroupView()->Tree(), Qt::Key_Return);
        // The closing may come after the key event has been handled, so it is waited for, up to
        // five seconds.
        closed = QTest::qWaitFor([&] { return !window.isVisible(); }, 5000);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, 1);
}

TEST_F(PhotoSelectionWindowTest, CtrlAInTheGroupTreeSelectsEveryPhoto)
{
    Run([](CFLFrmPhotoSelection& window) {
        CFLThumbsListCtrl* list = window.ListView()->GetListCtrl();
        // Starts from an empty selection, so that the four selected afterwards can only come from
        // the key.
        ASSERT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());
        // Qt matches shortcuts in the active window only, so the window is activated before the
        // key is sent to the tree.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.GroupView()->Tree(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 4);
    });
}

TEST_F(PhotoSelectionWindowTest, TheDragCarriesTheListsSelectionLowestFirst)
{
    Run([](CFLFrmPhotoSelection& window) {
        CFLThumbsListCtrl* list = window.ListView()->GetListCtrl();
        // Selects row 3 before row 1; the drag must still list 1 first.
        for (const int row : {3, 1})
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        const std::unique_ptr<QMimeData> data(window.MakePhotoDragData());
        const std::optional<PhotoDragData> drag = PhotoDragData::FromMimeData(data.get());
        ASSERT_TRUE(drag);
        EXPECT_EQ(drag->window, window.DragMark());
        EXPECT_EQ(drag->group, 0);
        EXPECT_EQ(drag->indexes, (std::vector<int>{1, 3}));
    });
}

TEST_F(PhotoSelectionWindowTest, ClosingTurnsThePhotosUnderTheProgressWindow)
{
    // Only notes the turn in the database. The file keeps its 64 by 48 until the window closes, as
    // the check below confirms.
    ASSERT_TRUE(database_.RotateImage(1, 0, 90, 0));
    const std::string original = Original(1);
    ASSERT_EQ(FileSize(original), QSize(64, 48));
    // What the progress window showed while the photos turned, and whether
    // the program was busy then (the photos turn on a worker).
    QString progressTitle;
    bool busyWhileShown = false;
    Run([&](CFLFrmPhotoSelection&) {
        // Queued as the last act before Run closes the window, so it fires when the closing first
        // lets events through, which is while the progress window is up.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<CFLDlgSaveProgress*>(widget); progress && progress->isVisible()) {
                    progressTitle = progress->windowTitle();
                    busyWhileShown = BusyScope::IsBusy();
                }
        });
    });
    EXPECT_EQ(progressTitle, LoadString(50004));
    EXPECT_TRUE(busyWhileShown);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_EQ(FileSize(original), QSize(48, 64));
    // The turn is now in the pixels. A rotation left in the database would turn the photo a second
    // time.
    EXPECT_EQ(database_.GetRotation(1, 0), 0);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoSelectionWindowTest, AnOriginalThatCannotBeTurnedIsPutBackAndTheUserTold)
{
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    { std::ofstream(Original(0), std::ios::trunc) << "no longer a picture"; }
    // The failed turn does not hold the window open or change its answer.
    EXPECT_EQ(Run([](CFLFrmPhotoSelection&) {}), 1);
    EXPECT_TRUE(messages_.Showed(20071));
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
}

TEST_F(PhotoSelectionWindowTest, TheTemporaryJobIsClosedWithItsPhotosUnturned)
{
    host_.temporaryJob = true;
    ASSERT_TRUE(database_.RotateImage(0, 0, 90, 0));
    EXPECT_EQ(Run([](CFLFrmPhotoSelection&) {}), 1);
    EXPECT_EQ(FileSize(Original(0)), QSize(64, 48));
    // The temporary job is closed first, and the report after it says nothing of changed photos.
    EXPECT_EQ(host_.log,
              (std::vector<std::string>{"close temporary job", "closed", "RunModal answered"}));
}

TEST_F(PhotoSelectionWindowTest, AMaximisedWindowOpensMaximisedAgain)
{
    // Show state 1 is a normal window; the edges make it 900 wide and 700 high.
    ASSERT_TRUE(SaveWindowPlacement(PhotoSelectionPlacementKey(), 1, 40, 30, 940, 730));
    QRect normal;
    Run([&normal](CFLFrmPhotoSelection& window) {
        EXPECT_FALSE(window.isMaximized());
        // As stored, as far as the screen holds the whole frame.
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
        // Taken before maximising, since geometry() gives the maximised rectangle afterwards.
        normal = window.geometry();
        window.showMaximized();
    });
    const WindowPlacement stored = LoadWindowPlacement(PhotoSelectionPlacementKey(), kDefaultPhotoSelectionRect);
    EXPECT_EQ(stored.showState, 3);
    EXPECT_EQ(stored.rect.left, normal.left());
    // The stored bottom lies one past the last row, so it is top plus height; QRect::bottom()
    // would be one less.
    EXPECT_EQ(stored.rect.bottom, normal.top() + normal.height());
    Run([normal](CFLFrmPhotoSelection& window) {
        EXPECT_TRUE(window.isMaximized());
        window.showNormal();
        EXPECT_EQ(window.normalGeometry(), normal);
    });
    // The second run ended after showNormal, so the stored state goes back from 3 to 1.
    EXPECT_EQ(LoadWindowPlacement(PhotoSelectionPlacementKey(), kDefaultPhotoSelectionRect).showState, 1);
}

}  // namespace
