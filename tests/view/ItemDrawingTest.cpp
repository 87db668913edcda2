/*
 * Checks, pixel by pixel, what page items leave behind when they are drawn to the screen window or
 * to an output page. A test builds a tracker with its item, calls Draw with the view's proxy or
 * with one from MakeOutputProxy, and reads colours back through At or OutputPage::Pixel; with a
 * null Dc the marks land in the fixture's window. ItemDrawingTest registers the imaging service
 * for the time of a test, and the derived fixtures add a guide, a turned layout frame, a log
 * folder or a photo frame. The picture cache tests need no view and compare QImage cache keys to
 * tell a kept copy from a new one.
 */
#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/ItemImaging.h"
#include "model/items/ItemKind.h"
#include "model/records/FlipWord.h"
#include "platform/system/Registry.h"
#include "platform/gfx/Bitmap.h"
#include "view/rendering/DrawLog.h"
#include "view/imaging/ItemImagingService.h"
#include "view/imaging/ItemPictureCache.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "PageViewFixture.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ten page units are one device pixel of the 96-dpi window: page (x, y) lies
// at pixel (x / 10, y / 10).
constexpr double kTenUnitsAPixel = 2540.0 / 96.0 / 10.0;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// Colours match when every channel is within a few steps (blending rounds).
bool Near(QRgb a, QRgb b, int tolerance = 3)
{
    // Alpha is left out of the comparison, so two colours that differ in nothing else count as
    // near.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

::testing::AssertionResult ColourNear(QRgb actual, QRgb expected, int tolerance = 3)
{
    if (Near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    // The failure text carries both colours, so a failing EXPECT_TRUE shows what was on the page
    // and not just "false".
    return ::testing::AssertionFailure() << "colour (" << qRed(actual) << ", " << qGreen(actual) << ", "
                                         << qBlue(actual) << "), expected (" << qRed(expected) << ", "
                                         << qGreen(expected) << ", " << qBlue(expected) << ")";
}

// A colour of the given alpha over white, as the painter blends it.
QRgb OverWhite(QRgb colour, int alpha)
{
    // The division drops the remainder. At alpha 203 a channel of 0 becomes 255 * 52 / 255 = 52
    // and a channel of 255 stays 255, so red over white is (255, 52, 52).
    const auto mix = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
    return qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
}

// A picture of four equal quadrants: top-left, top-right, bottom-left,
// bottom-right.
std::shared_ptr<gfx::Bitmap> Quadrants(int width, int height, QRgb tl, QRgb tr, QRgb bl, QRgb br)
{
    // The 24-bit layout is chosen on purpose: the cache tests below rely on it differing from the
    // 32-bit layout that pictures are drawn in.
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(tl));
    // The right and lower parts take what the halved size leaves over, so an odd size is covered
    // too: a width of 5 splits into 2 and 3.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(tr));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(bl));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(br));
    // The painter is closed before the image is handed on, so that the bitmap gets finished pixels
    // with no painter active on them.
    painter.end();
    auto bitmap = std::make_shared<gfx::Bitmap>(image, gfx::PixelFormat::Rgb24);
    // One pixel is 10 page units.
    bitmap->SetResolution(254, 254);
    return bitmap;
}

// Both columns of Quadrants get the same colour, which leaves a top and a bottom half. That is
// enough to tell upright from upside down, but not left from right.
std::shared_ptr<gfx::Bitmap> Halves(int width, int height, QRgb top, QRgb bottom)
{
    return Quadrants(width, height, top, top, bottom, bottom);
}

// The picture the adapter of an output draws into: an image of the window's
// size and resolution, white, with a Dc set up as the view prepares it.
struct OutputPage {
    // Fills the image and sets its resolution before the Dc is made on it. The Dc is given the
    // image's address, so a page has to stay where it was built; moving it would leave the Dc with
    // the old address.
    OutputPage()
    {
        image.fill(Qt::white);
        // QImage keeps its resolution in whole dots per metre: 96 / 0.0254 is 3779.5, rounded to
        // 3780.
        const int dotsPerMeter = static_cast<int>(std::lround(96 / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        dc = std::make_unique<gfx::Dc>(&image);
        dc->SetMapMode(gfx::MapMode::HiMetric);
    }
    // Forces the alpha byte to 255, because the colour constants made by qRgb carry it and the
    // tests compare whole QRgb values.
    QRgb Pixel(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }

    // Declared before the Dc, so it is destroyed after it; in the other order the Dc would outlive
    // the image it draws into.
    QImage image{400, 500, QImage::Format_RGB32};
    std::unique_ptr<gfx::Dc> dc;
};

// Shows the page at ten units a pixel in a white window, so a test can work out its sample points
// by dividing page coordinates by ten.
class ItemDrawingTest : public PageViewFixture {
protected:
    // The base class goes first, since the scale and the window used here belong to it. The
    // imaging service is registered by address and is therefore a member that lasts as long as the
    // test.
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtScale(kTenUnitsAPixel);
        window_.Fill(kWhite);
        ItemImaging::Register(&imaging_);
    }

    // Undoes SetUp in reverse. The service is unregistered while imaging_ still exists; otherwise
    // the registered pointer would outlast the fixture.
    void TearDown() override
    {
        ItemImaging::Register(nullptr);
        PageViewFixture::TearDown();
    }

    // An adapter of a page image or a printer on the same maps: no editing
    // aids, and high quality unless asked otherwise.
    std::unique_ptr<CFLViewProxy> MakeOutputProxy(bool highQuality = true, int kind = kViewOutputPageImage)
    {
        // The setup carries the addresses of the fixture's own maps and window, so an output proxy
        // works on the same geometry as proxy_ and the same sample points hold for both. It must
        // not be used after the fixture is gone.
        ViewProxySetup setup;
        setup.viewToPage = &viewToPage_;
        setup.pageToView = &pageToView_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, kClientWidth, kClientHeight};
        setup.highQuality = highQuality;
        setup.showEditingAids = false;
        setup.outputKind = kind;
        setup.pageScale = 300.0f / 96;
        return std::make_unique<CFLViewProxy>(setup);
    }

    // Reads the fixture's window. Draws into an OutputPage do not show here and have to be read
    // with its Pixel method.
    QRgb At(int x, int y) const { return window_.Pixel(x, y); }

    ItemImagingService imaging_;
};

// --- Figures ---------------------------------------------------------------

std::unique_ptr<CFLTrackerFigure> MakeFigure(int kind, const FlRect& r, StrokeAttr stroke, FillAttr fill,
                                             int transparency)
{
    // The tracker takes ownership of the item, so a test holds just the tracker. The item is set
    // before the attributes, the order in which the tests here build their trackers.
    auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    figure->SetStroke(stroke);
    figure->SetFill(fill);
    figure->SetTransparency(static_cast<std::int16_t>(transparency));
    return figure;
}

// A stroke 40 pixels wide: its inner half reaches 20 pixels into the figure,
// and the fill starts exactly there, so no pixel is covered twice.
TEST_F(ItemDrawingTest, FillStaysInsideTheMiddleOfTheStroke)
{
    // 400 page units are 40 pixels, centred on the edge: at the left edge, x = 100, the stroke
    // covers columns 80 to 120.
    const StrokeAttr stroke{.needStroke = 1, .color = {255, 0, 0}, .thickness = 400, .type = kStrokeSolid};
    const FillAttr fill{.needFill = 1, .color = {0, 0, 255}};
    auto figure = MakeFigure(kItemRectangle, {1000, 1000, 3000, 2500}, stroke, fill, 20);
    ASSERT_EQ(figure->Draw(nullptr, proxy_.get(), 0), 1);

    // A transparency of 20 % leaves an alpha of 203, which gives a pen of (255, 52, 52) and a fill
    // of (52, 52, 255). Where the fill ran under the pen, the blend would be about (213, 10, 52),
    // far beyond the tolerance of 3, so an overlap cannot pass unnoticed.
    const QRgb pen = OverWhite(kRed, 203);
    const QRgb filled = OverWhite(kBlue, 203);
    // Two points on either side of the edge, within the 20 pixels that each half of the stroke
    // covers: columns 85, 95, 105 and 115.
    for (const int d : {-15, -5, 5, 15}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(ColourNear(At(100 + d, 175), pen)) << "left edge";
        EXPECT_TRUE(ColourNear(At(200, 250 - d), pen)) << "bottom edge";
    }
    // 22 is just past the inner end of the stroke at 20, so a gap between stroke and fill would
    // show here as white.
    for (const int d : {22, 30, 60}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(ColourNear(At(100 + d, 175), filled));
        EXPECT_TRUE(ColourNear(At(300 - d, 175), filled));
    }
    // Column 78 lies two pixels outside the outer end of the stroke at column 80.
    EXPECT_EQ(At(100 - 22, 175), kWhite);
    // With a null Dc the drawing takes one from the window. The counts must match, or a draw has
    // kept a Dc that it should have given back.
    EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
}

// The three shapes share one box and differ at its corner, so the samples on the diagonal tell
// them apart, while the centre and the middles of two edges must look the same for each kind.
TEST_F(ItemDrawingTest, RectanglesRoundedRectanglesAndOvals)
{
    // 200 x 100 pixels from (100, 100), a 10-pixel stroke.
    const StrokeAttr stroke{.needStroke = 1, .color = {255, 0, 0}, .thickness = 100, .type = kStrokeSolid};
    const FillAttr fill{.needFill = 1, .color = {0, 0, 255}};
    // Three points on the diagonal from the top-left corner inwards: in the
    // stroke's outer half, its inner half, and inside it.
    struct Case {
        const char* name;
        int kind;
        QRgb at97;
        QRgb at104;
        QRgb at112;
    };
    // The stroke covers 5 pixels on either side of the edge, 95 to 105. A rounded corner leaves
    // (97, 97) outside its curve. For the oval even (112, 112) is outside: (88 / 105)² + (38 /
    // 55)² is about 1.18, more than 1, with the outer half of the stroke counted in.
    const Case cases[] = {
        {"rectangle", kItemRectangle, kRed, kRed, kBlue},
        {"rounded rectangle", kItemRoundRect, kWhite, kRed, kBlue},
        {"oval", kItemOval, kWhite, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the rectangle's corner would otherwise still show where the
        // oval expects white.
        window_.Fill(kWhite);
        auto figure = MakeFigure(c.kind, {1000, 1000, 3000, 2000}, stroke, fill, 0);
        ASSERT_EQ(figure->Draw(nullptr, proxy_.get(), 0), 1);
        EXPECT_TRUE(ColourNear(At(200, 150), kBlue)) << "centre";
        EXPECT_TRUE(ColourNear(At(100, 150), kRed)) << "left edge";
        EXPECT_TRUE(ColourNear(At(200, 100), kRed)) << "top edge";
        // The wide tolerance allows for anti-aliasing, which mixes colours along a curved edge. It
        // is still far too small to confuse red, blue and white.
        EXPECT_TRUE(ColourNear(At(97, 97), c.at97, 40));
        EXPECT_TRUE(ColourNear(At(104, 104), c.at104, 40));
        EXPECT_TRUE(ColourNear(At(112, 112), c.at112, 40));
        // The stroke's outer half ends at row 95, so row 92 must be untouched.
        EXPECT_EQ(At(200, 92), kWhite);
    }
}

// A draw that cannot work has to say why: a missing tracker or view gives kCmdMissing, attributes
// that cannot be read give kCmdDrawingFailed. Neither may leave a half-drawn figure.
TEST_F(ItemDrawingTest, FigureWithoutTrackerViewOrReadableAttributes)
{
    CFLItemFigure figure(kItemRectangle);
    EXPECT_EQ(figure.Draw(nullptr, proxy_.get(), 0), kCmdMissing) << "no tracker";
    EXPECT_EQ(figure.Draw(nullptr, nullptr, 0), kCmdMissing) << "no view";
    // A figure tracker holding a line has no transparency to read.
    CFLTrackerFigure lineHolder(1000, 1000, 2000, 2000);
    lineHolder.SetItem(std::make_unique<CFLItemLine>());
    figure.SetTracker(&lineHolder);
    EXPECT_EQ(figure.Draw(nullptr, proxy_.get(), 0), kCmdDrawingFailed);
    // Checked once at the end, which covers the failed draws above together: the window has not
    // been cleared in between.
    EXPECT_EQ(ChangedBox(kWhite), QRect());
}

// --- Lines and guides --------------------------------------------------------

// Turned clockwise on the page about the middle of its ends.
TEST_F(ItemDrawingTest, LineTurnedByThirtyDegrees)
{
    // 200 pixels long with its middle at pixel (200, 200), so the unturned line would run along
    // row 200.
    CFLTrackerLine line(1000, 2000, 3000, 2000);
    line.SetItem(std::make_unique<CFLItemLine>());
    line.SetStroke({.needStroke = 1, .color = {0, 128, 0}, .thickness = 60, .type = kStrokeSolid});
    line.SetAngle(30);
    ASSERT_EQ(line.Draw(nullptr, proxy_.get(), 0), 1);

    const QRgb green = qRgb(0, 128, 0);
    // Half way to the right end: (2000 + 500 cos 30, 2000 + 500 sin 30).
    EXPECT_TRUE(ColourNear(At(243, 225), green));
    // The same distance towards the other end: (2000 - 433, 2000 - 250) is page point (1567,
    // 1750). Both halves are needed to show that the line turns about its middle and not about one
    // of its ends.
    EXPECT_TRUE(ColourNear(At(157, 175), green));
    // Page y grows downwards, so a clockwise turn lowers the right end. A line turned the other
    // way would pass through this point.
    EXPECT_EQ(At(243, 175), kWhite) << "turned the other way";
    EXPECT_EQ(At(250, 200), kWhite) << "not turned";
    // The line is 6 pixels wide, and this point is 20 * cos 30, about 17 pixels, away from its
    // middle.
    EXPECT_EQ(At(200, 220), kWhite);
}

// Having no stroke is a valid state and answers 1 with no mark made, while an item whose tracker
// is of the wrong kind answers kCmdMissing. Callers can thus tell "nothing to draw" from "cannot
// draw".
TEST_F(ItemDrawingTest, LineWithoutStrokeDrawsNothing)
{
    CFLTrackerLine line(1000, 2000, 3000, 2000);
    line.SetItem(std::make_unique<CFLItemLine>());
    line.SetStroke({.needStroke = 0, .color = {0, 0, 0}, .thickness = 60, .type = kStrokeSolid});
    EXPECT_EQ(line.Draw(nullptr, proxy_.get(), 0), 1);
    EXPECT_EQ(ChangedBox(kWhite), QRect());

    // A line item in a tracker that is no line.
    CFLTrackerFigure figure(1000, 1000, 2000, 2000);
    CFLItemLine item;
    item.SetTracker(&figure);
    EXPECT_EQ(item.Draw(nullptr, proxy_.get(), 0), kCmdMissing);
}

// Keeps a horizontal guide at page position 2500, which is pixel row 250, with a pen wide enough
// to sample on both sides of its middle.
class GuideDrawingTest : public ItemDrawingTest {
protected:
    void SetUp() override
    {
        ItemDrawingTest::SetUp();
        guide_ = std::make_unique<CFLTrackerGuide>(2500, kGuideHorizontal, fltest::LivingTrackerContext());
        guide_->SetItem(std::make_unique<CFLItemGuide>());
        guide_->SetStroke({.needStroke = 1, .color = {0, 0, 255}, .thickness = 300, .type = kStrokeSolid});
    }

    std::unique_ptr<CFLTrackerGuide> guide_;
};

// Draws the guide plain and then selected. The second draw starts from a white window, so both the
// blue pen and the red one over it come from that single call.
TEST_F(GuideDrawingTest, OnScreenAcrossTheViewAndItsSelectedStyle)
{
    // 300 view units wide (11 pixels) whatever the zoom.
    ASSERT_EQ(guide_->Draw(nullptr, proxy_.get(), 0), 1);
    // Columns 2 and 397 lie close to the two sides of the view, so a guide that stopped short of
    // either would fail.
    for (const int x : {2, 200, 397})
        EXPECT_EQ(At(x, 250), kBlue) << x;
    // At 2540 / 96 = 26.5 view units a pixel, 300 units are 11.3 pixels, or about 5.7 on either
    // side of row 250. Row 246 is therefore covered, and rows 240 and 260 are not.
    EXPECT_EQ(At(200, 246), kBlue);
    EXPECT_EQ(At(200, 240), kWhite);
    EXPECT_EQ(At(200, 260), kWhite);

    // Selected: the red pen 50 view units (2 pixels) wide, half transparent,
    // over the blue one.
    window_.Fill(kWhite);
    guide_->Select(true);
    ASSERT_EQ(guide_->Draw(nullptr, proxy_.get(), 0), 1);
    const int alpha = 127;
    const auto over = [alpha](int top, int below) { return (top * alpha + below * (255 - alpha)) / 255; };
    // Half transparent (200, 50, 50) over pure blue comes to (99, 24, 152). The blue part shows
    // that the guide's own pen was drawn first and the selection pen on top of it.
    const QRgb redOverBlue = qRgb(over(200, 0), over(50, 0), over(50, 255));
    EXPECT_TRUE(ColourNear(At(200, 250), redOverBlue, 12));
    EXPECT_EQ(At(200, 246), kBlue) << "the selected pen is narrower";
}

// The guide's own pen is narrower than a pixel: wherever its position falls
// between pixels, it shows as one line of whole pixels in its colour.
TEST_F(GuideDrawingTest, AsOneWholePixelWherePositionFallsBetweenPixels)
{
    // Both directions are tried because the pixel is chosen along y for a horizontal guide and
    // along x for a vertical one. These guides keep their default stroke, unlike the wide pen of
    // guide_.
    for (const int orientation : {kGuideHorizontal, kGuideVertical}) {
        CFLTrackerGuide guide(2500, orientation, fltest::LivingTrackerContext());
        guide.SetItem(std::make_unique<CFLItemGuide>());
        // These positions fall at pixels 250, 250.2, 250.5 and 250.8. Plain anti-aliasing would
        // spread the later ones over two paler pixels.
        for (const int position : {2500, 2502, 2505, 2508}) {
            SCOPED_TRACE(::testing::Message() << "orientation " << orientation << " at " << position);
            ASSERT_TRUE(guide.SetPosition(position));
            window_.Fill(kWhite);
            ASSERT_EQ(guide.Draw(nullptr, proxy_.get(), 0), 1);
            int blue = 0;
            // Scans eleven pixels across the guide. Each has to be exactly blue or exactly white,
            // with no tolerance, and one blue pixel must be found; a faint, doubled or vanished
            // line fails.
            for (int across = 245; across <= 255; ++across) {
                const QRgb pixel = orientation == kGuideVertical ? At(across, 100) : At(100, across);
                if (pixel == kBlue)
                    ++blue;
                else
                    EXPECT_EQ(pixel, kWhite) << across;
            }
            EXPECT_EQ(blue, 1);
        }
    }
}

// A guide helps with editing and does not belong on paper. It is selected and drawn with a last
// argument of 1, so neither of these may bring it into a page image or a print, and the draw still
// answers 1.
TEST_F(GuideDrawingTest, NotInOutputWhateverItsFlags)
{
    guide_->Select(true);
    for (const int kind : {kViewOutputPageImage, kViewOutputPrinter}) {
        SCOPED_TRACE(kind);
        OutputPage page;
        // A deep copy, so drawing into the page afterwards cannot change the picture it is
        // compared with.
        const QImage before = page.image.copy();
        auto output = MakeOutputProxy(true, kind);
        EXPECT_EQ(guide_->Draw(page.dc.get(), output.get(), 1), 1);
        EXPECT_EQ(page.image, before);
    }
}

// --- Pictures ----------------------------------------------------------------

std::unique_ptr<CFLTrackerClipartFrame> MakeClipart(const FlRect& r, std::shared_ptr<gfx::Bitmap> bitmap)
{
    // A null bitmap is accepted and gives a frame whose item has no picture, which the log tests
    // use for their failing draws.
    auto frame = std::make_unique<CFLTrackerClipartFrame>(r.left, r.top, r.right, r.bottom);
    frame->SetItem(std::make_unique<CFLItemClipart>(std::move(bitmap), "c.png"));
    return frame;
}

// 30 page units of bleed along the longer side, proportionally less along the
// shorter: 2000 x 1000 is drawn as 2060 x 1030, upright.
TEST_F(ItemDrawingTest, PicturesOverlapTheirFrameByTheBleed)
{
    struct Case {
        FlRect rect;
        QRect drawn;  // pixels
    };
    // About the centre (200, 150), 206 x 103 pixels start at column 97 and row 98.5. The half
    // pixel may round either way, which is why position and height allow a difference of 1. In the
    // second case the half pixel falls on the left side instead.
    const Case cases[] = {
        {{1000, 1000, 3000, 2000}, QRect(97, 98, 206, 103)},
        {{1000, 1000, 2000, 3000}, QRect(98, 97, 103, 206)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn.width());
        window_.Fill(kWhite);
        auto frame = MakeClipart(c.rect, Halves(20, 20, kRed, kBlue));
        ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
        const QRect box = ChangedBox(kWhite);
        EXPECT_NEAR(box.left(), c.drawn.left(), 1);
        EXPECT_NEAR(box.top(), c.drawn.top(), 1);
        EXPECT_EQ(box.width(), c.drawn.width());
        EXPECT_NEAR(box.height(), c.drawn.height(), 1);
        // Two rows inside the box, so that a blended edge row is not taken for the picture's
        // colour.
        EXPECT_EQ(At(box.center().x(), box.top() + 2), kRed) << "upright";
        EXPECT_EQ(At(box.center().x(), box.bottom() - 2), kBlue);
    }
}

// Without a side there is no aspect to keep (the ratio of the sides would
// divide by zero): nothing is drawn, and that is no failure.
TEST_F(ItemDrawingTest, PictureWithoutWidthOrHeightDrawsNothing)
{
    // No width, no height, and neither: each alone would spoil the ratio of the sides. Screen and
    // output are both tried, since an output draws at high quality.
    for (const FlRect& r :
         {FlRect{1000, 1000, 1000, 2000}, FlRect{1000, 1000, 3000, 1000}, FlRect{1000, 1000, 1000, 1000}}) {
        auto frame = MakeClipart(r, Halves(20, 20, kRed, kBlue));
        EXPECT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
        auto output = MakeOutputProxy();
        OutputPage page;
        EXPECT_EQ(frame->Draw(page.dc.get(), output.get(), 0), 1);
    }
    EXPECT_EQ(ChangedBox(kWhite), QRect());
}

// Samples one point in the top-left and one in the bottom-right quadrant. These two are enough to
// tell the four flips apart, since each gives a different pair of colours.
TEST_F(ItemDrawingTest, FlippedPictureIsMirroredAboutItsCentre)
{
    auto frame = MakeClipart({1000, 1000, 3000, 2000}, Quadrants(20, 20, kRed, kGreen, kBlue, kYellow));
    struct Case {
        int flip;
        QRgb topLeft;
        QRgb bottomRight;
    };
    for (const Case& c : {Case{kFlipNone, kRed, kYellow}, Case{kFlipHorizontal, kGreen, kBlue},
                          Case{kFlipVertical, kBlue, kGreen}, Case{kFlipHorizontal | kFlipVertical, kYellow, kRed}}) {
        SCOPED_TRACE(c.flip);
        ASSERT_EQ(frame->SetFlip(c.flip), 1);
        // The window is not cleared between the flips: each picture covers the same box completely
        // and replaces the one before it.
        ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
        EXPECT_EQ(At(140, 125), c.topLeft);
        EXPECT_EQ(At(260, 175), c.bottomRight);
    }
}

// A layout frame at a right angle, printed: the picture is turned, not the
// world, and turning works on a copy the item's bitmap never sees.
class QuarterTurnTest : public ItemDrawingTest {
protected:
    // 1000 x 2000 page units about (1500, 2000); at 90 or 270 degrees it
    // shows 2060 x 1030 about the same centre: pixels (47, 148) to
    // (253, 252).
    std::unique_ptr<CFLTrackerLayoutFrame> MakeFrame(float angle, int flip)
    {
        // Keeps the bitmap and a deep copy of its pixels, so a test can check afterwards that
        // drawing changed neither. Each call replaces both, so they belong to the frame made last.
        bitmap_ = Quadrants(40, 80, kRed, kGreen, kBlue, kYellow);
        pixelsBefore_ = bitmap_->Image().copy();
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(1000, 1000, 2000, 3000);
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(bitmap_, "frame.dnf"));
        frame->SetAngle(angle);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_EQ(frame->SetFlip(flip), 1);
        return frame;
    }

    // The quadrants of the turned box, clockwise from the top left.
    static std::vector<QRgb> QuadrantsOf(const std::function<QRgb(int, int)>& pixel)
    {
        // The centre is pixel (150, 200), and the points lie 52 columns and 26 rows from it, near
        // the middle of each quadrant and away from blended borders.
        return {pixel(98, 174), pixel(202, 174), pixel(202, 226), pixel(98, 226)};
    }

    std::shared_ptr<gfx::Bitmap> bitmap_;
    QImage pixelsBefore_;
};

TEST_F(QuarterTurnTest, TurnedCopyShowsWhatTheTurnedWorldShows)
{
    struct Case {
        float angle;
        int flip;
        std::vector<QRgb> quadrants;
    };
    // The picture is mirrored first and turned afterwards. With a horizontal flip the top row
    // becomes green, red and the bottom row yellow, blue; a quarter turn clockwise then brings
    // yellow to the top left. Turning first would give red there, the result expected for the
    // vertical flip. Both flips together are a half turn, so the last case looks like the first.
    const Case cases[] = {
        {90, kFlipNone, {kBlue, kRed, kGreen, kYellow}},
        {270, kFlipNone, {kGreen, kYellow, kBlue, kRed}},
        {90, kFlipHorizontal, {kYellow, kGreen, kRed, kBlue}},
        {90, kFlipVertical, {kRed, kBlue, kYellow, kGreen}},
        {270, kFlipHorizontal | kFlipVertical, {kBlue, kRed, kGreen, kYellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees, flip " << c.flip);
        auto frame = MakeFrame(c.angle, c.flip);
        OutputPage page;
        auto output = MakeOutputProxy(true);
        ASSERT_EQ(frame->Draw(page.dc.get(), output.get(), 0), 1);
        EXPECT_EQ(QuadrantsOf([&](int x, int y) { return page.Pixel(x, y); }), c.quadrants);
        // Drawn axis-aligned: the box's edges are straight rows and columns.
        for (const int x : {60, 240}) {
            // The box begins at about row 148. Row 146 is clear and row 151 painted near both
            // ends, which a slightly tilted top edge could not satisfy.
            EXPECT_EQ(page.Pixel(x, 146), kWhite) << x;
            EXPECT_NE(page.Pixel(x, 151), kWhite) << x;
        }

        std::shared_ptr<gfx::Bitmap> after;
        CFLAbstractItem* item = nullptr;
        frame->GetItem(&item);
        item->GetBitmap(&after);
        // The item must still hold the very same bitmap object, and not have been given the turned
        // copy in its place.
        EXPECT_EQ(after, bitmap_);
        EXPECT_EQ(bitmap_->Image(), pixelsBefore_);

        window_.Fill(kWhite);
        // The same frame drawn by the screen's proxy must show the quadrants in the same places,
        // or the page would look different once printed.
        ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
        EXPECT_EQ(QuadrantsOf([&](int x, int y) { return At(x, y); }), c.quadrants) << "on screen";
    }
}

// At 89 degrees the quadrants lie where they do at 90, so colours alone could not show that the
// angle was kept; the slope of the top edge does.
TEST_F(QuarterTurnTest, OtherAnglesTurnTheWorld)
{
    auto frame = MakeFrame(89, kFlipNone);
    OutputPage page;
    auto output = MakeOutputProxy(true);
    ASSERT_EQ(frame->Draw(page.dc.get(), output.get(), 0), 1);
    EXPECT_EQ(QuadrantsOf([&](int x, int y) { return page.Pixel(x, y); }),
              (std::vector<QRgb>{kBlue, kRed, kGreen, kYellow}));
    // One degree short of the quarter turn, the top edge climbs to the right.
    const auto topEdge = [&](int x) {
        // Walks down from a row above the picture to the first pixel that is not white. The limit
        // of 170 ends the walk if there is none.
        int y = 130;
        while (y < 170 && page.Pixel(x, y) == kWhite)
            ++y;
        return y;
    };
    // Between columns 60 and 240 one degree makes 180 * tan 1, about 3 rows. Asking for 2 leaves
    // room for rounding, while an edge snapped to 90 degrees would give 0.
    EXPECT_GE(topEdge(60) - topEdge(240), 2);
    EXPECT_EQ(bitmap_->Image(), pixelsBefore_);
}

// --- Kept pictures ---------------------------------------------------------

TEST(ItemPictureCacheTest, ConvertsOncePerBitmapAndNeverTouchesIt)
{
    ItemPictureCache cache;
    auto rgb888 = Quadrants(4, 4, kRed, kGreen, kBlue, kYellow);
    // The first request converts to the 32-bit layout. Equal cache keys mean that two QImages
    // share the same pixel data, so the key compared below proves that nothing was converted a
    // second time.
    const QImage first = cache.Get(rgb888);
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_EQ(first.pixel(0, 0) | 0xFF000000u, kRed);
    EXPECT_EQ(cache.Get(rgb888).cacheKey(), first.cacheKey()) << "kept, not converted again";
    EXPECT_EQ(rgb888->Image().format(), QImage::Format_RGB888);

    auto ready = std::make_shared<gfx::Bitmap>(rgb888->Image().convertToFormat(QImage::Format_RGB32),
                                               gfx::PixelFormat::Rgb32);
    // A bitmap already in the drawing layout comes back with its own key: the cache passes it on
    // without making a copy.
    EXPECT_EQ(cache.Get(ready).cacheKey(), ready->Image().cacheKey()) << "drawn as it is";

    // A new bitmap, wherever it lies in memory, is never shown with the
    // pixels of one that is gone.
    rgb888.reset();
    // Made right after the test lets go of the old bitmap, so it may well get the same address. A
    // cache that went by address alone would answer with red here.
    auto blue = Halves(4, 4, kBlue, kBlue);
    EXPECT_EQ(cache.Get(blue).pixel(0, 0) | 0xFF000000u, kBlue);
    // No bitmap gives a null image and not a failure, so a caller can test the result with isNull.
    EXPECT_TRUE(cache.Get(nullptr).isNull());
}

// A photo shown at a fraction of its size is scaled before it is made
// drawable: only the small copy is ever in the drawing layout.
TEST(ItemPictureCacheTest, PicturesDrawnSmallerAreScaledBeforeTheyAreConverted)
{
    ItemPictureCache cache;
    auto rgb888 = Quadrants(40, 20, kRed, kGreen, kBlue, kYellow);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        // The whole 40 x 20 picture is halved to 20 x 10, not just the part asked for. The part is
        // returned in the copy's own pixels: (20, 0, 20, 20) becomes (10, 0, 10, 10).
        const ItemPictureCache::Part half = cache.GetScaled(rgb888, QRectF(20, 0, 20, 20), 0.5, smooth);
        ASSERT_EQ(half.picture.size(), QSize(20, 10));
        EXPECT_EQ(half.picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(half.source, QRectF(10, 0, 10, 10)) << "the part drawn, in the copy's pixels";
        // Both points lie well inside their quadrants, where smooth scaling does not mix in a
        // neighbouring colour.
        EXPECT_EQ(half.picture.pixel(2, 2) | 0xFF000000u, kRed);
        EXPECT_EQ(half.picture.pixel(17, 7) | 0xFF000000u, kYellow);
        // Asks for another part at the same scale and gets the same copy, so painting a different
        // area of a photo does not scale it again.
        EXPECT_EQ(cache.GetScaled(rgb888, QRectF(0, 0, 40, 20), 0.5, smooth).picture.cacheKey(),
                  half.picture.cacheKey())
            << "kept for the next paint";
    }
    // Drawn at its size or larger, the whole picture is converted once.
    const ItemPictureCache::Part whole = cache.GetScaled(rgb888, QRectF(0, 0, 40, 20), 2.0, false);
    // At a scale of 2 the copy keeps the picture's own size, and the part comes back unchanged.
    // Enlarging is left to the drawing, which saves holding a bigger copy.
    EXPECT_EQ(whole.picture.size(), QSize(40, 20));
    EXPECT_EQ(whole.source, QRectF(0, 0, 40, 20));
    EXPECT_EQ(rgb888->Image().format(), QImage::Format_RGB888);
    EXPECT_TRUE(cache.GetScaled(nullptr, QRectF(0, 0, 1, 1), 0.5, false).picture.isNull());
}

// Tests the copies directly, without a view. The picture is 4 x 6 and must come back as 6 x 4, and
// being two pixels or more to a quadrant, each corner pixel shows its quadrant's pure colour.
TEST(ItemPictureCacheTest, TurnedCopiesAreMirroredThenTurnedClockwise)
{
    struct Case {
        int degrees;
        int flip;
        std::vector<QRgb> corners;  // clockwise from the top left
    };
    // The last two cases agree because mirroring left to right before 90 degrees gives the same
    // picture as mirroring top to bottom before 270. That holds only if the mirroring comes first
    // in both.
    const Case cases[] = {
        {90, kFlipNone, {kBlue, kRed, kGreen, kYellow}},
        {270, kFlipNone, {kGreen, kYellow, kBlue, kRed}},
        {90, kFlipHorizontal, {kYellow, kGreen, kRed, kBlue}},
        {270, kFlipVertical, {kYellow, kGreen, kRed, kBlue}},
    };
    ItemPictureCache cache;
    auto bitmap = Quadrants(4, 6, kRed, kGreen, kBlue, kYellow);
    const QImage before = bitmap->Image().copy();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flip " << c.flip);
        const QImage turned = cache.GetTurned(bitmap, c.degrees, c.flip);
        ASSERT_EQ(turned.size(), QSize(6, 4));
        const std::vector<QRgb> corners{turned.pixel(0, 0) | 0xFF000000u, turned.pixel(5, 0) | 0xFF000000u,
                                        turned.pixel(5, 3) | 0xFF000000u, turned.pixel(0, 3) | 0xFF000000u};
        EXPECT_EQ(corners, c.corners);
        // Asking again with the same angle and flip must return the kept copy, which the equal key
        // shows.
        EXPECT_EQ(cache.GetTurned(bitmap, c.degrees, c.flip).cacheKey(), turned.cacheKey());
    }
    EXPECT_EQ(bitmap->Image(), before);
    // A half turn is answered with a null image, so the result has to be tested before it is
    // drawn.
    EXPECT_TRUE(cache.GetTurned(bitmap, 180, kFlipNone).isNull());
}

// --- The drawing log -----------------------------------------------------------

class DrawLogTest : public ItemDrawingTest {
protected:
    // The registry is moved to files in a temporary folder before the work folder and the log
    // values are set; in another order the values would go into the user's real settings. A failed
    // ASSERT here keeps the test body from running. The log starts out switched on by its viewer
    // value.
    void SetUp() override
    {
        ItemDrawingTest::SetUp();
        ASSERT_TRUE(settings_.isValid());
        ASSERT_TRUE(work_.isValid());
        platform::Registry::OpenDefault(settings_.filePath("user.json"), settings_.filePath("machine.json"));
        UseWorkFolder(work_.path().toStdString());
        SetLogValues(1, 0, 0);
    }

    // Forgets the work folder, which is deleted with the fixture, and goes back to the standard
    // settings files, so later tests see neither the temporary folder nor its values.
    void TearDown() override
    {
        ResetWorkFolderCache();
        platform::Registry::OpenDefault(platform::Registry::StandardUserFile(),
                                        platform::Registry::StandardMachineFile());
        ItemDrawingTest::TearDown();
    }

    // The cached folder is dropped after the new one is set, so the next use has to look it up
    // again. A failed ASSERT leaves this helper only; the calling test goes on.
    static void UseWorkFolder(const std::string& folder)
    {
        ASSERT_TRUE(SetWorkFolder(folder));
        ResetWorkFolderCache();
    }

    // Writes all three values each time, so nothing from an earlier call can decide the outcome.
    static void SetLogValues(int viewer, int print, int exportLog)
    {
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "ViewerLog", viewer));
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "PrintLog", print));
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "ExportLog", exportLog));
    }

    QString LogPath() const { return work_.filePath("DrawLog.txt"); }
    // A log that cannot be opened reads as "(none)", which differs from an empty one. The file is
    // opened without text mode, so the \r\n line ends arrive as they were written.
    std::string LogText() const
    {
        QFile file(LogPath());
        if (!file.open(QIODevice::ReadOnly))
            return "(none)";
        return file.readAll().toStdString();
    }

    // Settings and log live in separate folders, each removed with its contents when the fixture
    // is destroyed.
    QTemporaryDir settings_;
    QTemporaryDir work_;
};

