// The work palette's photo page on its own: the group view's combo, list
// and selection over a real image database, the view menu, the size slider
// and the button rules.

#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgPaletteImagesTypeTree.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "common/BusyScope.h"
#include "common/Preferences.h"
#include "common/StoredPath.h"
#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/system/Registry.h"
#include "widgets/FLCtrlButton.h"
#include "support/StandardRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A job's image database in a temporary folder, with photos the test
// imports.
class PhotoPaletteTest : public ::testing::Test {
protected:
    // The registry is moved to files in the temporary folder first, so the sizes and recent
    // folders stored by these tests stay out of the standard one. The database gets both of its
    // folders before ResetAll.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::Registry::OpenDefault(dir_.filePath(QStringLiteral("settings/user.json")),
                                        dir_.filePath(QStringLiteral("settings/machine.json")));
        root_ = dir_.path().toStdString();
        ASSERT_TRUE(db_.SetImageContentsFolder((root_ / "Album.JOB").string()));
        ASSERT_TRUE(db_.SetWorkImageContentsFolder((root_ / "work").string()));
        ASSERT_TRUE(db_.ResetAll());
    }
    // The default registry is shared by the whole process, so the standard one is opened again for
    // the tests that follow.
    void TearDown() override { fltest::ReopenStandardRegistry(); }

    // A photo imported into the group (0: none but "Tree"'s); its id.
    std::string Import(const char* name, int group)
    {
        // Does nothing if the folder exists, so a test can import several photos.
        fs::create_directories(root_ / "photos");
        const std::string path = (root_ / "photos" / name).string();
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        // ASSERT cannot be used in a function that returns a value. After a failure the method
        // goes on and gives an empty id if the import failed.
        EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
        ImageInfoRecord* record = db_.ImportImage(path, group, false);
        EXPECT_NE(record, nullptr) << db_.GetLastError();
        return record ? record->id : std::string();
    }
    // The record holds the thumbnail's path in stored form. It is resolved against the work folder
    // here, to compare it with the native paths that the view hands over.
    std::string EditThumbnail(const std::string& id)
    {
        ImageInfoRecord record;
        EXPECT_TRUE(db_.GetImageInfoCopyById(id, &record));
        std::string path;
        EXPECT_TRUE(StoredPathToNative(db_.GetWorkImageContentsFolder(), record.editThumbnailPath, &path));
        return path;
    }
    int UseCount(const std::string& id)
    {
        // Read afresh from the database on each call, so a count taken after an action shows what
        // that action did.
        ImageInfoRecord record;
        EXPECT_TRUE(db_.GetImageInfoCopyById(id, &record));
        return record.useCount;
    }
    // Selects the rows one by one in the order given, so {1, 0} selects the lower photo first. The
    // rows add up because Select leaves the earlier ones in place.
    static void Select(CFLThumbsListCtrl* list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
    }
    // Each entry is the shown text with its item data, which holds the group's id.
    static std::vector<std::pair<QString, int>> ComboEntries(const QComboBox& combo)
    {
        std::vector<std::pair<QString, int>> entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
        return entries;
    }

    // Members are destroyed in reverse order, so the database is gone before the temporary folder
    // is removed with its files.
    QTemporaryDir dir_;
    fs::path root_;
    CFLFolderTreeDB db_;
};

TEST_F(PhotoPaletteTest, TheGroupComboStartsWithAllPhotosAndHidesTheBuiltInGroups)
{
    // A new database already has two groups, which the combo must leave out. "Strand" therefore
    // gets an id above 2, and the combo holds just two entries: 0 for all photos and that id.
    ASSERT_EQ(db_.GetGroupCount(), 2) << "Tree and Trash";
    const int beach = db_.AddGroup("Strand");
    ASSERT_GT(beach, 2);
    CFLDlgPaletteImagesTypeGroup view(&db_, 0);
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("Alle foto's"), 0}, {"Strand", beach}};
    EXPECT_EQ(ComboEntries(*view.GetGroupCombo()), expected) << "Tree and Trash are the database's own";
    EXPECT_EQ(view.GetGroupCombo()->currentIndex(), 0);
}

