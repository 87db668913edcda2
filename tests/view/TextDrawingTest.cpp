/*
 * Draws text frames through the view proxy and checks the lines laid out, the rectangle each frame
 * ends with, and the pixels painted. Most tests call Show, which installs a new recording proxy on
 * a white window, then AddText to place a frame, then DrawText on that frame's item. The layout
 * tests measure with fixed advances so that sizes can be worked out by hand; the glyph tests
 * switch `realFonts` on before drawing and look at the ink. A command linked to the item tells the
 * drawing which edges a resize kept, and the tests that link one expect the link to be null after
 * the call.
 */
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/ResizeInfo.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/items/CFLItemText.h"
#include "platform/gfx/FixedAdvanceTextMeasurer.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "PageViewFixture.h"
#include "TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// 36 points at one view unit per page unit: an em of 1270 view units, and
// with the fixed measurer characters 635 wide on lines 1270 high.
constexpr int kFontPoints = 36;
constexpr int kCharWidth = 635;
constexpr int kLineHeight = 1270;

// One DrawTextLine call: the arguments as they arrived and the size that came back. `colour` is
// the brush's, so it carries the transparency and tells a shadow from its text.
struct DrawnLine {
    QString text;
    FlRect rect;
    int y;
    gfx::Argb colour;
    FlSize size;
};

// The screen adapter measuring with fixed advances (or Qt's metrics with
// `realFonts`), noting every line and every frame it is asked to draw.
class TextProxy : public CFLViewProxy {
public:
    explicit TextProxy(const ViewProxySetup& setup) : CFLViewProxy(setup) {}

    // The flag is read at each call, so a test may set it after Show, as long as it does so before
    // drawing. The fixed measurer belongs to the proxy, so the returned reference must not outlive
    // it.
    const gfx::TextMeasurer& GetTextMeasurer() const override
    {
        return realFonts ? CFLViewProxy::GetTextMeasurer() : fixed_;
    }
    FlSize DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font, const gfx::Brush& brush,
                        const FlRect& lineRect, int y, int alignment, const TextAttr& style) override
    {
        // The real drawing runs first because its result, the measured size, is part of the
        // record.
        const FlSize size = CFLViewProxy::DrawTextLine(graphics, line, font, brush, lineRect, y, alignment, style);
        lines.push_back({line, lineRect, y, brush.color, size});
        return size;
    }
    // The name is noted before the call is passed on, so `calls` gives the order in which the
    // drawing routines were entered.
    int DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) override
    {
        calls.push_back("band");
        return CFLViewProxy::DrawCurvedTextFrame(dc, item);
    }
    int DrawText(gfx::Dc* dc, CFLItemText* item) override
    {
        calls.push_back("text");
        return CFLViewProxy::DrawText(dc, item);
    }

    bool realFonts = false;
    // Grows with each draw until a test clears it; a proxy made by another Show starts with none.
    std::vector<DrawnLine> lines;
    std::vector<std::string> calls;

private:
    gfx::FixedAdvanceTextMeasurer fixed_;
};

// A command being recorded for a text frame, with or without resize values.
class RecordedCommand : public CFLAbstractCommand {
public:
    // With std::nullopt the command is linked but reports no resize values, which the growth rules
    // treat differently from having no kept edges.
    explicit RecordedCommand(std::optional<ResizeInfo> resize) : resize_(resize) {}
    int Undo() override { return 1; }
    int Redo() override { return 1; }
    int Execute() override { return 1; }
    // Without values it returns false and leaves `out` untouched, so a caller has to look at the
    // result before reading it.
    bool GetResizeParams(ResizeInfo* out) const override
    {
        if (resize_)
            *out = *resize_;
        return resize_.has_value();
    }
    // Gathers what the command would have repainted into a fresh vector. The tests only ask
    // whether it is empty: filled after a frame grew, empty when it kept its size.
    std::vector<RedrawArea> Areas() const
    {
        std::vector<RedrawArea> areas;
        GetInvalidRects(&areas);
        return areas;
    }

private:
    std::optional<ResizeInfo> resize_;
};

// Stands in for the frame figure's item: notes that it was drawn.
class RecordingItem : public CFLAbstractItem {
public:
    // `calls` is borrowed from the proxy, so this item must not be drawn once that proxy has been
    // replaced.
    explicit RecordingItem(std::vector<std::string>* calls) : CFLAbstractItem(kItemRectangle, kAttrFill | kAttrStroke), calls_(calls) {}
    int Draw(gfx::Dc*, CFLAbstractViewProxy*, int flag) override
    {
        // The flag goes into the text, so a test sees both that the figure was drawn and which
        // flag it was given.
        calls_->push_back("figure " + std::to_string(flag));
        return 1;
    }

private:
    std::vector<std::string>* calls_;
};

// Resize values with the kept edges as given. The factors default to an equal 1.5 and matter to
// the expected results only when opposite edges are both kept: equal factors then grow the frame
// about its middle, unequal ones from the top.
ResizeInfo Anchors(bool left, bool right, bool top, bool bottom, double sx = 1.5, double sy = 1.5)
{
    ResizeInfo info;
    info.scaleX = sx;
    info.scaleY = sy;
    info.keepLeft = left;
    info.keepRight = right;
    info.keepTop = top;
    info.keepBottom = bottom;
    return info;
}

