/*
 * Drives the photo list window over a real image database, with a frame that records what the list
 * reports. Tests that look at pixels or files import small generated pictures, while the others
 * use bare records without files. A test prepares the database and the current group, then calls
 * MakeList, selects rows and runs a command, a button or a key. It then compares three views of
 * the result: the list's model, the database and the texts and buttons. Cells are built in the
 * background, so pictures are read only after waiting for them.
 */
#include "library/selection/CFLVwPhotoSelectionList.h"

#include "common/InstallFolders.h"
#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "library/ImageStoreFixture.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/GroupRecord.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "library/selection/RecordingPhotoFrame.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ExifTestPicture.h"
#include "support/FileBytes.h"
#include "support/MarkedPicture.h"
#include "support/UserServiceDoubles.h"
#include "widgets/FLCtrlButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts the beeps instead of sounding them.
class BeepCountingList : public CFLVwPhotoSelectionList {
public:
    using CFLVwPhotoSelectionList::CFLVwPhotoSelectionList;
    // Stays at zero as long as every command found something to do; the tests on turning check it.
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// Where the red lies in the picture drawn on the image: the red pixels'
// middle against the middle of all the picture's pixels.
Corner RedCorner(const QImage& image)
{
    // Compares average positions instead of single pixels, so borders, scaling and the picture's
    // place in the cell do not matter. With red in columns 0 to 9 and blue in 10 to 39, the red
    // middle is 4.5 and the whole middle 19.5, so red lies left.
    double redX = 0, redY = 0, allX = 0, allY = 0;
    int red = 0, all = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The limits leave room for the colour shifts of JPEG and scaling. Blends along the
            // border between the colours count as neither.
            const bool isRed = qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
            const bool isBlue = qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
            if (isRed) {
                redX += x;
                redY += y;
                ++red;
            }
            if (isRed || isBlue) {
                allX += x;
                allY += y;
                ++all;
            }
        }
    }
    // Without red there is nothing to locate, and without blue both middles coincide. Leaving here
    // also keeps the divisions below from dividing by zero.
    if (red == 0 || all == red)
        return Corner::kNone;
    const bool left = redX / red < allX / all;
    // Rows count downwards in an image, so the smaller average is the upper one.
    const bool top = redY / red < allY / all;
    return top ? (left ? Corner::kTopLeft : Corner::kTopRight) : (left ? Corner::kBottomLeft : Corner::kBottomRight);
}

// Picks the command from the next context menu when it is enabled, else
// closes the menu; tells whether a menu came and the command was enabled.
void ChooseFromMenu(int command, bool* menuShown, bool* enabled)
{
    *menuShown = false;
    *enabled = false;
    // Queued before the menu opens, so that it fires in the menu's event loop. Unlike a failed
    // assertion, a missing menu is a valid outcome here and leaves both flags false.
    QTimer::singleShot(0, [command, menuShown, enabled] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        *menuShown = true;
        // Looks at the top level of the menu only; a command in a submenu would be reported as not
        // enabled.
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == command && action->isEnabled()) {
                *enabled = true;
                menu->setActiveAction(action);
            }
        }
        QTest::keyClick(menu, *enabled ? Qt::Key_Return : Qt::Key_Escape);
    });
}

// The menu commands enabled in the menu, the submenus' included.
std::set<int> EnabledCommands(const QMenu& menu)
{
    std::set<int> enabled;
    for (QAction* action : menu.actions()) {
        // An entry that opens a submenu adds the commands inside it, not itself. Separators are
        // left out because they carry no command and would add a meaningless 0.
        if (action->menu()) {
            const std::set<int> inner = EnabledCommands(*action->menu());
            enabled.insert(inner.begin(), inner.end());
        } else if (!action->isSeparator() && action->isEnabled()) {
            enabled.insert(action->data().toInt());
        }
    }
    return enabled;
}

}  // namespace

