/*
 * Checks which handles a tracker makes from its mask, which class and colours they get, and where
 * they sit, take hits and are drawn. The tests build a TestTracker from a rectangle, a type and a
 * mask, copy out its handle map and compare kinds and boxes with literal values. The tests that
 * need a view adapter use the HandlePlacement fixture, because the rotate handle's distance and
 * the hit box size come from the view once the tracker has a context. A handle is a square of 200
 * units around its point, so an expected box is that point minus and plus 100.
 */
#include "model/handles/CFLHandleRotate.h"
#include "model/handles/CFLHandleSize.h"
#include "model/handles/CFLHandleTextCurve.h"
#include "model/handles/RectHandleOffsets.h"

#include "TestTracker.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Returns the kinds in the map's iteration order. Callers compare them with ascending lists, so
// the result relies on a map sorted by kind. The checks are EXPECT and not ASSERT because a fatal
// assertion cannot be used in a function that returns a value.
std::vector<int> HandleKinds(const CFLAbstractTracker& tracker)
{
    CFLAbstractTracker::HandleMap handles;
    EXPECT_TRUE(tracker.CopyHandlesTo(&handles));
    std::vector<int> kinds;
    for (const auto& [kind, handle] : handles) {
        EXPECT_EQ(handle->GetKind(), kind);
        EXPECT_EQ(handle->GetTracker(), &tracker);
        kinds.push_back(kind);
    }
    return kinds;
}

// Returns nullptr when the tracker has no handle of that kind. The copied map holds plain
// pointers, so the result stays usable after the map is gone, but only while the tracker keeps
// that handle; fetch it again after adding or deleting handles.
const CFLAbstractHandle* Handle(const CFLAbstractTracker& tracker, int kind)
{
    CFLAbstractTracker::HandleMap handles;
    tracker.CopyHandlesTo(&handles);
    auto it = handles.find(kind);
    return it == handles.end() ? nullptr : it->second;
}

// A null handle is reported as a test failure and gives a default rectangle, so the caller's
// comparison still runs without dereferencing it.
FlRect BoxOf(const CFLAbstractHandle* handle)
{
    FlRect box;
    EXPECT_NE(handle, nullptr);
    if (handle)
        handle->GetRect(&box);
    return box;
}

const std::vector<int> kSidesAndCorners{0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80};

// Works on its own copy, so the shared kSidesAndCorners stays unchanged. The added kinds go to the
// end and must be larger than those before them to keep the list ascending.
std::vector<int> With(std::vector<int> kinds, std::initializer_list<int> more)
{
    kinds.insert(kinds.end(), more);
    return kinds;
}

// The handles made can be fewer than the mask's bits. With 0x10AFF, the bits 0x1 to 0x80 and 0x200
// give nine handles, while 0x800 and 0x10000 give none.
struct MaskRow {
    const char* name;
    int type;
    int mask;
    std::vector<int> made;
};

TEST(Handles, EachTrackerTypeMakesTheHandlesOfItsMask)
{
    const MaskRow rows[] = {
        {"line", kTrackerLine, kHandleMaskLine, {}},  // the line tracker places its ends itself
        {"horizontal guide", kTrackerHorizontalGuide, 0, {}},
        {"group", kTrackerGroup, kHandleMaskGroup, {0x200}},
        {"layout frame", kTrackerLayoutFrame, kHandleMaskLayoutFrame, kSidesAndCorners},
        {"rectangle", kTrackerRect, kHandleMaskRect, With(kSidesAndCorners, {0x200})},
        {"figure", kTrackerFigure, kHandleMaskRect, With(kSidesAndCorners, {0x200})},
        {"photo frame", kTrackerPhotoFrame, kHandleMaskRect, With(kSidesAndCorners, {0x200})},
        {"text frame", kTrackerTextFrame, kHandleMaskTextFrame,
         With(kSidesAndCorners, {0x200, 0x400})},
        {"centre point only", kTrackerRect, kHandleCentre, {}},
    };
    for (const MaskRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestTracker tracker(1000, 2000, 3000, 5000, row.type, row.mask);
        EXPECT_EQ(tracker.GetHandleMask(), row.mask);
        EXPECT_EQ(HandleKinds(tracker), row.made);
        // The constructor has already made these handles. A second call with the same mask must
        // succeed and leave the same set, with no kind added or lost.
        EXPECT_TRUE(tracker.CreateHandles(row.mask));
        EXPECT_EQ(HandleKinds(tracker), row.made);
    }
}