class TextDrawingTest : public PageViewFixture {
protected:
    // Maps of the scale with the page's top left at the client's, and the
    // text adapter of the output kind.
    TextProxy* Show(double scale, int outputKind = kViewOutputScreen, bool editingAids = true)
    {
        pageToView_ = PageToDeviceMap{0, 0, scale};
        viewToPage_ = DeviceToPageMap{};
        // The way back has to be the exact inverse of the way there: a scale of 0.5 gives 2 here,
        // and the page rectangle is the one the forward map yields.
        viewToPage_.scale = 1 / scale;
        viewToPage_.pageRect = pageToView_.MapRect({0, 0, kPageWidth, kPageHeight});
        ViewProxySetup setup;
        setup.viewToPage = &viewToPage_;
        setup.pageToView = &pageToView_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, kClientWidth, kClientHeight};
        setup.pageScale = 300.0f / window_.GetLogPixelsX();
        setup.outputKind = outputKind;
        setup.showEditingAids = editingAids;
        // The controller holds a plain pointer to the old proxy, and assigning `proxy_` below
        // destroys that proxy, so the controller lets go of it first.
        controller_->SetViewProxy(nullptr);
        auto proxy = std::make_unique<TextProxy>(setup);
        // Taken before the move, which leaves `proxy` null.
        TextProxy* raw = proxy.get();
        proxy_ = std::move(proxy);
        controller_->SetViewProxy(proxy_.get());
        proxy_->UpdateHandleMetrics();
        window_.surface.Validate();
        // Ink counts whatever is not white, so the window has to be white before the test draws,
        // including when one test calls Show several times.
        window_.Fill(kWhite);
        return raw;
    }

    // Places a frame holding a text item. A null `text` leaves the item without any text set,
    // while an empty string is set as an empty text; the two are tested apart. The page rectangle
    // is in page units, y running down.
    CFLTrackerTextFrame* AddText(const FlRect& r, const char16_t* text, int alignment = kAlignLeft,
                                 int points = kFontPoints)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        // The frame owns the item from the next line on; the plain pointer stays usable here
        // because the frame lives at least until Place takes it.
        auto* item = new CFLItemText;
        frame->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        TextAttr style;
        style.fontName = CFLString(u"DejaVu Sans");
        style.fontSize = std::int16_t(points);
        style.alignment = alignment;
        item->SetTextStyle(style);
        if (text) {
            auto content = std::make_unique<CFLString>(text);
            item->SetText(content);
        }
        return Place(std::move(frame));
    }

    // The cast is unchecked. It holds for frames made by AddText, which puts a CFLItemText in each
    // of them.
    static CFLItemText* ItemOf(const CFLAbstractTracker* frame)
    {
        CFLAbstractItem* item = nullptr;
        frame->GetItem(&item);
        return static_cast<CFLItemText*>(item);
    }

    // The device box of everything that is no longer white.
    QRect Ink() const { return ChangedBox(kWhite); }
};

TEST_F(TextDrawingTest, TwoLettersFitOneLineAndALineFeedMakesTwo)
{
    TextProxy* proxy = Show(1);
    CFLTrackerTextFrame* oneLine = AddText({1000, 1000, 11000, 5000}, u"ab");
    // DrawText is called on the proxy with a null device context; the proxy draws to the window
    // that Show gave it.
    EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(oneLine)), kCmdOk);
    // The frame about its own centre, in view units (y up): the first line's
    // top is the frame's top.
    const FlRect centred{-5000, 2000, 5000, -2000};
    ASSERT_EQ(proxy->lines.size(), 1u);
    EXPECT_EQ(proxy->lines[0].text, QStringLiteral("ab"));
    EXPECT_EQ(proxy->lines[0].rect, centred);
    EXPECT_EQ(proxy->lines[0].y, centred.bottom);
    EXPECT_EQ(proxy->lines[0].size, (FlSize{2 * kCharWidth, kLineHeight}));

    // The record still holds the first frame's line and would spoil the count.
    proxy->lines.clear();
    CFLTrackerTextFrame* twoLines = AddText({1000, 1000, 11000, 5000}, u"a\nb");
    EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(twoLines)), kCmdOk);
    ASSERT_EQ(proxy->lines.size(), 2u);
    // The feed stays at the end of the recorded line but adds no width: the size is one character,
    // 635, not two.
    EXPECT_EQ(proxy->lines[0].text, QStringLiteral("a\n"));
    EXPECT_EQ(proxy->lines[0].size, (FlSize{kCharWidth, kLineHeight})) << "the closing feed is not drawn";
    EXPECT_EQ(proxy->lines[1].text, QStringLiteral("b"));
    // One line height further down the frame: -2000 + 1270 = -730.
    EXPECT_EQ(proxy->lines[1].y, centred.bottom + kLineHeight);
}

TEST_F(TextDrawingTest, TheShadowIsDrawnFirstShiftedByItsPercentagesOfTheText)
{
    TextProxy* proxy = Show(1);
    CFLTrackerTextFrame* frame = AddText({1000, 1000, 11000, 5000}, u"ab");
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    shadow.color = {0, 0, 255};
    shadow.offsetX = 10;
    shadow.offsetY = 10;
    shadow.transparency = 20;
    frame->SetShadow(shadow, false);
    frame->SetTransparency(50);
    ASSERT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);

    const FlRect centred{-5000, 2000, 5000, -2000};
    // One line of text gives two records, the shadow before the text so that the text covers it.
    ASSERT_EQ(proxy->lines.size(), 2u);
    // 10 % of 1270 x 1270, right and down the frame (y runs down in text).
    const FlRect moved{centred.left + 127, centred.top + 127, centred.right + 127, centred.bottom + 127};
    EXPECT_EQ(proxy->lines[0].rect, moved);
    EXPECT_EQ(proxy->lines[0].y, moved.bottom);
    // 80 % of the shadow times 50 % of the text is 40 % opaque.
    EXPECT_EQ(proxy->lines[0].colour, MakeArgb({0, 0, 255}, 60));
    EXPECT_EQ(proxy->lines[1].rect, centred);
    EXPECT_EQ(proxy->lines[1].colour, MakeArgb({0, 0, 0}, 50));

    // Lines of several: every line's shadow shifts alike, by the last piece
    // the layout measured ("b").
    proxy->lines.clear();
    CFLTrackerTextFrame* lines = AddText({1000, 1000, 11000, 5000}, u"a\nb");
    lines->SetShadow(shadow, false);
    ASSERT_EQ(proxy->DrawText(nullptr, ItemOf(lines)), kCmdOk);
    // Two lines with a shadow each make four records, in pairs: 0 and 1 are the shadow and text of
    // "a", 2 and 3 those of "b".
    ASSERT_EQ(proxy->lines.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const DrawnLine& shade = proxy->lines[2 * i];
        const DrawnLine& text = proxy->lines[2 * i + 1];
        // 10 % of one character's 635 is 63.5, cut to 63; 10 % of the line's 1270 is 127.
        EXPECT_EQ(shade.rect.left, text.rect.left + 63);
        EXPECT_EQ(shade.y, text.y + 127);
    }
}