// The values are looked at in the order viewer, print, export; the first one that is not zero
// switches the log on if it is 1 and off otherwise. With {2, 1, 1} the viewer's 2 decides and the
// two ones are not considered, while {1, 2, 2} is on.
TEST_F(DrawLogTest, TheFirstValueThatIsNotZeroDecides)
{
    struct Case {
        int viewer, print, exportLog;
        bool on;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, true},
        {2, 1, 1, false}, {0, 2, 1, false}, {1, 2, 2, true}, {0, 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer << c.print << c.exportLog);
        SetLogValues(c.viewer, c.print, c.exportLog);
        EXPECT_EQ(DrawLog::IsRequested(), c.on);
    }
}

TEST_F(DrawLogTest, HoldsOnlyTheLastPicture)
{
    auto output = MakeOutputProxy(true);
    OutputPage page;
    auto drawn = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    auto unloaded = MakeClipart({1000, 1000, 3000, 2000}, nullptr);

    ASSERT_EQ(unloaded->Draw(page.dc.get(), output.get(), 0), kCmdMissing);
    // A failed draw leaves the start line and its message, with no end line and no line break
    // after the message.
    EXPECT_EQ(LogText(), "[Draw Log Start]\r\nImage NULL Error");
    ASSERT_EQ(drawn->Draw(page.dc.get(), output.get(), 0), 1);
    // The error from the draw before is gone: each logged draw starts the file afresh instead of
    // adding to it.
    EXPECT_EQ(LogText(), "[Draw Log Start]\r\n[Draw Log End]\r\n");
}

