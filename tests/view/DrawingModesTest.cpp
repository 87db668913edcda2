/*
 * Plays mouse drags to the figure, line, text and hand modes through the controller and checks the
 * items made, the undo history and the pixels left in the window. Events are given either in page
 * units straight to the controller or in client pixels through the view. PaintAfresh stores a
 * reference picture in page_picture_, and the outline and leftover checks compare the window with
 * it, so it has to be renewed whenever the page changes; ExpectFreshPaint does that as a side
 * effect. Later parts add a text editor and scrolling played by the window's fields, a table of
 * cursors, and the factory that makes the modes.
 */
#include "PageViewFixture.h"

#include "common/ProgramStatics.h"
#include "model/CFLPageEditServices.h"
#include "model/commands/CFLCmdAddItem.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/FillAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/trackers/LineTrackerEnds.h"
#include "view/window/ViewPageEditServices.h"
#include "view/modes/CFLModeFigure.h"
#include "view/modes/CFLModeHand.h"
#include "view/modes/CFLModeLine.h"
#include "view/modes/CFLModeText.h"
#include "view/modes/ViewModeFactory.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

// The bit that marks Shift as held in the flags of a mouse event. It squares figures and snaps
// lines.
constexpr unsigned kShift = 0x4;

// The figure, line, text and hand modes on the A4 page, shown whole at 0.4
// view units a page unit, with the view's own page services; the window
// starts out showing a fresh paint of the page.
class DrawingModesTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        // The registration keeps a pointer to a member of this fixture, so TearDown has to
        // withdraw it before the fixture goes.
        CFLPageEditServices::Register(&services_);
        ShowAtScale(0.4);
        PaintAfresh();
    }

    void TearDown() override
    {
        // The base is torn down first so that the services are still registered for whatever that
        // sets off.
        PageViewFixture::TearDown();
        CFLPageEditServices::Register(nullptr);
    }

    // The controller in a mode made by the view's factory.
    void UseMode(int modeId)
    {
        UseEditMode();
        ASSERT_EQ(controller_->SetMode(modeId), 1);
        ASSERT_EQ(controller_->GetModeId(), modeId);
    }

    // These three take page units and go straight to the controller, whereas MouseDown, MouseMove
    // and MouseUp take client pixels and pass through the view.
    int Down(FlPoint p, unsigned flags = 0) { return controller_->OnLButtonDown(flags, p.x, p.y); }
    int Move(FlPoint p, unsigned flags = 0) { return controller_->OnMouseMove(flags, p.x, p.y); }
    int Up(FlPoint p, unsigned flags = 0) { return controller_->OnLButtonUp(flags, p.x, p.y); }

    // Returns a copy, so a test can keep the items from before an edit and compare them
    // afterwards. Without an array the answer is an empty list.
    ItemArray Items() const
    {
        ItemArray* array = nullptr;
        controller_->GetCurrentItemArray(&array);
        return array ? *array : ItemArray{};
    }
    CFLAbstractTracker* OnlyItem() const
    {
        const ItemArray items = Items();
        // A wrong count fails the test but does not stop it: with several items the topmost is
        // returned, with none a null that callers check before using it.
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? nullptr : items.back();
    }
    static FlRect RectOf(const CFLAbstractTracker* tracker)
    {
        FlRect r;
        tracker->GetRect(&r);
        return r;
    }

    // Paints the whole page and remembers the picture.
    void PaintAfresh()
    {
        // The picture is a deep copy, so nothing drawn in the window later can alter the
        // reference.
        proxy_->RedrawAll();
        page_picture_ = window_.Image().copy();
    }
    // What the window shows now against a fresh paint of the page.
    void ExpectFreshPaint(const char* when)
    {
        // The window has to be copied before the repaint, which would wipe away the very leftovers
        // this looks for. Afterwards page_picture_ shows the page as it is now, so later outline
        // checks start from there.
        const QImage shown = window_.Image().copy();
        PaintAfresh();
        EXPECT_TRUE(shown == page_picture_) << when << ": something stayed on screen";
    }
    // Whether the window shows more than the page last painted, such as drag
    // feedback.
    bool ShowsMoreThanThePage() const { return window_.Image() != page_picture_; }

    // Fills the page with `count` rectangles, through the history as the
    // program would, and forgets those steps.
    void AddFigures(int count)
    {
        // The rectangles are 2000 wide and high and stand five to a row, 3000 apart. Number 7 is
        // in column 2 of row 1 and covers 7000, 4000 to 9000, 6000. Twenty of them end at y 12000,
        // which leaves the lower page free for drags.
        for (int i = 0; i < count; ++i) {
            const int x = 1000 + (i % 5) * 3000;
            const int y = 1000 + (i / 5) * 3000;
            auto figure = std::make_unique<CFLTrackerFigure>(x, y, x + 2000, y + 2000);
            figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
            CFLCmdAddItem::OwnedTrackers trackers;
            trackers.push_back(std::move(figure));
            std::unique_ptr<CFLAbstractCommand> add = std::make_unique<CFLCmdAddItem>(std::move(trackers), true);
            // The command is bound to the controller before it runs, and goes into the history
            // only after Execute has changed the page.
            controller_->BindCommand(*add);
            ASSERT_EQ(add->Execute(), 1);
            ASSERT_EQ(controller_->AddCommand(add), 1);
        }
        // With the history emptied, tests that call this can expect an undo count of 0 until their
        // own step.
        ASSERT_TRUE(controller_->DiscardHistory());
        PaintAfresh();
    }

    ViewPageEditServices services_;
    QImage page_picture_;
};

