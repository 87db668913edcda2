/*
 * Renders small pages into in-memory pictures and checks the result pixel by pixel, by drawing
 * counts, by answer codes and by log text. Most tests open a page, add items, build an adapter for
 * one output kind, then render directly, in pieces for export or in pieces for a printer. The
 * paths are compared with one another, because the same page has to look the same whichever way it
 * is delivered. Registry settings such as the piece size or the log switches are written before
 * the rendering they influence. Later tests cover the centre cut mark, the logs, rendering on
 * another thread and the lifetime of photo copies.
 */
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemText.h"
#include "model/records/TextAttr.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "view/rendering/PrintColourConverter.h"
#include "view/rendering/RenderCopies.h"
#include "view/rendering/RenderLog.h"

#include "RenderFixture.h"
#include "../model/TestTracker.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The two greys are the colours expected of the centre mark's dashes when no colour setting is
// present; all three values are opaque, as CountNot needs.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kDarkMark = qRgb(0x50, 0x50, 0x50);
const QRgb kLightMark = qRgb(0xC8, 0xC8, 0xC8);
const ColorRGB kRed{255, 0, 0};
const ColorRGB kBlue{0, 0, 255};
const ColorRGB kGreen{0, 160, 0};

// Forces each pixel's alpha to 255 before comparing, so only red, green and blue decide. The
// colour passed in must be opaque itself, as qRgb makes it, or every pixel would count as
// different.
int CountNot(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000u) != colour ? 1 : 0;
    }
    return count;
}

// Pixels that differ between the two pictures, apart from those within a
// pixel of a seam between pieces.
int DifferencesAwayFromSeams(const QImage& a, const QImage& b, int pieceWidth, int pieceHeight)
{
    // With pieces of 97 the remainders 96, 0 and 1 are skipped, so columns 96, 97 and 98 around
    // the first seam do not count. Columns 0 and 1 of the picture are skipped as well, since their
    // remainders are 0 and 1.
    const auto nearSeam = [](int v, int piece) {
        const int r = v % piece;
        return r <= 1 || r >= piece - 1;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A pixel is left out when it is near a seam in either direction. The loops run over
            // the size of the first picture, so the second must be at least as large.
            if (a.pixel(x, y) != b.pixel(x, y) && !nearSeam(x, pieceWidth) && !nearSeam(y, pieceHeight))
                ++count;
        }
    }
    return count;
}

// Adds the page content and the piece-wise export that the tests share. Items are handed over to
// the page through Add, and the pointers returned are only for looking at or adjusting them
// afterwards.
class PageRenderTest : public RenderFixture {
protected:
    // A few figures over the seams and a line of text, on a coloured page.
    void FillPage()
    {
        BgInfo colour;
        colour.bgType = kBgColor;
        colour.color = {250, 240, 200};
        ASSERT_TRUE(page_->GetAttrPage()->SetBackground(&colour));
        AddBox({1000, 1000, 12000, 9000}, kRed);
        // The turned box has slanted edges that cross seams, so a piece drawn with a wrong offset
        // shows up as a broken edge and not just as a shifted rectangle.
        AddBox({4000, 7000, 18000, 20000}, kBlue)->SetAngle(15.0f);
        AddBox({2500, 21000, 19000, 27000}, kGreen);
        AddText({3000, 12000, 18000, 16000}, u"Folimo render");
    }

    CFLTrackerTextFrame* AddText(const FlRect& r, const char16_t* text)
    {
        // The frame takes ownership of the text item, and the raw pointer is kept only to set the
        // style and the text before the frame itself moves on to the page.
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        auto* item = new CFLItemText;
        frame->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        TextAttr style;
        style.fontName = CFLString(u"DejaVu Sans");
        style.fontSize = 36;
        item->SetTextStyle(style);
        auto content = std::make_unique<CFLString>(text);
        item->SetText(content);
        return Add(std::move(frame));
    }

    // Adds an item that paints nothing but notes its own address in drawn_ and returns the given
    // answer. An answer of 1 lets drawing go on; other values are used to make the rendering fail
    // at this item.
    TestTracker* AddRecorder(const FlRect& r, int type = kTrackerRect, int answer = 1)
    {
        auto tracker = std::make_unique<TestTracker>(r.left, r.top, r.right, r.bottom, type);
        // The address is taken before the move into Add, because the paint callback needs it after
        // the unique_ptr here is empty.
        TestTracker* raw = tracker.get();
        tracker->paint = [this, raw, answer](const TestTracker&, gfx::Dc*) {
            drawn_.push_back(raw);
            return answer;
        };
        return Add(std::move(tracker));
    }

    // Builds a fresh page-image adapter for each call, so proxy_ afterwards holds the counts of
    // this export. The piece size is in output pixels; one at least as large as the picture gives
    // a page drawn whole.
    int Export(RenderOutput& output, FlSize pieces, platform::ProgressSink* progress = nullptr)
    {
        return BuildProxy(kViewOutputPageImage, output).RenderPageInPieces(page_, output.dc.get(), -1, &pieces,
                                                                            progress);
    }

