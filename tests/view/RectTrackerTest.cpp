/*
 * Checks a rectangular tracker's geometry, hit testing, turning, scaling, snapshots, cloning and
 * selection drawing. Shape() builds a 4000 x 2000 tracker with an item for a test to change;
 * rectangle, angle and handle boxes are then read back, often together as a Geometry. The
 * rectangle is kept unturned with the angle beside it, so a turn about the centre leaves it as it
 * was, while the handle boxes follow the turn. The view proxy set on the controller decides how
 * far away the rotate handle stands.
 */
#include "model/handles/CFLAbstractHandle.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/ItemKind.h"
#include "model/snapshots/CFLInfoSet.h"
#include "model/snapshots/CFLInfoTrackerRect.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerRect.h"

#include "TrackerViewFixture.h"
#include "model/TrackerFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

class RectTrackerTest : public TrackerViewFixture {
protected:
    // A tracker of (1000, 1000)-(5000, 3000) with a shape item of the kind,
    // in the test controller's context as a page would give it.
    static std::unique_ptr<CFLTrackerRect> Shape(int kind = kItemRectangle)
    {
        auto tracker = std::make_unique<CFLTrackerRect>(1000, 1000, 5000, 3000);
        tracker->SetContext(fltest::LivingTrackerContext());
        tracker->SetItem(std::make_unique<CFLItemFigure>(kind));
        return tracker;
    }

    struct Geometry {
        FlRect rect;
        float angle;
        // Boxes keyed by handle kind, at their turned places.
        std::map<int, FlRect> handles;
    };
    static Geometry GeometryOf(const CFLAbstractTracker& tracker)
    {
        Geometry g;
        tracker.GetRect(&g.rect);
        tracker.GetAngle(&g.angle);
        g.handles = HandleBoxes(tracker);
        return g;
    }
    static void ExpectSameGeometry(const Geometry& a, const Geometry& b, const char* what)
    {
        EXPECT_EQ(a.rect, b.rect) << what;
        // Compared exactly, not within a tolerance: a call that changes nothing, or a restore,
        // must give back the very same float.
        EXPECT_EQ(a.angle, b.angle) << what;
        EXPECT_EQ(a.handles, b.handles) << what;
    }
};

struct HandleCase {
    float angle;
    bool withView;
    int kind;
    FlPoint topLeft;
};

// At 90 degrees an offset (x, y) from the centre becomes (-y, x): the top left, (-2000, -1000),
// goes to (1000, -2000), so its place is (4000, 0) and its box starts at (3900, -100). At 30
// degrees the expected values fit cutting the turned offset toward zero: the rotate handle's
// 749.99 counts as 749, hence 3000 + 749 - 100 = 3649.
TEST_F(RectTrackerTest, HandlesSitOnTheTurnedRectangleAndTheRotateHandleAboveIt)
{
    // The centre is (3000, 2000); a handle is a 200 x 200 box about its place.
    const HandleCase cases[] = {
        {0, false, kHandleTopLeft, {900, 900}},
        {0, false, kHandleRight, {4900, 1900}},
        {0, false, kHandleBottom, {2900, 2900}},
        {0, false, kHandleRotate, {2900, 400}},  // 500 above the top without view
        {0, true, kHandleRotate, {2900, 200}},   // the view's 700
        {90, false, kHandleTopLeft, {3900, -100}},
        {90, false, kHandleRotate, {4400, 1900}},
        {30, false, kHandleTopLeft, {1668, 34}},
        {30, false, kHandleRotate, {3649, 601}},  // sin 30 falls just short of 0.5
        {30, true, kHandleRotate, {3749, 428}},
    };
    for (const HandleCase& c : cases) {
        // Set in each case, null included, since the controller outlives the case's tracker and
        // would keep the view of the case before.
        controller_->SetViewProxy(c.withView ? &view_ : nullptr);
        auto tracker = Shape();
        tracker->SetAngle(c.angle);
        tracker->UpdateHandles();
        const std::map<int, FlRect> boxes = HandleBoxes(*tracker);
        // A wrong count ends the test before at() can throw on a missing kind.
        ASSERT_EQ(boxes.size(), 9u) << "eight size handles and the rotate handle";
        const FlRect box = boxes.at(c.kind);
        EXPECT_EQ((FlPoint{box.left, box.top}), c.topLeft)
            << "kind " << c.kind << " at " << c.angle << (c.withView ? " with view" : "");
        EXPECT_EQ(box.right - box.left, 200);
        EXPECT_EQ(box.bottom - box.top, 200);
    }
}