TEST_F(PhotoPaletteTest, TheGroupListShowsTheChosenGroupAndHandsOverItsSelectionInListOrder)
{
    const int beach = db_.AddGroup("Strand");
    const std::string outside = Import("outside.jpg", 0);
    const std::string first = Import("first.jpg", beach);
    const std::string second = Import("second.jpg", beach);
    CFLDlgPaletteImagesTypeGroup view(&db_, 1);
    EXPECT_EQ(view.GetList()->model()->rowCount(), 3) << "all photos first";
    // Size 1 is drawn at 95 pixels; further down, sizes 0 and 2 come to 55 and 210.
    EXPECT_EQ(view.GetList()->GetThumbSize(), 95);

    view.GetGroupCombo()->setCurrentIndex(1);
    // QComboBox sends activated() only for a choice by the user and not for setCurrentIndex(), so
    // the test sends it itself.
    emit view.GetGroupCombo()->activated(1);
    ASSERT_EQ(view.GetList()->model()->rowCount(), 2);
    QSignalSpy selection(&view, &CFLDlgPaletteImagesTypeGroup::selectionChanged);
    // Selected from the bottom up on purpose of the check below: the ids must come back as first,
    // second, which is the order of the list and not that of the selecting.
    Select(view.GetList(), {1, 0});
    ASSERT_FALSE(selection.isEmpty());
    // The signal carries the number of selected photos; the last one, after both rows were added,
    // has to say 2.
    EXPECT_EQ(selection.last().at(0).toInt(), 2);

    std::vector<std::string> paths;
    std::vector<std::string> ids;
    EXPECT_EQ(view.GetSelectedImages(&paths, &ids, -1), 2);
    EXPECT_EQ(ids, (std::vector<std::string>{first, second}));
    EXPECT_EQ(paths, (std::vector<std::string>{EditThumbnail(first), EditThumbnail(second)}));
    EXPECT_EQ(UseCount(first), 0) << "reading counts no use";
    EXPECT_EQ(UseCount(second), 0);

    // The last argument limits the number of photos, and -1 sets no limit. With 1 only the upper
    // photo comes back, and the two ids of the previous call are replaced, not added to.
    EXPECT_EQ(view.GetSelectedImages(&paths, &ids, 1), 1);
    EXPECT_EQ(ids, std::vector<std::string>{first});

    // The vectors still hold one entry each from the call before, so the checks below also show
    // that they are emptied when there is nothing to read.
    view.GetGroupCombo()->setCurrentIndex(-1);
    EXPECT_EQ(view.GetSelectedImages(&paths, &ids, -1), 0) << "no group current: nothing to read";
    EXPECT_TRUE(ids.empty());
    EXPECT_TRUE(paths.empty());
}

TEST_F(PhotoPaletteTest, UsedPhotosAreMarkedWhenTheMarksAreRefreshed)
{
    const std::string used = Import("used.jpg", 0);
    Import("free.jpg", 0);
    CFLDlgPaletteImagesTypeGroup view(&db_, 0);
    ASSERT_EQ(view.GetList()->model()->rowCount(), 2);
    // The use count is changed in the database behind the view's back; RefreshUsedMarks() is what
    // brings the list in line, in both directions.
    ASSERT_TRUE(db_.AdjustUseCount(used, true));
    view.RefreshUsedMarks();
    // The state is a set of flags, so only the dimmed bit is tested.
    const auto dimmed = [&](int row) { return (view.GetList()->Model().GetState(row) & ThumbsListModel::kStateDimmed) != 0; };
    EXPECT_TRUE(dimmed(0));
    EXPECT_FALSE(dimmed(1));
    ASSERT_TRUE(db_.AdjustUseCount(used, false));
    view.RefreshUsedMarks();
    EXPECT_FALSE(dimmed(0));
}

