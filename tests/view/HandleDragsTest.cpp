/*
 * Drives the edit mode through whole mouse gestures on a tracker's handles and checks the
 * resulting geometry, the undo count and the pixels in the window. A test places trackers on the
 * page, selects them, presses on the centre of a handle, feeds drag steps and releases the button.
 * Steps must show only a temporary outline that follows accepted positions, and the release turns
 * the last accepted one into a command. After nearly every gesture the window is compared with a
 * complete repaint, which exposes outline pixels left behind. The parameterised tests at the end
 * cross each kind of gesture with each way of ending it.
 */
#include "model/CmdResult.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/trackers/TrackerType.h"
#include "view/modes/CFLModeEdit.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "PageViewFixture.h"
#include "TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <tuple>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The flag bit given to steps and releases that are made with Shift held. Each call passes its own
// flags, so a test can change the key between a step and the release.
constexpr unsigned kShift = 0x4;

// The edit mode, driven as the controller drives it, with the handle
// grabbed and the last accepted point L in view.
class SteppedEditMode : public CFLModeEdit {
public:
    using CFLModeEdit::CFLModeEdit;

    // Yields 0 both when nothing is selected and when the primary tracker has no active handle, so
    // a press that missed the handle shows up as a mismatch in Grab.
    int Handle()
    {
        int kind = 0;
        CFLAbstractTracker* primary = GetPrimaryTracker();
        return primary && primary->GetActiveHandle(&kind) ? kind : 0;
    }

    // Hands the point to the drag code together with the mode's own dragStart_, so a button press
    // must have come first. Positions are absolute page points, not increments on the previous
    // step.
    void Step(unsigned flags, FlPoint to) { OnDrag(flags, dragStart_, CFLPoint{to.x, to.y}); }
    int Release(unsigned flags, FlPoint at) { return OnLButtonUp(flags, at.x, at.y); }

    // A refused step leaves this point where it was, which is how the tests tell refusal from
    // acceptance before the release.
    FlPoint Last() const { return {dragCurrent_.x, dragCurrent_.y}; }
};

FlPoint Plus(FlPoint a, FlPoint d) { return {a.x + d.x, a.y + d.y}; }

FlPoint HandleCentre(const CFLAbstractTracker& tracker, int kind)
{
    return GetRectCenter(HandleBoxes(tracker).at(kind));
}

// Equality compares start with start and end with end, so a line whose ends have been swapped
// counts as different even though it looks the same.
struct LineEnds {
    FlPoint start, end;
    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

LineEnds EndsOf(CFLTrackerLine& line)
{
    LineEnds ends;
    line.GetEndHandlePoints(&ends.start, &ends.end);
    return ends;
}

// The A4 page at a scale that shows it whole, with real trackers on it.
class HandleDragsTest : public PageViewFixture {
protected:
    // The base fixture goes first because the mode is constructed on controller_, and the scale is
    // set before any handle position is asked for.
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtScale(0.4);
        mode_ = std::make_unique<SteppedEditMode>(controller_);
    }

    // The mode works on controller_, so it is destroyed before the base fixture takes its own
    // state down.
    void TearDown() override
    {
        mode_.reset();
        PageViewFixture::TearDown();
    }

