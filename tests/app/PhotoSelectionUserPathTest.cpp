// The photo selection window in the running editor: opened from the File
// menu over a saved job of six photos, groups made and filled by dragging,
// photos turned and deleted; afterwards the palette, the undo history and,
// after a save and a restart, the job's files show what the user did.

#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "app/commands/PageCommands.h"
#include "app/jobs/PhotoSelectionCommands.h"
#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/shell/AppMessageHub.h"
#include "dialogs/CFLDlgChangeBackground.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionGroup.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/GroupCommandState.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoDragData.h"
#include "model/CFLAttrPage.h"
#include "model/records/BgInfo.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/CFLWinJobMgr.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgFileSelection.h"
#include "widgets/CFLDlgGroupName.h"
#include "widgets/FLCtrlButton.h"
#include "support/ScriptedViewer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandOpenSelection = 32780;
constexpr int kCommandUndo = 57643;
constexpr int kCommandDesignBackground = 178;

QSize FileSize(const std::string& path) { return QImageReader(QString::fromStdString(path)).size(); }

QTreeWidgetItem* GroupItem(CFLCtrlGroupTree& tree, const QString& label)
{
    for (int i = 0; i < tree.RootItem()->childCount(); ++i)
        if (tree.RootItem()->child(i)->text(0) == label)
            return tree.RootItem()->child(i);
    return nullptr;
}

// The user drags what the list has selected and lets go over the item.
void DragSelectionOnto(CFLFrmPhotoSelection& window, QTreeWidgetItem* item)
{
    CFLCtrlGroupTree* tree = window.GroupView()->Tree();
    const QPoint at = tree->visualItemRect(item).center();
    const std::unique_ptr<QMimeData> data(window.MakePhotoDragData());
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
}

class PhotoSelectionUserPathTest : public ViewFixture {
protected:
    // A job "Album" with six photos, 60 x 40 each, saved, and opened again
    // in a fresh start.
    void StartWithSavedPhotos()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(database, nullptr);
        fs::create_directories(Path("disk"));
        for (int i = 1; i <= 6; ++i) {
            const std::string path = Path("disk") + "/foto" + std::to_string(i) + ".jpg";
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(40 * i, 0, 255 - 40 * i));
            ASSERT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            ASSERT_NE(database->ImportImage(path, 0, false), nullptr);
        }
        ASSERT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
        ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_EQ(CFLFolderTreeDB::GetInstance()->GetImageCount(0), 6);
    }

    // Draws a rectangle with the mouse, one step of undo.
    void DrawRectangle()
    {
        Frame()->RefreshCommandStates();
        bool chosen = false;
        for (QAction* action : Frame()->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("&Rechthoek") && !action->menu() && action->isEnabled()) {
                action->trigger();
                chosen = true;
                break;
            }
        }
        ASSERT_TRUE(chosen);
        QWidget* client = View()->viewport();
        const QPoint from = PagePoint(3000, 4000);
        const QPoint to = PagePoint(9000, 9000);
        QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, client->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(client, &move);
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, to);
        Frame()->RefreshCommandStates();
        ASSERT_TRUE(Frame()->Commands().IsEnabled(kCommandUndo));
    }

    // Chooses 32780 from the File menu; `inWindow` works in the window, which
    // is then closed with its close box unless `inWindow` closed it.
    void RunWindowFromMenu(const std::function<void(CFLFrmPhotoSelection&)>& inWindow)
    {
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); }, inWindow);
    }

    static std::string PathOf(CFLAbstractTracker* tracker)
    {
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        auto* image = dynamic_cast<CFLItemImage*>(item);
        return image && image->GetFilePath() ? image->GetFilePath() : "";
    }
    CFLTrackerPhotoFrame* EmptyFrame(const FlRect& r)
    {
        return Place(std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom));
    }
    // The palette's group view with every photo of the job.
    CFLThumbsListCtrl* PaletteList() const
    {
        auto* page = dynamic_cast<CFLDlgPaletteImages*>(Frame()->WorkPalette()->GetPhotoPage());
        return page ? page->GetGroupView()->GetList() : nullptr;
    }
    // Inserts the palette's photo at `row` into the selected frame.
    void PlaceFromPalette(int row, CFLTrackerPhotoFrame* frame)
    {
        CFLThumbsListCtrl* list = PaletteList();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), row);
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
        frame->Select(true);
        Frame()->WorkPalette()->OnInsert();
    }

    static void AnswerNameDialog(const QString& name)
    {
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<CFLDlgGroupName*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << "no group-name dialog";
            dialog->findChild<QLineEdit*>()->setText(name);
            dialog->accept();
        });
    }
};