TEST_F(PhotoPaletteTest, WithoutADatabaseTheViewsStayEmptyAndTheRecentFoldersAreKept)
{
    // Two separate places are filled, 0 and 4, to show that neither is cleared or moved.
    ASSERT_TRUE(SaveRecentFolder(0, 0, "/kept/one"));
    ASSERT_TRUE(SaveRecentFolder(0, 4, "/kept/five"));
    {
        // The page lives in a block of its own, so the folders are read after its destructor has
        // run as well.
        CFLDlgPaletteImages page(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(page.GetGroupView()->GetList()->model()->rowCount(), 0);
        EXPECT_EQ(page.GetGroupView()->GetGroupCombo()->count(), 0);
    }
    std::string first;
    std::string fifth;
    EXPECT_TRUE(LoadRecentFolder(0, 0, &first));
    EXPECT_TRUE(LoadRecentFolder(0, 4, &fifth));
    EXPECT_EQ(first, "/kept/one");
    EXPECT_EQ(fifth, "/kept/five");
}

TEST_F(PhotoPaletteTest, TheViewMenuSwitchesTheViewsAndTheButtonThatOpensIt)
{
    CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
    page.resize(300, 500);
    // A child widget counts as visible only when its parents are shown, so the page must be on
    // screen for the isVisible() checks.
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    FLCtrlButton* groupButton = page.GetButton(CFLDlgPaletteImages::kGroupMenuButton);
    FLCtrlButton* treeButton = page.GetButton(CFLDlgPaletteImages::kTreeMenuButton);
    EXPECT_EQ(page.GetViewType(), PhotoPalettePage::kGroupView);
    EXPECT_TRUE(groupButton->isVisible());
    EXPECT_FALSE(treeButton->isVisible());
    EXPECT_EQ(groupButton->geometry(), treeButton->geometry()) << "the two share one place";

    // Set up after the page is shown, so that it counts only what the switch of view announces.
    QSignalSpy announced(&page, &PalettePage::selectionChanged);
    // The click returns with the menu still open, so the test can look at its actions and trigger
    // one.
    QTest::mouseClick(groupButton, Qt::LeftButton);
    ASSERT_TRUE(page.GetViewMenu()->isVisible());
    EXPECT_TRUE(page.GetViewAction(CFLDlgPaletteImages::kGroupViewCommand)->isChecked());
    EXPECT_FALSE(page.GetViewAction(CFLDlgPaletteImages::kTreeViewCommand)->isChecked());
    EXPECT_EQ(page.GetViewAction(CFLDlgPaletteImages::kTreeViewCommand)->text(), QStringLiteral("&Verkenner"));
    page.GetViewAction(CFLDlgPaletteImages::kTreeViewCommand)->trigger();
    EXPECT_EQ(page.GetViewType(), PhotoPalettePage::kExplorerView);
    EXPECT_FALSE(groupButton->isVisible());
    EXPECT_TRUE(treeButton->isVisible());
    EXPECT_TRUE(page.GetTreeView()->isVisible());
    EXPECT_FALSE(page.GetGroupView()->isVisible());
    EXPECT_EQ(announced.size(), 1) << "the palette applies the photo rules to the view now shown";

    // trigger() runs the action without closing the menu, as a click by the user would, so it is
    // hidden by hand before the other button opens it again.
    page.GetViewMenu()->hide();
    QTest::mouseClick(treeButton, Qt::LeftButton);
    // The check mark has moved to the view that is now shown, although the menu was opened by the
    // other button.
    EXPECT_TRUE(page.GetViewAction(CFLDlgPaletteImages::kTreeViewCommand)->isChecked());
    EXPECT_FALSE(page.GetViewAction(CFLDlgPaletteImages::kGroupViewCommand)->isChecked());
    page.GetViewAction(CFLDlgPaletteImages::kGroupViewCommand)->trigger();
    EXPECT_EQ(page.GetViewType(), PhotoPalettePage::kGroupView);
    EXPECT_TRUE(page.GetGroupView()->isVisible());
    page.GetViewMenu()->hide();
}

TEST_F(PhotoPaletteTest, SliderMovesWithinTheDelayReloadOnceAtTheLastSize)
{
    ASSERT_TRUE(SetThumbSize(0, 0));
    Import("one.jpg", 0);
    CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
    CFLThumbsListCtrl* list = page.GetGroupView()->GetList();
    ASSERT_EQ(list->GetThumbSize(), 55);
    // What one reload does to the list's items, to count reloads by.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    // One reload may reset the model more than once, so a trial reload measures the number, and
    // the test then compares with that and not with 1.
    page.GetGroupView()->ReloadList();
    const qsizetype perReload = resets.size();
    ASSERT_GT(perReload, 0);
    resets.clear();

    // Two moves in a row, from 0 over 1 to 2. Both fall within the delay, so the size for 1 must
    // never be loaded and the list still stands at 55 pixels.
    page.GetSlider()->setValue(1);
    page.GetSlider()->setValue(2);
    EXPECT_EQ(resets.size(), 0) << "no reload while the slider moves";
    EXPECT_EQ(list->GetThumbSize(), 55);
    EXPECT_TRUE(page.GetSizeTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->GetThumbSize() == 210; }, 20000)) << list->GetThumbSize();
    // No reload is pending any more, nor any event it posted.
    EXPECT_FALSE(page.GetSizeTimer().isActive());
    // Delivers what is still queued, so that a second reload on its way would be counted below.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.size(), perReload) << "one reload, at the last position";
    EXPECT_EQ(page.GetSizeIndex(), 2);
}