TEST_F(DrawingModesTest, AfterEachModesDragTheWindowShowsAFreshPaintOfThePage)
{
    // Client pixels, as the view passes the mouse on: the page's top left
    // is the client's, 0.4 view units a page unit.
    const QPoint from = PagePoint(3000, 4000);
    const std::vector<QPoint> path{PagePoint(5000, 5000), PagePoint(9000, 6000), PagePoint(12000, 9000)};
    // Shift is let go for the middle move and held again after it, so the outline changes between
    // squared or snapped and free. Each step has to erase an outline of another shape than the one
    // it draws.
    for (const int id : {kModeRectangle, kModeRoundRect, kModeOval, kModeLine, kModeText, kModeHand}) {
        SCOPED_TRACE(id);
        UseMode(id);
        MouseDown(from, kShift);
        MouseMove(path[0], kShift);
        MouseMove(path[1]);
        // The hand scrolls the page and draws no outline, so it is the one mode that leaves the
        // picture as it was.
        EXPECT_EQ(ShowsMoreThanThePage(), id != kModeHand) << "the drag's outline";
        MouseMove(path[2], kShift);
        EXPECT_EQ(MouseUp(path[2], kShift), 1);
        ExpectFreshPaint("after the drag");
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    }
    EXPECT_EQ(controller_->GetUndoCount(), 4) << "three figures and a line; the text's editor closed empty";
}

// The view ends a drag without button up when it loses the focus: the
// outline goes at once and the release that still follows makes nothing.
TEST_F(DrawingModesTest, LosingTheFocusMidDragErasesTheOutlineAndTheReleaseMakesNothing)
{
    for (const int id : {kModeRectangle, kModeRoundRect, kModeOval, kModeLine, kModeText}) {
        SCOPED_TRACE(id);
        UseMode(id);
        ASSERT_EQ(Down({3000, 4000}), 1);
        Move({9000, 8000});
        ASSERT_TRUE(ShowsMoreThanThePage()) << "the drag's outline";
        EXPECT_TRUE(controller_->SetDragState(false));
        ExpectFreshPaint("after the focus went");
        Move({12000, 9000});
        Up({12000, 9000});
        // ExpectFreshPaint has just renewed the reference, so a single stroke drawn by the late
        // move or release would show as a difference.
        EXPECT_FALSE(ShowsMoreThanThePage()) << "nothing drawn after the focus went";
        EXPECT_TRUE(Items().empty());
        // In text mode a normal release opens the editor, so this one has to be ignored as well.
        EXPECT_FALSE(proxy_->IsTextEditorVisible());
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    }
    EXPECT_EQ(controller_->GetUndoCount(), 0);
}

// Figure mode.

struct FigureKindRow {
    int modeId;
    int itemKind;
};

TEST_F(DrawingModesTest, EachFigureModeDrawsItsShapeWithTheFigureDefaultsAsOneUndoStep)
{
    // Each row pairs a mode with the kind of item it must make; everything else expected below is
    // the same for all three.
    for (const FigureKindRow row : {FigureKindRow{kModeRectangle, kItemRectangle},
                                    FigureKindRow{kModeRoundRect, kItemRoundRect}, FigureKindRow{kModeOval, kItemOval}}) {
        SCOPED_TRACE(row.modeId);
        UseMode(row.modeId);
        ASSERT_EQ(Down({2000, 3000}), 1);
        ASSERT_EQ(Move({5000, 5000}), 1);
        EXPECT_TRUE(ShowsMoreThanThePage()) << "the outline follows the drag";
        ASSERT_EQ(Move({8000, 7000}), 1);
        ASSERT_EQ(Up({8000, 7000}), 1);
        ExpectFreshPaint("after the drag");

        CFLAbstractTracker* figure = OnlyItem();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetItemKind(), row.itemKind);
        EXPECT_EQ(RectOf(figure), (FlRect{2000, 3000, 8000, 7000}));
        StrokeAttr stroke;
        FillAttr fill;
        figure->GetStroke(&stroke);
        figure->GetFill(&fill);
        EXPECT_EQ(stroke, (StrokeAttr{1, {50, 100, 200}, 100, kStrokeSolid}));
        EXPECT_EQ(fill, (FillAttr{1, {100, 150, 255}}));
        EXPECT_EQ(controller_->GetUndoCount(), 1);

        ASSERT_EQ(controller_->Undo(), 1);
        EXPECT_TRUE(Items().empty());
        // This drops the undone step too, so each mode begins with an empty history and its count
        // of 1 is its own.
        ASSERT_TRUE(controller_->DiscardHistory());
    }
}