// The rows above use the named constants for their masks, so a changed bit could go unnoticed
// there; here the values are pinned as literals. The masks build on each other: 0x108FF plus 0x200
// is the rectangle's 0x10AFF, and 0x400 more gives the text frame's 0x10EFF.
TEST(Handles, MasksOfTheTrackerTypes)
{
    EXPECT_EQ(kResizeHandles, 0x108FF);
    EXPECT_EQ(kHandleMaskGroup, 0x200);
    EXPECT_EQ(kHandleMaskLine, 0x10800);
    EXPECT_EQ(kHandleMaskLayoutFrame, 0x108FF);
    EXPECT_EQ(kHandleMaskRect, 0x10AFF);
    EXPECT_EQ(kHandleMaskTextFrame, 0x10EFF);
    EXPECT_EQ(kTrackerPhotoFrame, 26);
    EXPECT_EQ(kTrackerClipartFrame, 42);
    EXPECT_EQ(kTrackerFigure, 258);
    EXPECT_EQ(kTrackerTextFrame, 514);
    EXPECT_EQ(kTrackerLayoutFrame, 1034);
    EXPECT_EQ(kTrackerHorizontalGuide, 65);
    EXPECT_EQ(kTrackerVerticalGuide, 193);
    EXPECT_EQ(kTrackerGroup, 6);
}

struct ClassRow {
    int kind;
    // A reference is enough, since type_info objects live until the program ends.
    const std::type_info& type;
    ColorRGB fill;
    ColorRGB line;
    ColorRGB primaryFill;
    ColorRGB primaryLine;
};

TEST(Handles, KindsMakeTheirClassWithItsColours)
{
    const ClassRow rows[] = {
        {0x1, typeid(CFLHandleSize), {255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}},
        {0x80, typeid(CFLHandleSize), {255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}},
        {0x800, typeid(CFLHandleSize), {255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}},
        {0x10000, typeid(CFLHandleSize), {255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}},
        {0x200, typeid(CFLHandleRotate), {50, 200, 100}, {0, 0, 0}, {50, 200, 100}, {0, 0, 0}},
        {0x400, typeid(CFLHandleTextCurve), {255, 255, 0}, {0, 0, 0}, {255, 255, 0}, {0, 0, 0}},
    };
    // Mask 0 starts the tracker without handles, so what is found below comes from AddHandle
    // alone.
    TestTracker tracker(0, 0, 1000, 1000, kTrackerRect, 0);
    for (const ClassRow& row : rows) {
        SCOPED_TRACE(row.kind);
        ASSERT_TRUE(tracker.AddHandle(500, 700, row.kind));
        const CFLAbstractHandle* handle = Handle(tracker, row.kind);
        ASSERT_NE(handle, nullptr);
        // typeid of the dereferenced pointer gives the object's real class, not the declared base.
        // It would throw on null, hence the fatal check before it.
        EXPECT_EQ(typeid(*handle), row.type);
        EXPECT_EQ(BoxOf(handle), (FlRect{400, 600, 600, 800}));
        ColorRGB fill, line, primaryFill, primaryLine;
        ASSERT_TRUE(handle->GetFillColor(&fill));
        ASSERT_TRUE(handle->GetLineColor(&line));
        ASSERT_TRUE(handle->GetPrimaryFillColor(&primaryFill));
        ASSERT_TRUE(handle->GetPrimaryLineColor(&primaryLine));
        EXPECT_EQ(fill, row.fill);
        EXPECT_EQ(line, row.line);
        EXPECT_EQ(primaryFill, row.primaryFill);
        EXPECT_EQ(primaryLine, row.primaryLine);
    }
    // The centre point and unknown kinds have no handle.
    EXPECT_FALSE(tracker.AddHandle(500, 500, kHandleCentre));
    EXPECT_FALSE(tracker.AddHandle(500, 500, 0x1000));
    EXPECT_EQ(Handle(tracker, kHandleCentre), nullptr);
}