TEST_F(PhotoSelectionUserPathTest, ThePaletteHearsOfTheCloseBeforeTheCommandEndsAndTheHistoryGoes)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    std::vector<std::string> events;
    const QMetaObject::Connection heard =
        QObject::connect(&AppMessageHub::Instance(), &AppMessageHub::FL_ClosePhotoSelection,
                         [&] { events.push_back("FL_ClosePhotoSelection"); });
    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        AnswerNameDialog(QStringLiteral("Bos"));
        QTest::mouseClick(window.GroupView()->Button(kAddGroupButton), Qt::LeftButton);
        events.push_back("group added");
    });
    events.push_back("command ended");
    QObject::disconnect(heard);
    EXPECT_EQ(events, (std::vector<std::string>{"group added", "FL_ClosePhotoSelection", "command ended"}));
    EXPECT_TRUE(Frame()->ArePhotosChanged());
    Frame()->RefreshCommandStates();
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandUndo));
}

TEST_F(PhotoSelectionUserPathTest, ClosingWithoutChangesKeepsTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    RunWindowFromMenu([](CFLFrmPhotoSelection&) {});
    EXPECT_FALSE(Frame()->ArePhotosChanged());
    Frame()->RefreshCommandStates();
    EXPECT_TRUE(Frame()->Commands().IsEnabled(kCommandUndo));
}

// The window runs over an open job, so its list answers the right button:
// the press selects the photo under it, as the menu that follows expects.
TEST_F(PhotoSelectionUserPathTest, TheRightButtonSelectsThePhotoUnderItInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        CFLThumbsListCtrl* list = window.ListView()->GetListCtrl();
        ASSERT_GT(list->model()->rowCount(), 2);
        list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        const QPoint at = list->visualRect(list->model()->index(2, 0)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), 2);
    });
}