// One frame to draw and the rectangle it should end with. `withCommand` tells no command at all
// apart from a command whose `resize` is empty.
struct GrowthCase {
    const char* name;
    FlRect frame;
    std::optional<ResizeInfo> resize;
    bool withCommand;
    FlRect grown;
    // The tracker's own scaling about a kept edge may round its centre by a
    // unit.
    int tolerance = 0;
};

// The edges may be off by the tolerance but the size may not, so a frame shifted by a unit passes
// while one that grew by a unit too much fails.
void ExpectNear(const FlRect& actual, const FlRect& expected, int tolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_EQ(actual.Width(), expected.Width());
    EXPECT_EQ(actual.Height(), expected.Height());
}

TEST_F(TextDrawingTest, OnScreenAFrameTooSmallGrowsFromTheEdgesTheCommandKept)
{
    // "ab" is 1270 high: a frame 1000 high grows to 1270 + 20. In a frame
    // 500 wide each letter has a line, and the frame grows to 635 + 20 wide.
    const FlRect low{1000, 1000, 11000, 2000};
    // Two lines of 1270 fit in the height of 3000, so only the width changes, to 655: 1655 with
    // the left edge kept, 845 with the right. About the middle, 1250, half the width is cut to
    // 327, which gives 923 and 1577 and a width of 654.
    const FlRect narrow{1000, 1000, 1500, 4000};
    const GrowthCase cases[] = {
        {"no command: from the top", low, std::nullopt, false, {1000, 1000, 11000, 2290}},
        {"a command without resize values", low, std::nullopt, true, {1000, 1000, 11000, 2290}},
        {"top kept", low, Anchors(false, false, true, false), true, {1000, 1000, 11000, 2290}},
        {"bottom kept", low, Anchors(false, false, false, true), true, {1000, 710, 11000, 2000}},
        {"neither kept: about the middle", low, Anchors(false, false, false, false), true,
         {1000, 855, 11000, 2145}},
        {"both kept, unequal factors: from the top", low, Anchors(true, true, true, true, 1.0, 2.0), true,
         {1000, 1000, 11000, 2290}},
        {"both kept, equal factors: about the middle", low, Anchors(true, true, true, true, 2.0, 2.0), true,
         {1000, 855, 11000, 2145}},
        {"too narrow, no command: from the left", narrow, std::nullopt, false, {1000, 1000, 1655, 4000}},
        {"too narrow, left kept", narrow, Anchors(true, false, false, false), true, {1000, 1000, 1655, 4000}},
        {"too narrow, right kept", narrow, Anchors(false, true, false, false), true, {845, 1000, 1500, 4000}, 1},
        {"too narrow, neither kept", narrow, Anchors(false, false, false, false), true, {923, 1000, 1577, 4000}},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextProxy* proxy = Show(1);
        CFLTrackerTextFrame* frame = AddText(c.frame, u"ab");
        // A local of the loop body, so the link to it must be gone before the pass ends.
        RecordedCommand command(c.resize);
        if (c.withCommand)
            ItemOf(frame)->SetLink(&command);
        EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        ExpectNear(RectOf(*frame), c.grown, c.tolerance);
        // The drawing uses the link up. Had it stayed, the item would point at a command that no
        // longer exists once this pass is over.
        EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr);
        // A grown frame covers pixels it did not cover before, so the window has to be repainted
        // whether or not a command was linked.
        EXPECT_GT(window_.invalidations, 0);
        EXPECT_TRUE(window_.erased);
        if (c.withCommand) {
            EXPECT_FALSE(command.Areas().empty()) << "the command repaints the grown frame";
        }
        // The window is shared by all cases, unlike the proxy, so its notes are reset or the next
        // case would pass on this one's.
        window_.invalidations = 0;
        window_.erased = false;
    }
}

TEST_F(TextDrawingTest, AFrameThatHoldsItsTextKeepsItsSize)
{
    TextProxy* proxy = Show(1);
    // The text needs 1270 + 20 = 1290 and the frame is 1300 high, so it just fits and the linked
    // command has nothing to resize.
    CFLTrackerTextFrame* frame = AddText({1000, 1000, 11000, 2300}, u"ab");
    RecordedCommand command(Anchors(false, false, true, false));
    ItemOf(frame)->SetLink(&command);
    EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
    EXPECT_EQ(RectOf(*frame), (FlRect{1000, 1000, 11000, 2300}));
    // Zero also shows that Show and AddText leave no invalidation behind, so a count above zero in
    // the growth cases comes from the drawing.
    EXPECT_EQ(window_.invalidations, 0);
    EXPECT_TRUE(command.Areas().empty());
    EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr);
}

