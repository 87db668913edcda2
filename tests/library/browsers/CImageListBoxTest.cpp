/*
 * Checks a horizontal strip of picture cells through its getters, scroll bar value, grabbed pixels
 * and click signal. Each test, or each table row, builds its own box, so no size, selection or
 * scroll position carries over. ShowCells gives the box a viewport of whole cells, which lets
 * scroll positions and click points be written as multiples of kCell.
 */
#include "library/browsers/CImageListBox.h"

#include "platform/gfx/Bitmap.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kCell = 60;

// Without a valid colour the picture stays null, which sends the box down its path for items with
// no picture. The 40 x 20 image is twice as wide as high, so fitted to 56 pixels it is 28 high.
std::unique_ptr<ImageListItem> Item(const std::string& path, QColor colour = QColor())
{
    auto item = std::make_unique<ImageListItem>();
    item->name = path;
    item->path = path;
    if (colour.isValid()) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        item->picture = std::make_unique<gfx::Bitmap>(image, gfx::PixelFormat::Rgb32);
    }
    return item;
}

// A box whose viewport shows exactly `visible` cells.
void ShowCells(CImageListBox& box, int count, int visible)
{
    box.SetItemSize(kCell, kCell);
    for (int k = 0; k < count; ++k)
        box.AddItem(Item("/shapes/" + std::to_string(k) + ".png", Qt::blue));
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame lies outside the viewport, so its width is added on both sides: four cells need
    // 240 pixels plus two frames.
    box.resize(visible * kCell + 2 * box.frameWidth(), kCell + 2 * box.frameWidth());
    box.show();
    // ASSERT macros return without a value, so this helper has to be void, and a failure here
    // leaves the helper only, not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_EQ(box.viewport()->width(), visible * kCell);
}

void ExpectColour(const QImage& image, int x, int y, QColor expected)
{
    const QColor actual = image.pixelColor(x, y);
    EXPECT_LE(std::abs(actual.red() - expected.red()), 2) << x << "," << y;
    EXPECT_LE(std::abs(actual.green() - expected.green()), 2) << x << "," << y;
    EXPECT_LE(std::abs(actual.blue() - expected.blue()), 2) << x << "," << y;
}

TEST(CImageListBoxTest, ItemSizeTakesAbsoluteSidesAndIgnoresAZeroArea)
{
    const struct {
        int width, height, cellWidth, cellHeight;
    } rows[] = {{-60, 60, 60, 60}, {0, 60, 1, 1}, {60, 0, 1, 1}, {50, -40, 50, 40}};
    // A refused size leaves the box as it was, so a shared box would still report 60 x 60 from the
    // first row when the zero rows run.
    for (const auto& row : rows) {
        CImageListBox box;
        box.SetItemSize(row.width, row.height);
        EXPECT_EQ(box.GetCellWidth(), row.cellWidth) << row.width << " x " << row.height;
        EXPECT_EQ(box.GetCellHeight(), row.cellHeight) << row.width << " x " << row.height;
    }
}