    // Recorders in the order they were painted, without ownership. Opening another page does not
    // empty it, so a test that renders several pages clears it itself.
    std::vector<const CFLAbstractTracker*> drawn_;
};

// A screen kind answers 1 like a success yet leaves the picture white. The same picture is then
// used for the page image, so the zero count in between proves that the colour came from the
// second call.
TEST_F(PageRenderTest, OutputKindsOtherThanImageAndPrinterDrawNothing)
{
    OpenPage(kA4Width, kA4Height);
    AddBox({1000, 1000, 12000, 9000}, kRed);
    RenderOutput output(200, 280, 24);
    EXPECT_EQ(BuildProxy(kViewOutputScreen, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    EXPECT_EQ(CountNot(output.image, kWhite), 0);
    EXPECT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    EXPECT_GT(CountNot(output.image, kWhite), 0);
}

TEST_F(PageRenderTest, APageInPiecesMatchesThePageWhole)
{
    OpenPage(kA4Width, kA4Height);
    FillPage();
    RenderOutput whole(496, 701, 60);
    ASSERT_EQ(Export(whole, {1000, 1000}), 1);
    // A piece of 1000 x 1000 covers the whole 496 x 701 picture, which makes this export the
    // reference without seams.
    EXPECT_EQ(proxy_->GetLastRenderCounts().piecesDelivered, 1);
    RenderOutput pieces(496, 701, 60);
    ASSERT_EQ(Export(pieces, {97, 131}), 1);
    // 496 / 97 is 5.1 and 701 / 131 is 5.4, both rounded up to 6, so the last column and row are
    // narrower pieces.
    EXPECT_EQ(proxy_->GetLastRenderCounts().piecesDelivered, 6 * 6);
    // Two blank pictures would also match each other; more than half the pixels must be coloured
    // before the comparison means anything.
    EXPECT_GT(CountNot(whole.image, kWhite), 496 * 701 / 2);
    EXPECT_EQ(DifferencesAwayFromSeams(whole.image, pieces.image, 97, 131), 0);
}

TEST_F(PageRenderTest, APrintedPageMatchesThePageExportedWhole)
{
    // The printer path takes its piece size from this setting, while the export gets its size as
    // an argument.
    SetDword("PrintDivSize", 512);
    OpenPage(kA4Width, kA4Height);
    FillPage();
    RenderOutput exported(826, 1169, 100);
    // The single piece of 1000 x 1200 is larger than the 826 x 1169 picture, so the print is
    // compared with a page that has no seams.
    ASSERT_EQ(Export(exported, {1000, 1200}), 1);
    RenderOutput printed(826, 1169, 100, true);
    ASSERT_EQ(BuildProxy(kViewOutputPrinter, printed).RenderPage(page_, printed.dc.get(), nullptr), 1);
    // 826 / 512 rounds up to 2 columns and 1169 / 512 to 3 rows.
    EXPECT_EQ(proxy_->GetLastRenderCounts().piecesDelivered, 2 * 3);
    EXPECT_EQ(DifferencesAwayFromSeams(exported.image, printed.image, 512, 512), 0);
}

// Printers take what they are sent as sRGB: pieces drawn in another working
// space reach them converted, and only then.
TEST_F(PageRenderTest, PrintedPiecesAreConvertedFromTheWorkingSpaceToSrgb)
{
    // No converter exists for an unset working space or for sRGB itself, so a null converter means
    // that pieces go out unchanged.
    EXPECT_EQ(PrintColourConverter::ForWorkingSpace(platform::kColourSpaceNone), nullptr);
    EXPECT_EQ(PrintColourConverter::ForWorkingSpace(platform::kColourSpaceSrgb), nullptr);
    const auto adobe = PrintColourConverter::ForWorkingSpace(platform::kColourSpaceAdobeRgb);
    ASSERT_NE(adobe, nullptr);
    OpenPage(kA4Width, kA4Height);
    AddBox({0, 0, kA4Width, kA4Height}, ColorRGB{60, 160, 60});
    QImage sample(1, 1, QImage::Format_RGB32);
    sample.fill(qRgb(60, 160, 60));
    // The expected colour comes from the same converter, so the test shows whether the conversion
    // is applied, not whether its colour arithmetic is right.
    const QRgb expected = adobe->Convert(sample).pixel(0, 0) | 0xFF000000u;
    // Without a clear shift the converted and the plain rows below would expect nearly the same
    // colour, and a missing conversion could go unnoticed.
    ASSERT_GT(std::abs(qRed(expected) - 60) + std::abs(qGreen(expected) - 160), 10) << "a visible change";

    // Only the first row is converted. The second has no converter, and the third has one but is a
    // page image, which must ignore it.
    const struct {
        const PrintColourConverter* converter;
        int kind;
        QRgb colour;
    } rows[] = {{adobe.get(), kViewOutputPrinter, expected},
                {nullptr, kViewOutputPrinter, qRgb(60, 160, 60)},
                {adobe.get(), kViewOutputPageImage, qRgb(60, 160, 60)}};
    for (const auto& row : rows) {
        RenderOutput output(83, 117, 10, row.kind == kViewOutputPrinter);
        ASSERT_EQ(BuildProxy(row.kind, *output.dc, output.image.size(), false, row.converter)
                      .RenderPage(page_, output.dc.get(), nullptr),
                  1);
        // The box fills the page, so a pixel near the middle of the 83 x 117 picture is pure fill,
        // away from any smoothed edge.
        EXPECT_EQ(output.Pixel(40, 60), row.colour) << (row.converter ? "converted" : "plain");
    }
}

// The page is drawn 0.5 % larger than its pixels: an item that ends just
// before a seam reaches over it, and the piece beyond the seam must draw
// that part too.
TEST_F(PageRenderTest, AnItemEndingJustBeforeTheFarSeamOfAnA3PagePrintsWhole)
{
    // A 512 piece puts the second vertical seam at 1024, inside the strip that the 0.5 %
    // enlargement adds to the box.
    SetDword("PrintDivSize", 512);
    OpenPage(29700, 42000);
    // 25950 page units are 1021.7 pixels at 100 dpi, 1026.8 enlarged; the
    // seam lies at 1024.
    AddBox({5000, 5000, 25950, 8000}, kRed);
    RenderOutput printed(1169, 1653, 100, true);
    ASSERT_EQ(BuildProxy(kViewOutputPrinter, printed).RenderPage(page_, printed.dc.get(), nullptr), 1);
    // Pixel 1020 is covered even without the enlargement. 1023 belongs to the piece before the
    // seam, and 1024 and 1025 to the one after it, which would stay white if that piece judged the
    // item by its size before enlargement.
    for (const int x : {1020, 1023, 1024, 1025}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(printed.Pixel(x, 260), qRgb(255, 0, 0));
    }
    // The enlarged box ends at 1026.8, so 1028 must be white again; this catches a box stretched
    // too far.
    EXPECT_EQ(printed.Pixel(1028, 260), kWhite);
}

TEST_F(PageRenderTest, GuidesAndEmptyPhotoFramesStayOutOfTheOutput)
{
    OpenPage(kA4Width, kA4Height);
    auto guide = std::make_unique<CFLTrackerGuide>(5000, kGuideHorizontal, fltest::LivingTrackerContext());
    guide->SetItem(std::make_unique<CFLItemGuide>());
    // A solid blue stroke of 300 units is nearly 3 pixels wide at 24 dpi, so the guide would be
    // plainly visible if it were drawn.
    guide->SetStroke({.needStroke = 1, .color = {0, 0, 255}, .thickness = 300, .type = kStrokeSolid});
    Add(std::move(guide));
    Add(std::make_unique<CFLTrackerPhotoFrame>(2000, 2000, 12000, 12000));
    RenderOutput direct(200, 280, 24);
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, direct).RenderPage(page_, direct.dc.get(), nullptr), 1);
    EXPECT_EQ(CountNot(direct.image, kWhite), 0);
    // The same page goes through the piece-wise path too, so both ways of rendering have to leave
    // out the guide and the frame without a photo.
    RenderOutput pieces(198, 280, 24);
    ASSERT_EQ(Export(pieces, {64, 64}), 1);
    EXPECT_EQ(CountNot(pieces.image, kWhite), 0);
}