    // The rectangle is that of the unturned figure. The angle is applied afterwards and leaves it
    // as it is, so RectOf can be compared with r whatever the angle.
    CFLTrackerFigure* Figure(const FlRect& r, float angle = 0, int kind = kItemRectangle)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kind));
        figure->Rotate(angle, false);
        return Place(std::move(figure));
    }

    CFLTrackerLine* Line(FlPoint a, FlPoint b)
    {
        auto line = std::make_unique<CFLTrackerLine>(a.x, a.y, b.x, b.y);
        line->SetItem(std::make_unique<CFLItemLine>());
        return Place(std::move(line));
    }

    CFLTrackerTextFrame* Text(const FlRect& r, int curve = 0)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemText>());
        std::unique_ptr<CFLString> text = std::make_unique<CFLString>("Hallo");
        frame->SetText(text);
        frame->SetCurve(curve);
        return Place(std::move(frame));
    }

    // The member's rectangle is in page coordinates like the group's own, and only the member is
    // turned, not the group.
    CFLTrackerGroup* Group(const FlRect& r, const FlRect& member, float memberAngle)
    {
        auto group = std::make_unique<CFLTrackerGroup>(r.left, r.top, r.right, r.bottom);
        auto item = std::make_unique<CFLItemGroup>();
        std::vector<std::unique_ptr<CFLAbstractTracker>> members;
        auto figure = std::make_unique<CFLTrackerFigure>(member.left, member.top, member.right, member.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->Rotate(memberAngle, false);
        members.push_back(std::move(figure));
        // The children go in while item still owns the group item; after the move into SetItem the
        // local pointer is empty.
        item->AdoptChildren(std::move(members));
        group->SetItem(std::move(item));
        return Place(std::move(group));
    }

    CFLTrackerLayoutFrame* LayoutFrame(const FlRect& r)
    {
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        return Place(std::move(frame));
    }

    // Selects the others, grabs the tracker's handle and paints the window
    // afresh, as it stands before the drag.
    FlPoint Grab(CFLAbstractTracker* tracker, int handle, const std::vector<CFLAbstractTracker*>& others = {})
    {
        // The grabbed tracker is selected before the others. Handle() asks the primary tracker, so
        // the check below also fails if another tracker of the selection became the primary one.
        tracker->Select(true);
        for (CFLAbstractTracker* other : others)
            other->Select(true);
        // The handle's place is read from the tracker instead of being worked out from its
        // rectangle, as turned items and curved texts have their handles elsewhere.
        const FlPoint s = HandleCentre(*tracker, handle);
        // EXPECT is used because the fatal ASSERT macros can only stand in functions that return
        // void. A failed press is therefore reported, but the gesture goes on.
        EXPECT_EQ(mode_->OnLButtonDown(0, s.x, s.y), kCmdOk);
        EXPECT_EQ(mode_->Handle(), handle);
        // Puts the selected state on screen, so that an image taken after Grab is the baseline
        // without an outline.
        Repaint();
        return s;
    }

    // A whole gesture: grab, steps to the offsets from the handle, release at
    // the last offset; the release's answer.
    int Drag(CFLAbstractTracker* tracker, int handle, unsigned flags, const std::vector<FlPoint>& offsets,
             const std::vector<CFLAbstractTracker*>& others = {})
    {
        // Every offset counts from the handle's centre s, not from the step before: {500, 300}
        // followed by {1200, 600} ends 1200 right of s, not 1700. The list must not be empty,
        // since back() is read for the release.
        const FlPoint s = Grab(tracker, handle, others);
        for (const FlPoint& d : offsets)
            mode_->Step(flags, Plus(s, d));
        return mode_->Release(flags, Plus(s, offsets.back()));
    }

    // Invalidates the whole surface and paints at once, so the image is complete when the call
    // returns.
    void Repaint()
    {
        window_.surface.InvalidateAll();
        window_.UpdateWindowNow();
    }

    // Whether the window shows what painting it afresh shows.
    bool LooksFresh()
    {
        // The deep copy must be taken before the repaint, which overwrites the window's image. The
        // repaint also wipes stray pixels, so a second call straight after a failed one would find
        // nothing wrong.
        const QImage shown = window_.Image().copy();
        Repaint();
        return shown == window_.Image();
    }

    std::unique_ptr<SteppedEditMode> mode_;
};

// 6000 x 6000 about (9000, 11000).
constexpr FlRect kSquare{6000, 8000, 12000, 14000};

