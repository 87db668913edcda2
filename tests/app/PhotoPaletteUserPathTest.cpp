// The photo page in the whole program: the explorer view over folders the
// test makes, imports into the open job's image database, the use counts and
// marks of what the palette inserts, and the recent folders kept between
// runs.

#include "ViewFixture.h"

#include "app/menus/CFLBitmapButton.h"
#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgPaletteImagesTypeTree.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/BusyScope.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "platform/images/ImageFileWriters.h"
#include "support/TreeRowClick.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "widgets/FLCtrlButton.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandUndo = 57643;
constexpr int kCommandRedo = 57644;

class PhotoPaletteUserPathTest : public ViewFixture {
protected:
    void StartWithPalette()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        palette_ = Frame()->WorkPalette();
        ASSERT_NE(palette_, nullptr);
        page_ = dynamic_cast<CFLDlgPaletteImages*>(palette_->GetPhotoPage());
        ASSERT_NE(page_, nullptr);
        db_ = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(db_, nullptr);
        // What the work-palette bar gives it on a screen.
        palette_->ResizePages(320, 760);
        Settle();
    }
    CFLDlgPaletteImagesTypeTree* Explorer() const { return page_->GetTreeView(); }
    CFLDlgPaletteImagesTypeGroup* Groups() const { return page_->GetGroupView(); }

    // A folder of pictures: each name a good JPEG, but "bad" ones hold text
    // and "cut" ones end half-way. It lies where a user's photos often do,
    // below a folder with a long name and beside one with a longer name: in
    // the explorer's narrow tree its row then lies off the viewport, to the
    // right and below.
    std::string Folder(const char* name, const std::vector<std::string>& files)
    {
        const fs::path disk = Path("disk");
        fs::create_directories(disk / std::string(70, 'w'));
        const fs::path folder = disk / std::string(60, 'l') / name;
        fs::create_directories(folder);
        for (const std::string& file : files) {
            const std::string path = (folder / file).string();
            if (file.rfind("bad", 0) == 0) {
                std::ofstream(path) << "not a picture";
                continue;
            }
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(Qt::blue);
            EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            if (file.rfind("cut", 0) == 0)
                fs::resize_file(path, fs::file_size(path) / 2);
        }
        return folder.string();
    }

    // The user picks a view from the menu the view button pops up.
    void ChooseView(int command)
    {
        FLCtrlButton* button = page_->GetButton(page_->GetViewType() == PhotoPalettePage::kGroupView
                                                    ? CFLDlgPaletteImages::kGroupMenuButton
                                                    : CFLDlgPaletteImages::kTreeMenuButton);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(page_->GetViewMenu()->isVisible());
        page_->GetViewAction(command)->trigger();
        page_->GetViewMenu()->hide();
    }
    // The folder chosen in the explorer's tree, its pictures built.
    void ChooseFolder(const std::string& folder)
    {
        CFLFolderTreeCtrl* tree = Explorer()->GetTree();
        QTreeWidgetItem* item = tree->SelectPath(QString::fromStdString(folder));
        ASSERT_NE(item, nullptr);
        // Clicked where the user clicks it: on its row in the tree.
        ClickTreeRow(tree, item);
        ASSERT_EQ(tree->currentItem(), item);
        WaitForPictures(Explorer()->GetList());
    }
    static void WaitForPictures(CFLThumbsListCtrl* list)
    {
        EXPECT_TRUE(QTest::qWaitFor([list] {
            return list->model()->rowCount() == 0 || (list->GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt);
        }, 10000));
    }
    static void SelectAll(CFLThumbsListCtrl* list)
    {
        list->setFocus();
        list->selectAll();
    }
    static std::vector<int> Rows(const CFLThumbsListCtrl* list)
    {
        std::vector<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            rows.push_back(index.row());
        return rows;
    }
    static bool Dimmed(const CFLThumbsListCtrl* list, int row)
    {
        return (const_cast<CFLThumbsListCtrl*>(list)->Model().GetState(row) & ThumbsListModel::kStateDimmed) != 0;
    }
    int UseCount(const std::string& id) const
    {
        ImageInfoRecord record;
        EXPECT_TRUE(db_->GetImageInfoCopyById(id, &record));
        return record.useCount;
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
    static int ComboIndexOf(const CFLCmbRecent* combo, const QString& text)
    {
        return combo->findText(text);
    }

    CFLDlgWorkPalette* palette_ = nullptr;
    CFLDlgPaletteImages* page_ = nullptr;
    CFLFolderTreeDB* db_ = nullptr;
};

