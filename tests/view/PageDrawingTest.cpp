/*
 * Repaints the fixture's window through the screen adapter at zoom 50 and 100 and compares pixels.
 * A test sets a background record or places items, calls RedrawAll or a setter that repaints, and
 * mostly looks pixels up by page coordinates, so the same numbers hold at both zoom steps. The
 * final test leaves the page out and checks that the picture cache converts a picture only once.
 */
#include "model/CFLAttrJob.h"
#include "model/CFLPage.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/DrawablePictureCache.h"
#include "view/imaging/ImagingHelpers.h"
#include "view/painting/PageGrid.h"

#include "PageViewFixture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

namespace {

// One shared picture of the colours, each filling a block of equal size
// side by side (left to right, then top to bottom), at `dpi`.
std::shared_ptr<gfx::Bitmap> Picture(int width, int height, std::vector<QColor> blocks, int columns, double dpi,
                                     QImage::Format format = QImage::Format_RGB888)
{
    // The number of colours must be a multiple of columns and not zero, because rows is a
    // whole-number quotient that later divides the height. Two colours in two columns on 500 x 400
    // give one row of two blocks, each 250 x 400.
    QImage image(width, height, format);
    QPainter painter(&image);
    const int rows = static_cast<int>(blocks.size()) / columns;
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        const int c = i % columns;
        const int r = i / columns;
        painter.fillRect(QRect(c * width / columns, r * height / rows, width / columns, height / rows), blocks[i]);
    }
    painter.end();
    auto bitmap = std::make_shared<gfx::Bitmap>(image, gfx::PixelFormat::Rgb24);
    bitmap->SetResolution(dpi, dpi);
    return bitmap;
}

BgInfo PictureBackground(std::shared_ptr<gfx::Bitmap> picture, int placement)
{
    BgInfo background;
    background.bgType = kBgImage;
    background.image = std::move(picture);
    background.indicate = placement;
    return background;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// Both zoom steps show the whole page in the 400 x 500 window.
class PageDrawingTest : public PageViewFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtZoom(GetParam());
        window_.Fill(kMarker);
    }

    void SetBackground(const BgInfo& background) { ASSERT_TRUE(page_->GetAttrPage()->SetBackground(&background)); }

    // The pixel at a fraction of the page's width and height.
    QRgb AtPageFraction(double fx, double fy) const
    {
        return Pixel(PagePoint(static_cast<int>(kPageWidth * fx), static_cast<int>(kPageHeight * fy)));
    }
};

INSTANTIATE_TEST_SUITE_P(ZoomSteps, PageDrawingTest, ::testing::Values(50, 100));

// The first pass paints without a record and keeps the image; the second sets a kBgNone record and
// must match it pixel for pixel. The order matters, since the record stays on the page once it is
// set.
TEST_P(PageDrawingTest, SurroundShadowPageAndBorderWithOrWithoutBackgroundRecord)
{
    QImage withoutRecord;
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "record of type -1" : "no record");
        if (record) {
            BgInfo none;
            none.bgType = kBgNone;
            SetBackground(none);
        }
        window_.Fill(kMarker);
        proxy_->RedrawAll();
        const QRect page = PageOnScreen();
        const int midX = page.center().x();
        const int midY = page.center().y();
        EXPECT_EQ(Pixel({2, 2}), kSurround);
        EXPECT_EQ(Pixel({kClientWidth - 2, kClientHeight - 2}), kSurround);
        EXPECT_EQ(Pixel({midX, midY}), kWhite);
        EXPECT_EQ(Pixel({page.left(), midY}), kBlack) << "border";
        EXPECT_EQ(Pixel({midX, page.top()}), kBlack) << "border";
        // QRect::right() and bottom() name the last pixel inside, so 1 is the first pixel of the
        // shadow, 5 its last, and 6 is surround again.
        for (const int d : {1, 3, 5}) {
            EXPECT_EQ(Pixel({page.right() + d, midY}), kShadow) << d;
            EXPECT_EQ(Pixel({midX, page.bottom() + d}), kShadow) << d;
        }
        EXPECT_EQ(Pixel({page.right() + 6, midY}), kSurround);
        EXPECT_EQ(Pixel({midX, page.bottom() + 6}), kSurround);
        EXPECT_EQ(Pixel({page.right() + 3, page.top() + 2}), kSurround) << "the shadow starts 5 pixels down";
        EXPECT_EQ(Pixel({page.left() + 2, page.bottom() + 3}), kSurround) << "and 5 pixels right";
        if (record)
            EXPECT_EQ(window_.Image(), withoutRecord);
        else
            withoutRecord = window_.Image().copy();
    }
}