// Progress advances by item and piece: the range is pieces times items, and an item is reported
// for every piece, even one it does not lie in. A hidden guide keeps its place in the count but
// its position is left out.
TEST_F(PageRenderTest, ProgressCountsEveryPieceAndSkipsHiddenGuides)
{
    OpenPage(kA4Width, kA4Height);
    // All three in the first piece; the vertical guide is hidden.
    AddRecorder({1000, 1000, 2000, 2000});
    AddRecorder({1500, 0, 1500, 29700}, kTrackerVerticalGuide);
    AddRecorder({1200, 1200, 1800, 1800});
    RenderOutput output(198, 280, 24);
    CFLViewProxy& proxy = BuildProxy(kViewOutputPageImage, output);
    proxy.ShowGuides(kGuideVertical, false);
    RecordingProgress progress;
    const FlSize pieces{100, 100};
    ASSERT_EQ(proxy.RenderPageInPieces(page_, output.dc.get(), -1, &pieces, &progress), 1);

    // 280 / 100 gives 3 rows and 198 / 100 gives 2 columns. With 3 items the range is 6 x 3 = 18.
    constexpr int kRows = 3;
    constexpr int kCols = 2;
    constexpr int n = 3;
    EXPECT_EQ(progress.ranges, std::vector<int>{kRows * kCols * n});
    ASSERT_FALSE(progress.positions.empty());
    // The last item of the last piece is visible, so the bar ends at exactly 18. The check for an
    // empty list above has to stop the test first, because back() needs an element.
    EXPECT_EQ(progress.positions.back(), kRows * kCols * n);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    for (int piece = 0; piece < kRows * kCols; ++piece) {
        SCOPED_TRACE(piece);
        // The guide is index 1: its position is never reported.
        EXPECT_EQ(std::count(progress.positions.begin(), progress.positions.end(), piece * n + 2), 0);
        // For piece 0 the positions are 1 and 3 with 2 left out, and for piece 5 they are 16 and
        // 18 with 17 left out.
        EXPECT_EQ(std::count(progress.positions.begin(), progress.positions.end(), piece * n + 1), 1);
    }
    // Each drawn once, in the one piece they lie in.
    EXPECT_EQ(drawn_.size(), 2u);
    // The sink is pumped at least once for each of the 6 pieces and twice more; the test sets a
    // lower bound only.
    EXPECT_GE(progress.pumps, kRows * kCols + 2);
}