TEST_F(DrawingModesTest, AFigureDraggedUpAndLeftIsNormalised)
{
    UseMode(kModeOval);
    Down({9000, 9000});
    Move({4000, 6000});
    // The release is a step of its own: the figure ends at 3000, 5000, where the button went up,
    // and not at 4000, 6000, where the last move was.
    ASSERT_EQ(Up({3000, 5000}), 1);
    EXPECT_EQ(RectOf(OnlyItem()), (FlRect{3000, 5000, 9000, 9000}));
}

TEST_F(DrawingModesTest, AClickWithoutMovingMakesNoFigure)
{
    UseMode(kModeRectangle);
    ASSERT_EQ(Down({4000, 4000}), 1);
    // Press and release at one point give an empty rectangle, which is never accepted as a shape,
    // so there is nothing to make a figure of.
    EXPECT_EQ(Up({4000, 4000}), kCmdNotDragging);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    ExpectFreshPaint("after the click");
}

struct SquareRow {
    const char* name;
    // Where the pointer is released; `expected` is the square that must come of it, with the start
    // as one of its corners.
    FlPoint pointer;
    FlRect expected;
};

TEST_F(DrawingModesTest, ShiftMakesASquareOfTheLargerDifferenceTowardsThePointer)
{
    // In the first row the pointer is 4000 to the right and 2000 up, so the side is 4000 and the
    // top moves on to 6000. In the last row it is 3000 to the left at the same height, and the
    // square goes down to 13000.
    const FlPoint start{10000, 10000};
    const SquareRow rows[] = {
        {"wider than high, up and right", {14000, 8000}, {10000, 6000, 14000, 10000}},
        {"higher than wide, down and left", {9000, 16000}, {4000, 10000, 10000, 16000}},
        {"level: no height counts as downwards", {7000, 10000}, {7000, 10000, 10000, 13000}},
    };
    UseMode(kModeRectangle);
    for (const SquareRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Down(start, kShift), 1);
        Move(row.pointer, kShift);
        ASSERT_EQ(Up(row.pointer, kShift), 1);
        // The squares of earlier rows stay on the page, so the newest is read from the back of the
        // array.
        EXPECT_EQ(RectOf(Items().back()), row.expected);
        ExpectFreshPaint("after the square");
    }
}

TEST_F(DrawingModesTest, APressOffThePageStartsNoFigure)
{
    UseMode(kModeRectangle);
    // Each point lies one unit beyond a different edge, while the press on the far corner below is
    // accepted: the page's bounds are inclusive.
    for (const FlPoint outside : {FlPoint{-1, 5000}, FlPoint{5000, -1}, FlPoint{kPageWidth + 1, 5000},
                                  FlPoint{5000, kPageHeight + 1}}) {
        EXPECT_EQ(Down(outside), kCmdNotDragging);
        // Starts as true, so that the false checked below must have come from GetDragState.
        bool dragging = true;
        controller_->GetDragState(&dragging);
        EXPECT_FALSE(dragging);
    }
    EXPECT_EQ(Down({kPageWidth, kPageHeight}), 1) << "the page's edge is on the page";
}

TEST_F(DrawingModesTest, AFigureOnAFullPageIsRefusedAndLeavesPageAndHistoryAlone)
{
    // Twenty shapes fill the page. The drag below is accepted as far as its outline, and only the
    // release answers that there is no room.
    AddFigures(20);
    const ItemArray before = Items();
    UseMode(kModeRoundRect);
    Down({3000, 20000});
    Move({9000, 26000});
    EXPECT_EQ(Up({9000, 26000}), kCmdShapeLimit);
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    // The refused command must not turn up on the redo side either, where it could be run again
    // later.
    EXPECT_EQ(controller_->GetRedoCount(), 0);
    ExpectFreshPaint("after the refusal");
}

TEST_F(DrawingModesTest, ARefusedStepKeepsTheLastShapeShownForTheRelease)
{
    UseMode(kModeRectangle);
    Down({1000, 1000});
    ASSERT_EQ(Move({5000, 2000}), 1);
    // Too small once squared: refused, though Shift is now held.
    Move({1100, 1100}, kShift);
    // From 1000, 1000 the pointer is only 100 away, so even the square is below the smallest side
    // of 254. The step is refused and the outline of the move before it stays on screen.
    EXPECT_TRUE(ShowsMoreThanThePage());
    // The release is refused for the same reason, so the figure is made from the stored rectangle
    // of 4000 by 1000. Applying the held Shift to that rectangle would have made it 4000 high.
    ASSERT_EQ(Up({1100, 1100}), 1);
    EXPECT_EQ(RectOf(OnlyItem()), (FlRect{1000, 1000, 5000, 2000})) << "the shape last shown, not squared again";
    ExpectFreshPaint("after the release");
}