// A job's image database in a temporary folder, its photos made by the
// tests, and the list over it in a frame that records what it is asked.
class PhotoListTest : public ImageStoreFixture {
protected:
    // The base class has to go first, since it provides the database and the root folder used
    // here. The database is reset before any test adds photos.
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        fs::create_directories(root_ / "photos");
        frame_.database = &database_;
    }

    // The list is destroyed while the frame and the database still exist, and the frame's pointer
    // to it is cleared beforehand so it does not dangle.
    void TearDown() override
    {
        frame_.list = nullptr;
        list_.reset();
    }

    // Imports a picture the test makes: "exif" a JPEG with Exif data,
    // "jpeg" the marked picture as JPEG without, "tiff" it as TIFF.
    std::string Import(const std::string& name, const std::string& kind)
    {
        const std::string path = (root_ / "photos" / name).string();
        // Any kind other than "exif" and "tiff" gives a JPEG. The marked picture is 64 by 48, with
        // the red in its top left corner, which RedCorner later looks for.
        bool written = false;
        if (kind == "exif")
            written = WriteExifTestJpeg(path);
        else if (kind == "tiff")
            written = platform::WriteTiffFile(path, MarkedPicture(64, 48), {});
        else
            written = platform::WriteJpegFile(path, MarkedPicture(64, 48), 95, {});
        EXPECT_TRUE(written) << name;
        // The record stays in the database, so only its id is handed back. A failed import fails
        // the test and gives an empty id.
        const ImageInfoRecord* record = database_.ImportImage(path, 0, false);
        EXPECT_NE(record, nullptr) << name << " error " << database_.GetLastError();
        return record ? record->id : std::string();
    }

    // Records without files, for what needs no picture.
    void AddRecords(int count)
    {
        // Record i gets the id "photo<i>" and the display name "photo<i>.jpg", and tests rely on
        // both forms. Such records do for selecting, counting and deleting, but not for turning.
        for (int i = 0; i < count; ++i) {
            const std::string name = "photo" + std::to_string(i);
            ASSERT_NE(database_.GetImageListStore().Add(MakeRecord(name, name + ".jpg")), nullptr);
        }
    }

    int GroupOf(const std::vector<int>& indexes)
    {
        // The indexes count in group 0. In the new group the photos are numbered afresh: after
        // GroupOf({1}) the second photo of the job has index 0 there.
        const int group = database_.AddGroup("Strand");
        for (const int index : indexes)
            EXPECT_TRUE(database_.AddImageToGroup(0, index, group));
        return group;
    }

    // Set the current group and fill the database first, because the list loads in
    // OnInitialUpdate. The window is on screen before that, as the range text depends on which
    // rows are visible. A second call replaces the list of the first.
    void MakeList()
    {
        list_ = std::make_unique<BeepCountingList>(&frame_);
        frame_.list = list_.get();
        list_->resize(800, 600);
        list_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
        ASSERT_TRUE(list_->OnInitialUpdate());
        QApplication::processEvents();
    }

    CFLThumbsListCtrl& Ctrl() { return *list_->GetListCtrl(); }

    void Select(const std::vector<int>& rows)
    {
        // Replaces the selection instead of adding to it. Each row is then added on its own, so
        // the rows need not be adjacent.
        Ctrl().clearSelection();
        for (const int row : rows)
            Ctrl().selectionModel()->select(Ctrl().Model().index(row), QItemSelectionModel::Select);
    }

    QString TextOf(int id) { return list_->Text(id)->text(); }

    // Takes the names from the model, in the order the user sees them, not from the database.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Ctrl().Model().rowCount(); ++i)
            names.push_back(Ctrl().Model().data(Ctrl().Model().index(i), Qt::DisplayRole).toString().toStdString());
        return names;
    }

    // The cell of an item once the loader has built it.
    QImage BuiltCell(int row)
    {
        // The loader works in the background, so the cell is polled through its state bit for up
        // to 10 seconds. The wait processes events, which the loader's results may need to arrive.
        const bool built = QTest::qWaitFor(
            [&] { return (Ctrl().Model().GetState(row) & ThumbsListModel::kStateBuilt) != 0; }, 10000);
        EXPECT_TRUE(built) << "cell " << row;
        return Ctrl().Model().data(Ctrl().Model().index(row), Qt::DecorationRole).value<QPixmap>().toImage();
    }

    // Reads from a copy of the record; the index counts within the given group.
    std::uint32_t FileSize(int index, int group = 0)
    {
        ImageInfoRecord record;
        EXPECT_TRUE(database_.GetImageInfoCopy(&record, index, group));
        return record.fileInfo.fileSize;
    }

    // The trash is emptied and pending images are committed before saving, so that what is saved
    // refers to files in their final place. The database's last error is printed with a failed
    // step.
    void SaveDatabase()
    {
        ASSERT_TRUE(database_.EmptyTrash());
        ASSERT_TRUE(database_.CommitPendingImages()) << database_.GetLastError();
        ASSERT_TRUE(database_.Save()) << database_.GetLastError();
    }

    RecordingPhotoFrame frame_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    // Declared after the frame and so destroyed before it, should TearDown not have done so
    // already.
    std::unique_ptr<BeepCountingList> list_;
};