// RenderPage for a page image accepts a progress sink but does not touch it: no range, no position
// and no pump. Callers that want a progress display have to export in pieces.
TEST_F(PageRenderTest, DirectDrawingReportsNoProgress)
{
    OpenPage(kA4Width, kA4Height);
    AddRecorder({1000, 1000, 2000, 2000});
    RenderOutput output(198, 280, 24);
    RecordingProgress progress;
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPage(page_, output.dc.get(), &progress), 1);
    EXPECT_TRUE(progress.ranges.empty());
    EXPECT_TRUE(progress.positions.empty());
    EXPECT_EQ(progress.pumps, 0);
}

// Whatever fails, the adapter and the output are left as the caller had
// them: maps, scale, output rectangle and clip.
TEST_F(PageRenderTest, AFailingItemAnswersItsCodeAndRestoresTheCaller)
{
    struct Case {
        const char* name;
        int kind;
        int answer;
    };
    // Any answer other than 1 counts as a failure, including the positive 7, and must come back to
    // the caller unchanged on both the direct and the print path.
    for (const Case c : {Case{"direct", kViewOutputPageImage, -48}, Case{"direct, own code", kViewOutputPageImage, 7},
                         Case{"print", kViewOutputPrinter, -49}}) {
        SCOPED_TRACE(c.name);
        OpenPage(kA4Width, kA4Height);
        AddRecorder({1000, 1000, 2000, 2000}, kTrackerRect, c.answer);
        // This second recorder lies behind the failing one and must not be painted, which is why
        // drawn_ holds one entry and not two.
        AddRecorder({3000, 1000, 4000, 2000});
        RenderOutput output(198, 280, 24, c.kind == kViewOutputPrinter);
        CFLViewProxy& proxy = BuildProxy(c.kind, output);
        const PageToDeviceMap before = pageToView_;
        const double inverse = viewToPage_.scale;
        QTransform transformBefore;
        // The transform is computed before and after the failed rendering with equal arguments, so
        // a change left behind in the adapter's state that goes into it shows as a difference.
        ASSERT_TRUE(proxy.MakeRotationXformAbout(&transformBefore, 0, 0, {100, 100}, {2000, 3000}));
        // SaveDC answers the depth of the saved states. Saving and restoring at once only reads
        // that number; the same call at the end must give it again, or the failed rendering left a
        // state on the stack.
        const int depth = output.dc->SaveDC();
        output.dc->RestoreDC(depth);

        // The vector lives as long as the test, so without this the second case would count the
        // recorder of the first as well.
        drawn_.clear();
        EXPECT_EQ(proxy.RenderPage(page_, output.dc.get(), nullptr), c.answer);
        EXPECT_EQ(drawn_.size(), 1u) << "drawing stops at the failing item";
        EXPECT_EQ(pageToView_.scale, before.scale);
        EXPECT_EQ(viewToPage_.scale, inverse);
        QTransform transformAfter;
        ASSERT_TRUE(proxy.MakeRotationXformAbout(&transformAfter, 0, 0, {100, 100}, {2000, 3000}));
        EXPECT_EQ(transformAfter, transformBefore);
        EXPECT_EQ(proxy.GetClientRect(), (FlRect{0, 0, 198, 280}));
        EXPECT_FALSE(output.dc->GetClipRegion().has_value());
        EXPECT_EQ(output.dc->SaveDC(), depth) << "no saved state is left behind";
    }
}

// A page, a Dc or a piece size that is null answers -20, while a piece size that is given but has
// no width answers -27. Nothing is thrown, so callers have to look at the answer.
TEST_F(PageRenderTest, MissingPiecesOfThePageAnswerTheirCodes)
{
    OpenPage(kA4Width, kA4Height);
    RenderOutput output(198, 280, 24);
    CFLViewProxy& proxy = BuildProxy(kViewOutputPageImage, output);
    EXPECT_EQ(proxy.RenderPage(nullptr, output.dc.get(), nullptr), -20);
    EXPECT_EQ(proxy.RenderPage(page_, nullptr, nullptr), -20);
    EXPECT_EQ(proxy.RenderPageInPieces(page_, output.dc.get(), -1, nullptr, nullptr), -20);
    const FlSize empty{0, 100};
    EXPECT_EQ(proxy.RenderPageInPieces(page_, output.dc.get(), -1, &empty, nullptr), -27);
}