// The road: a saved job of six photos with a rectangle drawn; in
// the window a group "Strand" made and given photos 1 and 2 by dragging,
// photo 1 turned left, photo 6 deleted; closed with "&Sluiten". The
// palette lists the group, the history is gone, and after placing photo 1,
// a save and a restart the job's files say the same.
TEST_F(PhotoSelectionUserPathTest, GroupTurnDeleteCloseSaveAndRestart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    const std::string photo1 = database->GetImageInfo(0, 0)->id;
    const std::vector<std::string> files6 = {database->GetOriginalPath(5, 0), database->GetThumbnailPath(5, 0),
                                             database->GetEditThumbnailPath(5, 0)};
    for (const std::string& file : files6)
        ASSERT_TRUE(fs::exists(file)) << file;

    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        CFLCtrlGroupTree& tree = *window.GroupView()->Tree();
        CFLVwPhotoSelectionList& photos = *window.ListView();
        CFLThumbsListCtrl* list = photos.GetListCtrl();

        // 1. Group "Strand", photos 1 and 2 dragged onto it.
        AnswerNameDialog(QStringLiteral("Strand"));
        QTest::mouseClick(window.GroupView()->Button(kAddGroupButton), Qt::LeftButton);
        QTreeWidgetItem* beach = GroupItem(tree, QStringLiteral("Strand"));
        ASSERT_NE(beach, nullptr);
        list->selectionModel()->clearSelection();
        for (const int row : {0, 1})
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        DragSelectionOnto(window, beach);

        // 2. "Strand" chosen, Ctrl+A.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(beach).center());
        ASSERT_EQ(window.GetCurrentGroup(), beach->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt());
        ASSERT_EQ(list->model()->rowCount(), 2);
        // The key goes to the window the user works in.
        QCoreApplication::processEvents();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        QTest::keyClick(&tree, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(photos.Text(CFLVwPhotoSelectionList::kSelectionTextId)->text(),
                  QStringLiteral("2 geselecteerde foto's"));

        // 3. Photo 1 turned left.
        list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        photos.OnRotateLeft();

        // 4. In "Alle foto's", photo 6 deleted after OK.
        tree.setCurrentItem(tree.RootItem());
        ASSERT_EQ(list->model()->rowCount(), 6);
        list->selectionModel()->select(list->model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
        questions_.answers = {UserQuestions::kOk};
        photos.OnDeleteFiles();
        EXPECT_EQ(list->model()->rowCount(), 5);

        // 5. "&Sluiten".
        QPushButton* close = photos.PushButton(kClosePhotosButton);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("&Sluiten"));
        QTest::mouseClick(close, Qt::LeftButton);
    });

    auto* page = dynamic_cast<CFLDlgPaletteImages*>(Frame()->WorkPalette()->GetPhotoPage());
    ASSERT_NE(page, nullptr);
    QComboBox* combo = page->GetGroupView()->GetGroupCombo();
    const int beachEntry = combo->findText(QStringLiteral("Strand"));
    ASSERT_GE(beachEntry, 0);
    combo->setCurrentIndex(beachEntry);
    emit combo->activated(beachEntry);
    EXPECT_EQ(PaletteList()->model()->rowCount(), 2);
    Frame()->RefreshCommandStates();
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandUndo)) << "the history was discarded";

    combo->setCurrentIndex(0);
    emit combo->activated(0);
    CFLTrackerPhotoFrame* frame = EmptyFrame({1000, 1000, 5000, 5000});
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(0, frame));
    EXPECT_EQ(PathOf(frame), photo1);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    Quit();

    QFile groups(QString::fromStdString(JobFolder("Album") + "/ImageContents/groupinfo.xml"));
    ASSERT_TRUE(groups.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(groups.readAll()).contains(QStringLiteral("Strand")));
    for (const std::string& file : files6)
        EXPECT_FALSE(fs::exists(file)) << file;

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 5);
    EXPECT_EQ(database->GetImageInfo(0, 0)->id, photo1);
    EXPECT_EQ(FileSize(database->GetOriginalPath(0, 0)), QSize(40, 60)) << "turned";
    std::vector<std::string> placed;
    ItemArray* array = nullptr;
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    for (CFLAbstractTracker* tracker : *array)
        placed.push_back(PathOf(tracker));
    EXPECT_NE(std::find(placed.begin(), placed.end(), photo1), placed.end());
}

// Turns that add up to nothing (left then right, or four quarters) leave the
// committed photos as they were: the job saves and both photos can be
// placed afterwards.
TEST_F(PhotoSelectionUserPathTest, TurnsThatAddUpToNothingLeaveTheJobSaveable)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    const std::string first = database->GetOriginalPath(0, 0);
    const std::string second = database->GetOriginalPath(1, 0);
    RunWindowFromMenu([&](CFLFrmPhotoSelection&) {
        EXPECT_TRUE(database->RotateImage(0, 0, -90, 0));
        EXPECT_TRUE(database->RotateImage(0, 0, 90, 0));
        for (int turn = 0; turn < 4; ++turn)
            EXPECT_TRUE(database->RotateImage(1, 0, 90, 0));
    });
    EXPECT_EQ(FileSize(first), QSize(60, 40));
    EXPECT_EQ(FileSize(second), QSize(60, 40));
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(Controller()->IsModified());

    CFLTrackerPhotoFrame* top = EmptyFrame({1000, 1000, 5000, 5000});
    CFLTrackerPhotoFrame* low = EmptyFrame({1000, 10000, 5000, 14000});
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(0, top));
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(1, low));
    EXPECT_FALSE(PathOf(top).empty());
    EXPECT_FALSE(PathOf(low).empty());
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoSelectionUserPathTest, TheTemporaryJobIsClosedWithoutTurningItsPhotos)
{
    ASSERT_TRUE(Start());
    CFLWinJobMgr* jobMgr = app_->GetDocument()->GetJobMgr();
    auto record = std::make_unique<CFLAttrJob>();
    ASSERT_TRUE(record->SetFolderAndName(Jobs().c_str(), "CDWrtMovExp"));
    ASSERT_TRUE(jobMgr->CreateEmptyJob(Controller(), record.get()));
    record.release();
    ASSERT_NE(OpenJob(), nullptr);
    ASSERT_EQ(OpenJob()->GetOpenMode(), 3);
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    const std::string source = Path("foto.jpg");
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(platform::WriteJpegFile(source, image, 90, {}));
    ASSERT_NE(database->ImportImage(source, 0, false), nullptr);
    const std::string original = database->GetOriginalPath(0, 0);
    ASSERT_TRUE(database->RotateImage(0, 0, 90, 0));

    QTimer::singleShot(0, [] {
        if (CFLFrmPhotoSelection* window = OpenPhotoSelectionWindow())
            window->close();
    });
    EXPECT_EQ(PhotoSelectionCommands::RunWindow(Frame()), 1);
    EXPECT_EQ(OpenJob(), nullptr);
    EXPECT_EQ(FileSize(original), QSize(60, 40)) << "not turned";
}