TEST_F(DrawingModesTest, MakeFigureRectAnswersWhetherThePageAcceptsTheShape)
{
    UseMode(kModeRectangle);
    // A mode of its own is asked directly, without a drag, so each row is judged from the start
    // 1000, 1000 alone. A side of 254 is the smallest accepted and 44550 the largest, which is 1.5
    // times the 29700 of A4's longer side. The last two rows use the ends of the int range: the
    // distance from 1000 to INT32_MIN no longer fits in 32 bits, and the answer must still be a
    // refusal.
    CFLModeFigure figure(controller_, kItemRectangle);
    const struct {
        FlPoint point;
        unsigned flags;
        bool accepted;
    } rows[] = {
        {{1253, 1253}, 0, false},           // 253 square
        {{1254, 1254}, 0, true},            // 254 square
        {{1254, 1253}, 0, false},           // one side too short
        {{1254, 1253}, kShift, true},       // squared to 254
        {{1000 + 44550, 2000}, 0, true},
        {{1000 + 44551, 2000}, 0, false},   // more than 1.5 times the longer page side
        {{INT32_MAX, 1000}, kShift, false}, // squared beyond page units
        {{INT32_MIN, INT32_MIN}, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.point.x) + ", " + std::to_string(row.point.y));
        CFLPoint point{row.point.x, row.point.y};
        FlRect rect;
        EXPECT_EQ(figure.MakeFigureRect(row.flags, {1000, 1000}, &point, &rect), row.accepted);
        // The rectangle comes back normalised even when the shape is refused, so this is checked
        // for every row.
        EXPECT_LE(rect.left, rect.right);
        EXPECT_LE(rect.top, rect.bottom);
    }
}

// Line mode.

TEST_F(DrawingModesTest, ALineDragDrawsABlackHairlineAsOneUndoStep)
{
    UseMode(kModeLine);
    ASSERT_EQ(Down({2000, 2000}), 1);
    ASSERT_EQ(Move({5000, 3000}), 1);
    EXPECT_TRUE(ShowsMoreThanThePage());
    ASSERT_EQ(Move({8000, 5000}), 1);
    ASSERT_EQ(Up({8000, 5000}), 1);
    ExpectFreshPaint("after the line");

    CFLAbstractTracker* line = OnlyItem();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetItemKind(), kItemLine);
    FlPoint a, b;
    ASSERT_TRUE(LineTrackerEnds::Of(line)->GetStartPoint(&a));
    ASSERT_TRUE(LineTrackerEnds::Of(line)->GetEndPoint(&b));
    EXPECT_EQ(a, (FlPoint{2000, 2000}));
    EXPECT_EQ(b, (FlPoint{8000, 5000}));
    StrokeAttr stroke;
    line->GetStroke(&stroke);
    EXPECT_EQ(stroke, (StrokeAttr{1, {0, 0, 0}, 1, kStrokeSolid}));
    EXPECT_EQ(controller_->GetUndoCount(), 1);
    ASSERT_EQ(controller_->Undo(), 1);
    EXPECT_TRUE(Items().empty());
}

struct SectorRow {
    double degrees;  // the slope, turned clockwise on the page (y down)
    int ySign;       // 1 downwards, -1 the mirrored slope upwards
    char kind;       // 'h' horizontal, 'd' diagonal, 'v' vertical
};