TEST_F(DrawLogTest, EachFailureLeavesItsLine)
{
    auto output = MakeOutputProxy(true);
    OutputPage page;
    CFLItemClipart loose(Halves(20, 20, kRed, kBlue), "c.png");
    CFLItemClipart inFigure(Halves(20, 20, kRed, kBlue), "c.png");
    CFLTrackerFigure figure(1000, 1000, 2000, 2000);
    inFigure.SetTracker(&figure);
    // High quality is set because a proxy without it would write no log, and the case would then
    // fail for the wrong reason.
    ViewProxySetup noMaps;
    noMaps.viewWindow = &window_;
    noMaps.highQuality = true;
    CFLViewProxy withoutMaps(noMaps);
    auto unloaded = MakeClipart({1000, 1000, 3000, 2000}, nullptr);
    CFLAbstractItem* unloadedItem = nullptr;
    unloaded->GetItem(&unloadedItem);
    auto unturnable = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    // NaN is an angle for which no usable turn can be calculated, which is how the test reaches
    // the failing transform.
    unturnable->SetAngle(std::numeric_limits<float>::quiet_NaN());
    CFLAbstractItem* unturnableItem = nullptr;
    unturnable->GetItem(&unturnableItem);
    // The log gives the centre in view units, so the expected text is made from the middle of the
    // frame, (2000, 1500), sent through the same map.
    const FlPoint centre = pageToView_.MapPoint({2000, 1500});

    struct Case {
        const char* name;
        CFLViewProxy* proxy;
        CFLItemImage* item;
        int result;
        std::string line;
    };
    // The cases follow the order of the checks, and the first thing missing names the error. The
    // item without tracker used in the first case still reports the maps, so these are checked
    // before the tracker. The last line shows the angle as 0 although it was NaN and, unlike the
    // others, ends with a line break.
    const Case cases[] = {
        {"no maps", &withoutMaps, &loose, kCmdMissing, "NULL Error"},
        {"no item", output.get(), nullptr, kCmdMissing, "Item NULL Error"},
        {"no tracker", output.get(), &loose, kCmdMissing, "Tracker NULL Error"},
        {"no image frame", output.get(), &inFigure, kCmdMissing, "dynamic_cast Error"},
        {"no bitmap", output.get(), static_cast<CFLItemImage*>(unloadedItem), kCmdMissing, "Image NULL Error"},
        {"angle not a number", output.get(), static_cast<CFLItemImage*>(unturnableItem), kCmdDrawingFailed,
         "SetTransform Error: Deg:0, Center:(" + std::to_string(centre.x) + "," + std::to_string(centre.y)
             + ")\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the proxy directly and not the tracker's Draw, since some of these items have no
        // tracker and one case has no item at all.
        EXPECT_EQ(c.proxy->DrawImage(page.dc.get(), c.item), c.result);
        EXPECT_EQ(LogText(), "[Draw Log Start]\r\n" + c.line);
    }
}

TEST_F(DrawLogTest, OnlyPicturesDrawnAtHighQualityAreLogged)
{
    auto drawn = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    // The log is switched on by SetUp, so the missing file is due to the screen's proxy and not to
    // the settings.
    ASSERT_EQ(drawn->Draw(nullptr, proxy_.get(), 0), 1);
    EXPECT_FALSE(QFile::exists(LogPath()));

    // Now the other way round: high quality, but not requested. No file may appear in this case
    // either.
    SetLogValues(0, 0, 0);
    auto output = MakeOutputProxy(true);
    OutputPage page;
    ASSERT_EQ(drawn->Draw(page.dc.get(), output.get(), 0), 1);
    EXPECT_FALSE(QFile::exists(LogPath()));
}

// A log that cannot be made is no reason to leave pictures out of a print,
// nor to interrupt it: it is reported once and every picture is drawn.
TEST_F(DrawLogTest, AWorkFolderWithoutRoomForTheLogStillDraws)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture anything. It is cleared since it would keep its messages if the test ran again in
    // the same process.
    static std::vector<std::string> messages;
    messages.clear();
    // The parent folder does not exist either, so the log file cannot be created there.
    UseWorkFolder(work_.filePath("missing/folder").toStdString());
    auto output = MakeOutputProxy(true);
    OutputPage page;
    auto drawn = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            // Counts messages of the view's category only, so that unrelated Qt output cannot
            // change the result. A context may come without a category, and building a string from
            // a null pointer is undefined.
            if (std::string(context.category ? context.category : "") == "folimo.view")
                messages.push_back(message.toStdString());
        });
    const int first = drawn->Draw(page.dc.get(), output.get(), 0);
    const int second = drawn->Draw(page.dc.get(), output.get(), 0);
    // The old handler is put back before any result is checked, so reporting a failure does not
    // run with the test's handler in place.
    qInstallMessageHandler(previous);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(page.Pixel(200, 120), kRed);
    EXPECT_EQ(page.Pixel(200, 180), kBlue);
    // Two draws but one message: the failure is remembered after the first picture.
    EXPECT_EQ(messages.size(), 1u);
}