// A new job, photos added from a folder on the disk, a group made, one photo
// turned and one deleted, the group shown in the viewer; one photo placed,
// the job saved and opened again.
TEST_F(PhotoSelectionUserPathTest, AddGroupTurnDeleteViewPlaceSaveAndRestart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    CFLTrackerPhotoFrame* frame = EmptyFrame({1000, 1000, 5000, 5000});
    fs::create_directories(Path("camera"));
    for (int i = 1; i <= 5; ++i) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(40 * i, 0, 255 - 40 * i));
        ASSERT_TRUE(platform::WriteJpegFile(Path("camera") + "/foto" + std::to_string(i) + ".jpg", image, 90, {}));
    }
    int viewerAskedFor = -1;
    Frame()->SetViewerLibraryMaker([&viewerAskedFor] {
        return std::make_unique<ScriptedViewer>(
            [&viewerAskedFor](std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM&) {
                viewerAskedFor = static_cast<int>(records.size());
            });
    });
    std::string turnedId;
    std::vector<std::string> trashedFiles;
    std::string placedId;

    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        CFLCtrlGroupTree& tree = *window.GroupView()->Tree();
        CFLVwPhotoSelectionList& photos = *window.ListView();
        CFLThumbsListCtrl* list = photos.GetListCtrl();
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();

        // 1. "Foto toevoegen": every photo of the folder, copied.
        CopyEveryFileOf(QString::fromStdString(Path("camera")), 5);
        QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
        ASSERT_EQ(list->model()->rowCount(), 5);

        // 2. Group "Vakantie" with photos 1 to 3 dragged onto it.
        AnswerNameDialog(QStringLiteral("Vakantie"));
        QTest::mouseClick(window.GroupView()->Button(kAddGroupButton), Qt::LeftButton);
        QTreeWidgetItem* holiday = GroupItem(tree, QStringLiteral("Vakantie"));
        ASSERT_NE(holiday, nullptr);
        list->selectionModel()->clearSelection();
        for (const int row : {0, 1, 2})
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        DragSelectionOnto(window, holiday);

        // 3. Photo 1 turned right; photo 5 deleted to the Trash.
        list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        turnedId = database->GetImageInfo(0, 0)->id;
        photos.RunListCommand(kCmdRotateRight);
        list->selectionModel()->select(list->model()->index(4, 0), QItemSelectionModel::ClearAndSelect);
        trashedFiles = {database->GetOriginalPath(4, 0), database->GetThumbnailPath(4, 0),
                        database->GetEditThumbnailPath(4, 0)};
        const ImageInfoRecord* trashed = database->GetImageInfo(4, 0);
        for (const std::string* name : {&trashed->originalPath, &trashed->thumbnailPath, &trashed->editThumbnailPath})
            trashedFiles.push_back(database->MakeCommittedPath(*name));
        questions_.answers = {UserQuestions::kOk};
        photos.OnDeleteFiles();
        ASSERT_EQ(list->model()->rowCount(), 4);

        // 4. "Foto's weergeven" on "Vakantie".
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(holiday).center());
        ASSERT_EQ(list->model()->rowCount(), 3);
        QTest::mouseClick(photos.Button(kViewerButton), Qt::LeftButton);

        // 5. "&Sluiten".
        QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
    });
    EXPECT_EQ(viewerAskedFor, 3);
    EXPECT_TRUE(messages_.shown.empty());

    // The palette's group view shows the photos; the turned one goes into
    // the frame.
    ASSERT_EQ(PaletteList()->model()->rowCount(), 4);
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(0, frame));
    placedId = PathOf(frame);
    EXPECT_EQ(placedId, turnedId);
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    Quit();
    for (const std::string& file : trashedFiles)
        EXPECT_FALSE(fs::exists(file)) << file;

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 4);
    std::map<int, GroupRecord*> groups;
    database->GetGroups(&groups);
    int holiday = 0;
    for (const auto& [id, group] : groups)
        if (group && group->name == "Vakantie")
            holiday = id;
    ASSERT_NE(holiday, 0);
    EXPECT_EQ(database->GetImageCount(holiday), 3);
    EXPECT_EQ(PaletteList()->model()->rowCount(), 4);
    ASSERT_EQ(database->GetImageInfo(0, 0)->id, turnedId);
    EXPECT_EQ(FileSize(database->GetOriginalPath(0, 0)), QSize(40, 60)) << "turned";
    for (const std::string& file : trashedFiles)
        EXPECT_FALSE(fs::exists(file)) << file;
    std::vector<std::string> placed;
    ItemArray* array = nullptr;
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    for (CFLAbstractTracker* tracker : *array)
        placed.push_back(PathOf(tracker));
    EXPECT_NE(std::find(placed.begin(), placed.end(), turnedId), placed.end());
}