TEST_F(DrawingModesTest, ShiftSnapsTheLineBySectorOfItsAngle)
{
    // The sectors are those of the line's angle, atan(dy / dx) in [0, 360):
    // upwards slopes read as 360 minus the slope, so their horizontal
    // sector ends at 22 degrees of slope and their vertical one begins above
    // 67.
    const SectorRow rows[] = {
        {22.9, 1, 'h'}, {23, 1, 'd'}, {67.9, 1, 'd'}, {68, 1, 'v'},
        {22.9, -1, 'd'}, {23, -1, 'd'}, {67.9, -1, 'v'}, {68, -1, 'v'},
        {21.9, -1, 'h'},
    };
    // The start leaves room for the steepest row both ways: at 68 degrees a dx of 4000 gives a dy
    // of 9901, which puts the pointer at 24901 or 5099, both on the page.
    const FlPoint s{8000, 15000};
    const int dx = 4000;
    UseMode(kModeLine);
    // The same slope can snap differently up and down. Downwards 22.9 is horizontal, but upwards
    // it reads as 337.1, short of the 338 where the horizontal sector begins, so it is diagonal.
    // Likewise 67.9 is diagonal downwards, while upwards it reads as 292.1 and is vertical.
    for (const SectorRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.degrees) + (row.ySign > 0 ? " down" : " up"));
        // Rounded up, so that 23 and 68 stay at or above the sector's edge.
        const int dy = static_cast<int>(std::ceil(std::tan(row.degrees * M_PI / 180) * dx)) * row.ySign;
        const FlPoint p{s.x + dx, s.y + dy};
        FlPoint expected;
        switch (row.kind) {
        case 'h': expected = {p.x, s.y}; break;
        case 'v': expected = {s.x, p.y}; break;
        default: {
            // A diagonal takes the larger difference for both axes. At 23 degrees downwards dy is
            // 1698 and dx is 4000, so the line ends 4000 right of and 4000 below its start.
            const int n = std::max(std::abs(dx), std::abs(dy));
            expected = {s.x + n, s.y + (dy < 0 ? -n : n)};
        }
        }
        ASSERT_EQ(Down(s, kShift), 1);
        ASSERT_EQ(Move(p, kShift), 1);
        ASSERT_EQ(Up(p, kShift), 1);
        FlPoint end;
        // The end point is read instead of the rectangle because a rectangle would not tell an
        // upward line from a downward one.
        ASSERT_TRUE(LineTrackerEnds::Of(Items().back())->GetEndPoint(&end));
        EXPECT_EQ(end, expected);
        ExpectFreshPaint("after the snapped line");
    }
}

TEST_F(DrawingModesTest, ALineTooShortAtTheReleaseFallsBackToTheLastAcceptedEnd)
{
    UseMode(kModeLine);
    Down({5000, 5000});
    ASSERT_EQ(Move({8000, 5000}), 1);
    // This line would be about 141 long. The step is refused, but the drag goes on and keeps 8000,
    // 5000 as its end, which the release then uses.
    EXPECT_EQ(Move({5100, 5100}), kCmdNotDragging) << "shorter than 254";
    ASSERT_EQ(Up({5100, 5100}), 1);
    FlPoint end;
    ASSERT_TRUE(LineTrackerEnds::Of(OnlyItem())->GetEndPoint(&end));
    EXPECT_EQ(end, (FlPoint{8000, 5000}));
    ExpectFreshPaint("after the release");

    // A new press has to forget the end accepted in the drag before. Otherwise this short release
    // would fall back to 8000, 5000 and draw a second line.
    Down({9000, 9000});
    EXPECT_EQ(Up({9100, 9000}), kCmdNotDragging) << "no line was ever accepted";
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(DrawingModesTest, ALineOnAFullPageIsRefusedAndLeavesPageAndHistoryAlone)
{
    AddFigures(20);
    const ItemArray before = Items();
    UseMode(kModeLine);
    // The press and the move are not held up by the full page; as with figures, the limit is
    // applied at the release. Lines and figures count together, since the twenty items here are
    // rectangles.
    EXPECT_EQ(Down({3000, 20000}), 1);
    Move({9000, 26000});
    EXPECT_EQ(Up({9000, 26000}), kCmdShapeLimit);
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    ExpectFreshPaint("after the refusal");
    EXPECT_EQ(Down({-5, 100}), kCmdNotDragging);
}

// Text mode.

class TextModeTest : public DrawingModesTest {
protected:
    // The text is put on the page without an undo step, so a test can count the step of a later
    // text change alone. The returned pointer does not own the frame.
    CFLTrackerTextFrame* AddText(const FlRect& r, const char* text)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemText>());
        auto string = std::make_unique<CFLString>(text);
        frame->SetText(string);
        return Place(std::move(frame));
    }
    // The user types into the open editor, which the view keeps at `rect`.
    void Type(const char* text, const FlRect& rect)
    {
        // Closing the editor looks at these three fields: the text, whether it was changed, and
        // the place of the frame in page units. They have to be set before the call that closes
        // the editor.
        window_.editorText = text;
        window_.editorModified = true;
        window_.editorPageRect = rect;
    }
    static std::u16string TextOf(CFLAbstractTracker* tracker)
    {
        CFLString* text = nullptr;
        tracker->GetText(&text);
        // A tracker without a text reads as an empty string, so a comparison fails cleanly instead
        // of following a null pointer.
        return text ? text->Text() : u"";
    }
};