TEST_F(PhotoPaletteUserPathTest, TheExplorerListsTheChosenFolderAndNamesOnceWhatCannotBeUsed)
{
    StartWithPalette();
    const std::string folder = Folder("Vakantie", {"a.jpg", "bad.jpg", "b.JPG", "cut.jpg"});
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    EXPECT_EQ(Explorer()->GetCurrentFolder(), folder);
    ASSERT_GE(Explorer()->GetList()->model()->rowCount(), 2);
    EXPECT_TRUE(page_->GetSlider()->isEnabled());

    SelectAll(Explorer()->GetList());
    std::vector<std::string> paths;
    std::vector<std::string> ids;
    EXPECT_EQ(page_->GetSelectedImages(&paths, &ids, -1), 2) << "only the two pictures are imported";
    EXPECT_EQ(db_->GetImageCount(0), 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(fs::exists(paths[i])) << paths[i];
        EXPECT_EQ(UseCount(ids[i]), 0) << "an import counts no use";
    }
    // The pictures that cannot be read are named in one message, when the
    // list shows them.
    const int rows = Explorer()->GetList()->model()->rowCount();
    if (rows == 2) {
        EXPECT_TRUE(messages_.shown.empty());
        return;
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    const QString message = messages_.shown.front();
    EXPECT_TRUE(message.startsWith(LoadString(kStringFilesCannotBeUsed))) << message.toStdString();
    EXPECT_EQ(message.contains(QStringLiteral("bad.jpg")) + message.contains(QStringLiteral("cut.jpg")), rows - 2)
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("a.jpg")));
}

// The chosen photos are imported on a worker behind a progress window: a
// pane's timer fires meanwhile, finds the program busy and can start no
// command, and the photos come into the job as they would without it.
TEST_F(PhotoPaletteUserPathTest, APaneTimerFiringDuringTheExplorersImportFindsTheProgramBusy)
{
    StartWithPalette();
    const std::string folder = Folder("Vier", {"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    ASSERT_EQ(Explorer()->GetList()->model()->rowCount(), 4);
    SelectAll(Explorer()->GetList());

    QTimer pane;
    int ticksWhileShown = 0;
    int started = 0;
    QObject::connect(&pane, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<CFLDlgSaveProgress*>(window) && window->isVisible()) {
                ++ticksWhileShown;
                EXPECT_TRUE(BusyScope::IsBusy());
                if (Frame()->Commands().Run(kCommandSave))
                    ++started;
            }
        }
    });
    pane.start(0);
    std::vector<std::string> paths;
    std::vector<std::string> ids;
    EXPECT_EQ(page_->GetSelectedImages(&paths, &ids, -1), 4);
    pane.stop();

    EXPECT_GT(ticksWhileShown, 0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_EQ(db_->GetImageCount(0), 4);
    for (const std::string& path : paths)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(messages_.shown.empty());
}

// A photo whose name holds a control character (ESC) is kept in its
// folder's database with the others: a second visit to the folder in the
// explorer builds no thumbnail, and the folder's thumbnails are one set.
TEST_F(PhotoPaletteUserPathTest, AFolderHoldingANameWithAnEscapeIsBuiltOnce)
{
    StartWithPalette();
    const std::string folder = Folder("Camera", {"a.jpg", "b.jpg", "c.jpg", "esc\x1b.jpg", "cr\r.jpg"});
    const std::string other = Folder("Ander", {"d.jpg"});
    const fs::path thumbnails = fs::path(folder) / "FLThumbnails";
    // Each thumbnail's name and the time it was written.
    const auto written = [&thumbnails] {
        std::map<std::string, fs::file_time_type> files;
        for (const auto& entry : fs::directory_iterator(thumbnails)) {
            if (entry.path().extension() == ".jpg")
                files[entry.path().filename().string()] = entry.last_write_time();
        }
        return files;
    };
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    ASSERT_EQ(Explorer()->GetList()->model()->rowCount(), 5);
    ASSERT_TRUE(fs::is_directory(thumbnails));
    const auto first = written();
    EXPECT_EQ(first.size(), 5u);

    ChooseFolder(other);
    ChooseFolder(folder);
    EXPECT_EQ(Explorer()->GetList()->model()->rowCount(), 5);
    EXPECT_EQ(written(), first);
    EXPECT_TRUE(fs::exists(thumbnails / "imageinfo.xml"));
}