TEST_F(RectTrackerTest, ANewTrackerHasTheHandlesOfItsMask)
{
    // No item, context or UpdateHandles call here: type code, mask and handles come from the
    // constructor alone.
    CFLTrackerRect tracker(0, 0, 1000, 1000);
    EXPECT_EQ(tracker.GetTypeCode(), kTrackerRect);
    EXPECT_EQ(tracker.GetHandleMask(), 0x10AFF);
    EXPECT_EQ(HandleBoxes(tracker).size(), 9u) << "the line ends are in the mask, but have no handle";
}

struct HitCase {
    const char* name;
    int kind;
    int stroke;  // 0: none
    float angle;
    FlPoint point;
    int hit;
};

// A stroke of 40 adds 20 on each side, so 5019 is hit and 5021 isn't. Without a stroke a small
// margin remains: 5 outside hits, 11 doesn't. Turned by 90 degrees the rectangle covers (2000,
// 0)-(4000, 4000), which takes in (3000, 300) and leaves out (4500, 2000).
TEST_F(RectTrackerTest, APointHitsTheShapeGrownByHalfItsStroke)
{
    // The rectangle (1000, 1000)-(5000, 3000) about (3000, 2000).
    const HitCase cases[] = {
        {"5 outside an unstroked edge", kItemRectangle, 0, 0, {995, 2000}, kHitBody},
        {"11 outside an unstroked edge", kItemRectangle, 0, 0, {989, 2000}, kHitNone},
        {"19 outside a stroke of 40", kItemRectangle, 40, 0, {5019, 2000}, kHitBody},
        {"21 outside a stroke of 40", kItemRectangle, 40, 0, {5021, 2000}, kHitNone},
        {"on the edge", kItemRectangle, 0, 0, {1000, 1000}, kHitBody},
        {"the corner of a rectangle", kItemRectangle, 0, 0, {1050, 1050}, kHitBody},
        {"the corner of an oval", kItemOval, 0, 0, {1050, 1050}, kHitNone},
        {"the middle of an oval", kItemOval, 0, 0, {3000, 2000}, kHitBody},
        {"the corner of a rounded rectangle", kItemRoundRect, 0, 0, {1000, 1000}, kHitNone},
        {"the side of a rounded rectangle", kItemRoundRect, 0, 0, {1000, 2000}, kHitBody},
        {"above, inside the turned rectangle", kItemRectangle, 0, 90, {3000, 300}, kHitBody},
        {"inside the unturned rectangle only", kItemRectangle, 0, 90, {4500, 2000}, kHitNone},
    };
    for (const HitCase& c : cases) {
        auto tracker = Shape(c.kind);
        if (c.stroke) {
            StrokeAttr stroke;
            stroke.needStroke = 1;
            stroke.thickness = c.stroke;
            ASSERT_EQ(tracker->SetStroke(stroke), 1);
        }
        tracker->SetAngle(c.angle);
        EXPECT_EQ(tracker->HitTest(c.point.x, c.point.y, true), c.hit) << c.name;
    }
}