// A size whose pause ends while long work holds the program busy reloads
// nothing then, and is shown once the work has ended.
TEST_F(PhotoPaletteTest, ASizeDueWhileTheProgramIsBusyIsShownOnceTheWorkEnds)
{
    ASSERT_TRUE(SetThumbSize(0, 0));
    Import("one.jpg", 0);
    CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
    CFLThumbsListCtrl* list = page.GetGroupView()->GetList();
    ASSERT_EQ(list->GetThumbSize(), 55);
    {
        // The work counts as running until the end of this block. The slider is moved inside it,
        // so the delay runs out while the program is busy.
        const BusyScope busy;
        page.GetSlider()->setValue(2);
        ASSERT_TRUE(page.GetSizeTimer().isActive());
        // Waits for the timer to run out; the size it was to load must then be kept for later and
        // not be lost.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page.GetSizeTimer().isActive(); }, 20000));
        EXPECT_EQ(list->GetThumbSize(), 55) << "no reload while the work runs";
    }
    // Leaving the block has started the timer again by itself, without another move of the slider.
    EXPECT_TRUE(page.GetSizeTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->GetThumbSize() == 210; }, 20000));
    EXPECT_EQ(page.GetSizeIndex(), 2);
}

TEST_F(PhotoPaletteTest, TheSizeIsKeptWhenThePageClosesWithinTheDelay)
{
    ASSERT_TRUE(SetThumbSize(0, 0));
    {
        CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
        page.GetSlider()->setValue(2);
        // The delay must still be running when the page is destroyed, or the test would only see
        // the ordinary way of storing the size.
        ASSERT_TRUE(page.GetSizeTimer().isActive());
    }
    EXPECT_EQ(GetThumbSize(0), 2);
}

TEST_F(PhotoPaletteTest, AStoredSizeOutOfRangeIsTakenAsTheNearestSlider)
{
    Import("one.jpg", 0);
    const struct {
        int stored;
        int expected;
    } cases[] = {{-1, 0}, {3, 2}, {7, 2}};
    // The slider knows the positions 0 to 2: -1 is taken as 0, and both 3 and 7 are taken as 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(SetThumbSize(0, c.stored));
        {
            CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
            EXPECT_EQ(page.GetSizeIndex(), c.expected);
            EXPECT_EQ(page.GetSlider()->value(), c.expected);
            EXPECT_EQ(page.GetGroupView()->GetList()->GetThumbSize(), CFLDlgWorkPalette::GetThumbnailPixels(c.expected))
                << "the list is drawn at the size the slider shows";
        }
        // Read after the page is gone: the corrected value has replaced the stored one, so a
        // stored 7 is now 2.
        EXPECT_EQ(GetThumbSize(0), c.expected);
    }
}

TEST_F(PhotoPaletteTest, TheButtonsFollowTheJobAndTheListAndTheSelectionWindowIsNotThereYet)
{
    CFLDlgPaletteImages empty(&db_, nullptr, nullptr, nullptr);
    // EnableControls(true) alone does not decide about the slider; UpdateSlider() follows it and
    // leaves the slider off while the list is empty.
    empty.EnableControls(true);
    empty.UpdateSlider();
    EXPECT_FALSE(empty.GetSlider()->isEnabled()) << "nothing to size";
    EXPECT_FALSE(empty.GetButton(CFLDlgPaletteImages::kOpenSelectionButton)->isEnabled())
        << "no photo selection window to open";
    EXPECT_TRUE(empty.GetButton(CFLDlgPaletteImages::kGroupMenuButton)->isEnabled());

    Import("one.jpg", 0);
    // A new page is made after the import, so its list starts with the photo in it.
    CFLDlgPaletteImages page(&db_, nullptr, nullptr, nullptr);
    page.EnableControls(true);
    page.UpdateSlider();
    EXPECT_TRUE(page.GetSlider()->isEnabled());
    // No UpdateSlider() is needed after this: switching off takes the slider and the combo along
    // even though there is a photo to size. The tree button is checked too, though it is hidden in
    // the group view.
    page.EnableControls(false);
    for (int id : {CFLDlgPaletteImages::kOpenSelectionButton, CFLDlgPaletteImages::kGroupMenuButton,
                   CFLDlgPaletteImages::kTreeMenuButton})
        EXPECT_FALSE(page.GetButton(id)->isEnabled()) << id;
    EXPECT_FALSE(page.GetSlider()->isEnabled());
    EXPECT_FALSE(page.GetGroupView()->GetGroupCombo()->isEnabled());
    EXPECT_EQ(page.GetButton(CFLDlgPaletteImages::kOpenSelectionButton)->toolTip(),
              QStringLiteral("Geselecteerde foto's openen"));
}

}  // namespace