TEST_F(PageRenderTest, RenderingLeavesThePageAsItWas)
{
    OpenPage(kA4Width, kA4Height);
    FillPage();
    // Far too small for its text: on screen it would grow.
    CFLTrackerTextFrame* cramped = AddText({3000, 22000, 3600, 22300}, u"a line much longer than the frame");
    // Filling the page marks it as modified. The mark is reset here so that IsModified at the end
    // speaks of the renderings alone.
    ASSERT_TRUE(controller_->ResetModified());
    ItemArray* items = nullptr;
    ASSERT_EQ(page_->GetCurrentItemArray(&items), 1);
    std::vector<FlRect> before;
    for (CFLAbstractTracker* t : *items) {
        FlRect r;
        t->GetRect(&r);
        // Rectangles are kept in list order and compared by index below, so a rendering that
        // reordered the items would fail here too.
        before.push_back(r);
    }
    RenderOutput output(198, 280, 24, true);
    // All three paths run one after another on the same page: direct, in pieces and to the
    // printer.
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    ASSERT_EQ(Export(output, {64, 64}), 1);
    ASSERT_EQ(BuildProxy(kViewOutputPrinter, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    std::size_t i = 0;
    for (CFLAbstractTracker* t : *items) {
        FlRect r;
        t->GetRect(&r);
        EXPECT_EQ(r, before[i++]);
    }
    FlRect frame;
    cramped->GetRect(&frame);
    // Comparing with the literal rectangle also catches a frame that had already grown before the
    // rectangles were collected above.
    EXPECT_EQ(frame, (FlRect{3000, 22000, 3600, 22300}));
    EXPECT_FALSE(controller_->IsModified());
}

// A poster at print resolution never needs more than one canvas of a
// piece's size; the output still receives every piece.
TEST_F(PageRenderTest, AnA1PageIsPrintedThroughOneCanvasOfAPiece)
{
    // The resolution of the pieces comes from this setting and not from the output, which has only
    // 5 dpi; that gives many pieces on a tiny test picture.
    SetDword("PrintOverA3DPI", 220);
    SetDword("PrintDivSize", 512);
    OpenPage(59400, 84100);
    AddBox({1000, 1000, 58000, 83000}, kBlue);
    RenderOutput printed(117, 166, 5, true);
    ASSERT_EQ(BuildProxy(kViewOutputPrinter, printed).RenderPage(page_, printed.dc.get(), nullptr), 1);
    PiecePlan plan;
    // The plan is worked out separately from the same page size, output dpi and settings, and
    // serves as the expected number of pieces.
    ASSERT_TRUE(PiecePlan::MakeForPrint(59400, 84100, 5, &plan));
    ASSERT_EQ(plan.dpi, 220);
    const PieceRenderCounts& counts = proxy_->GetLastRenderCounts();
    EXPECT_EQ(counts.canvasesMade, 1);
    EXPECT_LE(counts.largestCanvas.width(), 512);
    EXPECT_LE(counts.largestCanvas.height(), 512);
    EXPECT_EQ(counts.piecesDelivered, plan.rows * plan.cols);
    // At 220 dpi the page is about 5145 x 7284 pixels. Divided by 512 and rounded up that is 11
    // columns and 15 rows, 165 pieces in all.
    EXPECT_EQ(plan.rows * plan.cols, 15 * 11);
    EXPECT_EQ(printed.Pixel(58, 83), qRgb(0, 0, 255));
}

// --- The centre cut mark -------------------------------------------------------

class CentreCutMarkTest : public PageRenderTest {
protected:
    // The colour down the column at each y.
    static std::vector<QRgb> Column(const RenderOutput& output, int x)
    {
        std::vector<QRgb> colours;
        for (int y = 0; y < output.image.height(); ++y)
            colours.push_back(output.Pixel(x, y));
        return colours;
    }
};

TEST_F(CentreCutMarkTest, ColoursAndDashesComeFromTheSettings)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    struct Case {
        const char* name;
        const char* colours;
        const char* dashes;
        bool drawn;
        std::vector<std::pair<int, QRgb>> expected;  // y and colour at the middle
    };
    // A null setting is left unwritten, so its default applies. The colours alternate down the
    // line with the dash lengths: 0x10,010 means 16 and 8 pixels, so red covers 0 to 15, blue 16
    // to 23, and red starts again at 24. A single length serves both colours.
    const Case cases[] = {
        {"defaults",
         nullptr,
         nullptr,
         true,
         {{0, kDarkMark}, {24, kDarkMark}, {25, kLightMark}, {224, kLightMark}, {225, kDarkMark}}},
        {"two colours", "FF0000,0000FF", nullptr, true, {{0, red}, {24, red}, {25, blue}}},
        {"no comma", "FF0000", nullptr, false, {}},
        {"no positive dash", "FF0000,0000FF", "0,-5", false, {}},
        {"one dash length", "FF0000,0000FF", "40", true, {{39, red}, {40, blue}, {79, blue}, {80, red}}},
        {"hexadecimal and octal", "FF0000,0000FF", "0x10,010", true, {{15, red}, {16, blue}, {23, blue}, {24, red}}},
        {"empty part is black", ",0000FF", "10", true, {{5, qRgb(0, 0, 0)}, {15, blue}}},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a settings file of its own. With a shared file, a case that leaves a
        // setting out would inherit it from the case before.
        platform::Registry::OpenDefault(settings_.filePath(QString("mark%1.json").arg(file++)),
                                        settings_.filePath("machine.json"));
        if (c.colours)
            SetText("TomboExportColor", c.colours);
        if (c.dashes)
            SetText("TomboExportDotWidth", c.dashes);
        RenderOutput output(101, 300, 96);
        // The mark takes its area in the logical units of the Dc, so the pixel rectangle is
        // converted first.
        const FlRect area = output.dc->DPtoLP(FlRect{0, 0, 101, 300});
        CFLViewProxy proxy(ViewProxySetup{});
        EXPECT_EQ(proxy.DrawCentreCutMark(output.dc.get(), &area), c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(CountNot(output.image, kWhite), 0);
            continue;
        }
        for (const auto& [y, colour] : c.expected)
            EXPECT_EQ(output.Pixel(50, y), colour) << "y " << y;
        // Three pixels wide by default, centred on the middle.
        EXPECT_NE(output.Pixel(49, 1), kWhite);
        EXPECT_NE(output.Pixel(51, 1), kWhite);
        EXPECT_EQ(output.Pixel(48, 1), kWhite);
        EXPECT_EQ(output.Pixel(52, 1), kWhite);
        EXPECT_EQ(output.dc->GetMapMode(), gfx::MapMode::HiMetric) << "the Dc is left as it was";
    }
}

// The Dc decides which settings apply, not the adapter: one adapter draws with the print settings
// on a printing Dc and with the defaults on an image Dc.
TEST_F(CentreCutMarkTest, APrintingDcTakesThePrintSettings)
{
    SetText("TomboPrintColor", "FF0000,0000FF");
    SetDword("TomboPrintWidth", 7);
    RenderOutput printer(101, 300, 96, true);
    const FlRect area = printer.dc->DPtoLP(FlRect{0, 0, 101, 300});
    CFLViewProxy proxy(ViewProxySetup{});
    ASSERT_TRUE(proxy.DrawCentreCutMark(printer.dc.get(), &area));
    EXPECT_EQ(printer.Pixel(50, 1), qRgb(255, 0, 0));
    // Seven pixels centred on column 50 reach from 47 to 53, so 46 is the first white one on the
    // left.
    EXPECT_EQ(printer.Pixel(47, 1), qRgb(255, 0, 0));
    EXPECT_EQ(printer.Pixel(46, 1), kWhite);
    RenderOutput image(101, 300, 96);
    ASSERT_TRUE(proxy.DrawCentreCutMark(image.dc.get(), &area));
    EXPECT_EQ(image.Pixel(50, 1), kDarkMark);
}

// The dashes must run on across the pieces. With rows of 100 pixels, a pattern that started again
// in each piece would be dark at y 100 and light at y 230, the opposite of what is expected here.
TEST_F(CentreCutMarkTest, RunsDownTheMiddleOfTheOutputOnEveryPath)
{
    OpenPage(kA4Width * 2, kA4Height, kViewDoublePage);
    struct Case {
        const char* name;
        int kind;
        bool pieces;
    };
    for (const Case c : {Case{"direct", kViewOutputPageImage, false}, Case{"export", kViewOutputPageImage, true},
                         Case{"print", kViewOutputPrinter, false}}) {
        SCOPED_TRACE(c.name);
        // A spread of 42000 units at 24 dpi is 397 pixels wide, so its middle column is 198. With
        // pieces 150 wide the mark lies wholly in the second column of pieces.
        RenderOutput output(397, 280, 24, c.kind == kViewOutputPrinter);
        CFLViewProxy& proxy = BuildProxy(c.kind, output, true);
        const FlSize pieces{150, 100};
        ASSERT_EQ(c.pieces ? proxy.RenderPageInPieces(page_, output.dc.get(), -1, &pieces, nullptr)
                           : proxy.RenderPage(page_, output.dc.get(), nullptr),
                  1);
        EXPECT_EQ(output.Pixel(198, 10), kDarkMark);
        EXPECT_EQ(output.Pixel(198, 100), kLightMark);
        EXPECT_EQ(output.Pixel(198, 230), kDarkMark);
        EXPECT_EQ(output.Pixel(195, 100), kWhite);
        // Exactly three full columns are coloured, so the mark has no gap at a seam, is not drawn
        // twice side by side, and nothing else is on the empty page.
        EXPECT_EQ(CountNot(output.image, kWhite), 3 * 280);
    }
}

TEST_F(CentreCutMarkTest, OnlyASpreadWithTheFlagGetsTheMark)
{
    for (const int style : {kViewSinglePage, kViewDoublePage}) {
        for (const bool flag : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " flag " << flag);
            OpenPage(kA4Width * 2, kA4Height, style);
            RenderOutput output(397, 280, 24);
            ASSERT_EQ(BuildProxy(kViewOutputPageImage, output, flag).RenderPage(page_, output.dc.get(), nullptr), 1);
            // The page is empty, so any coloured pixel belongs to the mark. Of the four
            // combinations only the double page with the flag may have one.
            EXPECT_EQ(CountNot(output.image, kWhite) > 0, style == kViewDoublePage && flag);
        }
    }
}