// The point (1000, 1000) lies in both the body and the top left handle, so it shows which is asked
// first; false as the last argument leaves the handles out. Without a view the rotate handle's box
// runs from y 400 to 600 and takes in 450; at the view's distance of 700 it would run from 200 to
// 400.
TEST_F(RectTrackerTest, ASelectedTrackerIsHitOnItsHandlesFirst)
{
    auto tracker = Shape();
    tracker->UpdateHandles();
    EXPECT_EQ(tracker->HitTest(1000, 1000, true), kHitBody) << "handles count only while selected";
    tracker->Select(true);
    EXPECT_EQ(tracker->HitTest(1000, 1000, true), kHandleTopLeft);
    EXPECT_EQ(tracker->HitTest(3000, 450, true), kHandleRotate) << "outside the body";
    EXPECT_EQ(tracker->HitTest(1000, 1000, false), kHitBody);
}

struct TurnCase {
    const char* name;
    float degrees;
    bool relative;
    // What Rotate and RotateAbout return: a whole turn succeeds though nothing moves, while an
    // unusable angle is refused.
    bool answer;
};

TEST_F(RectTrackerTest, WholeTurnsAndUnusableAnglesChangeNothing)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // At 1e30 neighbouring floats lie far more than 360 apart, so reducing by whole turns leaves
    // no meaningful angle.
    const TurnCase unchanged[] = {
        {"one turn", 360, true, true},
        {"two turns", 720, true, true},
        {"one turn back", -360, true, true},
        {"to its own angle", 30, false, true},
        {"not a number", nan, true, false},
        {"infinite", inf, true, false},
        {"to an infinite angle", -inf, false, false},
        {"beyond reduction", 1e30f, true, false},
        {"to an angle beyond reduction", 1e30f, false, false},
    };
    for (const TurnCase& c : unchanged) {
        auto tracker = Shape();
        tracker->SetAngle(30);
        tracker->UpdateHandles();
        const Geometry before = GeometryOf(*tracker);
        EXPECT_EQ(tracker->Rotate(c.degrees, c.relative), c.answer) << c.name;
        ExpectSameGeometry(GeometryOf(*tracker), before, c.name);
        // The pivot is away from the centre, so a partial turn that slipped through would move the
        // rectangle as well as the angle.
        EXPECT_EQ(tracker->RotateAbout(c.degrees, 0, 0, c.relative), c.answer) << c.name;
        ExpectSameGeometry(GeometryOf(*tracker), before, c.name);
    }
}

TEST_F(RectTrackerTest, TurningMovesOnlyTheCentreAndAddsToTheAngle)
{
    auto tracker = Shape();
    tracker->SetAngle(30);
    ASSERT_TRUE(tracker->Rotate(45, true));
    float angle = 0;
    tracker->GetAngle(&angle);
    EXPECT_FLOAT_EQ(angle, 75);
    ASSERT_TRUE(tracker->Rotate(10, false));
    tracker->GetAngle(&angle);
    EXPECT_FLOAT_EQ(angle, 10);
    FlRect r;
    tracker->GetRect(&r);
    EXPECT_EQ(r, (FlRect{1000, 1000, 5000, 3000})) << "Rotate keeps the rectangle";

    auto own = Shape();
    ASSERT_TRUE(own->RotateAbout(90, 3000, 2000, true));
    own->GetRect(&r);
    EXPECT_EQ(r, (FlRect{1000, 1000, 5000, 3000})) << "an even rectangle turned about its centre stays";

    auto pivoted = Shape();
    pivoted->SetAngle(350);
    // The angle wraps: 350 + 90 = 440 becomes 80. Half the size, 2000 x 1000, laid about the new
    // centre gives (-4000, 2000)-(0, 4000).
    ASSERT_TRUE(pivoted->RotateAbout(90, 0, 0, true));
    pivoted->GetRect(&r);
    EXPECT_EQ(r, (FlRect{-4000, 2000, 0, 4000})) << "the centre (3000, 2000) goes to (-2000, 3000), the size stays";
    pivoted->GetAngle(&angle);
    EXPECT_FLOAT_EQ(angle, 80);
}