TEST_P(PageDrawingTest, ColourAndStretchedBackgrounds)
{
    BgInfo colour;
    colour.bgType = kBgColor;
    colour.color = {0x110, 0x220, 0x330};  // only the low bytes count
    SetBackground(colour);
    proxy_->RedrawAll();
    EXPECT_EQ(AtPageFraction(0.5, 0.5), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(AtPageFraction(0.02, 0.98), qRgb(0x10, 0x20, 0x30));

    SetBackground(PictureBackground(Picture(2, 2, {kRed, kGreen, kBlue, kYellow}, 2, 96), kBgStretch));
    proxy_->RedrawAll();
    EXPECT_EQ(AtPageFraction(0.25, 0.25), kRed) << "upright: the picture's top row at the page's top";
    EXPECT_EQ(AtPageFraction(0.75, 0.25), kGreen);
    EXPECT_EQ(AtPageFraction(0.25, 0.75), kBlue);
    EXPECT_EQ(AtPageFraction(0.75, 0.75), kYellow);
    EXPECT_EQ(Pixel({2, 2}), kSurround);
}

// The samples at y 10000 and 19700 lie just inside the picture's band, those at 8000 and 21700
// outside it. The one at x 500 shows that the band spans the page's width.
TEST_P(PageDrawingTest, FittedBackgroundKeepsItsAspectInTheMiddle)
{
    // 2:1 on a page of 21000 x 29700: 21000 x 10500 from y 9600 to 20100.
    SetBackground(PictureBackground(Picture(200, 100, {kRed}, 1, 254), kBgFit));
    proxy_->RedrawAll();
    EXPECT_EQ(Pixel(PagePoint(10500, 8000)), kWhite);
    EXPECT_EQ(Pixel(PagePoint(10500, 10000)), kRed);
    EXPECT_EQ(Pixel(PagePoint(500, 14850)), kRed);
    EXPECT_EQ(Pixel(PagePoint(10500, 19700)), kRed);
    EXPECT_EQ(Pixel(PagePoint(10500, 21700)), kWhite);
}

// At 254 dots per inch a pixel is 0.1 mm, so 500 x 400 pixels make a tile of about 5000 x 4000
// units of 0.01 mm. The loops then visit 4 columns and 7 rows, just the tiles that lie wholly on
// the page, and sample red at a quarter of the width (1250) and blue at three quarters (3750).
TEST_P(PageDrawingTest, TilesRepeatFromThePageOriginWithoutSeams)
{
    const std::shared_ptr<gfx::Bitmap> halves = Picture(500, 400, {kRed, kBlue}, 2, 254);
    FlSize tile;
    ASSERT_TRUE(GetImageSizeInHiMetric(halves.get(), &tile));
    SetBackground(PictureBackground(halves, kBgTile));
    proxy_->RedrawAll();
    for (int row = 0; row * tile.cy < kPageHeight - tile.cy; ++row) {
        for (int column = 0; column * tile.cx < kPageWidth - tile.cx; ++column) {
            const int y = row * tile.cy + tile.cy / 2;
            EXPECT_EQ(Pixel(PagePoint(column * tile.cx + tile.cx / 4, y)), kRed) << row << ", " << column;
            EXPECT_EQ(Pixel(PagePoint(column * tile.cx + 3 * tile.cx / 4, y)), kBlue) << row << ", " << column;
        }
    }

    // With one colour throughout, a gap or a blended edge between tiles would show up in the
    // count. The rectangle is shrunk by a pixel on each side to leave out the border.
    SetBackground(PictureBackground(Picture(500, 400, {kRed}, 1, 254), kBgTile));
    proxy_->RedrawAll();
    const QRect inside = PageOnScreen().adjusted(1, 1, -1, -1);
    EXPECT_EQ(CountPixels(inside, kRed), inside.width() * inside.height()) << "no seam between tiles";
}

TEST_P(PageDrawingTest, ATileLargerThanThePageIsDrawnOnceAsItIs)
{
    // 30000 wide: its red half ends at 15000, where a picture stretched over
    // the page would have turned blue at 10500.
    const std::shared_ptr<gfx::Bitmap> halves = Picture(300, 400, {kRed, kBlue}, 2, 25.4);
    FlSize tile;
    ASSERT_TRUE(GetImageSizeInHiMetric(halves.get(), &tile));
    ASSERT_GT(tile.cx, kPageWidth);
    ASSERT_GT(tile.cy, kPageHeight);
    SetBackground(PictureBackground(halves, kBgTile));
    proxy_->RedrawAll();
    // A pixel is 1 mm here, or 100 units, so the tile is about 30000 x 40000 and the second sample
    // falls at 16500, just inside the blue half.
    EXPECT_EQ(Pixel(PagePoint(12000, 15000)), kRed);
    EXPECT_EQ(Pixel(PagePoint(tile.cx / 2 + 1500, 15000)), kBlue);
}

// The first item hangs over the page's left edge, so it shows at (1500, 3500) but not at (-1500,
// 3500). The second reports a failure, and the third must be painted all the same. No background,
// whatever its answer, may keep the items from being drawn.
TEST_P(PageDrawingTest, ItemsAreClippedToThePageAndABrokenBackgroundStopsNothing)
{
    AddPainted({-3000, 2000, 3000, 5000}, kBlue);
    AddPainted({4000, 8000, 8000, 12000}, kGreen, kTrackerRect, kCmdDrawingFailed);
    AddPainted({4000, 14000, 8000, 18000}, kYellow);

    const auto damaged = std::make_shared<gfx::Bitmap>(QImage(), gfx::PixelFormat::Rgb24);
    struct Case {
        const char* name;
        BgInfo background;
        int answer;
    };
    const Case cases[] = {
        {"stretched", PictureBackground(Picture(2, 2, {kRed}, 1, 96), kBgStretch), kCmdOk},
        {"missing picture", PictureBackground(nullptr, kBgStretch), kCmdMissing},
        {"damaged picture", PictureBackground(damaged, kBgFit), kCmdDrawingFailed},
        {"unknown placement", PictureBackground(Picture(2, 2, {kRed}, 1, 96), 7), kCmdOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBackground(c.background);
        EXPECT_EQ(proxy_->DrawBackground(nullptr, &c.background, viewToPage_.pageRect, {}), c.answer);
        window_.Fill(kMarker);
        proxy_->RedrawAll();
        EXPECT_EQ(Pixel(PagePoint(1500, 3500)), kBlue);
        EXPECT_EQ(Pixel(PagePoint(-1500, 3500)), kSurround) << "outside the page";
        EXPECT_EQ(Pixel(PagePoint(6000, 16000)), kYellow) << "after a failing item";
    }
}

TEST_P(PageDrawingTest, GridLinesFallOnTheirStepsAndEveryTenthOnTheMajorStep)
{
    ASSERT_TRUE(proxy_->SetGridPitch(0.5f));
    window_.Fill(kMarker);
    ASSERT_TRUE(proxy_->ShowGrid(true));
    EXPECT_EQ(window_.updates, 1);

    const FlRect page = viewToPage_.pageRect;
    GridSteps steps;
    // 0.5 inch is 1270 units of 0.01 mm. The expected lines come from the PageGrid helpers, so the
    // test checks where the drawing puts them and not the step arithmetic itself.
    ASSERT_TRUE(ComputeGridSteps(1270, pageToView_.scale, &steps));
    const std::vector<int> rows = GridLinePositions(page.top, page.bottom, -1, steps);
    const std::vector<int> columns = GridLinePositions(page.left, page.right, 1, steps);
    ASSERT_GE(rows.size(), 3u);
    ASSERT_GE(columns.size(), 3u);
    const auto isGrid = [](QRgb c) { return c == qRgb(0, 0, 0) || c == qRgb(130, 130, 130); };
    const int betweenX = (columns[1] + columns[2]) / 2;
    // The first and last lines are left out, which also keeps i + 1 valid for the sample between
    // two rows. Six neighbouring pixels on a line must hold both colours of its dotted pattern.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        SCOPED_TRACE(i);
        bool black = false;
        bool grey = false;
        for (int dx = 0; dx < 6; ++dx) {
            const QRgb c = Pixel(ToDevice(FlPoint{betweenX, rows[i]}) + QPoint(dx, 0));
            EXPECT_TRUE(isGrid(c));
            black = black || c == kBlack;
            grey = grey || c == qRgb(130, 130, 130);
        }
        EXPECT_TRUE(black && grey) << "black dots on grey gaps";
        EXPECT_EQ(Pixel(ToDevice(FlPoint{betweenX, (rows[i] + rows[i + 1]) / 2})), kWhite);
    }
    const int betweenY = (rows[1] + rows[2]) / 2;
    for (std::size_t i = 1; i + 1 < columns.size(); ++i)
        EXPECT_TRUE(isGrid(Pixel(ToDevice(FlPoint{columns[i], betweenY})))) << i;
}

// The setter accepts 0 and -1 inches. The grid is then switched on but draws no line, and the snap
// step is 0 for a pitch of 0 as well as of -2540 units.
TEST_P(PageDrawingTest, APitchThatIsNotPositiveDrawsNoGrid)
{
    for (const float inches : {0.0f, -1.0f}) {
        SCOPED_TRACE(inches);
        ASSERT_TRUE(proxy_->SetGridPitch(inches));
        ASSERT_TRUE(proxy_->ShowGrid(true));
        const QRect inside = PageOnScreen().adjusted(1, 1, -1, -1);
        EXPECT_EQ(CountPixels(inside, kWhite), inside.width() * inside.height());
        EXPECT_EQ(proxy_->GetGridSnapStep(static_cast<int>(inches * 2540)), 0);
    }
}

TEST_P(PageDrawingTest, AHiddenGuideOrientationIsSkipped)
{
    Place(std::make_unique<TestGuide>(true, 10000, 0))->paint = MakePaint(kRed, 1, 200);
    Place(std::make_unique<TestGuide>(false, 15000, 0))->paint = MakePaint(kBlue, 1, 200);
    struct Case {
        int orientation;
        bool verticalShown;
        bool horizontalShown;
    };
    // The cases build on each other, as each call changes one orientation: horizontal guides go,
    // then vertical ones go, then horizontal ones return. The sample points lie on one guide each,
    // away from the crossing at (10000, 15000).
    for (const Case c : {Case{2, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        proxy_->ShowGuides(c.orientation, c.orientation == 2 ? c.horizontalShown : c.verticalShown);
        proxy_->RedrawAll();
        EXPECT_EQ(Pixel(PagePoint(10000, 5000)) == kRed, c.verticalShown);
        EXPECT_EQ(Pixel(PagePoint(5000, 15000)) == kBlue, c.horizontalShown);
    }
}

TEST_P(PageDrawingTest, FrameNumbersGoTopMostFirstOnTheTurnedTopLeftCorner)
{
    // Placed first, so it lies behind upper and gets number 2.
    TestTracker* lower = Place(std::make_unique<TestTracker>(4000, 6000, 10000, 9000, kTrackerPhotoFrame));
    TestTracker* upper = Place(std::make_unique<TestTracker>(12000, 18000, 18000, 24000, kTrackerPhotoFrame));
    ASSERT_TRUE(lower->Rotate(90, false));

    FlRect lowerLabel;
    ASSERT_TRUE(proxy_->GetFrameNumberRect(lower, &lowerLabel));
    // The corner is 3000 in x and 1500 in y away from the centre (7000, 7500). The quarter turn
    // swaps these distances, and the label has to follow the corner.
    const FlPoint corner = RotatePointAbout({4000, 6000}, 90, GetRectCenter(FlRect{4000, 6000, 10000, 9000}));
    const FlPoint labelCentre = GetRectCenter(lowerLabel);
    const FlPoint turnedCorner = pageToView_.MapPoint(corner);
    EXPECT_NEAR(labelCentre.x, turnedCorner.x, 1) << "halves truncate";
    EXPECT_NEAR(labelCentre.y, turnedCorner.y, 1);
    EXPECT_NEAR(std::abs(lowerLabel.right - lowerLabel.left), 500, 3) << "500 view units at any zoom";
    EXPECT_NEAR(std::abs(lowerLabel.bottom - lowerLabel.top), 500, 3);

    // Each label as it looks alone with a given number on the bare page.
    const auto labelAlone = [&](TestTracker* frame, int number) {
        // RedrawAll wipes the previous label, so the copy holds just the one drawn here. This
        // works only while frame numbers are switched off, so the images are taken before
        // ShowFrameNumbers.
        proxy_->RedrawAll();
        EXPECT_EQ(proxy_->DrawFrameNumber(nullptr, frame, number), kCmdOk);
        FlRect label;
        proxy_->GetFrameNumberRect(frame, &label);
        return window_.Image().copy(ToDevice(label).adjusted(-1, -1, 1, 1));
    };
    const QImage upperOne = labelAlone(upper, 1);
    const QImage upperTwo = labelAlone(upper, 2);
    const QImage lowerTwo = labelAlone(lower, 2);
    // If both numbers looked alike, the comparisons below could not tell a wrong order.
    ASSERT_NE(upperOne, upperTwo);

    ASSERT_TRUE(proxy_->ShowFrameNumbers(true));
    FlRect label;
    proxy_->GetFrameNumberRect(upper, &label);
    EXPECT_EQ(window_.Image().copy(ToDevice(label).adjusted(-1, -1, 1, 1)), upperOne);
    proxy_->GetFrameNumberRect(lower, &label);
    EXPECT_EQ(window_.Image().copy(ToDevice(label).adjusted(-1, -1, 1, 1)), lowerTwo);

    const QPoint unturned = PagePoint(4000, 6000);
    EXPECT_EQ(Pixel(unturned), kWhite) << "no label on the corner before the turn";
}

TEST_P(PageDrawingTest, FrameNumberLabelsReachBeyondThePage)
{
    Place(std::make_unique<TestTracker>(0, 0, 4000, 3000, kTrackerPhotoFrame));
    ASSERT_TRUE(proxy_->ShowFrameNumbers(true));
    // The label is centred on the frame's corner, here also the page's corner, so part of it lies
    // outside the page, where an item would be clipped. The test asks for a clear lead of blue
    // over red and not for an exact shade.
    const QRgb outside = Pixel(PagePoint(0, 0) + QPoint(-6, 0));
    EXPECT_NE(outside, kSurround);
    EXPECT_GT(qBlue(outside), qRed(outside) + 50) << "the blue disc over the grey surround";
    const QRgb inside = Pixel(PagePoint(0, 0) + QPoint(3, 6));
    EXPECT_GT(qBlue(inside), qRed(inside) + 50);
}

// Both styles use the same paper size. The line's colour must appear in the middle of the page for
// kViewDoublePage and must be absent there for kViewSinglePage.
TEST_P(PageDrawingTest, SpreadsShowTheirCentreLine)
{
    for (const int style : {kViewSinglePage, kViewDoublePage}) {
        JobPaperInfo paper;
        paper.width = kPageWidth;
        paper.height = kPageHeight;
        paper.viewStyle = style;
        ASSERT_TRUE(controller_->GetAttrJob()->SetPaperInfo(&paper));
        proxy_->RedrawAll();
        const FlRect page = viewToPage_.pageRect;
        const int x = page.left + (page.right - page.left) / 2;
        const QRgb centre = Pixel(ToDevice(FlPoint{x, (page.top + page.bottom) / 2}));
        EXPECT_EQ(centre == qRgb(250, 70, 20), style == kViewDoublePage) << style;
    }
}

// Equal constBits() pointers mean one shared pixel buffer and so no new conversion. The cache goes
// by the picture object and not by its contents: a second Bitmap with the same pixels is converted
// anew, while one already in RGB32 comes back with its own buffer.
TEST(BackgroundPicture, ConvertedOnceNotPerPaint)
{
    const std::shared_ptr<gfx::Bitmap> picture = Picture(2, 2, {kRed}, 1, 96, QImage::Format_RGB888);
    DrawablePictureCache cache;
    // Held to the end of the test, so a later conversion cannot be given the same buffer address
    // by chance.
    const QImage first = cache.Get(picture);
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_EQ(cache.Get(picture).constBits(), first.constBits());

    const auto direct = std::make_shared<gfx::Bitmap>(picture->Image().convertToFormat(QImage::Format_RGB32),
                                                      gfx::PixelFormat::Rgb32);
    EXPECT_EQ(cache.Get(direct).constBits(), direct->Image().constBits()) << "drawn as it is";
    EXPECT_EQ(cache.Get(picture).constBits(), first.constBits());
    const std::shared_ptr<gfx::Bitmap> reloaded = Picture(2, 2, {kRed}, 1, 96, QImage::Format_RGB888);
    EXPECT_NE(cache.Get(reloaded).constBits(), first.constBits()) << "a reload is converted anew";
    EXPECT_TRUE(cache.Get(std::make_shared<gfx::Bitmap>(QImage(), gfx::PixelFormat::Rgb24)).isNull());
}

}  // namespace