TEST_F(TextModeTest, AClickOnATextUnderAPictureOpensThatText)
{
    CFLTrackerTextFrame* text = AddText({3000, 3000, 9000, 6000}, "Zomer");
    // Placed after the text, the picture lies above it and covers it entirely. The click at 5000,
    // 4000 hits both, and the text mode has to look past the picture.
    Place(std::make_unique<CFLTrackerPhotoFrame>(2000, 2000, 10000, 8000));
    UseMode(kModeText);
    ASSERT_EQ(Down({5000, 4000}), 1);
    EXPECT_TRUE(window_.editorVisible);
    EXPECT_EQ(window_.editorText, "Zomer");
    bool dragging = true;
    controller_->GetDragState(&dragging);
    EXPECT_FALSE(dragging) << "editing a text starts no frame";
    ASSERT_FALSE(window_.editorMoves.empty());
    // The editor is placed in view units, so the text's page rectangle is mapped before it is
    // compared.
    EXPECT_EQ(window_.editorMoves.back().rect, pageToView_.MapRect(RectOf(text)));

    // The next click closes it, recording the change.
    Type("Winter", RectOf(text));
    // This press lands on empty page, so it opens no other text and its only lasting effect is to
    // close the editor. The single undo step is the changed text.
    ASSERT_EQ(Down({15000, 20000}), 1);
    EXPECT_FALSE(window_.editorVisible);
    EXPECT_EQ(TextOf(text), u"Winter");
    EXPECT_EQ(controller_->GetUndoCount(), 1);
}

TEST_F(TextModeTest, AClickOnEmptyPageOpensAnAutoSizedEditor)
{
    UseMode(kModeText);
    ASSERT_EQ(Down({6000, 7000}), 1);
    // The press alone cannot tell a click from the start of a drag, so the editor waits for the
    // release.
    EXPECT_FALSE(window_.editorVisible);
    ASSERT_EQ(Up({6000, 7000}), 1);
    EXPECT_TRUE(window_.editorVisible);
    EXPECT_TRUE(window_.editorFlag) << "the frame grows with its text";
    ASSERT_FALSE(window_.editorMoves.empty());
    // The smallest editor is 1000 wide and 1500 high with its top left at the click, which gives
    // 7000, 8500 as the other corner.
    EXPECT_EQ(window_.editorMoves.back().rect, pageToView_.MapRect({6000, 7000, 7000, 8500}))
        << "the smallest editor from the click";
    EXPECT_EQ(window_.editorText, "");
}

TEST_F(TextModeTest, ADragOpensTheEditorOverTheFrameAndClosingItMakesTheText)
{
    UseMode(kModeText);
    const FlRect frame{3000, 4000, 12000, 7000};
    ASSERT_EQ(Down({3000, 4000}), 1);
    ASSERT_EQ(Move({8000, 6000}), 1);
    EXPECT_TRUE(ShowsMoreThanThePage());
    // At 100 by 100 this step is refused, but the drag stays alive and the next move is accepted
    // again.
    EXPECT_EQ(Move({3100, 4100}), kCmdNotDragging) << "too small a frame";
    ASSERT_EQ(Move({12000, 7000}), 1);
    ASSERT_EQ(Up({12000, 7000}), 1);
    ExpectFreshPaint("with the editor open");
    EXPECT_TRUE(window_.editorVisible);
    // The flag is off because a dragged frame keeps the size the user gave it, unlike the one
    // opened by a click.
    EXPECT_FALSE(window_.editorFlag);
    EXPECT_EQ(window_.editorMoves.back().rect, pageToView_.MapRect(frame));
    EXPECT_TRUE(Items().empty()) << "the frame comes when the editor closes";

    // The typing matters: an editor closed empty makes no text and records no step.
    Type("Nieuw", frame);
    ASSERT_EQ(controller_->SetMode(kModeEdit), 1) << "leaving the mode closes the editor";
    CFLAbstractTracker* text = OnlyItem();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetItemKind(), kItemText);
    EXPECT_EQ(RectOf(text), frame);
    EXPECT_EQ(TextOf(text), u"Nieuw");
    EXPECT_EQ(controller_->GetUndoCount(), 1);
}

TEST_F(TextModeTest, ThePressClosesTheEditorBeforeItLooksAtThePage)
{
    UseMode(kModeText);
    Down({3000, 4000});
    Up({3000, 4000});
    Type("Eerst", {3000, 4000, 4000, 5500});
    // On the frame the editor is about to make: the closing comes first.
    ASSERT_EQ(Down({3500, 4500}), 1);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_TRUE(window_.editorVisible) << "the new frame is opened at once";
    EXPECT_EQ(window_.editorText, "Eerst");
    // Even a press that is refused for lying off the page closes the open editor first.
    EXPECT_EQ(Down({-100, 4500}), kCmdNotDragging);
    EXPECT_FALSE(window_.editorVisible);
}

TEST_F(TextModeTest, WithoutViewAdapterNoEditorOpens)
{
    UseMode(kModeText);
    ASSERT_EQ(Down({6000, 7000}), 1);
    // The adapter goes away between press and release, so the drag has started but there is
    // nothing left to open an editor with. The mode must not believe that one is open, or leaving
    // it below would fail.
    controller_->SetViewProxy(nullptr);
    EXPECT_EQ(Up({6000, 7000}), kCmdMissing);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(controller_->SetMode(kModeEdit), 1) << "nothing to close";
}