TEST_F(RectTrackerTest, ScalingToASizeTheJobRefusesChangesNothing)
{
    auto tracker = Shape();
    FlRect r;
    // The first factor asks for a width of 253. NaN needs its own case because ordered comparisons
    // with it are false, so a plain lower-bound check would let it through. One tracker serves the
    // whole loop, as a refusal must leave it unchanged.
    for (double factor : {253.0 / 4000.0, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(tracker->Scale(factor, 1.0, false, false, false, false)) << factor;
        tracker->GetRect(&r);
        EXPECT_EQ(r, (FlRect{1000, 1000, 5000, 3000})) << factor;
    }
    ASSERT_TRUE(tracker->Scale(0.5, 0.5, true, false, true, false));
    tracker->GetRect(&r);
    EXPECT_EQ(r, (FlRect{1000, 1000, 3000, 2000})) << "the top left kept";
    // No UpdateHandles call comes before this, so Scale has to place the handles itself.
    EXPECT_EQ(HandleBoxes(*tracker).at(kHandleBottomRight), (FlRect{2900, 1900, 3100, 2100}));
}

TEST_F(RectTrackerTest, ASnapshotPutsBackRectangleAngleAndHandles)
{
    auto tracker = Shape();
    tracker->SetAngle(20);
    tracker->UpdateHandles();
    const Geometry before = GeometryOf(*tracker);
    std::unique_ptr<CFLInfo> snapshot = tracker->CreateInfo();
    ASSERT_NE(dynamic_cast<CFLInfoTrackerRect*>(snapshot.get()), nullptr);

    // These two calls change rectangle, angle and handles between them, and Restore has to undo
    // all three without an UpdateHandles call.
    tracker->Offset(700, -300);
    tracker->Rotate(50, true);
    EXPECT_TRUE(snapshot->Restore());
    ExpectSameGeometry(GeometryOf(*tracker), before, "restored");

    CFLInfoSet other;
    // A snapshot of another type, or none, is refused rather than applied.
    EXPECT_FALSE(tracker->RestoreFromInfo(&other));
    EXPECT_FALSE(tracker->RestoreFromInfo(nullptr));
}

TEST_F(RectTrackerTest, ACloneIsIndependentAndHasItsHandlesPlaced)
{
    auto tracker = Shape();
    tracker->SetAngle(30);
    tracker->UpdateHandles();
    std::unique_ptr<CFLAbstractTracker> clone = tracker->Clone(0);
    ASSERT_NE(clone, nullptr);
    ExpectSameGeometry(GeometryOf(*clone), GeometryOf(*tracker), "clone");
    CFLAbstractItem* item = nullptr;
    clone->GetItem(&item);
    ASSERT_NE(item, nullptr);
    // The clone's item must point back at the clone; pointing at the original would tie the two
    // together.
    EXPECT_EQ(item->GetTracker(), clone.get());
    clone->Offset(100, 100);
    FlRect r;
    tracker->GetRect(&r);
    EXPECT_EQ(r, (FlRect{1000, 1000, 5000, 3000}));
}

TEST_F(RectTrackerTest, TheSelectionIsDrawnOnlyThroughTheViewsAdapter)
{
    auto tracker = Shape();
    // The tracker is still unselected here, yet the answer is -20: a missing view or adapter is
    // reported before the selection matters.
    EXPECT_EQ(tracker->DrawSelection(nullptr, nullptr, 0), -20);
    FakeViewProxy modelOnly;
    EXPECT_EQ(tracker->DrawSelection(nullptr, &modelOnly, 0), -20);

    EXPECT_EQ(tracker->DrawSelection(nullptr, &view_, 3), 1);
    EXPECT_TRUE(view_.rectOutlines.empty()) << "nothing to draw while not selected";
    tracker->Select(true);
    EXPECT_EQ(tracker->DrawSelection(nullptr, &view_, 3), 1);
    ASSERT_EQ(view_.rectOutlines.size(), 1u);
    EXPECT_EQ(view_.rectOutlines[0].tracker, tracker.get());
    // The last argument of DrawSelection reaches the outline unchanged.
    EXPECT_EQ(view_.rectOutlines[0].flag, 3);
}

}  // namespace