// --- Photo frames and shadows ----------------------------------------------

class PhotoFrameDrawingTest : public ItemDrawingTest {
protected:
    // 200 x 100 pixels from (100, 100).
    std::unique_ptr<CFLTrackerPhotoFrame> MakeFrame(int transparency)
    {
        // Built without an item, so the frame counts as empty until a test gives it a photo. The
        // stroke is switched off to keep the frame line out of the sampled pixels.
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(1000, 1000, 3000, 2000);
        frame->SetStroke({.needStroke = 0, .color = {0, 0, 0}, .thickness = 1, .type = kStrokeSolid});
        frame->SetTransparency(static_cast<std::int16_t>(transparency));
        return frame;
    }

    // Saves the mask to a file because SetCutOut is given a path. The name is fixed, so a second
    // call in the same test would replace the first mask.
    std::string WriteMask(const QImage& mask)
    {
        const QString path = dir_.filePath("shape.png");
        EXPECT_TRUE(mask.save(path, "PNG"));
        return path.toStdString();
    }

    QTemporaryDir dir_;
};

// Grey 130 at 60 % transparency and a fifth of the frame's own.
TEST_F(PhotoFrameDrawingTest, EmptyFramePlaceholderOnScreenOnly)
{
    struct Case {
        int transparency;
        int alpha;
    };
    // The transparencies add up to 60, 70 and 80 %, which leaves 40, 30 and 20 % of 255, or alpha
    // 101, 76 and 50. At 101 the grey over white comes to 205.
    for (const Case& c : {Case{0, 101}, Case{50, 76}, Case{100, 50}}) {
        SCOPED_TRACE(c.transparency);
        window_.Fill(kWhite);
        auto frame = MakeFrame(c.transparency);
        ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
        const QRgb grey = OverWhite(qRgb(130, 130, 130), c.alpha);
        EXPECT_TRUE(ColourNear(At(102, 102), grey));
        EXPECT_TRUE(ColourNear(At(297, 197), grey));
        // A picture in a frame of this size would bleed out to column 97; the placeholder has to
        // keep to the frame.
        EXPECT_EQ(At(97, 150), kWhite);

        OutputPage page;
        const QImage before = page.image.copy();
        auto output = MakeOutputProxy(true);
        // Tries the proxy's own method as well as the tracker's Draw, so the placeholder must be
        // left out on both ways. Doing so counts as success, not as an error.
        EXPECT_EQ(output->DrawPhotoFrame(page.dc.get(), nullptr, frame.get()), 1);
        EXPECT_EQ(frame->Draw(page.dc.get(), output.get(), 1), 1);
        EXPECT_EQ(page.image, before) << "nothing in output";
    }
}