TEST_F(HandleDragsTest, EachSizeHandleResizesFromItsOppositeSideOrKeepsTheProportionsWithShift)
{
    // At a corner with Shift the larger of the two scales wins. For the top left handle the width
    // shrinks to 4800 (0.8) and the height to 5400 (0.9), so both become 5400 and the left side
    // lands at 12000 - 5400 = 6600. A side handle scales the other direction equally about the
    // centre: the right one gives 7200 / 6000 = 1.2, so the height 7200 runs from 11000 - 3600 =
    // 7400 to 14600.
    const struct {
        int handle;
        FlRect plain;
        FlRect proportional;
    } rows[] = {
        // The pointer goes 1200 right and 600 down from the handle.
        {kHandleTopLeft, {7200, 8600, 12000, 14000}, {6600, 8600, 12000, 14000}},
        {kHandleTop, {6000, 8600, 12000, 14000}, {6300, 8600, 11700, 14000}},
        {kHandleTopRight, {6000, 8600, 13200, 14000}, {6000, 6800, 13200, 14000}},
        {kHandleRight, {6000, 8000, 13200, 14000}, {6000, 7400, 13200, 14600}},
        {kHandleBottomRight, {6000, 8000, 13200, 14600}, {6000, 8000, 13200, 15200}},
        {kHandleBottom, {6000, 8000, 12000, 14600}, {5700, 8000, 12300, 14600}},
        {kHandleBottomLeft, {7200, 8000, 12000, 14600}, {5400, 8000, 12000, 14600}},
        {kHandleLeft, {7200, 8000, 12000, 14000}, {7200, 8600, 12000, 13400}},
    };
    // A curved text's handles sit on its band, yet they move its rectangle
    // as the figure's move the figure's.
    const std::function<CFLAbstractTracker*()> kinds[] = {
        [this] { return Figure(kSquare); },
        [this] { return Text(kSquare, 1000); },
    };
    for (const auto& make : kinds) {
        for (const auto& row : rows) {
            for (const bool shift : {false, true}) {
                CFLAbstractTracker* tracker = make();
                SCOPED_TRACE(testing::Message() << "type " << tracker->GetTypeCode() << ", handle " << row.handle
                                                << (shift ? " with Shift" : ""));
                const int undoBefore = controller_->GetUndoCount();
                // The intermediate step must leave no trace in the result: the rectangle depends
                // on the last offset alone, and both steps and the release together make one undo
                // entry.
                EXPECT_EQ(Drag(tracker, row.handle, shift ? kShift : 0, {{500, 300}, {1200, 600}}), kCmdOk);
                EXPECT_EQ(RectOf(*tracker), shift ? row.proportional : row.plain);
                EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
                EXPECT_TRUE(LooksFresh());
                // Undo has to bring back the exact rectangle, without rounding loss from the
                // scaling. The tracker is then deselected, or it would be resized along with the
                // next one.
                ASSERT_EQ(controller_->Undo(), kCmdOk);
                EXPECT_EQ(RectOf(*tracker), kSquare);
                tracker->Select(false);
            }
        }
    }
}

TEST_F(HandleDragsTest, ATurnedItemIsResizedAlongItsOwnAxes)
{
    // Turned a quarter, the right handle sits at the bottom on the page.
    CFLTrackerFigure* figure = Figure(kSquare, 90);
    // The drag goes straight down the page, which is along the figure's own width: 6000 + 1000 =
    // 7000, while the height stays 6000. The rectangle is the unturned one, so its sides can be
    // read directly.
    EXPECT_EQ(Drag(figure, kHandleRight, 0, {{0, 1000}}), kCmdOk);
    const FlRect r = RectOf(*figure);
    EXPECT_EQ(r.right - r.left, 7000);
    EXPECT_EQ(r.bottom - r.top, 6000);
    EXPECT_FLOAT_EQ(AngleOf(*figure), 90);
}