TEST_F(PhotoPaletteUserPathTest, TheComputerEntryEmptiesTheListAndAGoneRecentFolderLeavesTheCombo)
{
    StartWithPalette();
    const std::string shown = Folder("Shown", {"a.jpg"});
    const std::string gone = Folder("Gone", {"b.jpg"});
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    CFLCmbRecent* combo = Explorer()->GetRecentCombo();
    ChooseFolder(gone);
    Explorer()->AddCurrentFolderToRecent();
    ChooseFolder(shown);
    ASSERT_EQ(Explorer()->GetList()->model()->rowCount(), 1);

    fs::remove_all(gone);
    const int goneIndex = ComboIndexOf(combo, QStringLiteral("Gone"));
    ASSERT_GE(goneIndex, 0);
    combo->setCurrentIndex(goneIndex);
    emit combo->activated(goneIndex);
    EXPECT_EQ(ComboIndexOf(combo, QStringLiteral("Gone")), -1);
    EXPECT_EQ(Explorer()->GetList()->model()->rowCount(), 1) << "the list keeps what it showed";
    EXPECT_EQ(Explorer()->GetCurrentFolder(), shown);

    const int computer = ComboIndexOf(combo, QStringLiteral("Deze computer"));
    ASSERT_GE(computer, 0);
    combo->setCurrentIndex(computer);
    emit combo->activated(computer);
    CFLFolderTreeCtrl* tree = Explorer()->GetTree();
    EXPECT_EQ(tree->currentItem(), tree->FindMyComputerItem(false));
    EXPECT_EQ(Explorer()->GetList()->model()->rowCount(), 0);
    EXPECT_TRUE(Explorer()->GetCurrentFolder().empty());
}

TEST_F(PhotoPaletteUserPathTest, AnImportThatCannotStoreItsOriginalStopsWithTheMemoryMessage)
{
    StartWithPalette();
    // The second picture is a link relative to its folder: the store's copy
    // of the link leads nowhere, so its original is not stored.
    const std::string folder = Folder("Drie", {"p1.jpg", "p3.jpg"});
    const std::string data = Folder("Drie/data", {"p2.jpg"});
    fs::create_symlink("data/p2.jpg", fs::path(folder) / "p2.jpg");
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    ASSERT_EQ(Explorer()->GetList()->model()->rowCount(), 3);
    SelectAll(Explorer()->GetList());

    std::vector<std::string> paths;
    std::vector<std::string> ids;
    EXPECT_EQ(page_->GetSelectedImages(&paths, &ids, -1), 1);
    EXPECT_TRUE(messages_.Showed(20071));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(db_->GetImageCount(0), 1) << "the first import stays in the job";
    EXPECT_EQ(UseCount(ids[0]), 0);
}