TEST_F(PhotoFrameDrawingTest, EmptyFramePlaceholderTakesTheCutOutShape)
{
    QImage mask(40, 40, QImage::Format_RGB32);
    mask.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so the mask is complete before it
    // is saved.
    QPainter(&mask).fillRect(0, 0, 20, 40, Qt::white);
    auto frame = MakeFrame(0);
    const std::string shape = WriteMask(mask);
    ASSERT_EQ(frame->SetCutOut(shape, 0), 1);
    ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
    const QRgb grey = OverWhite(qRgb(130, 130, 130), 101);
    // The white half of the mask falls on columns 100 to 200 of the frame and the black half on
    // 200 to 300; the two samples lie one in each.
    EXPECT_TRUE(ColourNear(At(120, 150), grey)) << "under the white of the shape";
    EXPECT_EQ(At(280, 150), kWhite) << "under its black";

    // The shaped stand-in is kept: painting again does not read the file.
    const QImage first = window_.Image().copy();
    // With the mask file gone, the second paint can match the first only from what was kept in
    // memory.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(shape)));
    window_.Fill(kWhite);
    ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
    EXPECT_EQ(window_.Image(), first);
}

TEST_F(PhotoFrameDrawingTest, EmptyFrameOnScreenWithoutEditingAidsHasNoPlaceholder)
{
    ViewProxySetup setup;
    setup.viewToPage = &viewToPage_;
    setup.pageToView = &pageToView_;
    setup.viewWindow = &window_;
    setup.clientRect = {0, 0, kClientWidth, kClientHeight};
    // The output kind is left at its default, unlike in MakeOutputProxy, so it is this flag that
    // takes the placeholder away.
    setup.showEditingAids = false;
    CFLViewProxy plain(setup);
    auto frame = MakeFrame(0);
    EXPECT_EQ(frame->Draw(nullptr, &plain, 0), 1);
    EXPECT_EQ(ChangedBox(kWhite), QRect());
}