// A saved job whose photo list changes in the photo selection window (a
// group added, a photo turned, one deleted to the Trash) is saved into its
// own folder: the photo folder stays the same folder and the other photos'
// files the same files; after a restart the job has the change.
TEST_F(PhotoSelectionUserPathTest, APhotoListChangeIsSavedInPlaceAndTheOtherPhotoFilesStay)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSavedPhotos());
    const std::string contents = JobFolder("Album") + "/ImageContents";
    const auto inode = [](const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    const auto filesOf = [database](int index) {
        return std::vector<std::string>{database->GetOriginalPath(index, 0), database->GetThumbnailPath(index, 0),
                                        database->GetEditThumbnailPath(index, 0)};
    };
    // Photos 2 to 5 are not concerned; photo 1 is turned, photo 6 deleted.
    std::map<std::string, ino_t> untouched;
    for (int index = 1; index <= 4; ++index) {
        for (const std::string& file : filesOf(index))
            untouched[file] = inode(file);
    }
    const ino_t folder = inode(contents);
    const std::string turnedId = database->GetImageInfo(0, 0)->id;
    const std::vector<std::string> trashedFiles = filesOf(5);

    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        CFLVwPhotoSelectionList& photos = *window.ListView();
        CFLThumbsListCtrl* list = photos.GetListCtrl();
        AnswerNameDialog(QStringLiteral("Strand"));
        QTest::mouseClick(window.GroupView()->Button(kAddGroupButton), Qt::LeftButton);
        // Each photo chosen with a click on it, then the pane's own buttons.
        const auto click = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(list->model()->index(row, 0)).center());
        };
        click(0);
        ASSERT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
        QTest::mouseClick(photos.Button(kRotatePhotosButton), Qt::LeftButton);
        click(5);
        questions_.answers = {UserQuestions::kOk};
        QTest::mouseClick(photos.Button(kDeletePhotosButton), Qt::LeftButton);
        ASSERT_EQ(list->model()->rowCount(), 5);
        QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(inode(contents), folder) << "saved in place";
    for (const auto& [file, number] : untouched)
        EXPECT_EQ(inode(file), number) << file;
    for (const std::string& file : trashedFiles)
        EXPECT_FALSE(fs::exists(file)) << file;
    QFile groups(QString::fromStdString(contents + "/groupinfo.xml"));
    ASSERT_TRUE(groups.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(groups.readAll()).contains(QStringLiteral("Strand")));
    Quit();

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 5);
    EXPECT_TRUE(database->GroupNameExists("Strand"));
    ASSERT_EQ(database->GetImageInfo(0, 0)->id, turnedId);
    EXPECT_EQ(FileSize(database->GetOriginalPath(0, 0)), QSize(40, 60)) << "turned";
}

