/*
 * Checks how the viewer's thumbnail strip looks by painting it into images and reading single
 * pixels back. The first test calls the size arithmetic directly, the cell tests let the delegate
 * paint one cell at a time over records the fixture owns, and the last opens a whole viewer on a
 * scripted host and grabs its strip. In the cell tests Open must come first, because PutThumb and
 * Draw use the records and the delegate it builds. The expected positions follow from a cell 144
 * wide and 151 high, with a 120 by 120 picture box at (12, 6) and a caption row 16 high from y
 * 129.
 */
#include "ScriptedHost.h"
#include "ViewerRun.h"
#include "viewer/PaneGeometry.h"
#include "viewer/ViewerRequests.h"
#include "viewer/ViewerStripDelegate.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using flviewer::ViewerRequests;
using flviewer::ViewerStripDelegate;

namespace {

// What an unselected cell shows wherever neither frame, picture nor caption covers it.
constexpr QRgb kBackground = qRgb(70, 70, 70);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 200, 0);
constexpr int kCaptionMiddle = 129 + 8;

// Forces the alpha to opaque so that a pixel compares equal to a qRgb value, whose alpha is 255.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

TEST(ViewerStripGeometry, PicturesFitTheBoxOnTheSideThatMeetsItAndNeverVanish)
{
    // The longer side meets the box and the other follows: 300 by 400 scales by 120 / 400 to 90 by
    // 120. A side that would round away is held at 1, as 1 by 1000 would be 0.12 wide, but a
    // picture with a zero side gets no size at all.
    struct Row {
        const char* name;
        QSize picture;
        QSize fitted;
    } rows[] = {
        {"portrait", {300, 400}, {90, 120}},
        {"landscape", {400, 300}, {120, 90}},
        {"thin", {1, 1000}, {1, 120}},
        {"flat", {1000, 1}, {120, 1}},
        {"small is enlarged", {30, 30}, {120, 120}},
        {"no area", {0, 0}, {0, 0}},
        {"no width", {0, 50}, {0, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(flviewer::FitIntoBox(120, 120, row.picture.width(), row.picture.height()), row.fitted)
            << row.name;
    }
    // A box is its text plus 4, held between 24 and 138: 20 gives just 24, 60 gives 64, 134 gives
    // just 138 and 200 is cut back to 138.
    struct Caption {
        int text;
        int box;
    } captions[] = {{0, 24}, {7, 24}, {19, 24}, {20, 24}, {60, 64}, {134, 138}, {200, 138}};
    for (const Caption& caption : captions)
        EXPECT_EQ(flviewer::CaptionBoxWidth(caption.text), caption.box) << caption.text;
}

// One cell drawn by the strip's delegate over records whose thumbnail slots
// the test fills itself.
class ViewerStripCellTest : public ::testing::Test {
protected:
    // The requests are given a raw pointer into records_, so the vector gets its size first and
    // must not grow while they are in use. The same holds for the slot addresses the lambda hands
    // to the delegate.
    void Open(int count, int kind = FLVK_JOBS)
    {
        records_.assign(static_cast<std::size_t>(count), FLVIEWER_ITEM{});
        param_ = host_.Param(kind, FLVC_CAPTION | FLVC_THUMB | FLVC_FULL);
        param_.nCount = count;
        requests_ = std::make_unique<ViewerRequests>(records_.data(), param_);
        cells_ = std::make_unique<ViewerStripDelegate>(
            *requests_, [this](int index) { return &records_[static_cast<std::size_t>(index)].pThumb; }, nullptr);
    }

    void PutThumb(int entry, QSize size, QRgb colour)
    {
        PutPicture(records_[static_cast<std::size_t>(entry)].pThumb, size, QColor(colour), images_);
    }

    // Used by Draw and by the caption test that paints its own text; the two must agree to the
    // pixel, so both take the font from here.
    static QFont CellFont()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        return font;
    }

    QImage Draw(int entry, bool selected = false)
    {
        QImage image(ViewerStripDelegate::kCellWidth, ViewerStripDelegate::kCellHeight, QImage::Format_RGB32);
        // No check expects blue, so a pixel the delegate leaves unpainted fails its comparison.
        image.fill(Qt::blue);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = CellFont();
        option.palette.setColor(QPalette::Light, Qt::white);
        option.palette.setColor(QPalette::Dark, Qt::black);
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        QPainter painter(&image);
        cells_->OnDrawItem(painter, option, entry);
        return image;
    }

    // Destroyed from the bottom up, so the delegate goes before the requests it was built on, and
    // both go before the records.
    ScriptedHost host_;
    std::vector<FLVIEWER_ITEM> records_;
    FLVIEWER_PARAM param_{};
    std::unique_ptr<ViewerRequests> requests_;
    std::unique_ptr<ViewerStripDelegate> cells_;
    std::vector<std::unique_ptr<QImage>> images_;
};

TEST_F(ViewerStripCellTest, ThePictureIsFittedAndCentredInItsBox)
{
    Open(2);
    PutThumb(0, {300, 400}, kRed);
    PutThumb(1, {1, 1000}, kRed);
    const QImage portrait = Draw(0);
    // Fitted to 90 by 120, the picture starts at 12 + (120 - 90) / 2 = 27 and covers x 27 to 116
    // and y 6 to 125. The probes take its first and last pixel, then the ones just outside the
    // left, right and top edges.
    EXPECT_EQ(At(portrait, 27, 6), kRed);
    EXPECT_EQ(At(portrait, 27 + 89, 6 + 119), kRed);
    EXPECT_EQ(At(portrait, 26, 60), kBackground);
    EXPECT_EQ(At(portrait, 27 + 90, 60), kBackground);
    EXPECT_EQ(At(portrait, 60, 5), kBackground);
    // One pixel wide at 12 + (120 - 1) / 2.
    const QImage thin = Draw(1);
    EXPECT_EQ(At(thin, 71, 60), kRed);
    EXPECT_EQ(At(thin, 70, 60), kBackground);
    EXPECT_EQ(At(thin, 72, 60), kBackground);
}

TEST_F(ViewerStripCellTest, TheSelectedCellTakesTheSelectionColourInsideItsFrame)
{
    Open(1);
    const QImage selected = Draw(0, true);
    // (5, 3) lies within the frame but above the picture box, which starts at y 6, so only the
    // cell's own fill shows there.
    EXPECT_EQ(At(selected, 5, 3), qRgb(169, 55, 5));
    EXPECT_EQ(At(Draw(0, false), 5, 3), kBackground);
    // Highlight along the top and left, shadow along the bottom and right.
    EXPECT_EQ(At(selected, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(At(selected, 70, 0), qRgb(255, 255, 255));
    EXPECT_EQ(At(selected, 0, 149), qRgb(255, 255, 255));
    // The bottom row is shadow from x 0 on, so the highlight at the left ends one pixel higher, at
    // 149.
    EXPECT_EQ(At(selected, 0, 150), qRgb(0, 0, 0));
    EXPECT_EQ(At(selected, 143, 70), qRgb(0, 0, 0));
}

TEST_F(ViewerStripCellTest, CaptionBoxesAreCentredAndALongCaptionIsCutInsideItsBox)
{
    Open(2);
    host_.SetCaption(0, {1, 1, 1, "7"});
    const std::string wide(40, 'W');
    host_.SetCaption(1, {1, static_cast<int>(wide.size()), 1, wide});
    const QImage seven = Draw(0);
    // 24 wide at (144 - 24) / 2.
    EXPECT_EQ(At(seven, 60, kCaptionMiddle), qRgb(0, 0, 0));
    EXPECT_EQ(At(seven, 83, kCaptionMiddle), qRgb(0, 0, 0));
    EXPECT_EQ(At(seven, 59, kCaptionMiddle), kBackground);
    EXPECT_EQ(At(seven, 84, kCaptionMiddle), kBackground);
    // Forty wide letters need more than the largest box, so it is 138 wide and runs from (144 -
    // 138) / 2 = 3 to 140.
    const QImage cut = Draw(1);
    EXPECT_EQ(At(cut, 3, kCaptionMiddle), qRgb(0, 0, 0));
    EXPECT_EQ(At(cut, 140, kCaptionMiddle), qRgb(0, 0, 0));
    // Text that was not cut would run over the box into the cell.
    for (int y = 129; y < 145; ++y) {
        for (int x : {1, 2, 141, 142})
            EXPECT_EQ(At(cut, x, y), kBackground) << x << ", " << y;
    }
}

TEST_F(ViewerStripCellTest, WithoutCaptionsTheCellsShowTheirNumbers)
{
    Open(3);
    const QImage cell = Draw(1);
    // The copy has the inside of its caption box wiped and the number painted again by the test,
    // leaving the one-pixel border alone. The images stay equal only if the delegate had drawn the
    // same text in the same place; entry 1 shows 2 because the numbers count from one.
    QImage expected = cell.copy();
    {
        QPainter painter(&expected);
        const QRect box(60, 129, 24, 16);
        painter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
        painter.setFont(CellFont());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("2"));
    }
    EXPECT_EQ(cell, expected);
}

TEST_F(ViewerStripCellTest, AThumbnailWhoseFullPictureFailedShowsAtThirtyPercent)
{
    Open(2);
    PutThumb(0, {120, 120}, kRed);
    PutThumb(1, {120, 120}, kRed);
    std::atomic_ref(records_[0].pFull).store(FLVS_FAILED);
    std::atomic_ref(records_[1].pFull).store(FLVS_QUIET);
    const QRgb dimmed = At(Draw(0), 70, 60);
    // Red at 30 percent over the grey 70 gives 76.5 + 49 = 125.5, and green keeps only the 49 of
    // the background. The margin of 2 takes up rounding in the blending.
    EXPECT_NEAR(qRed(dimmed), 0.3 * 255 + 0.7 * 70, 2);
    EXPECT_NEAR(qGreen(dimmed), 0.7 * 70, 2);
    // Only a failure the pane has painted dims the cell.
    EXPECT_EQ(At(Draw(1), 70, 60), kRed);
}

TEST_F(ViewerStripCellTest, TheMarkedIconSitsOverThePicturesTopLeftOfMarkedEntriesOnly)
{
    Open(2, FLVK_PAGES);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(kGreen);
    cells_->SetMarkedIcon(icon);
    PutThumb(0, {120, 60}, kRed);
    PutThumb(1, {120, 60}, kRed);
    records_[0].bMarked = 1;
    // The picture lies at (12, 36); the icon from (-4, 20) to (28, 52).
    const QImage marked = Draw(0);
    // The icon is centred on the picture's corner and its left part falls outside the cell. (27,
    // 51) is its last pixel and (28, 52) the first picture pixel past it.
    EXPECT_EQ(At(marked, 12, 36), kGreen);
    EXPECT_EQ(At(marked, 27, 51), kGreen);
    EXPECT_EQ(At(marked, 28, 52), kRed);
    EXPECT_EQ(At(Draw(1), 12, 36), kRed);
}

TEST_F(ViewerStripCellTest, ADrawingWithAnEmptySlotDrawsNoPicture)
{
    Open(1);
    EXPECT_EQ(At(Draw(0), 70, 60), kBackground);
}

class ViewerStripTest : public ViewerTest {};

// The viewer asks for thumbnails only for the cells it draws, and shows the
// mark only for album pages.
TEST_F(ViewerStripTest, ThumbnailsAreAskedForTheDrawnCellsAndMarksShowOnlyForAlbumPages)
{
    for (int kind : {FLVK_JOBS, FLVK_PAGES}) {
        ScriptedHost host;
        // A square of 120 fills the picture box exactly, so the picture's corner is at (12, 6),
        // where the mark is looked for.
        host.SetImageSize({120, 120});
        std::vector<FLVIEWER_ITEM> records(40, FLVIEWER_ITEM{});
        records[0].bMarked = 1;
        QImage strip;
        const FLVIEWER_PARAM param = host.Param(kind, FLVC_THUMB | FLVC_FULL);
        ASSERT_TRUE(RunViewer(host, records, param, [&](QDialog& viewer) {
            strip = Strip(viewer)->viewport()->grab().toImage();
        }));
        const auto thumbs = host.Requests({FLVR_THUMB});
        ASSERT_FALSE(thumbs.empty());
        EXPECT_EQ(thumbs.front().first, 0);
        EXPECT_LT(thumbs.back().first, 20) << "only cells on screen";
        // The icon's black outline lies at (2, 2) of it: (12 - 16 + 2, 6 - 16 + 2).
        const QRgb corner = At(strip, 12, 6);
        // (40, 40) is picture beyond the icon's reach. Comparing the two points avoids naming a
        // colour, but needs a picture that has the same colour at both.
        if (kind == FLVK_PAGES)
            EXPECT_NE(corner, At(strip, 40, 40)) << "mark drawn";
        else
            EXPECT_EQ(corner, At(strip, 40, 40)) << "no mark";
        EXPECT_TRUE(host.Faults().empty());
    }
}

}  // namespace