// Fitted inside, the photo keeps its aspect in the middle of the frame; the
// frame line lies around it, reaching a pixel under it.
TEST_F(PhotoFrameDrawingTest, PhotoFittedInsideWithItsFrameLine)
{
    auto frame = MakeFrame(0);
    frame->SetItem(std::make_unique<CFLItemPhoto>(Halves(10, 10, kRed, kBlue), "photo-1"));
    // Type 0 fits the photo inside the frame. The test after this one leaves the type alone and
    // gets a photo that covers the frame.
    ASSERT_EQ(frame->SetIndicateType(0), 1);
    frame->SetStroke({.needStroke = 1, .color = {0, 128, 0}, .thickness = 100, .type = kStrokeSolid});
    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "screen");
        OutputPage page;
        auto proxy = output ? MakeOutputProxy(true) : std::unique_ptr<CFLViewProxy>();
        // Screen and output draw into the same kind of page here, so the same sample points serve
        // for both.
        ASSERT_EQ(frame->Draw(page.dc.get(), output ? proxy.get() : proxy_.get(), 0), 1);
        EXPECT_TRUE(ColourNear(page.Pixel(200, 120), kRed));
        EXPECT_TRUE(ColourNear(page.Pixel(200, 180), kBlue));
        // A square photo in a 200 x 100 frame becomes 100 x 100, from column 150 to 250. The
        // 10-pixel line lies outside that, at about 140 to 150, so it follows the photo and not
        // the frame; column 120 therefore stays white.
        EXPECT_TRUE(ColourNear(page.Pixel(145, 150), qRgb(0, 128, 0), 40)) << "the line left of the photo";
        EXPECT_EQ(page.Pixel(120, 150), kWhite) << "the frame beside a fitted photo";
    }
}