TEST_F(PhotoListTest, TheStatusTextsAndButtonsFollowTheGroupAndTheSelection)
{
    Import("exif.jpg", "exif");
    Import("plain.jpg", "jpeg");
    Import("scan.tif", "tiff");
    // The group holds only the second photo, so its row selects index 0 but expects the size of
    // index 1 in group 0.
    const int beach = GroupOf({1});
    const int empty = database_.AddGroup("Leeg");
    // The sizes are 32-bit, and one is widened first so that the sum is computed in 64 bits.
    const std::uint64_t all = std::uint64_t{FileSize(0)} + FileSize(1) + FileSize(2);
    // With a size of 0 the size text for a selection could not be told from the one for no
    // selection.
    ASSERT_GT(FileSize(0), 0u);
    // The texts use the singular for 0 and 1 and the plural from 2 on. The hint belongs to an
    // empty group, not to an empty selection, as the last row shows.
    const struct {
        const char* what;
        int group;
        std::vector<int> selected;
        const char* range;
        const char* selection;
        QString size;
        bool hint;
    } rows[] = {
        {"an empty group", empty, {}, "0 - 0 van 0 foto", "0 geselecteerde foto", QStringLiteral("0 B"), true},
        {"one photo of one", beach, {0}, "1 - 1 van 1 foto", "1 geselecteerde foto", FormatFileSize(FileSize(1)),
         false},
        {"three photos of three", 0, {0, 1, 2}, "1 - 3 van 3 foto's", "3 geselecteerde foto's", FormatFileSize(all),
         false},
        {"none of three", 0, {}, "1 - 3 van 3 foto's", "0 geselecteerde foto", QStringLiteral("0 B"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Chosen before the list is made, because the list loads the frame's current group at the
        // start.
        frame_.currentGroup = row.group;
        MakeList();
        Select(row.selected);
        EXPECT_EQ(TextOf(CFLVwPhotoSelectionList::kRangeTextId), QString::fromUtf8(row.range));
        EXPECT_EQ(TextOf(CFLVwPhotoSelectionList::kSelectionTextId), QString::fromUtf8(row.selection));
        EXPECT_EQ(TextOf(CFLVwPhotoSelectionList::kSizeTextId), row.size);
        EXPECT_EQ(Ctrl().GetShownHint(), row.hint ? LoadString(202) : QString());
        const bool anySelected = !row.selected.empty();
        EXPECT_EQ(list_->Button(kDeletePhotosButton)->isEnabled(), anySelected);
        EXPECT_EQ(list_->Button(kRotatePhotosButton)->isEnabled(), anySelected);
        // Adding is always offered, the viewer and the slide show with
        // photos; the CD and the video need the template data as well.
        EXPECT_TRUE(list_->Button(kAddPhotoButton)->isEnabled());
        const bool anyPhoto = row.group != empty;
        for (const int id : {kViewerButton, kSlideShowButton})
            EXPECT_EQ(list_->Button(id)->isEnabled(), anyPhoto) << id;
        // Whether the template data is there depends on where the tests run, so the expectation is
        // computed instead of fixed.
        for (const int id : {kBurnCdButton, kExportVideoButton})
            EXPECT_EQ(list_->PushButton(id)->isEnabled(), anyPhoto && HasTemplateDataKey()) << id;
        EXPECT_TRUE(list_->PushButton(kClosePhotosButton)->isEnabled());
        EXPECT_TRUE(list_->PushButton(kClosePhotosButton)->isDefault());
    }
    EXPECT_EQ(list_->Button(kAddPhotoButton)->toolTip(), QStringLiteral("Nieuwe foto selecteren"));
    EXPECT_EQ(list_->Button(kSlideShowButton)->toolTip(), QStringLiteral("Diapresentatie"));
}

TEST_F(PhotoListTest, TheFocusedPhotoGoesToTheInformationPane)
{
    AddRecords(3);
    MakeList();
    frame_.shownInfo.clear();
    // The row made current is reported by its index, and losing the current row is reported as -1,
    // which tells the pane to show no photo.
    Ctrl().selectionModel()->setCurrentIndex(Ctrl().Model().index(2), QItemSelectionModel::ClearAndSelect);
    Ctrl().selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    EXPECT_EQ(frame_.shownInfo, (std::vector<int>{2, -1}));
}

TEST_F(PhotoListTest, SelectAllSelectsEveryPhotoAndCountsThemOnce)
{
    AddRecords(40);
    // Written into the database's own records before the list is made, so that the sum is known:
    // 40 times 1000 is 40000 bytes, and divided by 1024 that shows as 39.1 KB.
    for (int i = 0; i < 40; ++i)
        database_.GetImageInfo(i, 0)->fileInfo.fileSize = 1000;
    MakeList();
    list_->RunListCommand(kCmdSelectAllPhotos);
    // A total above 40 photos or 40000 bytes would mean that rows were counted again while the
    // selection grew.
    EXPECT_EQ(list_->CollectSelectedIndexes().size(), 40u);
    EXPECT_EQ(list_->SumSelectedFileSizes(), 40000u);
    EXPECT_EQ(TextOf(CFLVwPhotoSelectionList::kSelectionTextId), QStringLiteral("40 geselecteerde foto's"));
    EXPECT_EQ(TextOf(CFLVwPhotoSelectionList::kSizeTextId), QStringLiteral("39.1 KB"));
    EXPECT_TRUE(Ctrl().hasFocus());
}

// The cell size is 80 plus the slider value rounded down to tens: 21 and 29 both give 100, and 100
// gives 180. Moving within a step must not reload the list.
TEST_F(PhotoListTest, TheSliderReloadsOnlyWhenTheCellSizeChanges)
{
    AddRecords(3);
    MakeList();
    EXPECT_EQ(list_->GetThumbnailSize(), 80);
    EXPECT_EQ(Ctrl().GetThumbSize(), 80);
    QSignalSpy resets(&Ctrl().Model(), &QAbstractItemModel::modelReset);
    list_->Slider()->setValue(21);
    EXPECT_EQ(Ctrl().GetThumbSize(), 100);
    // One reload may reset the model more than once, so the count is remembered and compared
    // instead of being expected to be 1.
    const auto afterOneReload = resets.count();
    EXPECT_GT(afterOneReload, 0);
    list_->Slider()->setValue(29);
    EXPECT_EQ(resets.count(), afterOneReload) << "the same step of 10";
    list_->Slider()->setValue(100);
    EXPECT_EQ(Ctrl().GetThumbSize(), 180);
    EXPECT_EQ(Ctrl().iconSize(), QSize(180, 180));
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(PhotoListTest, SortingByNameAndByTheOriginalsDates)
{
    for (const char* name : {"c.jpg", "a.jpg", "b.jpg"})
        Import(name, "jpeg");
    // b is the oldest original, then c, then a.
    const auto now = fs::file_time_type::clock::now();
    // Pairs of index and age in days. The indexes follow the order of import, so c is 2 days old,
    // a is 1 and b is 3.
    const std::pair<int, int> ages[] = {{0, 2}, {1, 1}, {2, 3}};
    for (const auto& [index, daysOld] : ages)
        fs::last_write_time(database_.GetOriginalPath(index, 0), now - std::chrono::hours(24 * daysOld));
    MakeList();
    list_->RunListCommand(kCmdSortByDate);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.jpg", "c.jpg", "a.jpg"}));
    list_->RunListCommand(kCmdSortByName);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
    // Sorting changes the order in the database itself, not just in the view: index 0 is now a,
    // although c was imported first.
    ImageInfoRecord first;
    ASSERT_TRUE(database_.GetImageInfoCopy(&first, 0, 0));
    EXPECT_EQ(first.displayName, "a.jpg") << "the database keeps the order";
}

TEST_F(PhotoListTest, TurningShowsInTheCellsOfThePhotos)
{
    Import("left.jpg", "jpeg");
    Import("right.tif", "tiff");
    Import("half.jpg", "jpeg");
    MakeList();
    // Checks the picture before any turn, so that the corners below can be put down to the turns.
    EXPECT_EQ(RedCorner(BuiltCell(0)), Corner::kTopLeft);
    // The red starts at the top left. A quarter turn to the left takes it to the bottom left, one
    // to the right to the top right, and a half turn to the bottom right.
    const struct {
        int row;
        int command;
        int rotation;
        Corner corner;
    } rows[] = {
        {0, kCmdRotateLeft, -90, Corner::kBottomLeft},
        {1, kCmdRotateRight, 90, Corner::kTopRight},
        {2, kCmdRotate180, 180, Corner::kBottomRight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        frame_.modified = false;
        Select({row.row});
        list_->RunListCommand(row.command);
        EXPECT_EQ(database_.GetRotation(row.row, 0), row.rotation);
        EXPECT_EQ(RedCorner(BuiltCell(row.row)), row.corner);
        EXPECT_TRUE(frame_.modified);
        // Turning reloads the list, which drops the selection. A test that turns the same photo
        // again has to select it anew.
        EXPECT_TRUE(list_->CollectSelectedIndexes().empty());
    }
    // The picture button turns left.
    Select({1});
    list_->Button(kRotatePhotosButton)->click();
    EXPECT_EQ(database_.GetRotation(1, 0), 0);
    EXPECT_EQ(RedCorner(BuiltCell(1)), Corner::kTopLeft);
    EXPECT_EQ(list_->beeps, 0);
}

TEST_F(PhotoListTest, PlacedPhotosAreNotTurnedAndOnlyPlacedOnesBeep)
{
    const std::string placed = Import("placed.jpg", "jpeg");
    Import("free.jpg", "jpeg");
    // Raising the use count is what makes the photo count as placed.
    ASSERT_TRUE(database_.AdjustUseCount(placed, true));
    MakeList();
    // Kept from before the first command, so that the comparison at the end covers both turns.
    const std::string thumbnail = testfiles::ReadFile(database_.GetThumbnailPath(0, 0));
    Select({0, 1});
    list_->OnRotateRight();
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    EXPECT_EQ(database_.GetRotation(1, 0), 90);
    // In a mixed selection the placed photo is passed over silently, because the free one could
    // still be turned. The beep is for a command that could turn nothing.
    EXPECT_EQ(list_->beeps, 0);

    frame_.modified = false;
    Select({0});
    list_->OnRotate180();
    EXPECT_EQ(list_->beeps, 1);
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    EXPECT_EQ(testfiles::ReadFile(database_.GetThumbnailPath(0, 0)), thumbnail);
    EXPECT_FALSE(frame_.modified);
    // A reload would have cleared the selection, so finding it intact shows that none took place.
    EXPECT_EQ(list_->CollectSelectedIndexes(), std::vector<int>{0}) << "nothing reloaded";
}

TEST_F(PhotoListTest, DeletingAsksAndLeavesPlacedPhotos)
{
    enum Where { kGroup, kAll };
    // Question 20017 belongs to taking photos out of a group, which leaves them in the job and out
    // of the trash. Question 20018 belongs to deleting from all photos, which moves them to the
    // trash and out of their groups too. When every selected photo is placed, message 20019
    // replaces the question.
    const struct {
        const char* what;
        Where where;
        std::vector<int> placed;
        std::vector<int> selected;
        std::vector<int> answers;
        std::vector<int> asked;
        int message;
        std::vector<std::string> left;
        int groupLeft;
        int inTrash;
    } rows[] = {
        {"out of a group", kGroup, {}, {0, 2}, {UserQuestions::kOk}, {20017}, 0, {"photo0", "photo1", "photo2"}, 1, 0},
        {"out of a group, cancelled", kGroup, {}, {0, 2}, {UserQuestions::kCancel}, {20017}, 0,
         {"photo0", "photo1", "photo2"}, 3, 0},
        {"to the Trash, the placed one stays", kAll, {0}, {0, 1}, {UserQuestions::kOk}, {20018}, 0,
         {"photo0", "photo2"}, 2, 1},
        {"to the Trash, cancelled", kAll, {}, {0, 1}, {UserQuestions::kCancel}, {20018}, 0,
         {"photo0", "photo1", "photo2"}, 3, 0},
        {"all placed", kAll, {0, 1}, {0, 1}, {}, {}, 20019, {"photo0", "photo1", "photo2"}, 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The old list goes before the records it shows are cleared. Each row then starts with
        // three photos that are all in one group.
        list_.reset();
        ASSERT_TRUE(database_.ResetAll());
        AddRecords(3);
        const int group = GroupOf({0, 1, 2});
        // Placed photos are named by id, while the selection uses row indexes; both match here
        // because record i is "photo<i>".
        for (const int index : row.placed)
            ASSERT_TRUE(database_.AdjustUseCount("photo" + std::to_string(index), true));
        frame_.currentGroup = row.where == kGroup ? group : 0;
        frame_.modified = false;
        MakeList();
        Select(row.selected);
        questions_.asked.clear();
        questions_.answers.assign(row.answers.begin(), row.answers.end());
        messages_.shown.clear();
        list_->OnDeleteFiles();
        EXPECT_EQ(questions_.asked, row.asked);
        if (row.message) {
            EXPECT_TRUE(messages_.Showed(row.message));
        } else {
            EXPECT_TRUE(messages_.shown.empty());
        }
        std::vector<std::string> left;
        for (int i = 0; i < database_.GetImageCount(0); ++i)
            left.push_back(database_.GetImageInfo(i, 0)->id);
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(database_.GetImageCount(group), row.groupLeft);
        EXPECT_EQ(database_.GetImageCount(GroupRecord::kTrashId), row.inTrash);
        // The group starts with 3 photos and the trash with none, so a lower or higher count means
        // that the job was changed.
        const bool changed = row.groupLeft < 3 || row.inTrash > 0;
        EXPECT_EQ(frame_.modified, changed);
        // The list has to be in step with the database whether or not the deletion went through.
        EXPECT_EQ(static_cast<int>(Names().size()), database_.GetImageCount(frame_.currentGroup));
    }
}

TEST_F(PhotoListTest, TheContextMenuEnablesByPhotosAndSelection)
{
    AddRecords(3);
    const int empty = database_.AddGroup("Leeg");
    const std::set<int> sortAndSelect{kCmdSortByDate, kCmdSortByName, kCmdSelectAllPhotos, kCmdViewPhotos,
                                      kCmdSlideShow};
    // A selection adds to the commands that need just photos and takes none away.
    std::set<int> everything = sortAndSelect;
    everything.insert({kCmdDeletePhotos, kCmdRotateLeft, kCmdRotateRight, kCmdRotate180});
    const struct {
        const char* what;
        int group;
        std::vector<int> selected;
        std::set<int> enabled;
    } rows[] = {
        {"an empty group", empty, {}, {}},
        {"photos, none selected", 0, {}, sortAndSelect},
        {"two selected", 0, {0, 2}, everything},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frame_.currentGroup = row.group;
        MakeList();
        Select(row.selected);
        const std::unique_ptr<QMenu> menu = ThumbsPhotoInput::MakeContextMenu(list_.get());
        list_->EnableContextMenuItems(menu.get());
        // Whole sets are compared, so a command that is enabled by mistake fails as well as one
        // that is missing.
        EXPECT_EQ(EnabledCommands(*menu), row.enabled);
    }
    // The CD and the video need photos and the template data.
    for (const int id : {kBurnCdButton, kExportVideoButton}) {
        // Asked of the state directly with the template data given as an argument, so both cases
        // are covered wherever the tests run. The first number is the photo count, and nothing
        // needs to be selected.
        EXPECT_TRUE(PhotoListCommandState::For(3, 0, true, true).Enabled(id)) << id;
        EXPECT_FALSE(PhotoListCommandState::For(3, 0, false, true).Enabled(id)) << id;
        EXPECT_FALSE(PhotoListCommandState::For(0, 0, true, true).Enabled(id)) << id;
    }
}

TEST_F(PhotoListTest, APhotoListThatCouldNotBeReadTakesNoPhotosAndLosesNone)
{
    AddRecords(3);
    // Marked before the list is made, so that the list starts out in this state.
    database_.MarkUnreadable();
    MakeList();
    // With a selection the delete button would normally be enabled, so finding it disabled must
    // come from the unreadable list.
    Select({0, 1});
    EXPECT_FALSE(list_->Button(kAddPhotoButton)->isEnabled());
    EXPECT_FALSE(list_->Button(kDeletePhotosButton)->isEnabled());
    EXPECT_FALSE(list_->CanAddPhotos());
    // What leaves the photos as they are stays offered.
    EXPECT_TRUE(list_->Button(kViewerButton)->isEnabled());
    const std::unique_ptr<QMenu> menu = ThumbsPhotoInput::MakeContextMenu(list_.get());
    list_->EnableContextMenuItems(menu.get());
    const std::set<int> enabled = EnabledCommands(*menu);
    EXPECT_FALSE(enabled.count(kCmdDeletePhotos));
    EXPECT_TRUE(enabled.count(kCmdSelectAllPhotos));
}

TEST_F(PhotoListTest, TheContextMenuOpensOnlyWithAJobAndRunsItsCommandOnTheList)
{
    AddRecords(3);
    MakeList();
    const QPoint at = Ctrl().viewport()->rect().center();
    // Sends the menu event straight to the viewport, at its centre. When a menu opens, the call
    // returns after ChooseFromMenu has closed it.
    auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Ctrl().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Ctrl().viewport(), &event);
    };
    bool shown = false;
    bool enabled = false;
    ChooseFromMenu(kCmdSelectAllPhotos, &shown, &enabled);
    rightClick();
    // Without a menu no event loop has run, so the timer is still waiting. It has to fire here, or
    // it would act on the menu of a later step.
    QApplication::processEvents();
    EXPECT_FALSE(shown) << "no job check: no job";

    bool jobOpen = false;
    // The check reads the variable by reference and is asked on each right click, so changing
    // jobOpen below is enough.
    Ctrl().SetJobOpenCheck([&jobOpen] { return jobOpen; });
    ChooseFromMenu(kCmdSelectAllPhotos, &shown, &enabled);
    rightClick();
    QApplication::processEvents();
    EXPECT_FALSE(shown);

    jobOpen = true;
    ChooseFromMenu(kCmdSelectAllPhotos, &shown, &enabled);
    // No processEvents is needed this time: the menu's own event loop runs the timer.
    rightClick();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(list_->CollectSelectedIndexes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(PhotoListTest, TheDeleteKeyDeletesTheSelection)
{
    AddRecords(2);
    MakeList();
    Select({1});
    // Question 20018 is expected below because the list shows all photos, so the photo goes to the
    // trash instead of just leaving a group.
    questions_.answers = {UserQuestions::kOk};
    QTest::keyClick(&Ctrl(), Qt::Key_Delete);
    EXPECT_EQ(questions_.asked, std::vector<int>{20018});
    EXPECT_EQ(database_.GetImageCount(0), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"photo0.jpg"});
}

TEST_F(PhotoListTest, EnterAndMnemonicsPressTheEnabledPushButtons)
{
    AddRecords(1);
    MakeList();
    // The CD and video buttons need the template data; with it they take
    // their keys, and without a launcher their press does nothing.
    const bool output = HasTemplateDataKey();
    // taken tells whether the key belongs to an enabled button, and closes whether that button is
    // the one that closes the window. Enter needs no modifier, as it goes to the default button.
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        bool closes;
    } rows[] = {
        {"Alt+O: the CD button", Qt::Key_O, Qt::AltModifier, output, false},
        {"Alt+V: the video button", Qt::Key_V, Qt::AltModifier, output, false},
        {"Alt+X: no button", Qt::Key_X, Qt::AltModifier, false, false},
        {"Alt+S: the close button", Qt::Key_S, Qt::AltModifier, true, true},
        {"Enter: the default button", Qt::Key_Return, Qt::NoModifier, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A row that closed the window leaves it hidden, so it is shown again before each key.
        list_->show();
        QSignalSpy closes(list_->PushButton(kClosePhotosButton), &QAbstractButton::clicked);
        QKeyEvent key(QEvent::KeyPress, row.key, row.modifiers);
        EXPECT_EQ(list_->HandleButtonKeys(&key), row.taken);
        EXPECT_EQ(closes.count(), 0) << "posted, not pressed at once";
        // HandleButtonKeys only queues the press, which becomes a click when events are processed;
        // hence the count of 0 before this and the real one after.
        QApplication::processEvents();
        EXPECT_EQ(closes.count(), row.closes ? 1 : 0);
        EXPECT_EQ(list_->isVisible(), !row.closes) << "Sluiten closes the list's window";
    }
}

// A committed photo turned left and right again, and one turned a whole
// turn in quarters: nothing is applied to them, and the next save still
// finds all their files.
TEST_F(PhotoListTest, TurnsThatAddUpToNothingLeaveTheJobSavable)
{
    const std::string back = Import("back.jpg", "jpeg");
    const std::string round = Import("round.jpg", "jpeg");
    // The photos are committed first, so that the turns afterwards concern files already in their
    // final place.
    SaveDatabase();
    MakeList();
    Select({0});
    list_->RunListCommand(kCmdRotateLeft);
    // The turn before this cleared the selection, so the photo has to be selected again; the loop
    // below does the same each time.
    Select({0});
    list_->RunListCommand(kCmdRotateRight);
    for (int turn = 0; turn < 4; ++turn) {
        Select({1});
        list_->RunListCommand(kCmdRotateRight);
    }
    EXPECT_EQ(database_.GetRotation(0, 0), 0);
    // Quarter turns are added up without wrapping, so four of them give 360 and not 0. Applying
    // the turns has to treat both as no turn.
    EXPECT_EQ(database_.GetRotation(1, 0), 360);
    EXPECT_EQ(list_->beeps, 0);

    EXPECT_TRUE(database_.ApplyPendingRotations()) << database_.GetLastError();
    EXPECT_FALSE(database_.GetRotationsRestored());
    // Saving a second time is the real test: it would fail if applying the turns had moved or
    // removed a file.
    SaveDatabase();
    for (const std::string& id : {back, round}) {
        SCOPED_TRACE(id);
        // All three files of each photo must exist, and the original must still show its red at
        // the top left.
        ImageRecordServices::Paths paths;
        ASSERT_EQ(database_.GetImagePaths(id, true, &paths), ImageRecordServices::Lookup::kFound);
        for (const std::string& path : {paths.original, paths.thumbnail, paths.editThumbnail})
            EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(RedCorner(QImage(QString::fromStdString(paths.original))), Corner::kTopLeft);
    }
    EXPECT_EQ(RedCorner(BuiltCell(1)), Corner::kTopLeft);
}

TEST_F(PhotoListTest, DraggingPhotosIsTheWindowsToStart)
{
    AddRecords(3);
    MakeList();
    int drags = 0;
    // The hook stands where the window would start its drag, and counts how often that happens.
    Ctrl().SetBeginDragHook([&drags] { ++drags; });
    Ctrl().SetDragging(false);
    const QPoint from = Ctrl().visualRect(Ctrl().Model().index(1)).center();
    // Ten pixels beyond the distance at which Qt takes a movement for a drag, so the second move
    // is sure to start one.
    const QPoint to = from + QPoint(QApplication::startDragDistance() + 10, 0);
    QTest::mousePress(Ctrl().viewport(), Qt::LeftButton, {}, from);
    // The first move arms the drag, the next one past the distance starts it.
    for (const QPoint& at : {from + QPoint(1, 0), to}) {
        // A move has no button of its own as its cause, but it lists the left button as held;
        // without that it would not be part of a drag.
        QMouseEvent move(QEvent::MouseMove, at, Ctrl().viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Ctrl().viewport(), &move);
    }
    QTest::mouseRelease(Ctrl().viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(list_->CollectSelectedIndexes(), std::vector<int>{1}) << "the window reads the selection";
}

TEST_F(PhotoListTest, TheRangeTextFollowsScrolling)
{
    // Far more photos than fit in the window, so the first and the last can never be visible
    // together.
    AddRecords(300);
    MakeList();
    const QString top = TextOf(CFLVwPhotoSelectionList::kRangeTextId);
    ASSERT_TRUE(top.startsWith(QStringLiteral("1 - "))) << top.toStdString();
    EXPECT_TRUE(top.endsWith(QStringLiteral(" van 300 foto's"))) << top.toStdString();
    Ctrl().scrollToBottom();
    // The text is updated through events after scrolling, so they are processed before it is read.
    QApplication::processEvents();
    const QString bottom = TextOf(CFLVwPhotoSelectionList::kRangeTextId);
    EXPECT_TRUE(bottom.endsWith(QStringLiteral(" - 300 van 300 foto's"))) << bottom.toStdString();
    EXPECT_FALSE(bottom.startsWith(QStringLiteral("1 - "))) << bottom.toStdString();

    // A taller pane shows more photos once the list has laid them out again.
    Ctrl().scrollToTop();
    QApplication::processEvents();
    const QString shorter = TextOf(CFLVwPhotoSelectionList::kRangeTextId);
    list_->resize(800, 1000);
    // The new layout comes some time after the resize, so the test waits up to 5 seconds for the
    // text to differ. The first photo must still be the first one shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TextOf(CFLVwPhotoSelectionList::kRangeTextId) != shorter; }, 5000))
        << shorter.toStdString();
    EXPECT_TRUE(TextOf(CFLVwPhotoSelectionList::kRangeTextId).startsWith(QStringLiteral("1 - ")));
}

TEST_F(PhotoListTest, TheControlsKeepTheirPlacesWhenThePaneIsResized)
{
    AddRecords(1);
    MakeList();
    // Two sizes are checked so that a position which merely fits one of them fails at the other.
    // At 800 by 650 the list is 782 wide and 540 high.
    for (const QSize size : {QSize(800, 650), QSize(1000, 720)}) {
        SCOPED_TRACE(size.width());
        list_->resize(size);
        QApplication::processEvents();
        const int cx = size.width();
        const int cy = size.height();
        const QRect list = Ctrl().geometry();
        EXPECT_EQ(list.left(), 9);
        EXPECT_EQ(list.width(), cx - 18);
        EXPECT_EQ(list.height(), cy - 110);
        const QRect close = list_->PushButton(kClosePhotosButton)->geometry();
        // The buttons keep their distance from the right and lower edges. At a width of 800 this
        // one starts at 309, the CD button at 551 and the video button at 673, and all end 10
        // pixels above the bottom.
        EXPECT_EQ(close, QRect(cx - 491, cy - 10 - close.height(), 120, close.height()));
        EXPECT_EQ(list_->PushButton(kBurnCdButton)->geometry(), close.translated(491 - 249, 0));
        EXPECT_EQ(list_->PushButton(kExportVideoButton)->geometry(), close.translated(491 - 127, 0));
        // The three texts share a lower edge 48 pixels above the bottom, whatever their own
        // heights.
        for (const int id : {CFLVwPhotoSelectionList::kSizeTextId, CFLVwPhotoSelectionList::kSelectionTextId,
                             CFLVwPhotoSelectionList::kRangeTextId})
            EXPECT_EQ(list_->Text(id)->geometry().bottom() + 1, cy - 48) << id;
        EXPECT_EQ(list_->Slider()->geometry().topLeft(), QPoint(cx - 95, 8));
    }
}