// Hand mode.

class HandModeTest : public DrawingModesTest {
protected:
    // View units of `pixels` device pixels, as the window's Dc measures them.
    FlSize ViewUnits(FlSize pixels) const
    {
        // One pixel is enough, since the conversion depends only on the resolution copied from the
        // window and on the map mode. Using the same conversion as the view keeps the rounding
        // equal.
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(window_.Image().dotsPerMeterX());
        image.setDotsPerMeterY(window_.Image().dotsPerMeterY());
        gfx::Dc units(&image);
        units.SetMapMode(gfx::MapMode::HiMetric);
        return units.DPtoLP(pixels);
    }
};

TEST_F(HandModeTest, ThePageFollowsTheMouseOnTheScreenEvenAsItScrollsUnderIt)
{
    UseMode(kModeHand);
    // View y grows upwards, so places further down the page have a negative y.
    const FlPoint grabbed{1000, -2000};
    window_.scrollPosition = grabbed;
    window_.cursorScreenPos = {300, 400};
    // The press fixes both the scroll position and the cursor's place on the screen, and all later
    // moves are measured from these two.
    ASSERT_EQ(Down({5000, 5000}), 1);

    // 30 pixels left and 20 up: the view scrolls right and down, y up.
    window_.cursorScreenPos = {270, 380};
    ASSERT_EQ(Move({4000, 4000}), 1);
    const FlSize moved = ViewUnits({30, 20});
    // If the pixels converted to zero, the target would equal the starting position and the check
    // below would prove nothing.
    ASSERT_GT(moved.cx, 0);
    const FlPoint target{grabbed.x + moved.cx, grabbed.y - moved.cy};
    ASSERT_FALSE(window_.scrolledTo.empty());
    EXPECT_EQ(window_.scrolledTo.back(), target);

    // The view scrolled; under the still pointer lies another page point.
    window_.scrollPosition = target;
    // The page point has changed only because the page scrolled under the pointer. A mode that
    // worked from page points would take this for a movement and scroll again.
    ASSERT_EQ(Move({4000 + 750, 4000 + 500}), 1);
    EXPECT_EQ(window_.scrolledTo.back(), target) << "a still pointer keeps the page still";

    // 10 pixels right of and 10 above where it grabbed.
    window_.cursorScreenPos = {310, 390};
    ASSERT_EQ(Move({4000 + 700, 4000 + 500}), 1);
    // The cursor is now at 310, 390 against 300, 400 at the press, so the view goes 10 pixels left
    // and 10 down from where it was grabbed. Measuring from the press and not from the previous
    // move keeps rounding from adding up.
    const FlSize right = ViewUnits({-10, 0});
    const FlSize up = ViewUnits({0, 10});
    EXPECT_EQ(window_.scrolledTo.back(), (FlPoint{grabbed.x + right.cx, grabbed.y - up.cy}));

    ASSERT_EQ(Up({4700, 4500}), 1);
    const size_t scrolls = window_.scrolledTo.size();
    // The cursor jumps far away, so a hand that still held the page would certainly scroll and add
    // to the recorded calls.
    window_.cursorScreenPos = {0, 0};
    ASSERT_EQ(Move({1000, 1000}), 1);
    EXPECT_EQ(window_.scrolledTo.size(), scrolls) << "no scrolling without the button";
    ExpectFreshPaint("after the hand");
}

TEST_F(HandModeTest, WithoutViewAdapterTheHandAnswersMissing)
{
    UseMode(kModeHand);
    controller_->SetViewProxy(nullptr);
    // Without the adapter there is no scroll position to start from, so the press is refused and
    // no drag may begin.
    EXPECT_EQ(Down({5000, 5000}), kCmdMissing);
    bool dragging = true;
    controller_->GetDragState(&dragging);
    EXPECT_FALSE(dragging);
}

// Cursors.

struct CursorRow {
    const char* name;
    int modeId;
    FlPoint pressedAt;  // the button goes down here first; (-1, -1) for not
    // Runs after the optional press. Only its effect on the cursor is judged, not that of the
    // press.
    std::function<void()> act;
    int kind;
    // Whether `act` itself must put the cursor on the window, and not merely change the kind kept
    // for later.
    bool shownAtOnce;
};

// With the cursor table as main() makes it.
class ModeCursorTest : public DrawingModesTest {
protected:
    ProgramStatics statics_;
};