// --- The logs ------------------------------------------------------------------

class RenderLogTest : public PageRenderTest {};

TEST_F(RenderLogTest, APrintLogTellsThePlanAndEveryPiece)
{
    SetDword("PrintLog", 1);
    // At 360 dpi the page is 2976 x 4209 pixels. Pieces of 2048 give 2 columns and 3 rows, and the
    // last piece has 2976 - 2048 = 928 columns and 4209 - 4096 = 113 rows. Its heading reads 2: 1
    // because rows and columns are counted from 0.
    SetDword("PrintUnderA3DPI", 360);
    OpenPage(kA4Width, kA4Height);
    AddBox({1000, 1000, 2000, 2000}, kRed);
    RenderOutput printed(60, 84, 7, true);
    ASSERT_EQ(BuildProxy(kViewOutputPrinter, printed).RenderPage(page_, printed.dc.get(), nullptr), 1);
    const std::string log = ReadWorkFile("PrintLog.txt");
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(log.rfind("[LOG Start]", 0), 0u) << log;
    for (const char* line : {"\r\nAvailable PageFile:", "\r\nFolimo Used Memory:", "[Printer DPI] 7\r\n",
                             "[Setup DPI] 360\r\n", "[PrinterDC Pixel Size] 60 X 84\r\n",
                             "[Piece Divide Size(Pixel)] 2048 X 2048\r\n", "[Paper Size] 21000 X 29700 \r\n",
                             "[Row : Col] 3:2 \r\n", "[End Line Pixel+++ Row:Col] 113:928 \r\n",
                             "[Printer Pixel Width:Height] 2976 : 4209 \r\n", "[Expand Ratio Width:Height] ",
                             "++++++ [ 2: 1][Divide Print Row:Col] +++++++++\r\n", "[Canvas Rect(0.01mm)] Left:",
                             "\r\n######################### [Print Loop] ####################\r\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    // The ratio line is cut out and checked by itself: the fraction must be written with a point
    // and never a comma, whatever number format is in force.
    const std::size_t ratios = log.find("[Expand Ratio");
    const std::string ratioLine = log.substr(ratios, log.find("\r\n", ratios) - ratios);
    EXPECT_EQ(ratioLine.find(','), std::string::npos) << ratioLine;
    EXPECT_NE(ratioLine.find('.'), std::string::npos) << ratioLine;
    // The closing tag has 9 characters and nothing follows it, not even a line end.
    EXPECT_EQ(log.substr(log.size() - 9), "[LOG End]");
    // Blank lines are written as two full CR LF pairs, which do not match; two bare line feeds in
    // a row would.
    EXPECT_EQ(log.find("\n\n"), std::string::npos);
}

TEST_F(RenderLogTest, ExportAndDirectDrawingKeepTheirOwnLogs)
{
    SetDword("ExportLog", 1);
    SetDword("ViewerLog", 1);
    OpenPage(kA4Width, kA4Height);
    RenderOutput output(198, 280, 24);
    ASSERT_EQ(Export(output, {100, 100}), 1);
    const std::string exported = ReadWorkFile("ExportLog.txt");
    EXPECT_NE(exported.find("[DC DPI] 24\r\n"), std::string::npos);
    EXPECT_NE(exported.find("[DC Pixel Size] 198 X 280\r\n"), std::string::npos);
    EXPECT_EQ(exported.substr(exported.size() - 9), "[LOG End]");
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    const std::string viewer = ReadWorkFile("ViewerLog.txt");
    EXPECT_EQ(viewer.rfind("[LOG Start]", 0), 0u);
    // The log of direct drawing closes with OK and a line end, unlike the export log, which closes
    // with its end tag.
    EXPECT_EQ(viewer.substr(viewer.size() - 4), "OK\r\n");
    // The text returned for a log that was not written; neither an export nor direct drawing may
    // touch the print log.
    EXPECT_EQ(ReadWorkFile("PrintLog.txt"), "(none)");
}

// The failing item is described by its code, the rectangle in page units and the angle with six
// decimals. The closing OK must then be missing, since a reader takes it as the sign of a complete
// drawing.
TEST_F(RenderLogTest, AFailingItemIsNamedInTheLog)
{
    SetDword("ViewerLog", 1);
    OpenPage(kA4Width, kA4Height);
    AddRecorder({1000, 1200, 2000, 2400}, kTrackerRect, -48);
    RenderOutput output(198, 280, 24);
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPage(page_, output.dc.get(), nullptr), -48);
    const std::string log = ReadWorkFile("ViewerLog.txt");
    EXPECT_NE(log.find("!!![[[ERROR:-48]]]!!!Draw Item Error\r\nItemType:"), std::string::npos) << log;
    EXPECT_NE(log.find("Rect:(1000,1200,2000,2400)\r\nDegree:0.000000\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("OK\r\n"), std::string::npos);
}

TEST_F(RenderLogTest, AnUnwritableWorkFolderStillRenders)
{
    SetDword("PrintLog", 1);
    SetDword("ExportLog", 1);
    // Neither folder of this path exists. Rendering has to go on without its logs and must not
    // create the folders, which the last check makes sure of.
    UseWorkFolder(work_.filePath("missing/folder").toStdString());
    OpenPage(kA4Width, kA4Height);
    AddBox({1000, 1000, 12000, 9000}, kRed);
    RenderOutput output(198, 280, 24, true);
    EXPECT_EQ(BuildProxy(kViewOutputPrinter, output).RenderPage(page_, output.dc.get(), nullptr), 1);
    EXPECT_GT(CountNot(output.image, kWhite), 0);
    EXPECT_EQ(Export(output, {100, 100}), 1);
    EXPECT_FALSE(QDir(work_.filePath("missing")).exists());
}

}  // namespace

namespace {

// The viewer's loader threads have album pages rendered off the window
// thread (under the view's lock): the renderer needs no widget.
TEST_F(PageRenderTest, APageRendersOnAnotherThreadAsOnThisOne)
{
    OpenPage(kA4Width, kA4Height);
    FillPage();
    RenderOutput here(198, 280, 24);
    ASSERT_EQ(Export(here, {64, 64}), 1);
    RenderOutput there(198, 280, 24);
    // The adapter is built on this thread and only the rendering runs on the other one. The first
    // export is finished by then, so the page is not rendered by two threads at once.
    CFLViewProxy& proxy = BuildProxy(kViewOutputPageImage, there);
    // Starts at 0, so a worker that never got an answer cannot pass for a success.
    int result = 0;
    std::thread worker([&] {
        const FlSize pieces{64, 64};
        result = proxy.RenderPageInPieces(page_, there.dc.get(), -1, &pieces, nullptr);
    });
    // The worker refers to locals of this test, and result may be read only after the join.
    worker.join();
    EXPECT_EQ(result, 1);
    // The count includes the pixels at the seams, which the comparison after it leaves out.
    EXPECT_EQ(CountNot(there.image, kWhite), CountNot(here.image, kWhite));
    EXPECT_EQ(DifferencesAwayFromSeams(here.image, there.image, 64, 64), 0);
}

// A photo is decoded once for the pieces that show it and let go after the
// last of them; nothing is kept once the rendering is over.
TEST_F(PageRenderTest, PhotoFramesKeepTheirOutputCopyFromTheirFirstPieceToTheirLast)
{
    OpenPage(kA4Width, kA4Height);
    auto* frame = Add(std::make_unique<CFLTrackerPhotoFrame>(1000, 1000, 9000, 5000));
    auto* elsewhere = Add(std::make_unique<CFLTrackerPhotoFrame>(15000, 25000, 20000, 29000));
    ItemArray* items = nullptr;
    ASSERT_EQ(page_->GetCurrentItemArray(&items), 1);
    RenderLog log;
    {
        // The inner block ends the life of copies while the frames still exist, so what its
        // destructor lets go of can be checked afterwards.
        RenderCopies copies(page_, log);
        // Pieces 0 and 2 hold the first frame, piece 3 the second.
        copies.Plan(*items, {{0, 0, 5000, 5000}, {9500, 0, 14000, 5000}, {8000, 4000, 12000, 8000},
                             {14000, 24000, 21000, 29700}});
        copies.Prepare(frame);
        EXPECT_TRUE(frame->HasRenderCopy());
        EXPECT_FALSE(elsewhere->HasRenderCopy()) << "made when first drawn";
        copies.FinishPiece(0);
        copies.FinishPiece(1);
        // Piece 1 does not touch the frame and piece 2 still does: it overlaps from 8000 to 9000
        // across and 4000 to 5000 down. The copy therefore has to outlast piece 1.
        EXPECT_TRUE(frame->HasRenderCopy());
        copies.FinishPiece(2);
        EXPECT_FALSE(frame->HasRenderCopy());
        // Piece 3 is never finished here, as when a rendering stops early, so only the end of
        // copies can release this one.
        copies.Prepare(elsewhere);
        EXPECT_TRUE(elsewhere->HasRenderCopy());
    }
    EXPECT_FALSE(elsewhere->HasRenderCopy()) << "let go with the rendering";

    RenderOutput output(198, 280, 24);
    const FlSize pieces{64, 64};
    ASSERT_EQ(BuildProxy(kViewOutputPageImage, output).RenderPageInPieces(page_, output.dc.get(), -1, &pieces, nullptr),
              1);
    // After a complete rendering through the adapter neither frame may hold on to a copy.
    EXPECT_FALSE(frame->HasRenderCopy());
    EXPECT_FALSE(elsewhere->HasRenderCopy());
}

}  // namespace