TEST(Handles, AddingAKindAgainReplacesItsHandle)
{
    TestTracker tracker(0, 0, 1000, 1000, kTrackerRect, 0);
    ASSERT_TRUE(tracker.AddHandle(0, 0, kHandleTop));
    // The map has one handle for a kind, so the second call must move the box to 300 minus and
    // plus 100 instead of leaving the first one at the origin.
    ASSERT_TRUE(tracker.AddHandle(300, 300, kHandleTop));
    EXPECT_EQ(HandleKinds(tracker), std::vector<int>{kHandleTop});
    EXPECT_EQ(BoxOf(Handle(tracker, kHandleTop)), (FlRect{200, 200, 400, 400}));
    EXPECT_TRUE(tracker.DeleteHandles());
    EXPECT_TRUE(HandleKinds(tracker).empty());
}

class HandlePlacement : public TrackerFixture {};

TEST_F(HandlePlacement, HandlesSitOnTheSidesAndTheRotateHandleAboveByTheViewsDistance)
{
    // Without view adapter the rotate handle sits 1 unit above the top.
    {
        // The top is at 2000, so the handle's centre is at y 1999 and its box runs from 1899 to
        // 2099.
        TestTracker tracker(1000, 2000, 3000, 5000);
        EXPECT_EQ(BoxOf(Handle(tracker, kHandleRotate)), (FlRect{1900, 1899, 2100, 2099}));
    }
    UseView();
    TestTracker tracker(1000, 2000, 3000, 5000);
    // The boxes are read only after the context is set, since the tracker finds the view through
    // it. The rotate handle is then expected at y 1500, which is 500 above the top at 2000.
    tracker.SetContext(Context());
    struct Row {
        int kind;
        FlPoint at;
    };
    const Row rows[] = {
        {0x1, {1000, 2000}}, {0x2, {2000, 2000}}, {0x4, {3000, 2000}}, {0x8, {3000, 3500}},
        {0x10, {3000, 5000}}, {0x20, {2000, 5000}}, {0x40, {1000, 5000}}, {0x80, {1000, 3500}},
        {0x200, {2000, 1500}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(BoxOf(Handle(tracker, row.kind)),
                  (FlRect{row.at.x - 100, row.at.y - 100, row.at.x + 100, row.at.y + 100}));
    }
}

TEST(Handles, TheRectangleTableCountsFromTheTruncatedCentreAndKnowsOnlyItsNineKinds)
{
    // 1001 x 2003: the centre is (1500, 3001), so the right and bottom
    // offsets are one longer than the left and top ones.
    const FlRect rect{1000, 2000, 2001, 4003};
    const std::pair<int, FlPoint> rows[] = {
        {kHandleTopLeft, {-500, -1001}}, {kHandleTop, {0, -1001}},       {kHandleTopRight, {501, -1001}},
        {kHandleRight, {501, 0}},        {kHandleBottomRight, {501, 1002}}, {kHandleBottom, {0, 1002}},
        {kHandleBottomLeft, {-500, 1002}}, {kHandleLeft, {-500, 0}},      {kHandleRotate, {0, -1301}},
    };
    for (const auto& [kind, expected] : rows) {
        SCOPED_TRACE(kind);
        FlPoint offset;
        // The distance 300 counts only for the rotate handle: it adds to the top offset, -1001 -
        // 300 = -1301.
        ASSERT_TRUE(GetRectHandleOffset(kind, rect, 300, &offset));
        EXPECT_EQ(offset, expected);
    }
    for (int other : {0, int(kHandleTextCurve), int(kHandleLineStart), int(kHandleLineEnd)}) {
        // A kind outside the table must leave the output as it was, which the preset 7, 7 shows.
        FlPoint offset{7, 7};
        EXPECT_FALSE(GetRectHandleOffset(other, rect, 300, &offset)) << other;
        EXPECT_EQ(offset, (FlPoint{7, 7}));
    }
}

struct HandleHitRow {
    const char* name;
    bool withView;
    FlSize viewHandleSize;
    FlPoint point;
    bool hit;
};

// The handle's centre is (1000, 1000). With a view, half its handle size counts to each side,
// edges included: 150 gives 925 to 1075. The height comes in negative and only its magnitude
// matters. 151 / 2 is cut to 75, so 924 still misses. Without a view the handle's own box from 900
// to 1100 decides.
TEST_F(HandlePlacement, HandleHitTestUsesTheViewsHandleSizeAroundTheCentre)
{
    const HandleHitRow rows[] = {
        {"box corner without view", false, {}, {900, 900}, true},
        {"far box corner without view", false, {}, {1100, 1100}, true},
        {"left of the box without view", false, {}, {899, 1000}, false},
        {"below the box without view", false, {}, {1000, 1101}, false},
        {"view box corner", true, {150, -150}, {925, 925}, true},
        {"view box far corner", true, {150, -150}, {1075, 1075}, true},
        {"left of the view box", true, {150, -150}, {924, 1000}, false},
        {"below the view box", true, {150, -150}, {1000, 1076}, false},
        {"handle box corner outside the view box", true, {150, -150}, {900, 900}, false},
        {"odd sizes halve toward zero", true, {151, -151}, {925, 1075}, true},
        {"odd sizes, one beyond", true, {151, -151}, {924, 1075}, false},
        {"a zoomed-in view shrinks the box", true, {40, -40}, {1021, 1000}, false},
    };
    for (const HandleHitRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The controller and the view are shared by the rows, so both are set again for each row
        // before the owner gets its context.
        controller_->SetViewProxy(row.withView ? &view_ : nullptr);
        view_.handle = row.viewHandleSize;
        TestTracker owner(900, 900, 1100, 1100);
        owner.SetContext(Context());
        CFLHandleSize handle(&owner, 900, 900, 1100, 1100, kHandleTopLeft);
        EXPECT_EQ(handle.HitTest(row.point.x, row.point.y), row.hit);
    }
}

TEST(Handles, OffsetAndSetPositionKeepTheSize)
{
    // Moving and renaming a handle needs no tracker, so null is passed. SetPosition takes the new
    // top-left corner, not the centre: (10, 20) plus the size of 200 gives (210, 220).
    CFLHandleSize handle(nullptr, 900, 900, 1100, 1100, kHandleTopLeft);
    EXPECT_EQ(handle.Offset(-50, 30), 1);
    EXPECT_EQ(BoxOf(&handle), (FlRect{850, 930, 1050, 1130}));
    handle.SetPosition(10, 20);
    EXPECT_EQ(BoxOf(&handle), (FlRect{10, 20, 210, 220}));
    EXPECT_TRUE(handle.SetKind(kHandleBottom));
    EXPECT_EQ(handle.GetKind(), kHandleBottom);
}

TEST_F(HandlePlacement, DrawingGoesThroughTheViewWhileSelected)
{
    UseView();
    TestTracker tracker(1000, 2000, 3000, 5000, kTrackerTextFrame, kHandleMaskTextFrame);
    // The view is passed in directly, so the tracker needs no context here. Until it is selected,
    // the call must draw nothing.
    tracker.DrawHandles(nullptr, &view_);
    EXPECT_TRUE(view_.drawnSize.empty());
    tracker.Select(true);
    tracker.DrawHandles(nullptr, &view_);
    // The eight resize handles and the curve handle are discs; the rotate
    // handle has its own drawing.
    EXPECT_EQ(view_.drawnSize.size(), 9u);
    ASSERT_EQ(view_.drawnRotate.size(), 1u);
    // Compares addresses: the view gets the very handle the tracker holds, and CopyHandlesTo gives
    // out that same object, not a clone.
    EXPECT_EQ(view_.drawnRotate[0], Handle(tracker, kHandleRotate));
}

}  // namespace
