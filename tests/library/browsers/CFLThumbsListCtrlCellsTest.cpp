/*
 * Checks how the thumbnail list turns an item into a cell picture, a state byte and a thumbnail
 * source. The fixture fills an image database and matching picture files, and each test then
 * changes a use count, a name list, a file or a registry value and calls the list to rebuild or
 * describe an item. Results are read back through the model: pixels from the decoration pixmap,
 * the dimmed and built bits from the states. Tests for another list type make a list of their own,
 * so the fixture's fill stays untouched.
 */
#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/RegistryAccess.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBController.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "platform/system/Registry.h"

#include "library/ImageStoreFixture.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 80;
// RefreshItemStates leaves both bits on an item it dims, while BuildItemThumbnail on a fresh item
// sets the dimmed bit alone.
constexpr std::uint8_t kDimmedBuilt = ThumbsListModel::kStateDimmed | ThumbsListModel::kStateBuilt;

QImage Cell(CFLThumbsListCtrl& list, int index)
{
    return list.Model().data(list.Model().index(index), Qt::DecorationRole).value<QPixmap>().toImage();
}

// The middle is sampled because a 120 by 90 picture need not reach the edges of a square cell.
int CentreRed(CFLThumbsListCtrl& list, int index)
{
    return qRed(Cell(list, index).pixel(kCell / 2, kCell / 2));
}

void SavePicture(const fs::path& path, QColor colour, const char* format = "PNG")
{
    // The format argument wins over the file extension, so SetUp stores PNG data under .jpg names.
    // PNG is lossless, which lets the tests expect exactly 255 from a white photo.
    fs::create_directories(path.parent_path());
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), format));
}

}  // namespace

// A job's image database with three white photos in group 0 and a list of
// type 0 on it, filled without starting the loader so only the calls under
// test build cells.
class CFLThumbsListCtrlCellsTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        // Registry values a test writes land in these two files of the test folder and not in the
        // user's own settings.
        platform::Registry::OpenDefault(dir_.filePath(QStringLiteral("user.json")),
                                        dir_.filePath(QStringLiteral("machine.json")));
        for (const char* name : {"a", "b", "c"}) {
            ASSERT_NE(database_.GetImageListStore().Add(MakeRecord(name, name)), nullptr);
            SavePicture(committed_ / "Thumbnails" / (std::string(name) + ".jpg"), Qt::white);
        }
        list_.SetImageDatabase(&database_);
        list_.SetListType(0);
        list_.resize(400, 300);
        // The fill comes last because it works from the database and type set above. It leaves the
        // three states at 0, the starting point of the state checks.
        list_.ShowImageGroup(0, kCell, false);
    }

    void TearDown() override
    {
        // The default registry is shared, so without this later tests would go on using files in
        // this test's folder.
        platform::Registry::OpenDefault(platform::Registry::StandardUserFile(),
                                        platform::Registry::StandardMachineFile());
    }

    // Changes the record in the database itself, and a call on the list then has to take the count
    // up. The index must name one of the three records, as the pointer is used unchecked.
    void SetUseCount(int index, int count) { database_.GetImageInfo(index, 0)->useCount = count; }

    CFLThumbsListCtrl list_;
};

TEST_F(CFLThumbsListCtrlCellsTest, RefreshItemStatesDimsAtUseCountOneAndUndimsAtZero)
{
    SetUseCount(1, 1);
    list_.RefreshItemStates();
    EXPECT_EQ(list_.Model().GetStates(), (std::vector<std::uint8_t>{0, kDimmedBuilt, 0}));
    // White kept at three tenths is 255 * 0.3 = 76.5, so the two bounds admit either rounding.
    EXPECT_GE(CentreRed(list_, 1), 76);
    EXPECT_LE(CentreRed(list_, 1), 77);

    // Nothing changed: no item is rebuilt.
    QImage marker(kCell, kCell, QImage::Format_RGB32);
    marker.fill(Qt::green);
    ASSERT_TRUE(list_.ReplaceItemImage(1, marker, list_.BuildThumbnailMask()));
    list_.RefreshItemStates();
    // A rebuild would have replaced the green marker with the photo, so the green corner shows
    // that the item was left alone.
    EXPECT_EQ(Cell(list_, 1).pixel(0, 0), qRgb(0, 255, 0));

    SetUseCount(1, 0);
    list_.RefreshItemStates();
    // Undimming rebuilds the cell too, so the built bit stays while the dimmed bit goes.
    EXPECT_EQ(list_.Model().GetStates(), (std::vector<std::uint8_t>{0, ThumbsListModel::kStateBuilt, 0}));
    EXPECT_EQ(CentreRed(list_, 1), 255);
}

TEST_F(CFLThumbsListCtrlCellsTest, BuildItemThumbnailSetsTheCellAndTheDimmedBit)
{
    SetUseCount(2, 3);
    // A dimmed bit left on an item with use count 0 must be cleared by the build, just as item 2,
    // with count 3, must gain one.
    list_.Model().SetState(0, ThumbsListModel::kStateDimmed);
    EXPECT_TRUE(list_.BuildItemThumbnail(0));
    EXPECT_TRUE(list_.BuildItemThumbnail(2));
    EXPECT_EQ(list_.Model().GetStates(), (std::vector<std::uint8_t>{0, 0, ThumbsListModel::kStateDimmed}));
    EXPECT_EQ(CentreRed(list_, 0), 255);
    EXPECT_LE(CentreRed(list_, 2), 77);
    // Three items have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(list_.BuildItemThumbnail(3));
    EXPECT_FALSE(list_.BuildItemThumbnail(-1));
}