TEST_F(TextDrawingTest, OutputDrawsTheTextAsTheFrameHoldsItAndNeverGrowsIt)
{
    for (const int kind : {kViewOutputPageImage, kViewOutputPrinter}) {
        SCOPED_TRACE(kind);
        TextProxy* proxy = Show(1, kind);
        for (const int curve : {0, 2000}) {
            // The same frame, text and kept edge as the "top kept" case on screen, where it grows
            // to 2290. For page images and the printer it has to stay at 2000.
            CFLTrackerTextFrame* frame = AddText({1000, 1000, 11000, 2000}, u"ab");
            frame->SetCurve(curve);
            RecordedCommand command(Anchors(false, false, true, false));
            ItemOf(frame)->SetLink(&command);
            EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
            EXPECT_EQ(RectOf(*frame), (FlRect{1000, 1000, 11000, 2000})) << curve;
            EXPECT_EQ(window_.invalidations, 0) << curve;
            EXPECT_TRUE(command.Areas().empty()) << curve;
            EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr) << curve;
        }
        // The count covers both passes of the inner loop, since they share one proxy: the straight
        // text adds its line and the curved text none.
        EXPECT_EQ(proxy->lines.size(), 1u) << "the straight text is still drawn";
    }
}

TEST_F(TextDrawingTest, AnEmptyTextDrawsNothingAndKeepsItsFrame)
{
    TextProxy* proxy = Show(1);
    // The cast gives both entries of the list one type; a bare nullptr beside a string literal
    // would not compile here.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u""}) {
        // Only 100 x 100, far below the 1290 a line needs, so a frame grown for an empty text
        // would show at once.
        CFLTrackerTextFrame* frame = AddText({1000, 1000, 1100, 1100}, text);
        RecordedCommand command(std::nullopt);
        ItemOf(frame)->SetLink(&command);
        EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        EXPECT_EQ(RectOf(*frame), (FlRect{1000, 1000, 1100, 1100}));
        EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr);
    }
    EXPECT_TRUE(proxy->lines.empty());
    EXPECT_EQ(window_.invalidations, 0);
    EXPECT_TRUE(Ink().isEmpty());
}

TEST_F(TextDrawingTest, TheCommandLinkIsClearedWhenTheDrawingFails)
{
    RecordedCommand command(std::nullopt);
    // No tracker.
    TextProxy* proxy = Show(1);
    // Never given to a frame, so the drawing finds no tracker to take a rectangle from.
    CFLItemText loose;
    loose.SetLink(&command);
    EXPECT_EQ(proxy->DrawText(nullptr, &loose), kCmdMissing);
    EXPECT_EQ(loose.GetLink(), nullptr);
    // The call before has cleared the link, so it is set again; otherwise the last check would
    // hold without the curved routine doing anything.
    loose.SetLink(&command);
    EXPECT_EQ(proxy->DrawCurvedText(nullptr, &loose, 500), kCmdMissing);
    EXPECT_EQ(loose.GetLink(), nullptr);

    // No maps.
    CFLTrackerTextFrame* frame = AddText({1000, 1000, 11000, 2000}, u"ab");
    // The frame is in order, but this proxy has been given neither of the two maps, so the drawing
    // must fail for that reason. Both a straight and a curved frame are tried.
    TextProxy unmapped{ViewProxySetup{}};
    for (const int curve : {0, 2000}) {
        frame->SetCurve(curve);
        ItemOf(frame)->SetLink(&command);
        EXPECT_EQ(unmapped.DrawText(nullptr, ItemOf(frame)), kCmdMissing);
        EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr);
    }
}