// Names a Linux user's files may have that the job's files cannot carry: a
// photo named with a backslash (unpacked from an archive made on Windows),
// chosen in the photo file dialog; a photo named in Latin-1, which Qt's
// dialog does not list and which comes in by its bytes; a page background
// from a file named with a backslash. Both photos are placed, the job saves
// clean, and after a restart it has both photos and the background.
TEST_F(PhotoSelectionUserPathTest, PhotosAndABackgroundWithNamesTheJobCannotCarrySaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    CFLTrackerPhotoFrame* left = EmptyFrame({1000, 1000, 5000, 5000});
    CFLTrackerPhotoFrame* right = EmptyFrame({6000, 1000, 10000, 5000});
    const std::string plain = Path("plain.jpg");
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(platform::WriteJpegFile(plain, image, 90, {}));
    // Qt's writers take UTF-8 names only: the odd names are made by copying.
    const std::string archive = Path("archief");
    fs::create_directories(archive);
    fs::copy_file(plain, archive + "/vakantie\\strand.jpg");
    // Joined by bytes: through a QString the name would become valid UTF-8,
    // its byte a replacement character.
    const std::string stick = Path("stick");
    fs::create_directories(stick);
    const std::string latin1 = stick + "/caf\xE9.jpg";
    fs::copy_file(plain, latin1);
    const std::string backgroundFile = Path("achter\\grond.jpg");
    fs::copy_file(plain, backgroundFile);

    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database->ImportImage(latin1, 0, false), nullptr) << database->GetLastError();
    RunWindowFromMenu([&](CFLFrmPhotoSelection& window) {
        CFLVwPhotoSelectionList& photos = *window.ListView();
        CopyEveryFileOf(QString::fromStdString(archive), 1);
        QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
        EXPECT_EQ(photos.GetListCtrl()->model()->rowCount(), 2);
        QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
    });
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(PaletteList()->model()->rowCount(), 2);
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(0, left));
    ASSERT_NO_FATAL_FAILURE(PlaceFromPalette(1, right));
    const std::set<std::string> placed{PathOf(left), PathOf(right)};
    ASSERT_EQ(placed.size(), 2u);

    PageCommands::SetChangeBackgroundDialogRunner([&](CFLDlgChangeBackground& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("currentPageRadio"))->setChecked(true);
        dialog.findChild<QCheckBox*>(QStringLiteral("backgroundCheck"))->setChecked(true);
        dialog.findChild<QRadioButton*>(QStringLiteral("imageRadio"))->setChecked(true);
        dialog.findChild<QLineEdit*>(QStringLiteral("imagePath"))->setText(QString::fromStdString(backgroundFile));
        dialog.accept();
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandDesignBackground));
    PageCommands::SetChangeBackgroundDialogRunner({});
    ASSERT_EQ(Page()->GetAttrPage()->GetBackground()->bgType, kBgImage);

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(Controller()->IsModified());
    Quit();

    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    database = CFLFolderTreeDB::GetInstance();
    ASSERT_EQ(database->GetImageCount(0), 2);
    std::set<std::string> names;
    for (int i = 0; i < 2; ++i) {
        names.insert(database->GetImageInfo(i, 0)->displayName);
        EXPECT_TRUE(fs::is_regular_file(database->GetOriginalPath(i, 0))) << database->GetOriginalPath(i, 0);
        EXPECT_EQ(FileSize(database->GetOriginalPath(i, 0)), QSize(60, 40));
    }
    EXPECT_EQ(names, (std::set<std::string>{"vakantie\\strand.jpg", "caf\xC3\xA9.jpg"}));
    std::set<std::string> reopened;
    ItemArray* array = nullptr;
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    for (CFLAbstractTracker* tracker : *array)
        reopened.insert(PathOf(tracker));
    EXPECT_EQ(reopened, placed);
    const BgInfo* background = Page()->GetAttrPage()->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->bgType, kBgImage);
    EXPECT_EQ(background->imgPath, "PageContents\\MasterContents\\achter_grond.jpg");
    EXPECT_TRUE(fs::is_regular_file(JobFolder("Album") + "/PageContents/MasterContents/achter_grond.jpg"));
    EXPECT_FALSE(Controller()->IsModified());
}