TEST_F(CFLThumbsListCtrlCellsTest, IsAnySelectedUsedAnswersBySelection)
{
    SetUseCount(1, 1);
    auto* selection = list_.selectionModel();
    // Three answers are told apart: -1 for no selection, 0 when no selected item is used, 1 when
    // at least one is. Item 1 is used from the start but counts only once it is selected.
    EXPECT_EQ(list_.IsAnySelectedUsed(), -1);
    selection->select(list_.Model().index(0), QItemSelectionModel::Select);
    selection->select(list_.Model().index(2), QItemSelectionModel::Select);
    EXPECT_EQ(list_.IsAnySelectedUsed(), 0);
    selection->select(list_.Model().index(1), QItemSelectionModel::Select);
    EXPECT_EQ(list_.IsAnySelectedUsed(), 1);
}

TEST_F(CFLThumbsListCtrlCellsTest, SourceSnapshotByListType)
{
    SetUseCount(0, 1);
    const ThumbnailSource photo = list_.MakeThumbnailSource(0);
    EXPECT_EQ(photo.kind, ThumbnailSourceKind::Picture);
    EXPECT_EQ(fs::path(photo.path), committed_ / "Thumbnails" / "a.jpg");
    EXPECT_EQ(photo.cellSize, kCell);
    EXPECT_TRUE(photo.dimmed);
    EXPECT_FALSE(photo.cutElongated);
    // An index past the last item gives a placeholder source and no failure.
    EXPECT_EQ(list_.MakeThumbnailSource(7).kind, ThumbnailSourceKind::Placeholder);

    CFLThumbsListCtrl frames;
    frames.SetListType(4);
    // The test creates none of these files: the source is described from the list type and the
    // path alone.
    frames.FileNames(1) = {"/frames/Oval.DNF", "/templates/X.PTF/pageThumbnail.jpg"};
    frames.ShowFileList(4, 60, false);
    EXPECT_EQ(frames.MakeThumbnailSource(0).kind, ThumbnailSourceKind::FrameFile);
    EXPECT_EQ(frames.MakeThumbnailSource(1).path, "/templates/X.PTF/pageThumbnail.jpg");
    EXPECT_FALSE(frames.MakeThumbnailSource(1).dimmed);

    CFLThumbsListCtrl clips;
    clips.SetListType(3);
    clips.FileNames(0) = {"/clip/star.png"};
    clips.ShowFileList(3, 60, false);
    EXPECT_TRUE(clips.MakeThumbnailSource(0).cutElongated);
}

TEST_F(CFLThumbsListCtrlCellsTest, FolderSnapshotTakesTheRecordThumbnail)
{
    const fs::path photos = root_ / "Photos";
    SavePicture(photos / "a.jpg", Qt::blue, "JPEG");
    CFLFolderTreeDBManagerForWin manager;
    CFLFolderTreeDBController controller;
    CFLThumbsListCtrl folder;
    folder.SetListType(2);
    // The manager must be set before the fill. It and the controller are declared ahead of the
    // list, so they outlive it.
    folder.SetFolderTreeDBManager(&manager);
    ASSERT_TRUE(folder.ShowFolderImages(QString::fromStdString(photos.string()), 60, &controller, true));
    ASSERT_EQ(folder.GetRecordThumbnails().size(), 1u);
    EXPECT_EQ(folder.MakeThumbnailSource(0).path, folder.GetRecordThumbnails()[0]);
    EXPECT_EQ(folder.MakeThumbnailSource(1).kind, ThumbnailSourceKind::Placeholder);
}

TEST_F(CFLThumbsListCtrlCellsTest, CutRuleIsReadAtTheFill)
{
    ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "FitInRatio", 40));
    CFLThumbsListCtrl clips;
    clips.SetListType(3);
    clips.FileNames(0) = {"/clip/long.png"};
    clips.ShowFileList(3, 60, false);
    ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "FitInRatio", 20));
    // The value is now 20, but the source keeps the 40 that was read at the fill; only the next
    // fill takes up the 20.
    EXPECT_EQ(clips.MakeThumbnailSource(0).cutRule.fitInRatio, 40);
    clips.ShowFileList(3, 60, false);
    EXPECT_EQ(clips.MakeThumbnailSource(0).cutRule.fitInRatio, 20);
}

TEST_F(CFLThumbsListCtrlCellsTest, UpdateItemThumbnailRereadsTheFileUndimmedAndKeepsTheState)
{
    const fs::path page = root_ / "pages" / "p1.png";
    SavePicture(page, Qt::red);
    CFLThumbsListCtrl pages;
    pages.SetListType(5);
    pages.FileNames(2) = {QString::fromStdString(page.string())};
    pages.ShowFileList(5, kCell, false);
    ASSERT_TRUE(pages.BuildItemThumbnail(0));
    EXPECT_EQ(CentreRed(pages, 0), 255);

    SavePicture(page, Qt::blue);
    // The dimmed bit is set by hand so that two things show at once: the new picture comes out in
    // full blue, and the state byte is not touched by the update.
    pages.Model().SetState(0, kDimmedBuilt);
    pages.UpdateItemThumbnail(0);
    EXPECT_EQ(Cell(pages, 0).pixel(kCell / 2, kCell / 2), qRgb(0, 0, 255));
    EXPECT_EQ(pages.Model().GetState(0), kDimmedBuilt);
}