// A curved frame grows by the same 20 over the letter height: 2000 - 1290 = 710 or 1000 + 1290 =
// 2290. It differs from a straight one when the command has no resize values: the straight frame
// then grows from the top, the curved one keeps its size.
TEST_F(TextDrawingTest, ACurvedFrameLowerThanItsTextGrowsOnlyForAResizingCommand)
{
    // The first letter is 1270 high; the frame 1000.
    const FlRect low{1000, 1000, 11000, 2000};
    struct Case {
        const char* name;
        std::optional<ResizeInfo> resize;
        FlRect grown;
    };
    const Case cases[] = {
        {"bottom kept", Anchors(false, false, false, true), {1000, 710, 11000, 2000}},
        {"top kept", Anchors(false, false, true, false), {1000, 1000, 11000, 2290}},
        {"without resize values it stays", std::nullopt, low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextProxy* proxy = Show(1);
        CFLTrackerTextFrame* frame = AddText(low, u"ab");
        frame->SetCurve(1000);
        RecordedCommand command(c.resize);
        ItemOf(frame)->SetLink(&command);
        EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        EXPECT_EQ(RectOf(*frame), c.grown);
        EXPECT_EQ(ItemOf(frame)->GetLink(), nullptr);
        // Curved text bypasses DrawTextLine, so nothing may be recorded for it.
        EXPECT_TRUE(proxy->lines.empty()) << "curved text is not drawn in lines";
    }
}

TEST_F(TextDrawingTest, ACurveWhoseRadiusMapsToNothingDrawsNothing)
{
    // A frame 10 wide bowed by 150 has a radius of 75: less than one view
    // unit at this scale. The letters would be 16 pixels high.
    Show(0.01);
    TextProxy* proxy = static_cast<TextProxy*>(proxy_.get());
    proxy->realFonts = true;
    CFLTrackerTextFrame* frame = AddText({5000, 5000, 5010, 6000}, u"Wide", kAlignLeft, 1200);
    frame->SetCurve(150);
    int radius = 0;
    frame->GetCurveRadius(&radius);
    // For a chord of 10 and a bow of 150 the radius is (5 x 5 + 150 x 150) / (2 x 150) = 75.08,
    // cut to 75. At a scale of 0.01 that is 0.75 of a view unit, hence none.
    ASSERT_EQ(radius, 75);
    EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
    // The letters themselves would be large enough to see, so a white window means that the
    // drawing gave up on the radius.
    EXPECT_TRUE(Ink().isEmpty());
    EXPECT_EQ(RectOf(*frame), (FlRect{5000, 5000, 5010, 6000}));
}

TEST_F(TextDrawingTest, TheItemDrawsItsFrameFirstThenItsText)
{
    TextProxy* proxy = Show(1);
    CFLTrackerTextFrame* plain = AddText({1000, 1000, 11000, 5000}, u"ab");
    // Without a proxy there is nothing to draw through, and the item reports that instead of going
    // on.
    EXPECT_EQ(ItemOf(plain)->Draw(nullptr, nullptr, 0), kCmdMissing);
    EXPECT_EQ(ItemOf(plain)->Draw(nullptr, proxy, 0), kCmdOk);
    EXPECT_EQ(proxy->calls, (std::vector<std::string>{"text"})) << "neither fill nor stroke";

    proxy->calls.clear();
    FillAttr fill;
    fill.needFill = 1;
    fill.color = {255, 0, 0};
    CFLTrackerTextFrame* filled = AddText({1000, 1000, 11000, 5000}, u"ab");
    filled->SetFill(fill);
    // Setting a fill is what gives the frame a figure; without one the swap below would go through
    // a null pointer.
    ASSERT_NE(filled->GetFrameFigure(), nullptr);
    // The frame's own figure item comes back in `recording`.
    std::unique_ptr<CFLAbstractItem> recording = std::make_unique<RecordingItem>(&proxy->calls);
    // The figure now holds the recording item and `recording` the figure's own, which is released
    // when the test ends.
    filled->GetFrameFigure()->SwapItem(recording);
    EXPECT_EQ(ItemOf(filled)->Draw(nullptr, proxy, 1), kCmdOk);
    // The item was drawn with flag 1 but hands its figure a 0. The figure comes first so that the
    // text lies on top of the fill.
    EXPECT_EQ(proxy->calls, (std::vector<std::string>{"figure 0", "text"}));

    proxy->calls.clear();
    CFLTrackerTextFrame* curved = AddText({1000, 1000, 11000, 5000}, u"ab");
    // A stroke alone is enough to have the band drawn. On a curved frame the band takes the place
    // of the straight figure and again comes before the text.
    curved->SetStroke(StrokeAttr{.needStroke = 1, .color = {0, 0, 255}, .thickness = 50, .type = kStrokeSolid});
    curved->SetCurve(1000);
    EXPECT_EQ(ItemOf(curved)->Draw(nullptr, proxy, 0), kCmdOk);
    EXPECT_EQ(proxy->calls, (std::vector<std::string>{"band", "text"}));
}

TEST_F(TextDrawingTest, TheBandOfACurvedFrameIsFilledAndStrokedJustOutside)
{
    Show(0.5);
    // 14000 x 4000 bowed down by 2000: along the middle the band runs from
    // 6000 to 10000.
    CFLTrackerTextFrame* frame = AddText({2000, 4000, 16000, 8000}, u"");
    frame->SetFill(FillAttr{.needFill = 1, .color = {255, 0, 0}});
    frame->SetStroke(StrokeAttr{.needStroke = 1, .color = {0, 0, 255}, .thickness = 400, .type = kStrokeSolid});
    frame->SetCurve(2000);
    // Called directly and with an empty text, so what appears on the window is the band alone.
    ASSERT_EQ(proxy_->DrawCurvedTextFrame(nullptr, ItemOf(frame)), kCmdOk);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(Pixel(PagePoint(9000, 8000)), red);
    // The samples lie 200 page units to either side of the band's edges at 6000 and 10000, about 4
    // pixels at this scale. Inside the edge the fill must show and outside it the stroke, so the
    // stroke may not reach in over the fill.
    EXPECT_EQ(Pixel(PagePoint(9000, 6200)), red);
    EXPECT_EQ(Pixel(PagePoint(9000, 9800)), red);
    EXPECT_EQ(Pixel(PagePoint(9000, 10200)), blue);
    EXPECT_EQ(Pixel(PagePoint(9000, 5800)), blue);
    EXPECT_EQ(Pixel(PagePoint(9000, 4500)), kWhite) << "the straight frame's top is outside the band";

    EXPECT_EQ(proxy_->DrawCurvedTextFrame(nullptr, nullptr), kCmdMissing);
}

TEST_F(TextDrawingTest, TheCurveGuideOutlinesTheBandOnlyWithTheEditingAids)
{
    // The frame has neither fill nor stroke, so ink can only come from the guide itself.
    for (const bool aids : {false, true}) {
        Show(0.5, kViewOutputScreen, aids);
        CFLTrackerTextFrame* frame = AddText({2000, 4000, 16000, 8000}, u"");
        frame->SetCurve(2000);
        proxy_->DrawCurveGuide(nullptr, frame);
        if (!aids) {
            EXPECT_TRUE(Ink().isEmpty());
            continue;
        }
        // The band's outer arc passes under the middle of the frame.
        const QPoint outerMiddle = PagePoint(9000, 10000);
        // Of the 25 pixels about the arc some must be inked and some still white. That finds a
        // thin line without tying the test to the exact pixel the arc falls on.
        EXPECT_GT(CountPixels(QRect(outerMiddle - QPoint(2, 2), QSize(5, 5)), kWhite), 0);
        EXPECT_LT(CountPixels(QRect(outerMiddle - QPoint(2, 2), QSize(5, 5)), kWhite), 25);
        EXPECT_EQ(Pixel(PagePoint(9000, 8000)), kWhite) << "only the outline";
    }
}

TEST_F(TextDrawingTest, DejaVuLinesRunDownFromTheFramesTop)
{
    // 36 points at half a view unit per page unit: 24 pixels an em, lines
    // of about 28.
    const FlRect r{4000, 4000, 16000, 10000};
    // An em of 635 view units is 24 pixels at 96 to the inch, and 1.16 of that is 27.84, cut to
    // 27.
    const int line = int(0.5 * 1270 * 96 / 2540 * 1.16);
    {
        Show(0.5);
        static_cast<TextProxy*>(proxy_.get())->realFonts = true;
        CFLTrackerTextFrame* frame = AddText(r, u"AB\nCD");
        ASSERT_EQ(proxy_->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        const QRect ink = Ink();
        const QRect box = ToDevice(pageToView_.MapRect(r));
        ASSERT_FALSE(ink.isEmpty());
        // Anti-aliased edges may touch the pixel beside the frame.
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink)) << "glyphs inside the frame";
        EXPECT_GE(ink.top(), box.top());
        // A third of a line, 9 pixels, leaves room for the space between the top of a line and the
        // top of its capitals.
        EXPECT_LE(ink.top(), box.top() + line / 3) << "the first line at the top";
        EXPECT_GT(ink.height(), line) << "the second line below it";
        // Between one and two line heights of ink, 27 to 56 pixels, means exactly two lines, one
        // below the other.
        EXPECT_LT(ink.height(), 2 * line + 2);
        EXPECT_LE(ink.left(), box.left() + 2) << "left-aligned";
        EXPECT_EQ(RectOf(*frame), r);
    }
    {
        // Turned a quarter clockwise, the frame's top is its right side.
        Show(0.5);
        static_cast<TextProxy*>(proxy_.get())->realFonts = true;
        CFLTrackerTextFrame* frame = AddText(r, u"AB\nCD");
        frame->SetAngle(90);
        ASSERT_EQ(proxy_->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        const QRect ink = Ink();
        // The turned frame keeps its centre, (10000, 7000), and swaps its sides: 3000 to the left
        // and right, 6000 up and down.
        const QRect box = ToDevice(pageToView_.MapRect({7000, 1000, 13000, 13000}));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink));
        EXPECT_LE(ink.right(), box.right());
        EXPECT_GE(ink.right(), box.right() - line / 3) << "the first line along the right side";
        EXPECT_GT(ink.width(), line) << "the second line left of it";
        // The same limits as for the upright frame, now taken across, because the lines are
        // stacked from right to left.
        EXPECT_LT(ink.width(), 2 * line + 2);
        EXPECT_LE(ink.top(), box.top() + 2) << "the lines start at the turned frame's top";
        EXPECT_GT(ink.height(), line) << "the letters of a line run down the side";
    }
}