TEST_F(PhotoFrameDrawingTest, PhotoCoveringTheFrameShowsItsMiddle)
{
    auto frame = MakeFrame(0);
    // A square photo covering a 2 : 1 frame shows its middle half: rows of
    // red (top) and blue (bottom), not the green and yellow outer quarters.
    QImage image(20, 20, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 5, QColor(kGreen));
    painter.fillRect(0, 5, 20, 5, QColor(kRed));
    painter.fillRect(0, 10, 20, 5, QColor(kBlue));
    painter.fillRect(0, 15, 20, 5, QColor(kYellow));
    painter.end();
    auto bitmap = std::make_shared<gfx::Bitmap>(image, gfx::PixelFormat::Rgb24);
    bitmap->SetResolution(254, 254);
    frame->SetItem(std::make_unique<CFLItemPhoto>(bitmap, "photo-1"));
    ASSERT_EQ(frame->Draw(nullptr, proxy_.get(), 0), 1);
    // The 20 x 20 photo is enlarged ten times to 200 x 200, and the frame shows photo rows 5 to
    // 15. Its first row is thus red and its last blue; green or yellow here would mean that the
    // photo is not centred.
    EXPECT_EQ(At(102, 102), kRed);
    EXPECT_EQ(At(297, 197), kBlue);
    // Row 97 lies above the frame, so the parts of the photo that do not fit must have been cut
    // off.
    EXPECT_EQ(At(200, 97), kWhite);
}