TEST_F(ModeCursorTest, EachModeShowsItsCursorPerState)
{
    const FlPoint on{5000, 5000};
    const FlPoint off{-500, 5000};
    const FlPoint far{9000, 9000};
    const FlPoint none{-1, -1};
    // These return closures so that the table can name an action now and run it only once its
    // row's mode is set. The point is captured by value because the parameter is gone by then.
    const auto move = [this](FlPoint p) { return [this, p] { Move(p); }; };
    const auto down = [this](FlPoint p) { return [this, p] { Down(p); }; };
    const auto up = [this](FlPoint p) { return [this, p] { Up(p); }; };
    const CursorRow rows[] = {
        {"figure over the page", kModeRectangle, none, move(on), 15, false},
        {"figure off the page", kModeRectangle, none, move(off), -1, false},
        {"figure dragging", kModeOval, on, move(far), 15, false},
        {"line over the page", kModeLine, none, move(on), 15, false},
        {"line off the page", kModeLine, none, move(off), -1, false},
        {"line dragging", kModeLine, on, move(far), 15, false},
        {"text over the page", kModeText, none, move(on), 16, false},
        {"text off the page", kModeText, none, move(off), -1, false},
        {"text starting a frame", kModeText, none, down(on), 15, true},
        {"text released on the page", kModeText, on, up(far), 16, false},
        {"hand idle", kModeHand, none, move(on), 17, false},
        {"hand grabbing", kModeHand, none, down(on), 18, true},
        {"hand dragging", kModeHand, on, move(far), 18, true},
        {"hand released", kModeHand, on, up(far), 17, false},
    };
    for (const CursorRow& row : rows) {
        SCOPED_TRACE(row.name);
        UseMode(row.modeId);
        if (row.pressedAt != none)
            Down(row.pressedAt);
        // The kind is reset and the counter read after the press, so neither can carry over what
        // the press did. The rows for a pointer off the page expect the kind to be -1.
        proxy_->SetCursorKind(-1, false);
        const int shownBefore = window_.cursorsSet;
        row.act();
        EXPECT_EQ(proxy_->GetCursorKind(), row.kind);
        EXPECT_EQ(window_.cursorsSet > shownBefore, row.shownAtOnce);
        // Ends a drag that the row may have left open; leaving the mode then closes the editor
        // that a text row may have opened. The next row so starts without either.
        Up(far);
        controller_->SetMode(kModeEdit);
    }
}

TEST(ViewModeFactoryTest, MakesEveryModeOfItsId)
{
    ViewModeFactory factory;
    for (const int id : {kModeRectangle, kModeRoundRect, kModeOval}) {
        // The controller may be null here because the modes are only made and looked at, never
        // used.
        std::unique_ptr<CFLAbstractMode> mode = factory.CreateMode(id, nullptr);
        auto* figure = dynamic_cast<CFLModeFigure*>(mode.get());
        ASSERT_NE(figure, nullptr) << id;
        EXPECT_EQ(figure->GetFigureKind(), id == kModeRectangle ? 1 : id == kModeRoundRect ? 2 : 3);
    }
    EXPECT_NE(dynamic_cast<CFLModeLine*>(factory.CreateMode(kModeLine, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<CFLModeText*>(factory.CreateMode(kModeText, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<CFLModeHand*>(factory.CreateMode(kModeHand, nullptr).get()), nullptr);
    // An id without a mode of its own gives a null pointer, which callers of CreateMode have to
    // expect.
    EXPECT_EQ(factory.CreateMode(0, nullptr), nullptr);
    EXPECT_EQ(factory.CreateMode(3, nullptr), nullptr);
}

TEST_F(DrawingModesTest, UnusedEventsAnswerOneAndEditOperationsKeepTheBaseAnswers)
{
    AddFigures(1);
    Items().front()->Select(true);
    for (const int id : {kModeText, kModeRectangle, kModeLine, kModeHand}) {
        SCOPED_TRACE(id);
        UseMode(id);
        // The item is selected again because UseMode passes through the edit mode on the way. With
        // a selection in place, the refusals below come from the mode and not from there being
        // nothing to delete or turn.
        Items().front()->Select(true);
        EXPECT_EQ(controller_->OnRButtonDown(0, 5000, 5000), 1);
        EXPECT_EQ(controller_->OnRButtonUp(0, 5000, 5000), 1);
        EXPECT_EQ(controller_->OnKeyDown(0x2E, 0), 1);
        EXPECT_EQ(controller_->OnKeyUp(0x2E, 0), 1);
        EXPECT_EQ(controller_->OnLButtonDblClk(0, 5000, 5000), kCmdUnchanged);
        EXPECT_FALSE(controller_->DeleteSelection());
        EXPECT_EQ(controller_->RotateFlip(90, 0, 1), kCmdNotApplicable);
        EXPECT_EQ(controller_->SelectAll(), false);
        // The answers alone would not show a change made on the side, so the page and the history
        // are checked for every mode as well.
        EXPECT_EQ(Items().size(), 1u);
        EXPECT_EQ(controller_->GetUndoCount(), 0);
    }
}

}  // namespace