TEST(CImageListBoxTest, SelectionByNameIsExactAndOutOfRangeReadsAsNone)
{
    CImageListBox box;
    box.AddItem(nullptr);
    EXPECT_EQ(box.GetCount(), 0);
    box.AddItem(Item(""));
    box.AddItem(Item("/shapes/Heart.png"));
    // Neither -2 nor "stale" can come from the box, so the checks below prove that both outputs
    // are written.
    int index = -2;
    std::string path = "stale";
    box.GetSelectedItem(&index, &path, nullptr);
    EXPECT_EQ(index, 0) << "adding selects the first item";
    EXPECT_EQ(path, "");

    box.SelectItem(-1, "/shapes/heart.png");
    box.GetSelectedItem(&index, &path, nullptr);
    EXPECT_EQ(index, 0) << "letter case differs: no match";
    box.SelectItem(-1, "/shapes/Heart.png");
    box.GetSelectedItem(&index, &path, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(path, "/shapes/Heart.png");

    // The box's own address stands for a pointer no item can hold. It is compared, never
    // dereferenced.
    const gfx::Bitmap* kept = reinterpret_cast<const gfx::Bitmap*>(&box);
    box.SelectItem(7);
    box.GetSelectedItem(&index, &path, &kept);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(path, "");
    EXPECT_EQ(kept, reinterpret_cast<const gfx::Bitmap*>(&box)) << "the picture output is left alone";
}

TEST(CImageListBoxTest, ScrollToSelectionCentresItWithRoomForOneMoreCell)
{
    // With four cells in view the first one shown is the selection less two, not below zero: 5
    // gives 3, 1 gives 0. For 9 it is 7, which needs a range one cell longer than the ten items:
    // 11 * 60 - 240 = 420 = 7 * 60.
    const struct {
        int selection, first;
    } rows[] = {{9, 7}, {0, 0}, {1, 0}, {5, 3}};
    for (const auto& row : rows) {
        CImageListBox box;
        ShowCells(box, 10, 4);
        box.SelectItem(row.selection);
        box.ScrollToSelection();
        EXPECT_EQ(box.horizontalScrollBar()->value(), row.first * kCell) << row.selection;
    }
}

TEST(CImageListBoxTest, StripTintsTheSelectedCellAndDrawsAPictureLessItemWhite)
{
    CImageListBox box;
    box.SetItemSize(kCell, kCell);
    box.AddItem(Item("/a.png", Qt::blue));
    box.AddItem(Item(""));
    box.BuildStripBitmap();
    ASSERT_TRUE(box.HasStrip());
    // Three cells for two items, so the last one shows bare background.
    box.resize(3 * kCell + 2 * box.frameWidth(), kCell + 2 * box.frameWidth());
    const QImage shown = box.viewport()->grab().toImage();

    // Cell 0, selected: background under orange at alpha 75; its 40 x 20
    // picture fitted to the 56-pixel inner width.
    ExpectColour(shown, 30, 5, QColor(174, 118, 99));
    // The tint covers the picture too: blue (0, 0, 255) under alpha 75 gives red 255 * 75 / 255 =
    // 75 and blue 255 * 180 / 255 = 180.
    ExpectColour(shown, 30, 30, QColor(75, 19, 180));
    // Cell 1: a white 4:3 rectangle, 56 x 42, centred (x 2..58, y 9..51).
    ExpectColour(shown, kCell + 30, 30, Qt::white);
    ExpectColour(shown, kCell + 30, 10, Qt::white);
    ExpectColour(shown, kCell + 30, 7, QColor(141, 141, 141));
    ExpectColour(shown, 2 * kCell + 30, 30, QColor(141, 141, 141));
}

TEST(CImageListBoxTest, WithoutStripTheSelectedCellIsFilledTeal)
{
    CImageListBox box;
    box.SetItemSize(kCell, kCell);
    box.AddItem(Item(""));
    box.resize(2 * kCell + 2 * box.frameWidth(), kCell + 2 * box.frameWidth());
    const QImage shown = box.viewport()->grab().toImage();
    // Height 5 lies above the white rectangle and shows the fill; height 30 lies inside it.
    ExpectColour(shown, 30, 5, QColor(0, 128, 128));
    ExpectColour(shown, 30, 30, Qt::white);
}

TEST(CImageListBoxTest, ClickSelectsTheCellUnderThePointerAndSaysSo)
{
    CImageListBox box;
    ShowCells(box, 10, 4);
    box.SelectItem(9);
    box.ScrollToSelection();
    QSignalSpy clicked(&box, &CImageListBox::ItemClicked);
    // The strip is scrolled by 420, so x 70 falls at 490, in cell 490 / 60 = 8.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(kCell + 10, 20));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 8) << "scrolled to first item 7";

    // Here 190 + 420 = 610 falls in cell 10, one past the last item.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(3 * kCell + 10, 20));
    EXPECT_EQ(clicked.count(), 1) << "the room after the last item selects nothing";
    int index = -1;
    box.GetSelectedItem(&index, nullptr, nullptr);
    EXPECT_EQ(index, 8);
}

}  // namespace