TEST_F(ItemDrawingTest, ShadowPicturesFollowTheirOwnerAndRecord)
{
    const ShadowAttr values{.dropShadow = 1, .color = {0, 0, 0}, .gradation = 0, .offsetX = 10, .offsetY = 10,
                            .transparency = 0};
    auto owner = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    CFLTrackerPhotoFrame emptyOwner(1000, 1000, 3000, 2000);
    // Gives the shadow a picture whose colours differ from the owner's, so that a sample shows
    // which of the two was drawn. The record is taken by value, so each case has its own.
    auto shadowOf = [&](CFLAbstractTracker* tracker, ShadowAttr record) {
        auto shadow = std::make_unique<CFLItemShadowImage>(tracker, record, 1.0, 1.0);
        shadow->SetBitmap(Halves(20, 20, kGreen, kYellow));
        return shadow;
    };
    ShadowAttr off = values;
    off.dropShadow = 0;
    struct Case {
        const char* name;
        CFLAbstractTracker* owner;
        ShadowAttr record;
        bool output;
        bool drawn;
    };
    // The shadow of an empty frame goes with the frame's placeholder: shown on screen, left out of
    // output. A shadow that is not drawn still answers 1.
    const Case cases[] = {
        {"on screen", owner.get(), values, false, true},
        {"for output", owner.get(), values, true, true},
        {"switched off", owner.get(), off, false, false},
        {"empty frame on screen", &emptyOwner, values, false, true},
        {"empty frame for output", &emptyOwner, values, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shadow = shadowOf(c.owner, c.record);
        OutputPage page;
        auto output = MakeOutputProxy(true);
        ASSERT_EQ(shadow->Draw(page.dc.get(), c.output ? output.get() : proxy_.get(), 0), 1);
        // Moved by a tenth of its size: pixels (120, 110) to (320, 210).
        EXPECT_EQ(page.Pixel(310, 130), c.drawn ? kGreen : kWhite);
        EXPECT_EQ(page.Pixel(130, 200), c.drawn ? kYellow : kWhite);
        // This point and the next lie inside the owner but outside the moved shadow. White here
        // shows both the offset and that drawing the shadow does not draw its owner.
        EXPECT_EQ(page.Pixel(115, 130), kWhite);
        EXPECT_EQ(page.Pixel(200, 105), kWhite);
    }

    auto bare = std::make_unique<CFLItemShadowImage>(owner.get(), values, 1.0, 1.0);
    // No picture was ever set on this shadow, which is an error, unlike a shadow that is switched
    // off.
    EXPECT_EQ(bare->Draw(nullptr, proxy_.get(), 0), kCmdMissing) << "no picture";
    EXPECT_EQ(bare->Draw(nullptr, nullptr, 0), kCmdMissing) << "no view";
    CFLItemShadow plain(owner.get(), values, 1.0, 1.0);
    EXPECT_EQ(plain.Draw(nullptr, proxy_.get(), 0), 1);
    EXPECT_EQ(ChangedBox(kWhite), QRect()) << "a plain shadow draws nothing";
}

// Pictures that lie wholly outside the painted area are skipped. Painting
// only an area must still show there exactly what painting everything shows:
// the corner of a turned picture beyond its unturned rectangle, and the
// anti-aliased column along a picture's edge.
TEST_F(ItemDrawingTest, PaintingAnAreaShowsThereWhatPaintingEverythingShows)
{
    auto clipart = MakeClipart({1000, 1000, 3000, 2000}, Halves(20, 20, kRed, kBlue));
    clipart->SetAngle(30);
    auto photoFrame = std::make_unique<CFLTrackerPhotoFrame>(1000, 1000, 3000, 2000);
    photoFrame->SetStroke({.needStroke = 0, .color = {0, 0, 0}, .thickness = 1, .type = kStrokeSolid});
    photoFrame->SetItem(std::make_unique<CFLItemPhoto>(Quadrants(20, 20, kRed, kGreen, kBlue, kYellow), "photo-1"));
    photoFrame->SetAngle(30);
    const ShadowAttr values{.dropShadow = 1, .color = {0, 0, 0}, .gradation = 0, .offsetX = 10, .offsetY = 10,
                            .transparency = 0};
    auto shadow = std::make_unique<CFLItemShadowImage>(clipart.get(), values, 1.0, 1.0);
    shadow->SetBitmap(Halves(20, 20, kGreen, kYellow));

    struct Item {
        const char* name;
        std::function<int(gfx::Dc*)> draw;
    };
    // Each entry draws one picture into whatever Dc it is given, so the loop can paint the same
    // item in full and clipped. The shadow follows the turned clipart, which must therefore
    // outlive it.
    const Item items[] = {
        {"clipart", [&](gfx::Dc* dc) { return clipart->Draw(dc, proxy_.get(), 0); }},
        {"photo", [&](gfx::Dc* dc) { return photoFrame->Draw(dc, proxy_.get(), 0); }},
        {"shadow picture", [&](gfx::Dc* dc) { return shadow->Draw(dc, proxy_.get(), 0); }},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        OutputPage whole;
        ASSERT_EQ(item.draw(whole.dc.get()), 1);
        // Grows to the bounding box of the painted pixels; joining with a null QRect changes
        // nothing. For the photo, turned about (200, 150), the top comes to 150 - (100 sin 30 + 50
        // cos 30), about row 57, well above its unturned top at 100.
        QRect drawn;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 400; ++x)
                drawn |= whole.Pixel(x, y) != kWhite ? QRect(x, y, 1, 1) : QRect();
        }
        // Unturned, each picture starts at row 100 or below it.
        ASSERT_LT(drawn.top(), 95);
        // The top row of the box holds at least one painted pixel by construction, so this search
        // ends within the box.
        int topmost = drawn.left();
        while (whole.Pixel(topmost, drawn.top()) == kWhite)
            ++topmost;
        struct Area {
            const char* name;
            QRect rect;
            bool showsPicture;
        };
        // The first area lies wholly above the unturned rectangle, where a test against that
        // rectangle would skip the picture by mistake. The second is the outermost column, which
        // may hold nothing but faint blended pixels and is lost if the bounds are rounded inwards.
        const Area areas[] = {
            {"turned corner", QRect(topmost - 2, drawn.top(), 5, 5), true},
            {"edge column", QRect(drawn.right(), drawn.top(), 1, drawn.height()), true},
            {"elsewhere", QRect(350, 420, 40, 40), false},
        };
        for (const Area& area : areas) {
            SCOPED_TRACE(area.name);
            OutputPage part;
            const QRegion region(area.rect);
            // The clip is set on a fresh page before drawing, so whatever shows in the area comes
            // from the clipped draw alone.
            part.dc->SelectClipRgn(&region);
            ASSERT_EQ(item.draw(part.dc.get()), 1);
            int differing = 0;
            int picturePixels = 0;
            for (int y = area.rect.top(); y <= area.rect.bottom(); ++y) {
                for (int x = area.rect.left(); x <= area.rect.right(); ++x) {
                    // Compared exactly and only inside the area; even a slight difference in
                    // blending would leave a visible seam when a part of the window is repainted.
                    differing += part.Pixel(x, y) != whole.Pixel(x, y) ? 1 : 0;
                    picturePixels += whole.Pixel(x, y) != kWhite ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
            // Guards the comparison itself: if an area held no picture, white would match white
            // and a skipped picture would go unnoticed.
            EXPECT_EQ(picturePixels > 0, area.showsPicture);
        }
    }
}

}  // namespace