// A save whose new photo cannot be entered in the photo list (its copy in
// the working folder has gone) says that, not that a folder cannot be used,
// and leaves the job modified.
TEST_F(PhotoSelectionUserPathTest, ASaveWhosePhotosCannotBeCommittedSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    const std::string source = Path("foto.jpg");
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(platform::WriteJpegFile(source, image, 90, {}));
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database->ImportImage(source, 0, false), nullptr);
    ASSERT_TRUE(fs::remove(database->GetOriginalPath(0, 0)));
    Controller()->SetModified(true);

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    EXPECT_TRUE(messages_.Showed(61810));
    EXPECT_FALSE(messages_.Showed(20060));
    EXPECT_TRUE(Controller()->IsModified());
}

// "Foto toevoegen" with "&Verplaatsen": the source goes only with a save of
// the job; closed unsaved, the job leaves it, and so does the temporary job
// of CD and movie work, which is never saved.
TEST_F(PhotoSelectionUserPathTest, AMovedPhotosSourceGoesOnlyWithTheSave)
{
    enum class End { kSave, kCloseUnsaved, kTemporaryJob };
    const struct {
        const char* what;
        const char* button;
        End end;
        bool sourceStays;
    } rows[] = {
        {"copied, saved", "&Kopiëren", End::kSave, true},
        {"moved, saved", "&Verplaatsen", End::kSave, false},
        {"moved, closed unsaved", "&Verplaatsen", End::kCloseUnsaved, true},
        {"moved into the temporary job", "&Verplaatsen", End::kTemporaryJob, true},
    };
    int count = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row makes its job anew.
        Quit();
        fs::remove_all(JobFolder("Album"));
        if (row.end == End::kTemporaryJob) {
            ASSERT_TRUE(Start());
            auto record = std::make_unique<CFLAttrJob>();
            ASSERT_TRUE(record->SetFolderAndName(Jobs().c_str(), "CDWrtMovExp"));
            ASSERT_TRUE(app_->GetDocument()->GetJobMgr()->CreateEmptyJob(Controller(), record.get()));
            record.release();
            ASSERT_NE(OpenJob(), nullptr);
        } else {
            ASSERT_NO_FATAL_FAILURE(StartWithJob());
        }
        const std::string folder = Path("camera") + std::to_string(count++);
        fs::create_directories(folder);
        const std::string source = folder + "/reis.jpg";
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(platform::WriteJpegFile(source, image, 90, {}));

        bool added = false;
        const char* button = row.button;
        QTimer::singleShot(0, [&, button] {
            CFLFrmPhotoSelection* window = OpenPhotoSelectionWindow();
            ASSERT_TRUE(window) << "no photo selection window";
            CFLVwPhotoSelectionList& photos = *window->ListView();
            QTimer::singleShot(0, [&, button] {
                auto* dialog = qobject_cast<CFLDlgFileSelection*>(QApplication::activeModalWidget());
                ASSERT_TRUE(dialog) << "no file dialog";
                dialog->setDirectory(QString::fromStdString(folder));
                dialog->selectFile(QStringLiteral("reis.jpg"));
                questions_.answers = {UserQuestions::kOk};
                DialogButton(*dialog, button)->click();
                questions_.answers.clear();
            });
            QTest::mouseClick(photos.Button(kAddPhotoButton), Qt::LeftButton);
            added = photos.GetListCtrl()->model()->rowCount() == 1;
            EXPECT_TRUE(fs::exists(source)) << "gone before any save";
            QTest::mouseClick(photos.PushButton(kClosePhotosButton), Qt::LeftButton);
        });
        PhotoSelectionCommands::RunWindow(Frame());
        EXPECT_TRUE(added);
        switch (row.end) {
        case End::kSave:
            ASSERT_TRUE(ChooseMenuItem(kCommandSave));
            Quit();
            break;
        case End::kCloseUnsaved:
            questions_.answers = {UserQuestions::kNo};
            Quit();
            break;
        case End::kTemporaryJob:
            EXPECT_EQ(OpenJob(), nullptr);
            Quit();
            break;
        }
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_EQ(fs::exists(source), row.sourceStays);
    }
}

}  // namespace
}  // namespace apptest