TEST_F(PhotoPaletteUserPathTest, PhotosFromTheExplorerGoIntoTheFramesAreMarkedAndComeBackAfterARestart)
{
    StartWithPalette();
    CFLTrackerPhotoFrame* top = EmptyFrame({1000, 1000, 5000, 5000});
    CFLTrackerPhotoFrame* low = EmptyFrame({1000, 10000, 5000, 14000});
    const std::string folder = Folder("Strand", {"zee.jpg", "zand.jpg"});
    palette_->GetTabs()->setCurrentIndex(0);
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    SelectAll(Explorer()->GetList());
    ASSERT_EQ(Rows(Explorer()->GetList()).size(), 2u);
    ASSERT_TRUE(palette_->GetInsertButton()->isEnabled());
    QTest::mouseClick(palette_->GetInsertButton(), Qt::LeftButton);

    const std::string first = PathOf(top);
    const std::string second = PathOf(low);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(UseCount(first), 1);
    EXPECT_EQ(UseCount(second), 1);
    EXPECT_EQ(Explorer()->GetRecentCombo()->itemText(0), QStringLiteral("Strand"));

    ChooseView(CFLDlgPaletteImages::kGroupViewCommand);
    CFLThumbsListCtrl* groupList = Groups()->GetList();
    ASSERT_EQ(groupList->model()->rowCount(), 2);
    WaitForPictures(groupList);
    EXPECT_TRUE(Dimmed(groupList, 0));
    EXPECT_TRUE(Dimmed(groupList, 1));

    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    EXPECT_EQ(UseCount(first), 0);
    EXPECT_EQ(UseCount(second), 0);
    EXPECT_FALSE(Dimmed(groupList, 0));
    EXPECT_FALSE(Dimmed(groupList, 1));

    ASSERT_TRUE(ChooseMenuItem(kCommandRedo));
    EXPECT_EQ(UseCount(first), 1);
    EXPECT_TRUE(Dimmed(groupList, 0));

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    std::string recent;
    EXPECT_TRUE(LoadRecentFolder(0, 0, &recent));
    EXPECT_EQ(recent, folder);
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    std::vector<std::string> placed;
    ItemArray* array = nullptr;
    ASSERT_EQ(Page()->GetCurrentItemArray(&array), 1);
    for (CFLAbstractTracker* tracker : *array)
        placed.push_back(PathOf(tracker));
    EXPECT_EQ(placed, (std::vector<std::string>{first, second}));
    palette_ = Frame()->WorkPalette();
    palette_->ResizePages(320, 760);
    page_ = dynamic_cast<CFLDlgPaletteImages*>(palette_->GetPhotoPage());
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(Explorer()->GetRecentCombo()->itemText(0), QStringLiteral("Strand"));
    ASSERT_EQ(Groups()->GetList()->model()->rowCount(), 2) << "the reopened job's photos";
    Groups()->RefreshUsedMarks();
    EXPECT_TRUE(Dimmed(Groups()->GetList(), 0));
    EXPECT_TRUE(Dimmed(Groups()->GetList(), 1));
}

TEST_F(PhotoPaletteUserPathTest, APhotoThatIsNotPlacedCountsNoUseAndAReplacedOneCountsOne)
{
    StartWithPalette();
    const std::string folder = Folder("Twee", {"een.jpg", "twee.jpg"});
    for (const char* name : {"een.jpg", "twee.jpg"})
        ASSERT_NE(db_->ImportImage(folder + "/" + name, 0, false), nullptr);
    page_->ShowAllPhotos();
    CFLThumbsListCtrl* list = Groups()->GetList();
    ASSERT_EQ(list->model()->rowCount(), 2);
    CFLTrackerPhotoFrame* frame = EmptyFrame({1000, 1000, 5000, 5000});

    // The first photo's edit thumbnail is gone: it cannot be loaded.
    const std::string lost = db_->GetEditThumbnailPath(0, 0);
    ASSERT_TRUE(fs::remove(lost));
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    palette_->OnInsert();
    EXPECT_TRUE(PathOf(frame).empty());
    ImageInfoRecord record;
    ASSERT_TRUE(db_->GetImageInfoCopy(&record, 0, 0));
    EXPECT_EQ(record.useCount, 0) << "not placed, not used";

    // A double-click inserts as Insert does.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // A double click ends with the button's release, as a mouse gives it;
    // the test mouse would otherwise hold the button into the next case.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_TRUE(db_->GetImageInfoCopy(&record, 1, 0));
    EXPECT_EQ(PathOf(frame), record.id);
    EXPECT_EQ(record.useCount, 1);

    // The frame's photo replaced by itself: one use taken, one released.
    frame->Select(true);
    palette_->OnReplace();
    ASSERT_TRUE(db_->GetImageInfoCopy(&record, 1, 0));
    EXPECT_EQ(record.useCount, 1);
}