TEST_F(TextDrawingTest, AJustifiedLineIsUnderlinedOnceFromEndToEnd)
{
    const FlRect r{2000, 4000, 18000, 8000};
    for (const bool underlined : {false, true}) {
        SCOPED_TRACE(underlined);
        Show(0.5);
        static_cast<TextProxy*>(proxy_.get())->realFonts = true;
        CFLTrackerTextFrame* frame = AddText(r, u"abcd", kAlignJustify);
        TextAttr style;
        // The style is read back, changed in one field and set again, so font, size and
        // justification stay as AddText set them.
        ItemOf(frame)->GetTextStyle(&style);
        style.styleUnderLine = underlined ? 1 : 0;
        ItemOf(frame)->SetTextStyle(style);
        ASSERT_EQ(proxy_->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        // 50 view units in from the ends are 2 pixels at this scale.
        const QRect box = ToDevice(pageToView_.MapRect(r));
        bool unbroken = false;
        for (int y = box.top(); y <= box.bottom() && !unbroken; ++y) {
            // Looks for a pixel row without any white, leaving out 3 pixels at each end. The
            // spread letters have gaps between them, so only an underline drawn through those gaps
            // can give such a row.
            const QRect row(box.left() + 3, y, box.width() - 6, 1);
            unbroken = CountPixels(row, kWhite) == 0;
        }
        EXPECT_EQ(unbroken, underlined) << "one line under the spread letters, none between them without";
    }
}

// The underline follows the drawing: one joined Arabic word has no gap that
// may widen and stands centred at its own width, so its underline stays
// under the word; two words are spread over the frame and so is their line.
TEST_F(TextDrawingTest, AJustifiedLineIsUnderlinedWhereItIsDrawn)
{
    struct Case {
        const char16_t* text;
        bool acrossTheFrame;
    };
    const FlRect r{2000, 4000, 18000, 8000};
    for (const Case c : {Case{u"\u0645\u0631\u062D\u0628\u0627", false},
                         Case{u"\u0645\u0631\u062D\u0628\u0627 \u0645\u0631\u062D\u0628\u0627", true},
                         Case{u"ab", true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Draws the text on a fresh white window and returns a copy of the image, since the next
        // call paints over the same window.
        const auto draw = [&](bool underlined) {
            Show(0.5);
            static_cast<TextProxy*>(proxy_.get())->realFonts = true;
            CFLTrackerTextFrame* frame = AddText(r, c.text, kAlignJustify);
            TextAttr style;
            ItemOf(frame)->GetTextStyle(&style);
            style.styleUnderLine = underlined ? 1 : 0;
            ItemOf(frame)->SetTextStyle(style);
            EXPECT_EQ(proxy_->DrawText(nullptr, ItemOf(frame)), kCmdOk);
            return window_.Image().copy();
        };
        const QImage plain = draw(false);
        // Has to be read before the second drawing, because Ink looks at the window and not at the
        // copied image.
        const QRect word = Ink();
        const QImage underlined = draw(true);
        ASSERT_FALSE(word.isEmpty());
        // The underline: the pixels the underlined drawing adds.
        QRect line;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                // Comparing the two drawings leaves out the letters, which are the same in both,
                // and keeps what the underline changed.
                if (plain.pixel(x, y) != underlined.pixel(x, y))
                    line |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(line.isEmpty());
        const QRect box = ToDevice(pageToView_.MapRect(r));
        if (c.acrossTheFrame) {
            // 50 view units in from the ends are 2 pixels at this scale.
            EXPECT_LE(line.left(), box.left() + 3);
            EXPECT_GE(line.right(), box.right() - 3);
        } else {
            EXPECT_GE(line.left(), word.left()) << "within the word's drawn width";
            EXPECT_LE(line.right(), word.right()) << "within the word's drawn width";
            // The two limits above would also hold for a mere speck under the word; this one asks
            // for a line.
            EXPECT_GT(line.width(), word.width() / 2);
        }
    }
}

TEST_F(TextDrawingTest, CurvedDejaVuTextStaysInTheBandAndTurnsWithIt)
{
    struct Case {
        int curve;
        float angle;
    };
    for (const Case c : {Case{-2000, 0}, Case{2000, 0}, Case{2000, 90}, Case{-2000, 30}}) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve << ", angle " << c.angle);
        Show(0.5);
        static_cast<TextProxy*>(proxy_.get())->realFonts = true;
        // 14000 x 4000 about (9000, 10000).
        CFLTrackerTextFrame* frame = AddText({2000, 8000, 16000, 12000}, u"Curved text", kAlignCenter);
        frame->SetCurve(c.curve);
        frame->SetAngle(c.angle);
        ASSERT_EQ(proxy_->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        FlRect bounds;
        ASSERT_TRUE(frame->GetBoundingRect(&bounds, false));
        const QRect ink = Ink();
        ASSERT_FALSE(ink.isEmpty());
        // The bounds follow the curve and the angle. 2 pixels of margin allow for anti-aliased
        // edges and rounding.
        EXPECT_TRUE(ToDevice(pageToView_.MapRect(bounds)).adjusted(-2, -2, 2, 2).contains(ink));
        // Centred text sits about the middle of the arc, where the text-curve
        // handle is.
        FlPoint arcMiddle;
        // The middle of the arc and not of the rectangle: a bowed frame's text lies away from
        // (9000, 10000).
        ASSERT_TRUE(frame->GetCenter(&arcMiddle));
        const QPoint middle = PagePoint(arcMiddle.x, arcMiddle.y);
        EXPECT_LT(std::abs(ink.center().x() - middle.x()), 5);
        EXPECT_LT(std::abs(ink.center().y() - middle.y()), 20);
        // No command is linked, and the frame is high enough for its letters, so drawing leaves it
        // alone.
        EXPECT_EQ(RectOf(*frame), (FlRect{2000, 8000, 16000, 12000}));
    }
}

// An emoji DejaVu Sans has a glyph for, two of them in a frame too narrow
// for both, on a justified line and along a curve: each is drawn whole, its
// own glyph and not the replacement character that its two halves give.
TEST_F(TextDrawingTest, EmojiAreDrawnWholeInNarrowJustifiedAndCurvedText)
{
    struct Case {
        const char* name;
        FlRect rect;
        int alignment;
        int curve;
    };
    const Case cases[] = {
        {"narrow", {4000, 4000, 5600, 14000}, kAlignLeft, 0},
        {"justified", {2000, 4000, 18000, 8000}, kAlignJustify, 0},
        {"curved", {2000, 8000, 16000, 12000}, kAlignJustify, -2000},
    };
    // Returns the proxy that Show made for this drawing. It is destroyed by the next call, so its
    // lines have to be read before then.
    const auto draw = [&](const Case& c, const char16_t* text) {
        TextProxy* proxy = Show(0.5);
        proxy->realFonts = true;
        CFLTrackerTextFrame* frame = AddText(c.rect, text, c.alignment);
        frame->SetCurve(c.curve);
        EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        return proxy;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In UTF-16 each of the two emoji is a pair of code units, a high and a low surrogate, so
        // this text is four units long and could be cut in three places, two of them inside a
        // character.
        const TextProxy* proxy = draw(c, u"\U0001F600\U0001F600");
        const QImage drawn = window_.Image().copy();
        ASSERT_FALSE(Ink().isEmpty());
        for (const DrawnLine& line : proxy->lines) {
            // The line's ends are read next, and an empty string has none.
            ASSERT_FALSE(line.text.isEmpty());
            EXPECT_FALSE(line.text.front().isLowSurrogate()) << "a line starts inside a character";
            EXPECT_FALSE(line.text.back().isHighSurrogate()) << "a line ends inside a character";
        }
        if (c.curve == 0) {
            // The narrow frame takes one emoji a line, the justified one holds both. The curved
            // case is left out because curved text records no lines.
            EXPECT_EQ(proxy->lines.size(), c.alignment == kAlignLeft ? 2u : 1u);
        }
        // This replaces the proxy, so `proxy` must not be used from here on. The replacement
        // characters go into the same frame, so a difference between the images can only come from
        // the glyphs.
        draw(c, u"\uFFFD\uFFFD");
        EXPECT_NE(drawn, window_.Image()) << "the emoji's glyph, not the replacement character";
    }
}

// A justified line with no room to spare is drawn as the straight line,
// pixel for pixel: Hebrew and Arabic in their reading order and joined
// forms, the emoji whole. Drawn a character at a time the Hebrew word came
// out backwards and the Arabic one as loose letters.
TEST_F(TextDrawingTest, AJustifiedLineWithoutRoomToSpareLooksAsTheStraightLine)
{
    const char16_t* typed = u"é שלום مرحبا \U0001F600";
    // 36 points at half a view unit per page unit: an em of 635 view units.
    const gfx::Font font{QStringLiteral("DejaVu Sans"), 635, gfx::FontRegular};
    const double wide = gfx::QtTextMeasurer().MeasureString(QString::fromUtf16(typed), font).width();
    // A few view units to spare, fewer than the line has gaps: no gap widens.
    const FlRect r{2000, 4000, 2000 + int(std::ceil((wide + 4) / 0.5)), 8000};
    const auto draw = [&](int alignment) {
        TextProxy* proxy = Show(0.5);
        proxy->realFonts = true;
        CFLTrackerTextFrame* frame = AddText(r, typed, alignment);
        EXPECT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
        // A wrapped line would make the two images differ for a reason that has nothing to do with
        // justifying.
        EXPECT_EQ(proxy->lines.size(), 1u);
        return window_.Image().copy();
    };
    const QImage straight = draw(kAlignLeft);
    const QImage justified = draw(kAlignJustify);
    // The loops read both images at the same positions, so the sizes must agree first.
    ASSERT_EQ(straight.size(), justified.size());
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < straight.height(); ++y) {
        for (int x = 0; x < straight.width(); ++x) {
            ink += straight.pixel(x, y) != kWhite ? 1 : 0;
            differing += straight.pixel(x, y) != justified.pixel(x, y) ? 1 : 0;
        }
    }
    // Two blank windows would be alike as well; this makes sure there are letters to compare.
    EXPECT_GT(ink, 500);
    // One pixel in fifty of the ink may differ, for instance 20 of 1000, which allows for
    // anti-aliasing but not for letters in other places.
    EXPECT_LE(differing, ink / 50) << "of " << ink << " pixels of ink";
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the table of typed texts a suite name of its own.
class TextAsTypedTest : public TextDrawingTest {};

// Each text at each size in each frame, with the lines as they were drawn:
// a line holds whole words, and holds as many as fit; only a word that alone
// is wider than the frame is broken, and its pieces fill the frame.
TEST_F(TextAsTypedTest, LinesBreakBetweenWordsAtEverySizeAndFrameWidth)
{
    const char16_t* texts[] = {u"Zomer", u"Zomer 2026", u"Zomer aan zee", u"Op het strand 2026"};
    const int sizes[] = {12, 24, 40, 72};
    const int widths[] = {2500, 6000, 14000};
    int brokenWords = 0;
    int wrappedLines = 0;
    for (const char16_t* text : texts) {
        const QString typed = QString::fromUtf16(text);
        for (const int points : sizes) {
            for (const int width : widths) {
                SCOPED_TRACE(typed.toStdString() + " at " + std::to_string(points) + " pt in "
                             + std::to_string(width));
                // A new proxy for each text, size and width, so its lines belong to this one
                // drawing.
                TextProxy* proxy = Show(1);
                proxy->realFonts = true;
                // The scale is 1, so the page width of the frame can be compared directly with
                // widths measured in view units.
                CFLTrackerTextFrame* frame = AddText({1000, 1000, 1000 + width, 28000}, text, kAlignLeft, points);
                ASSERT_EQ(proxy->DrawText(nullptr, ItemOf(frame)), kCmdOk);
                ASSERT_FALSE(proxy->lines.empty());
                const gfx::TextMeasurer& measurer = proxy->GetTextMeasurer();
                float height = 0;
                ItemOf(frame)->GetFontHeight(&height);
                // The fraction is cut off: 12 points are 423.3 units and become 423. Measured with
                // another size than the drawing's, a line that just fits could seem too wide
                // below.
                const gfx::Font font{QStringLiteral("DejaVu Sans"), float(int(height)), gfx::FontRegular};
                const auto wide = [&](const QString& piece) {
                    return measurer.MeasureString(piece, font).width();
                };
                // The lines read back as the typed text; each break lies at a
                // space, or inside a word wider than the frame.
                qsizetype at = 0;
                // `at` is the place in the typed text that the lines have reached. Each line must
                // be the very characters found there, so none can be lost, repeated or swapped.
                for (std::size_t i = 0; i < proxy->lines.size(); ++i) {
                    const QString& line = proxy->lines[i].text;
                    ASSERT_FALSE(line.isEmpty()) << "line " << i;
                    EXPECT_FALSE(line.endsWith(u' ')) << "line " << i;
                    ASSERT_EQ(typed.mid(at, line.size()), line) << "line " << i;
                    at += line.size();
                    // The last line ends with the text and not at a break, so the checks below do
                    // not apply to it.
                    if (at == typed.size())
                        break;
                    ++wrappedLines;
                    if (typed[at] == u' ') {
                        // The spaces at a break belong to neither line, so they are stepped over
                        // before the next line is compared.
                        while (at < typed.size() && typed[at] == u' ')
                            ++at;
                        EXPECT_LE(proxy->lines[i].size.cx, width) << "line " << i << " fits its frame";
                        const qsizetype nextEnd = typed.indexOf(u' ', at);
                        // A search that finds no further space gives -1, and a length of -1 takes
                        // the rest of the text. In "Zomer aan zee" broken after "Zomer", `at` goes
                        // from 5 to 6 and `next` is "aan".
                        const QString next = typed.mid(at, nextEnd < 0 ? -1 : nextEnd - at);
                        // The line was full: with one space and the next word it would be wider
                        // than the frame. In that example "Zomer aan" is measured.
                        EXPECT_GT(wide(line + u' ' + next), width) << "line " << i << " could have taken "
                                                                    << next.toStdString();
                    } else {
                        ++brokenWords;
                        // Finds the whole word around the break. For "Zomer" cut after "Zo" `at`
                        // is 2, no space lies before it, so -1 + 1 = 0 is the start, and none
                        // after it, so the word runs to the end.
                        const qsizetype wordStart = typed.lastIndexOf(u' ', at) + 1;
                        const qsizetype wordEnd = typed.indexOf(u' ', at);
                        const QString word = typed.mid(wordStart, wordEnd < 0 ? -1 : wordEnd - wordStart);
                        EXPECT_GT(wide(word), width) << "only a word wider than the frame breaks: "
                                                     << word.toStdString();
                    }
                }
                // Spaces stepped over at a break count as drawn; anything else left over means
                // that the lines stopped before the text did.
                EXPECT_EQ(at, typed.size()) << "every character drawn";
            }
        }
    }
    // The table holds both kinds of break.
    EXPECT_GT(brokenWords, 0);
    EXPECT_GT(wrappedLines, 0);
}

}  // namespace