TEST_F(HandleDragsTest, ACurvedTextsCornerHandlesSitOnItsCorners)
{
    // The corner handles of a curved text sit on its band; grabbing one
    // without moving must leave the frame's size as it is.
    const struct {
        const char* name;
        FlRect rect;
        int curve;
    } rows[] = {
        {"bowing down", {2000, 4000, 12000, 6000}, 1000},
        {"bowing up", {2000, 4000, 12000, 6000}, -1000},
        {"more than half a circle", {2000, 10000, 4000, 11000}, 1500},
    };
    // The third row bows by 1500 over a width of 2000. A bow beyond half the width, here 1000,
    // makes the arc longer than a half circle, so its ends lie under the widest part of the band.
    for (const auto& row : rows) {
        CFLTrackerTextFrame* frame = Text(row.rect, row.curve);
        for (const int handle : {kHandleTopLeft, kHandleTop, kHandleTopRight, kHandleBottomRight, kHandleBottom,
                                 kHandleBottomLeft}) {
            SCOPED_TRACE(testing::Message() << row.name << ", handle " << handle);
            const FlPoint s = Grab(frame, handle);
            ResizeInfo info;
            // Asks for the resize at the very point that was grabbed. If the handle's place on the
            // band were taken for a corner of the rectangle, the scales would already differ from
            // 1 here and the frame would jump on the first move. The tolerance of 0.01 leaves room
            // for rounding.
            mode_->ComputeResize(0, {s.x, s.y}, handle, &info);
            EXPECT_NEAR(info.scaleX, 1.0, 0.01);
            EXPECT_NEAR(info.scaleY, 1.0, 0.01);
            // Ends the drag without having moved, so the next handle starts from the same frame.
            mode_->Release(0, s);
        }
        frame->Select(false);
    }
}