TEST_F(PhotoPaletteUserPathTest, AJobThatIsClosedLeavesNoneOfItsPhotosInThePalette)
{
    StartWithPalette();
    const std::string folder = Folder("Weg", {"een.jpg", "twee.jpg"});
    for (const char* name : {"een.jpg", "twee.jpg"})
        ASSERT_NE(db_->ImportImage(folder + "/" + name, 0, false), nullptr);
    page_->ShowAllPhotos();
    ASSERT_EQ(Groups()->GetList()->model()->rowCount(), 2);
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    ASSERT_EQ(Explorer()->GetList()->model()->rowCount(), 2);
    ChooseView(CFLDlgPaletteImages::kGroupViewCommand);

    // The new-job dialog ends without making a job: the open one is closed.
    JobMenu()->SetNewJobDialogRunner([](CFLDlgCreateNewJob&) { return true; });
    questions_.answers = {UserQuestions::kNo};
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_EQ(OpenJob(), nullptr);
    EXPECT_EQ(db_->GetImageCount(0), 0);
    EXPECT_EQ(Groups()->GetList()->model()->rowCount(), 0) << "the closed job's photos are gone";
    EXPECT_EQ(Explorer()->GetList()->model()->rowCount(), 0);
    EXPECT_EQ(Explorer()->GetTree()->currentItem(), nullptr);
    EXPECT_FALSE(page_->GetSlider()->isEnabled());
}

// A photo named on an old memory card in Latin-1, whose name is not UTF-8:
// the folder database keeps it by its bytes, so the explorer lists it and
// it goes into a frame from there like any other.
TEST_F(PhotoPaletteUserPathTest, APhotoWhoseNameIsNotUtf8IsListedAndGoesIntoAFrame)
{
    StartWithPalette();
    CFLTrackerPhotoFrame* frame = EmptyFrame({1000, 1000, 5000, 5000});
    const std::string folder = Folder("Kaart", {"plain.jpg"});
    // Renamed by bytes: a QString would make the name valid UTF-8.
    fs::rename(fs::path(folder) / "plain.jpg", fs::path(folder) / "caf\xE9.jpg");
    palette_->GetTabs()->setCurrentIndex(0);
    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    CFLThumbsListCtrl* list = Explorer()->GetList();
    ASSERT_EQ(list->model()->rowCount(), 1);
    const QString name = list->model()->index(0, 0).data().toString();
    EXPECT_TRUE(name.startsWith(QStringLiteral("caf")) && name.endsWith(QStringLiteral(".jpg"))) << name.toStdString();
    SelectAll(list);
    QTest::mouseClick(palette_->GetInsertButton(), Qt::LeftButton);
    const std::string placed = PathOf(frame);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(UseCount(placed), 1);
}

// A photo folder whose "FLThumbnails" someone left as a link to another of
// the user's folders: choosing it in the explorer shows its pictures, built
// in a mirror in the job's working copy, and writes nothing through the link.
TEST_F(PhotoPaletteUserPathTest, AFolderWhoseThumbnailFolderIsALinkIsBuiltInAMirror)
{
    StartWithPalette();
    const std::string folder = Folder("pics", {"a.jpg", "b.jpg"});
    const std::string docs = Folder("docs", {"b.jpg"});
    std::ofstream(docs + "/imageinfo.xml") << "<the user's own file/>";
    fs::create_directory_symlink("../docs", fs::path(folder) / "FLThumbnails");
    const auto contents = [](const std::string& where) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(where)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = entry.is_symlink() ? "link" : std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    const auto docsBefore = contents(docs);
    const auto folderBefore = contents(folder);

    ChooseView(CFLDlgPaletteImages::kTreeViewCommand);
    ChooseFolder(folder);
    EXPECT_EQ(Explorer()->GetList()->model()->rowCount(), 2);
    EXPECT_EQ(contents(docs), docsBefore);
    EXPECT_EQ(contents(folder), folderBefore);
    // The mirror holds the two thumbnails and, once its writer is done, the
    // database.
    const CFLAttrJob* job = OpenJob();
    ASSERT_NE(job, nullptr);
    const std::string work = job->GetWorkFolder();
    const auto mirrored = [&work] {
        int files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(work)) {
            if (entry.path().parent_path().filename() == "FLThumbnails"
                && entry.path().parent_path().parent_path().parent_path().filename() == "FLTreeDB")
                ++files;
        }
        return files;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return mirrored() == 3; }, 10000)) << mirrored();
    EXPECT_EQ(contents(docs), docsBefore);
    EXPECT_EQ(contents(folder), folderBefore);
}

}  // namespace
}  // namespace apptest