TEST_F(HandleDragsTest, SizesOutsideTheAcceptedRangeAreRefusedStepByStep)
{
    // The right handle at (12000, 11000) is dragged to width 1000 and then
    // to the width of the row; the release lands there or at 1000.
    const int largest = 44550;  // 1.5 times the page's larger side
    // Both limits are tested from either side: 254 and 44550 are accepted, 253 and 44551 are not.
    // A refused width falls back to the 1000 of the first step, not to the original 6000.
    const struct {
        int width;
        int committed;
    } rows[] = {{253, 1000}, {254, 254}, {largest, largest}, {largest + 1, 1000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        CFLTrackerFigure* figure = Figure(kSquare);
        const FlPoint s = Grab(figure, kHandleRight);
        // The left side stays at 6000, so the pointer's x is 6000 plus the wanted width; x = 7000
        // gives the accepted width of 1000.
        mode_->Step(0, {kSquare.left + 1000, s.y});
        mode_->Step(0, {kSquare.left + row.width, s.y});
        EXPECT_EQ(mode_->Last().x, row.committed == 1000 ? kSquare.left + 1000 : kSquare.left + row.width);
        // The release is at the refused point as well, yet it succeeds, because it commits the
        // last accepted point.
        EXPECT_EQ(mode_->Release(0, {kSquare.left + row.width, s.y}), kCmdOk);
        EXPECT_EQ(RectOf(*figure).right - RectOf(*figure).left, row.committed);
        EXPECT_TRUE(LooksFresh());
        figure->Select(false);
        // This row is not undone, so the figure is emptied; otherwise it would stay on the page at
        // its new size beneath the next row's figure.
        figure->SetRect(0, 0, 0, 0);
    }
}

TEST_F(HandleDragsTest, TheRotateHandleRightOfTheCentreTurnsTheItemTo90)
{
    // The result depends on the pointer's direction from the centre and not on the starting angle:
    // 0 points up and angles grow clockwise, so a pointer level with the centre on its right means
    // 90. From 200 the item has to turn back by 110 to get there.
    for (const float angle : {0.0f, 30.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        CFLTrackerFigure* figure = Figure(kSquare, angle);
        const FlPoint centre = GetRectCenter(kSquare);
        const FlPoint s = Grab(figure, kHandleRotate);
        mode_->Step(0, {centre.x + 2000, centre.y - 2000});
        mode_->Step(0, {centre.x + 3000, centre.y});
        EXPECT_EQ(mode_->Release(0, {centre.x + 3000, centre.y}), kCmdOk);
        EXPECT_NEAR(AngleOf(*figure), 90, 1e-3);
        EXPECT_TRUE(LooksFresh());
        // The angle must return to its starting value and the rectangle must be untouched, as
        // turning about the centre does not move it.
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_FLOAT_EQ(AngleOf(*figure), angle);
        EXPECT_EQ(RectOf(*figure), kSquare);
        figure->Select(false);
        (void)s;
    }
}

TEST_F(HandleDragsTest, TheRotationOutlineOfACurvedTextShowsWhereTheCommandTurnsIt)
{
    // A curved text's own centre is the middle of its arc, off the centre of
    // its rectangle, about which the rotate command turns it.
    CFLTrackerTextFrame* frame = Text({3000, 4000, 13000, 7000}, 1500);
    const FlPoint s = Grab(frame, kHandleRotate);
    // Reference without an outline, copied because the drawing below changes the window's image.
    const QImage fresh = window_.Image().copy();
    const FlPoint to{s.x + 6000, s.y + 4000};
    float rotation = 0;
    ASSERT_TRUE(mode_->GetDragRotation({to.x, to.y}, &rotation));
    // The expected outline is made from a turned clone, so the frame on the page stays unturned
    // until the release. Taking the rotation from the mode itself leaves the centre of the turn as
    // the thing under test.
    std::unique_ptr<CFLAbstractTracker> turned = frame->Clone(0);
    ASSERT_TRUE(turned->Rotate(rotation, true));
    const auto* expected = static_cast<const CFLTrackerTextFrame*>(turned.get());
    // Draws the outline of the turned clone, keeps the picture, then passes the same clone as the
    // outline to remove. The image must equal the baseline again, or the step below would start on
    // a dirty window and the comparison would prove nothing.
    ASSERT_EQ(proxy_->DrawCurvedTextFeedback(nullptr, expected, nullptr), kCmdOk);
    const QImage where = window_.Image().copy();
    ASSERT_EQ(proxy_->DrawCurvedTextFeedback(nullptr, nullptr, expected), kCmdOk);
    ASSERT_EQ(window_.Image(), fresh);

    mode_->Step(0, to);
    EXPECT_EQ(window_.Image(), where);
    mode_->Release(0, to);
    EXPECT_TRUE(LooksFresh());
}

TEST_F(HandleDragsTest, ALayoutFrameInTheSelectionBlocksRotation)
{
    CFLTrackerLayoutFrame* frame = LayoutFrame({1000, 1000, 20000, 28000});
    CFLTrackerFigure* figure = Figure(kSquare, 30);
    // The turnable figure is the one grabbed and the layout frame is merely selected with it, so
    // the block has to come from looking at the whole selection.
    const FlPoint s = Grab(figure, kHandleRotate, {frame});
    const QImage before = window_.Image().copy();
    mode_->Step(0, {s.x + 3000, s.y + 3000});
    EXPECT_EQ(window_.Image(), before) << "no outline is shown";
    // The release must not make an empty undo entry either, and the figure has to keep its 30
    // degrees rather than turn alone.
    const int undoBefore = controller_->GetUndoCount();
    mode_->Release(0, {s.x + 3000, s.y + 3000});
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore);
    EXPECT_FLOAT_EQ(AngleOf(*figure), 30);
    EXPECT_FLOAT_EQ(AngleOf(*frame), 0);
    EXPECT_TRUE(LooksFresh());
}

TEST_F(HandleDragsTest, ShiftSnapsADraggedLineEndToItsSector)
{
    const FlPoint a{2000, 15000};
    const FlPoint b{8000, 18000};
    // The end snaps relative to the fixed end. From a = (2000, 15000) the pointer at (8000, 15500)
    // is 6000 across and 500 down, so y becomes 15000. At (6000, 18500) it is 4000 across and 3500
    // down, which is nearest the diagonal: x is kept and y becomes 15000 + 4000 = 19000. In the
    // last row b is the fixed end, so y snaps to 18000.
    const struct {
        const char* name;
        int handle;
        FlPoint to;  // where the pointer takes the grabbed end
        LineEnds ends;
    } rows[] = {
        {"horizontal", kHandleLineEnd, {8000, 15500}, {a, {8000, 15000}}},
        {"vertical", kHandleLineEnd, {2500, 21000}, {a, {2000, 21000}}},
        {"diagonal down", kHandleLineEnd, {6000, 18500}, {a, {6000, 19000}}},
        {"diagonal up", kHandleLineEnd, {5000, 12400}, {a, {5000, 12000}}},
        {"start, horizontal", kHandleLineStart, {2300, 18400}, {{2300, 18000}, b}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFLTrackerLine* line = Line(a, b);
        const FlPoint grabbed = row.handle == kHandleLineStart ? a : b;
        const FlPoint d{row.to.x - grabbed.x, row.to.y - grabbed.y};
        // The first step goes half the way, so an outline already stands on screen and has to be
        // replaced by the one for the final position.
        EXPECT_EQ(Drag(line, row.handle, kShift, {{d.x / 2, d.y / 2}, d}), kCmdOk);
        EXPECT_EQ(EndsOf(*line), row.ends);
        EXPECT_TRUE(LooksFresh());
        ASSERT_EQ(controller_->Undo(), kCmdOk);
        EXPECT_EQ(EndsOf(*line), (LineEnds{a, b}));
        line->Select(false);
    }
}

TEST_F(HandleDragsTest, ShiftLetGoBeforeTheReleaseCommitsTheFreeEndAndLeavesNoOutline)
{
    CFLTrackerLine* line = Line({2000, 15000}, {8000, 18000});
    const FlPoint s = Grab(line, kHandleLineEnd);
    const QImage fresh = window_.Image().copy();
    // With Shift the outline ends at (8000, 15000), not at the pointer. The release below comes
    // without Shift, so the old outline must be removed where it was drawn and not where the free
    // end now lies.
    mode_->Step(kShift, {8000, 15500});
    EXPECT_NE(window_.Image(), fresh) << "the constrained outline is shown";
    // The flags of the release decide, not those of the last step: the end lands at y = 15400,
    // unsnapped.
    EXPECT_EQ(mode_->Release(0, {8000, 15400}), kCmdOk);
    EXPECT_EQ(EndsOf(*line), (LineEnds{{2000, 15000}, {8000, 15400}}));
    EXPECT_TRUE(LooksFresh());
    (void)s;
}

TEST_F(HandleDragsTest, ALineEndStopsBeforeTheLineGetsShorterThan254)
{
    CFLTrackerLine* line = Line({2000, 15000}, {8000, 18000});
    const FlPoint s = Grab(line, kHandleLineEnd);
    mode_->Step(0, {4000, 16000});
    // From (2000, 15000) this point is 200 across and 100 down, a length of about 224 and thus
    // below 254. The step is refused, and the release at the same point commits (4000, 16000).
    mode_->Step(0, {2200, 15100});
    EXPECT_EQ(mode_->Last(), (FlPoint{4000, 16000}));
    EXPECT_EQ(mode_->Release(0, {2200, 15100}), kCmdOk);
    EXPECT_EQ(EndsOf(*line), (LineEnds{{2000, 15000}, {4000, 16000}}));
    EXPECT_TRUE(LooksFresh());
    (void)s;
}

TEST_F(HandleDragsTest, ATextCurveDragCommitsTheLastValidBow)
{
    // 2000 x 4000: a bow of 200 keeps the band's inner edge, one of 600
    // folds it.
    constexpr FlRect kTall{9000, 10000, 11000, 14000};
    // The curve equals the pointer's distance below the frame's centre, negative above it. An arc
    // that bows 200 over a width of 2000 has a radius of 2600, more than half the height of 2000;
    // at 600 the radius is about 1133, so the inner edge would fold over.
    const struct {
        const char* name;
        std::vector<int> steps;  // the pointer's way below the frame's centre
        int release;
        int curve;
    } rows[] = {
        {"valid", {100, 200}, 200, 200},
        {"folding release", {200, 600}, 600, 200},
        {"never valid", {600}, 600, 0},
        {"bowing up", {-200}, -200, -200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFLTrackerTextFrame* frame = Text(kTall);
        const FlPoint s = Grab(frame, kHandleTextCurve);
        const FlPoint c = GetRectCenter(kTall);
        for (const int y : row.steps)
            mode_->Step(0, {s.x, c.y + y});
        mode_->Release(0, {s.x, c.y + row.release});
        // Starts from a value that no row expects, so a call that leaves it unwritten cannot pass
        // as a curve of 0.
        int curve = -1;
        frame->GetCurve(&curve);
        EXPECT_EQ(curve, row.curve);
        EXPECT_TRUE(LooksFresh());
        // In the row that is never valid the text stays straight, so there is no curve change to
        // take back.
        if (row.curve != 0) {
            ASSERT_EQ(controller_->Undo(), kCmdOk);
            frame->GetCurve(&curve);
            EXPECT_EQ(curve, 0);
        }
        frame->Select(false);
        frame->SetRect(0, 0, 0, 0);
    }
}

TEST_F(HandleDragsTest, AFrameThatCannotBendRefusesTheCurveForAll)
{
    CFLTrackerTextFrame* wide = Text({1000, 2000, 11000, 4000});
    CFLTrackerTextFrame* tall = Text({9000, 10000, 11000, 14000});
    // The grabbed wide frame could take this bow, but the selected tall one, 2000 wide and 4000
    // high, would fold. The step is refused for both, so the last accepted point is still the grab
    // point and no command follows.
    const FlPoint s = Grab(wide, kHandleTextCurve, {tall});
    const int undoBefore = controller_->GetUndoCount();
    mode_->Step(0, {s.x, s.y + 800});
    EXPECT_EQ(mode_->Last(), s);
    mode_->Release(0, {s.x, s.y + 800});
    int curve = -1;
    wide->GetCurve(&curve);
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(controller_->GetUndoCount(), undoBefore);
}

// Every kind of handle drag, ended five ways; the window must then show
// what a fresh paint shows. The view ends a drag without button up when it
// loses the focus; the release that still follows changes nothing.
enum class Ending { kCommitted, kAtStart, kRefused, kFailing, kFocusLost };

// Steps and release are offsets from the grabbed handle's centre, not page points.
struct Gesture {
    const char* name;
    int handle;
    std::vector<FlPoint> steps;
    FlPoint release;
};

// The position in this table is the test parameter and also picks the case in Scene, so a new
// gesture needs a matching case at the same index. The last entry is served by the default branch.
const Gesture kGestures[] = {
    {"resize a turned rounded rectangle", kHandleBottomRight, {{800, 800}, {1600, 1200}}, {1600, 1200}},
    {"resize a curved text", kHandleRight, {{800, 0}, {1600, 0}}, {1600, 0}},
    {"resize a line", kHandleBottomRight, {{800, 800}, {1600, 1200}}, {1600, 1200}},
    {"turn an ellipse", kHandleRotate, {{2000, 1000}, {3000, 3000}}, {3000, 3000}},
    {"turn a group with a turned member", kHandleRotate, {{2000, 1000}, {3000, 3000}}, {3000, 3000}},
    {"turn a curved text", kHandleRotate, {{2000, 1000}, {3000, 3000}}, {3000, 3000}},
    {"drag a line end", kHandleLineEnd, {{600, 600}, {1500, 900}}, {1500, 900}},
    {"resize a layout frame with a photo frame", kHandleBottomRight, {{800, 800}, {1600, 1200}}, {1600, 1200}},
};

class HandleDragEndingTest : public HandleDragsTest,
                             public testing::WithParamInterface<std::tuple<int, Ending>> {
protected:
    // The grabbed tracker of the gesture and, for a line end or a line's
    // resize, the line that the resize handle's owner carries along.
    CFLAbstractTracker* Scene(int gesture, std::vector<CFLAbstractTracker*>* others)
    {
        switch (gesture) {
        case 0: return Figure(kSquare, 30, kItemRoundRect);
        case 1: return Text({2000, 2000, 12000, 4000}, 1000);
        // The figure is the one grabbed. The line is handed back through others so that Grab
        // selects it too, and it is resized as part of the selection.
        case 2: others->push_back(Line({2000, 15000}, {8000, 18000})); return Figure(kSquare);
        case 3: return Figure(kSquare, 30, kItemOval);
        case 4: return Group(kSquare, {7000, 9000, 10000, 11000}, 45);
        case 5: return Text({2000, 2000, 12000, 4000}, 1000);
        case 6: return Line({2000, 15000}, {8000, 18000});
        default: {
            CFLTrackerLayoutFrame* frame = LayoutFrame({2000, 2000, 16000, 20000});
            CFLTrackerPhotoFrame* photo = Place(std::make_unique<CFLTrackerPhotoFrame>(4000, 5000, 10000, 11000));
            // EXPECT is needed here since the function returns a value. The photo frame belongs to
            // the layout frame but is not selected itself; only the layout frame is returned for
            // grabbing.
            EXPECT_EQ(frame->AddPhotoFrame(photo), kCmdOk);
            return frame;
        }
        }
    }
};

TEST_P(HandleDragEndingTest, NoOutlineIsLeftOnScreen)
{
    const auto [index, ending] = GetParam();
    const Gesture& g = kGestures[index];
    std::vector<CFLAbstractTracker*> others;
    CFLAbstractTracker* tracker = Scene(index, &others);
    // A tracker without snapshots makes every command with targets fail.
    if (ending == Ending::kFailing)
        others.push_back(AddPainted({15000, 20000, 18000, 23000}, qRgb(0, 0, 200)));
    const FlPoint s = Grab(tracker, g.handle, others);
    const QImage fresh = window_.Image().copy();
    for (const FlPoint& d : g.steps)
        mode_->Step(0, Plus(s, d));
    // Without this check the test would pass even if no outline were ever drawn.
    EXPECT_NE(window_.Image(), fresh) << "the outline is shown while dragging";
    FlPoint end = Plus(s, g.release);
    if (ending == Ending::kAtStart)
        end = s;
    else if (ending == Ending::kRefused)
        end = {-100000, -100000};
    const int undoBefore = controller_->GetUndoCount();
    if (ending == Ending::kFocusLost) {
        // The window is compared before the late release, which shows that ending the drag itself
        // removed the outline. The release must then report that no drag is running and add no
        // undo entry.
        EXPECT_TRUE(mode_->SetDragState(false));
        EXPECT_TRUE(LooksFresh()) << "right after the focus went";
        EXPECT_EQ(mode_->Release(0, end), kCmdNotDragging);
        EXPECT_EQ(controller_->GetUndoCount(), undoBefore);
    } else {
        mode_->Release(0, end);
    }
    EXPECT_TRUE(LooksFresh());
    // The failing tracker is selected along with the grabbed one, so the command for the selection
    // must leave the undo count alone. Nothing is asserted about the count for a line end.
    if (ending == Ending::kFailing && g.handle != kHandleLineEnd) {
        EXPECT_EQ(controller_->GetUndoCount(), undoBefore);
    }
}

// Builds names such as Gesture0_Committed. The index is used because the gesture's own name
// contains spaces, which test names may not. The array must keep the order of the Ending
// enumerators, as their values index it.
std::string EndingName(const testing::TestParamInfo<std::tuple<int, Ending>>& param)
{
    static const char* const kEndings[] = {"Committed", "ReleasedAtStart", "RefusedAtRelease", "FailingCommand",
                                             "FocusLost"};
    return "Gesture" + std::to_string(std::get<0>(param.param)) + "_" + kEndings[int(std::get<1>(param.param))];
}

// The range follows the size of the gesture table, so 8 gestures times 5 endings give 40 tests. A
// new Ending has to be added to the list by hand.
INSTANTIATE_TEST_SUITE_P(EveryGesture, HandleDragEndingTest,
                         testing::Combine(testing::Range(0, int(std::size(kGestures))),
                                          testing::Values(Ending::kCommitted, Ending::kAtStart, Ending::kRefused,
                                                          Ending::kFailing, Ending::kFocusLost)),
                         EndingName);

}  // namespace
