/*
 * Checks a text frame whose text may run along a circular arc, and the caption that a photo frame
 * makes from one. TextFrame builds a frame with context, item, angle and bow, and the tests read
 * back the arc, band, handles, bounds and hits that follow from them. Arc angles are degrees
 * counterclockwise from the right, while the frame's own angle turns it clockwise, with y pointing
 * down. Geometry holds a frame's state together with that of its frame figure, so snapshots, turns
 * and clones are judged on both. CaptionTest covers the link between photo frame and caption,
 * whose ends may go in either order.
 */
#include "view/trackers/CFLTrackerTextFrame.h"

#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/snapshots/CFLInfoTrackerRect.h"
#include "model/snapshots/CFLInfoTrackerText.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "TrackerViewFixture.h"
#include "model/TrackerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// 10000 wide and 2000 high about (6000, 5000).
constexpr FlRect kWide{1000, 4000, 11000, 6000};
// 2000 wide and 1000 high about (1000, 500): a bow of 1500 is more than the
// radius of 1083.
constexpr FlRect kNarrow{0, 0, 2000, 1000};

// A text frame in the test controller's context, as a page would give it.
std::unique_ptr<CFLTrackerTextFrame> TextFrame(const FlRect& r, int curve = 0, float angle = 0)
{
    auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
    frame->SetContext(fltest::LivingTrackerContext());
    // A frame without an item refuses fill, stroke and text style and gives no hit, so nearly
    // every test needs this one. The tests of an empty frame build the tracker directly instead.
    frame->SetItem(std::make_unique<CFLItemText>());
    frame->SetAngle(angle);
    frame->SetCurve(curve);
    return frame;
}

// Reduces each handle box to its centre, so that expected positions can be written as points and
// do not depend on the size of the handles.
std::map<int, FlPoint> HandleCentres(const CFLAbstractTracker& tracker)
{
    std::map<int, FlPoint> centres;
    for (const auto& [kind, box] : HandleBoxes(tracker))
        centres[kind] = GetRectCenter(box);
    return centres;
}

// All four edges count as inside. The bounds of a curved frame pass exactly through corners of its
// band, such as x = 11384 for a bow of 1000, and a test that left out the right edge would fail
// there.
bool Contains(const FlRect& box, FlPoint p)
{
    return box.left <= p.x && p.x <= box.right && box.top <= p.y && p.y <= box.bottom;
}

// A stroke switched off still carries its thickness and colour. That lets a test show that the
// switch alone, and not a thickness of zero, takes the border away.
StrokeAttr Stroke(int thickness, bool on = true)
{
    return {.needStroke = std::uint8_t(on ? 1 : 0), .color = {10, 20, 30}, .thickness = thickness,
            .type = kStrokeSolid};
}

class TextFrameTest : public TrackerViewFixture {
protected:
    // The state that must survive a restore, a whole turn or a clone. The handle boxes are
    // included because they follow from rectangle, angle and bow together, so a stale derived
    // value shows up even when the three inputs agree.
    struct Geometry {
        FlRect rect;
        float angle;
        int curve;
        std::map<int, FlRect> handles;
        FlRect figureRect;
        float figureAngle;
    };
    static Geometry GeometryOf(const CFLTrackerTextFrame& frame)
    {
        Geometry g;
        g.rect = RectOf(frame);
        g.angle = AngleOf(frame);
        frame.GetCurve(&g.curve);
        g.handles = HandleBoxes(frame);
        // The figure's values are filled in only when the frame has a figure. The tests that
        // compare two of these states therefore set a stroke first, which makes the figure.
        if (const CFLTrackerFigure* figure = frame.GetFrameFigure()) {
            g.figureRect = RectOf(*figure);
            g.figureAngle = AngleOf(*figure);
        }
        return g;
    }
    // Compares field by field instead of as a whole, so a failure names the value that differs;
    // the last argument says which case it came from.
    static void ExpectSameGeometry(const Geometry& a, const Geometry& b, const char* what)
    {
        EXPECT_EQ(a.rect, b.rect) << what;
        EXPECT_EQ(a.angle, b.angle) << what;
        EXPECT_EQ(a.curve, b.curve) << what;
        EXPECT_EQ(a.handles, b.handles) << what;
        EXPECT_EQ(a.figureRect, b.figureRect) << what;
        EXPECT_EQ(a.figureAngle, b.figureAngle) << what;
    }
};

TEST_F(TextFrameTest, ANewFrameIsStraightWithTheTextFrameHandles)
{
    CFLTrackerTextFrame frame(kWide.left, kWide.top, kWide.right, kWide.bottom);
    EXPECT_EQ(frame.GetTypeCode(), kTrackerTextFrame);
    // The mask has twelve bits set while ten handles have a box, so the number of boxes cannot be
    // read off the mask and is checked separately.
    EXPECT_EQ(frame.GetHandleMask(), 0x10EFF);
    EXPECT_EQ(HandleBoxes(frame).size(), 10u) << "eight size handles, rotate and text curve";
    int curve = -1;
    ASSERT_EQ(frame.GetCurve(&curve), 1);
    EXPECT_EQ(curve, 0);
    EXPECT_FALSE(frame.IsCaptionText());
    EXPECT_EQ(frame.GetLinkedTracker(), nullptr);
    EXPECT_EQ(frame.GetFrameFigure(), nullptr);
    ShadowAttr shadow;
    int status = 0;
    ASSERT_EQ(frame.GetShadow(&shadow, &status), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shadow, DefaultShadowAttr);
    FlPoint centre;
    ASSERT_TRUE(frame.GetCenter(&centre));
    EXPECT_EQ(centre, (FlPoint{6000, 5000}));
}

TEST_F(TextFrameTest, ABowUnder150StraightensTheText)
{
    const struct {
        int asked;
        int kept;
    } cases[] = {{149, 0}, {-149, 0}, {150, 150}, {-150, -150}, {0, 0}};
    for (const auto& c : cases) {
        // Each case starts from a bow of 1000, so a result of 0 can only come from the call under
        // test and not from the state of a new frame.
        auto frame = TextFrame(kWide, 1000);
        EXPECT_EQ(frame->SetCurve(c.asked), 1);
        int curve = -1;
        frame->GetCurve(&curve);
        EXPECT_EQ(curve, c.kept) << c.asked;
        FlRect outer;
        // The band getter answers 0 for a straight frame and 1 for a curved one, and it accepts
        // null for the results that are not wanted. This checks that the small bow is really gone
        // and not just reported as 0.
        EXPECT_EQ(frame->GetCurveBand(nullptr, &outer, nullptr, nullptr, nullptr, nullptr), c.kept != 0 ? 1 : 0)
            << c.asked;
    }
}

TEST_F(TextFrameTest, TheArcRunsThroughTheEndsOfTheMiddleLine)
{
    for (float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        auto frame = TextFrame(kWide, 1000, angle);
        int radius = 0;
        frame->GetCurveRadius(&radius);
        // The radius follows from half the width w and the bow b as (w * w + b * b) / (2 * b):
        // (25000000 + 1000000) / 2000 = 13000.
        EXPECT_EQ(radius, 13000);
        FlPoint centre;
        ASSERT_EQ(frame->GetCurveCentre(&centre), 1);
        // This centre stays unrotated at 30 degrees as well, unlike the squares from GetCurveBand,
        // which are centred on the turned point. The distance is radius less bow, 13000 - 1000 =
        // 12000.
        EXPECT_EQ(centre, (FlPoint{6000, 5000 - 12000})) << "unrotated, 12000 above the middle";
        float start = 0;
        float sweep = 0;
        frame->GetCurveArc(&start, &sweep);
        // Half the sweep has the cosine 12000 / 13000, which is 22.6199 degrees. The arc lies at
        // the bottom of its circle, at 270, so it starts at 270 - 22.6199 = 247.3801, and the
        // frame's angle is then taken off.
        EXPECT_NEAR(sweep, 45.2397, 1e-3);
        EXPECT_NEAR(start, 247.3801 - angle, 1e-3);

        float starts[2] = {};
        float sweeps[2] = {};
        // Asked for the full width of the frame, the call gives both arcs of the band the same
        // angles as the middle arc, since all three share one centre and end on the same radii.
        ASSERT_TRUE(frame->GetCurveAngles(kWide.left, 0, kWide.right, 0, &starts[0], &sweeps[0], &starts[1],
                                          &sweeps[1]));
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(sweeps[i], 45.2397, 1e-3);
            EXPECT_NEAR(starts[i], 247.3801 - angle, 1e-3);
        }

        // The middle of the arc is written as an offset from the rectangle's centre, turned, and
        // only then added to the centre. At 30 degrees (0, 1000) becomes about (-500, 866).
        FlPoint middle{0, 1000};
        RotatePoint(&middle, angle);
        FlPoint handle;
        ASSERT_TRUE(frame->GetCenter(&handle));
        EXPECT_EQ(handle, (FlPoint{6000 + middle.x, 5000 + middle.y})) << "the text-curve handle on the arc";

        // A radius set from outside is recomputed from the bow at once.
        frame->SetCurveRadius(5);
        frame->GetCurveRadius(&radius);
        EXPECT_EQ(radius, 13000);
    }

    auto straight = TextFrame(kWide);
    // The values start at 1 so that the zeros expected below prove the call wrote them. A straight
    // frame still answers true, with empty arcs.
    float starts[2] = {1, 1};
    float sweeps[2] = {1, 1};
    ASSERT_TRUE(straight->GetCurveAngles(0, 0, 10000, 0, &starts[0], &sweeps[0], &starts[1], &sweeps[1]));
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(sweeps[1], 0);
}

TEST_F(TextFrameTest, ABowDeeperThanTheRadiusSweepsMoreThanHalfTheCircle)
{
    // A bow of 1500 exceeds the truncated radius of 1083, so the cosine of half the sweep is
    // negative: (1083 - 1500) / 1083 = -0.385, or 112.6463 degrees. Bowing down gives 270 -
    // 112.6463 = 157.3537, and bowing up is centred on 90 and gives -22.6463, which is not brought
    // into 0 to 360.
    const struct {
        int curve;
        double start;
    } cases[] = {{1500, 157.3537}, {-1500, -22.6463}};
    for (const auto& c : cases) {
        auto frame = TextFrame(kNarrow, c.curve);
        int radius = 0;
        frame->GetCurveRadius(&radius);
        ASSERT_EQ(radius, 1083);
        float start = 0;
        float sweep = 0;
        frame->GetCurveArc(&start, &sweep);
        EXPECT_NEAR(sweep, 225.2926, 1e-3) << c.curve;
        EXPECT_NEAR(start, c.start, 1e-3) << c.curve;
    }
}

TEST_F(TextFrameTest, HandlesSitOnTheBandTurnedWithTheFrame)
{
    struct Case {
        const char* name;
        FlRect rect;
        int curve;
        // Offsets from the rectangle's centre before the turn.
        std::map<int, FlPoint> offsets;
    };
    // The corners lie on the radii through the ends of the middle line. With e as half the height
    // over the radius, the corner moves by m = 5000 * e along the line and by o = 12000 * e across
    // it, both truncated. So bowing down puts the top left at -5000 + 384 = -4616, and the bottom
    // left at -5000 - 384 = -5384.
    const Case cases[] = {
        {"straight", kWide, 0,
         {{kHandleTopLeft, {-5000, -1000}}, {kHandleTop, {0, -1000}}, {kHandleTopRight, {5000, -1000}},
          {kHandleRight, {5000, 0}}, {kHandleBottomRight, {5000, 1000}}, {kHandleBottom, {0, 1000}},
          {kHandleBottomLeft, {-5000, 1000}}, {kHandleLeft, {-5000, 0}}, {kHandleRotate, {0, -1500}},
          {kHandleTextCurve, {0, 0}}}},
        // e = 2000 / 26000: m = 384 along the line, o = 923 across it.
        {"bowing down", kWide, 1000,
         {{kHandleTopLeft, {-4616, -923}}, {kHandleTop, {0, 0}}, {kHandleTopRight, {4616, -923}},
          {kHandleRight, {5000, 0}}, {kHandleBottomRight, {5384, 923}}, {kHandleBottom, {0, 2000}},
          {kHandleBottomLeft, {-5384, 923}}, {kHandleLeft, {-5000, 0}}, {kHandleRotate, {0, -500}},
          {kHandleTextCurve, {0, 1000}}}},
        {"bowing up", kWide, -1000,
         {{kHandleTopLeft, {-5384, -923}}, {kHandleTop, {0, -2000}}, {kHandleTopRight, {5384, -923}},
          {kHandleRight, {5000, 0}}, {kHandleBottomRight, {4616, 923}}, {kHandleBottom, {0, 0}},
          {kHandleBottomLeft, {-4616, 923}}, {kHandleLeft, {-5000, 0}}, {kHandleRotate, {0, -2500}},
          {kHandleTextCurve, {0, -1000}}}},
        // Beyond half a circle the inner corners lie below the middle line.
        {"more than half a circle", kNarrow, 1500,
         {{kHandleTopLeft, {-539, 192}}, {kHandleTop, {0, 1000}}, {kHandleTopRight, {539, 192}},
          {kHandleRight, {1000, 0}}, {kHandleBottomRight, {1461, -192}}, {kHandleBottom, {0, 2000}},
          {kHandleBottomLeft, {-1461, -192}}, {kHandleLeft, {-1000, 0}}, {kHandleRotate, {0, 500}},
          {kHandleTextCurve, {0, 1500}}}},
    };
    for (const Case& c : cases) {
        for (float angle : {0.0f, 30.0f}) {
            auto frame = TextFrame(c.rect, c.curve, angle);
            const FlPoint centre = GetRectCenter(c.rect);
            const std::map<int, FlPoint> centres = HandleCentres(*frame);
            // The sizes must agree before the loop, because it looks up only the kinds it expects
            // and would not notice an extra handle.
            ASSERT_EQ(centres.size(), c.offsets.size()) << c.name;
            for (const auto& [kind, unturned] : c.offsets) {
                FlPoint offset = unturned;
                RotatePoint(&offset, angle);
                EXPECT_EQ(centres.at(kind), (FlPoint{centre.x + offset.x, centre.y + offset.y}))
                    << c.name << ", kind " << kind << " at " << angle;
            }
        }
    }
    auto turned = TextFrame(kWide, 1000, 30);
    // A fixed pair of numbers, so that the check does not rest on RotatePoint alone: -4616 * 0.866
    // + 923 * 0.5 = -3536 and -4616 * 0.5 - 923 * 0.866 = -3107.
    EXPECT_EQ(HandleCentres(*turned).at(kHandleTopLeft), (FlPoint{6000 - 3536, 5000 - 3107}));

    // The view's rotate-handle distance of 700 replaces the 500.
    UseView();
    auto withView = TextFrame(kWide, 1000);
    EXPECT_EQ(HandleCentres(*withView).at(kHandleRotate), (FlPoint{6000, 5000 - 700}));
}

TEST_F(TextFrameTest, APointHitsTheBandAlongTheArc)
{
    struct Case {
        const char* name;
        int curve;
        float angle;
        FlPoint point;
        bool hit;
    };
    // kWide's centre is (6000, 5000); with a bow of 1000 the circle's centre
    // is (6000, -7000) and its radius 13000.
    const Case cases[] = {
        {"straight, the centre", 0, 0, {6000, 5000}, true},
        {"straight, the corner", 0, 0, {1000, 4000}, true},
        {"straight, just outside", 0, 0, {999, 5000}, false},
        {"a bow of half the height, the centre", 1000, 0, {6000, 5000}, true},
        {"a bow beyond half the height, the centre", 1001, 0, {6000, 5000}, false},
        {"bowing up beyond half the height, the centre", -1001, 0, {6000, 5000}, false},
        {"a deep bow, the middle of its arc", 3000, 0, {6000, 8000}, true},
        {"on the circle, inside the ends", 1000, 0, {1500, 5196}, true},
        {"on the circle, beyond the left end", 1000, 0, {500, 4779}, false},
        {"on the circle, beyond the right end", 1000, 0, {11500, 4779}, false},
        {"turned a quarter, the middle of its arc", 1000, 90, {5000, 5000}, true},
        {"turned a quarter, inside the unturned frame only", 1000, 90, {8500, 5000}, false},
    };
    for (const Case& c : cases) {
        // The points near the ends test the second condition, the angle: (500, 4779) is about
        // 13000 from the circle's centre, but the arc already ends at x = 1000.
        auto frame = TextFrame(kWide, c.curve, c.angle);
        EXPECT_EQ(frame->HitTest(c.point.x, c.point.y, false), c.hit ? kHitBody : kHitNone) << c.name;
    }

    CFLTrackerTextFrame empty(kWide.left, kWide.top, kWide.right, kWide.bottom);
    EXPECT_EQ(empty.HitTest(6000, 5000, false), kHitNone) << "no item, no hit";

    auto selected = TextFrame(kWide, 1000);
    selected->Select(true);
    // The point is both the text-curve handle and the middle of the band. With the last argument
    // true the handle wins over the body, and with false the handles are left out.
    EXPECT_EQ(selected->HitTest(6000, 6000, true), kHandleTextCurve);
    EXPECT_EQ(selected->HitTest(6000, 6000, false), kHitBody);
}

// The inner edge has the radius less half the height. At zero or below, the inner corners meet or
// change sides: 2000 by 4000 with a bow of 1000 gives 1000 - 2000 = -1000.
TEST_F(TextFrameTest, ABandWhoseInnerCornersCrossIsNotValid)
{
    const struct {
        const char* name;
        FlRect rect;
        int curve;
        bool valid;
    } cases[] = {
        {"straight", kWide, 0, true},
        {"bowing down", kWide, 1000, true},
        {"bowing up", kWide, -1000, true},
        {"more than half a circle", kNarrow, 1500, true},
        // Radius 1000 and half the height 1000: the inner circle is a point.
        {"inner edge shrunk to a point", {0, 0, 2000, 2000}, 1000, false},
        {"folded, bowing down", {0, 0, 2000, 4000}, 1000, false},
        {"folded, bowing up", {0, 0, 2000, 4000}, -1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFrame(c.rect, c.curve)->IsCurveValid(), c.valid) << c.name;
}

TEST_F(TextFrameTest, TheBandsEndsComeInTheOrderOfItsArcs)
{
    auto down = TextFrame(kWide, 1000);
    FlRect inner;
    FlRect outer;
    FlPoint p[4];
    ASSERT_EQ(down->GetCurveBand(&inner, &outer, &p[0], &p[1], &p[2], &p[3]), 1);
    // The inner square has half sides of 13000 - 1000 = 12000 and the outer one 13000 + 1000 =
    // 14000, both about (6000, -7000).
    EXPECT_EQ(inner, (FlRect{6000 - 12000, -7000 - 12000, 6000 + 12000, -7000 + 12000}));
    EXPECT_EQ(outer, (FlRect{6000 - 14000, -7000 - 14000, 6000 + 14000, -7000 + 14000}));
    // Inner arc (top) left to right, then outer arc (bottom) left to right.
    EXPECT_EQ(p[0], (FlPoint{1384, 4077}));
    EXPECT_EQ(p[1], (FlPoint{10616, 4077}));
    EXPECT_EQ(p[2], (FlPoint{616, 5923}));
    EXPECT_EQ(p[3], (FlPoint{11384, 5923}));

    // Bowing up, the inner arc is the bottom one, taken right to left.
    auto up = TextFrame(kWide, -1000);
    ASSERT_EQ(up->GetCurveBand(nullptr, nullptr, &p[0], &p[1], &p[2], &p[3]), 1);
    // The order of the ends turns round with the direction of the bow. Code that joins the two
    // arcs into one outline depends on it, since swapped ends would cross the sides of the band.
    EXPECT_EQ(p[0], (FlPoint{10616, 5923}));
    EXPECT_EQ(p[1], (FlPoint{1384, 5923}));
    EXPECT_EQ(p[2], (FlPoint{11384, 4077}));
    EXPECT_EQ(p[3], (FlPoint{616, 4077}));

    // Turned, the squares are centred on the turned circle centre.
    auto turned = TextFrame(kWide, 1000, 90);
    ASSERT_EQ(turned->GetCurveBand(&inner, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    // The circle's centre lies 12000 above the frame's centre, and a clockwise quarter turn takes
    // that offset to 12000 on the right.
    EXPECT_EQ(GetRectCenter(inner), (FlPoint{6000 + 12000, 5000}));
}

TEST_F(TextFrameTest, ACurvedFramesBoundsHoldItsBand)
{
    FlRect bounds;
    ASSERT_TRUE(TextFrame(kWide, 1000)->GetBoundingRect(&bounds, false));
    // The lowest point belongs to no corner: it is the bottom of the outer circle, -7000 + 14000 =
    // 7000. Bounds made from the four corners alone would stop at 5923 and cut the middle of the
    // text off.
    EXPECT_EQ(bounds, (FlRect{616, 4077, 11384, 7000})) << "from the outer corners down to the outer arc";
    ASSERT_TRUE(TextFrame(kWide, -1000)->GetBoundingRect(&bounds, false));
    EXPECT_EQ(bounds, (FlRect{616, 3000, 11384, 5923})) << "from the outer arc down to the outer corners";

    // The bow of 4000 on the wide frame is still below its radius of 5125, so its arc stays under
    // half a circle. The two narrow shapes go past it and reach the branch at the end of the loop.
    const struct {
        FlRect rect;
        int curve;
    } shapes[] = {{kWide, 1000}, {kWide, -1000}, {kWide, 4000}, {kNarrow, 1500}, {kNarrow, -1500}};
    for (const auto& shape : shapes) {
        for (float angle : {0.0f, 30.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << shape.curve << " at " << angle);
            auto frame = TextFrame(shape.rect, shape.curve, angle);
            ASSERT_TRUE(frame->GetBoundingRect(&bounds, false));
            std::vector<FlPoint> band(4);
            frame->GetCurveBand(nullptr, nullptr, &band[0], &band[1], &band[2], &band[3]);
            FlPoint middle;
            frame->GetCenter(&middle);
            band.push_back(middle);
            // The outer arc's middle, half the height beyond the arc.
            const int halfHeight = (shape.rect.bottom - shape.rect.top) / 2;
            // This is the point of the band farthest out in the direction of the bow. For the wide
            // frame with a bow of 1000 it is 5000 + 1000 + 1000 = 7000 before the turn, and a
            // negative bow takes the half height off instead.
            band.push_back(RotatePointAbout({GetRectCenter(shape.rect).x,
                                             GetRectCenter(shape.rect).y + shape.curve
                                                 + (shape.curve > 0 ? halfHeight : -halfHeight)},
                                            angle, GetRectCenter(shape.rect)));
            for (const FlPoint& p : band)
                EXPECT_TRUE(Contains(bounds, p)) << testing::PrintToString(p) << " in "
                                                 << testing::PrintToString(bounds);
            float sweep = 0;
            frame->GetCurveArc(nullptr, &sweep);
            if (sweep > 180) {
                // Past half a circle the bounds take in the whole circle, and
                // with it the outline.
                std::vector<FlPoint> outline;
                frame->GetOutlinePoints(&outline, false);
                for (const FlPoint& p : outline)
                    EXPECT_TRUE(Contains(bounds, p)) << "outline " << testing::PrintToString(p);
            }
        }
    }
}

TEST_F(TextFrameTest, TheWidenedOutlineTakesInStrokeMarginAndShadow)
{
    auto frame = TextFrame(kWide);
    frame->SetStroke(Stroke(100));
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    shadow.offsetX = 5;
    shadow.offsetY = -5;
    EXPECT_TRUE(frame->SetShadow(shadow, false));
    EXPECT_EQ(frame->GetShadowItem(), nullptr) << "the shadow is drawn with the text";
    std::vector<FlPoint> outline;
    frame->GetOutlinePoints(&outline, true);
    // A stroke that is on counts twice: 200 / 2 + 100 beyond each edge; the
    // shadow reaches 5% of the width to the right and of the height upwards.
    const std::vector<FlPoint> widened{{800, 3700}, {11700, 3700}, {11700, 6200}, {800, 6200}};
    EXPECT_EQ(outline, widened);

    // Curved: the outer circle's width, from a handle's width above the top
    // (the view's, 150, when there is one) to the outer circle's bottom.
    FakeViewProxy fake;
    controller_->SetViewProxy(&fake);
    auto curved = TextFrame(kWide, 1000);
    outline.clear();
    curved->GetOutlinePoints(&outline, false);
    const std::vector<FlPoint> band{{-8000, 3850}, {20000, 3850}, {20000, 7000}, {-8000, 7000}};
    EXPECT_EQ(outline, band);
    // The adapter lives only as long as this test body, so the controller must let go of it before
    // the body ends.
    controller_->SetViewProxy(nullptr);
}

TEST_F(TextFrameTest, TheFrameFigureFollowsTheFrameGrownByHalfItsStroke)
{
    auto frame = TextFrame(kWide, 1000);
    ASSERT_EQ(frame->SetStroke(Stroke(101)), 1);
    const CFLTrackerFigure* figure = frame->GetFrameFigure();
    ASSERT_NE(figure, nullptr) << "made by the first stroke";
    EXPECT_EQ(figure->GetItemKind(), kItemRectangle);
    // An odd thickness cannot be halved evenly, so 101 is split into 50 at the left and top and 51
    // at the right and bottom. The figure is then exactly 101 wider and higher than the frame.
    const auto grown = [](const FlRect& r) {
        return FlRect{r.left - 50, r.top - 50, r.right + 51, r.bottom + 51};
    };

    // The changes build on each other, all on one frame. The first entry changes nothing, so that
    // the loop also checks the figure as the first stroke left it.
    const struct {
        const char* name;
        std::function<bool(CFLTrackerTextFrame&)> change;
    } changes[] = {
        {"made", [](CFLTrackerTextFrame&) { return true; }},
        {"SetRect", [](CFLTrackerTextFrame& f) { return f.SetRect(2000, 3000, 8000, 4000) == 1; }},
        {"Offset", [](CFLTrackerTextFrame& f) { return f.Offset(300, -200) == 1; }},
        {"Scale", [](CFLTrackerTextFrame& f) { return f.Scale(2, 1.5, true, false, true, false); }},
        {"SetAngle", [](CFLTrackerTextFrame& f) { return f.SetAngle(45) == 1; }},
        {"Rotate", [](CFLTrackerTextFrame& f) { return f.Rotate(30, true); }},
        {"RotateAbout", [](CFLTrackerTextFrame& f) { return f.RotateAbout(90, 0, 0, true); }},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(c.change(*frame)) << c.name;
        EXPECT_EQ(RectOf(*figure), grown(RectOf(*frame))) << c.name;
        EXPECT_EQ(AngleOf(*figure), AngleOf(*frame)) << c.name;
    }
    // SetRect and Offset give 2300, 2800, 8300, 3800. Scale keeps the left and the top and makes
    // it 12000 by 1500, centred on (8300, 3550). The quarter turn about the origin takes that
    // centre to (-3550, 8300), and the angles add up to 45 + 30 + 90 = 165.
    EXPECT_EQ(RectOf(*frame), (FlRect{-9550, 7550, 2450, 9050})) << "the moves did happen";
    EXPECT_FLOAT_EQ(AngleOf(*frame), 165);

    // A stroke turned off draws no border: the figure keeps to the frame,
    // whatever moves it.
    ASSERT_EQ(frame->SetStroke(Stroke(101, false)), 1);
    EXPECT_EQ(RectOf(*figure), RectOf(*frame));
    frame->Offset(10, 10);
    EXPECT_EQ(RectOf(*figure), RectOf(*frame));
    frame->RotateAbout(10, 0, 0, true);
    EXPECT_EQ(RectOf(*figure), RectOf(*frame));
    EXPECT_EQ(frame->GetFrameFigure(), figure) << "one figure throughout";
}

TEST_F(TextFrameTest, FillStrokeAndTransparencyAreTheFrameFigures)
{
    auto frame = TextFrame(kWide);
    const FillAttr fill{.needFill = 1, .color = {1, 2, 3}};
    ASSERT_EQ(frame->SetFill(fill), 1);
    const CFLTrackerFigure* figure = frame->GetFrameFigure();
    ASSERT_NE(figure, nullptr) << "made by the first fill";
    EXPECT_EQ(RectOf(*figure), kWide) << "no stroke yet";
    FillAttr seen;
    ASSERT_EQ(figure->GetFill(&seen), 1);
    EXPECT_EQ(seen, fill);
    StrokeAttr stroke;
    ASSERT_EQ(figure->GetStroke(&stroke), 1);
    EXPECT_EQ(stroke, StrokeAttr{}) << "the frame's stroke, not a new shape's";

    ASSERT_EQ(frame->SetStroke(Stroke(40)), 1);
    ASSERT_EQ(frame->SetTransparency(30), 1);
    // The fill is set after stroke and transparency, so the checks that follow also show that a
    // later fill leaves the other two in place on the figure.
    ASSERT_EQ(frame->SetFill(FillAttr{.needFill = 0, .color = {4, 5, 6}}), 1);
    std::int16_t transparency = 0;
    ASSERT_EQ(figure->GetTransparency(&transparency), 1);
    EXPECT_EQ(transparency, 30);
    ASSERT_EQ(figure->GetStroke(&stroke), 1);
    EXPECT_EQ(stroke, Stroke(40));
    EXPECT_EQ(RectOf(*figure), (FlRect{980, 3980, 11020, 6020}));
    ASSERT_EQ(frame->GetFill(&seen), 1);
    EXPECT_EQ(seen, (FillAttr{.needFill = 0, .color = {4, 5, 6}}));

    // Without item the frame supports none of them, and makes no figure.
    CFLTrackerTextFrame empty(kWide.left, kWide.top, kWide.right, kWide.bottom);
    EXPECT_EQ(empty.SetFill(fill), 0);
    EXPECT_EQ(empty.SetStroke(Stroke(40)), 0);
    EXPECT_EQ(empty.GetFrameFigure(), nullptr);
    // A second call answers false and keeps the existing figure, so a pointer taken from
    // GetFrameFigure earlier still holds.
    EXPECT_FALSE(frame->CreateFrameFigure()) << "one figure at most";
    EXPECT_EQ(frame->GetFrameFigure(), figure);
}

TEST_F(TextFrameTest, ASnapshotPutsBackRectangleAngleAutoSizeAndCurve)
{
    auto frame = TextFrame(kWide, 1000, 20);
    frame->SetStroke(Stroke(100));
    frame->SetAutoSize(false);
    const Geometry before = GeometryOf(*frame);
    std::unique_ptr<CFLInfo> snapshot = frame->CreateInfo();
    ASSERT_NE(dynamic_cast<CFLInfoTrackerText*>(snapshot.get()), nullptr);

    // Everything the snapshot covers is changed, in several steps and with a different auto size,
    // before it is put back. A value missing from the snapshot would keep its changed state and
    // fail the comparison.
    frame->Offset(700, -300);
    frame->Rotate(50, true);
    frame->SetCurve(-2000);
    frame->SetAutoSize(true);
    frame->SetRect(0, 0, 5000, 5000);
    ASSERT_TRUE(snapshot->Restore());
    ExpectSameGeometry(GeometryOf(*frame), before, "restored");
    EXPECT_FALSE(frame->IsAutoSize());

    // A snapshot of another type is refused even though it was made for this very frame, and so is
    // null.
    CFLInfoTrackerRect other(frame.get(), {0, 0, 1, 1}, 0);
    EXPECT_FALSE(frame->RestoreFromInfo(&other));
    EXPECT_FALSE(frame->RestoreFromInfo(nullptr));
}

TEST_F(TextFrameTest, WholeTurnsAndUnusableAnglesChangeNothing)
{
    const struct {
        const char* name;
        float degrees;
        bool relative;
        bool answer;
    } cases[] = {
        {"one turn", 360, true, true},
        {"two turns back", -720, true, true},
        {"to its own angle", 30, false, true},
        {"not a number", kNaN, true, false},
        {"to no number", kNaN, false, false},
        {"infinite", kInfinity, true, false},
        {"to an infinite angle", -kInfinity, false, false},
        {"beyond reduction", 1e30f, true, false},
    };
    for (const auto& c : cases) {
        auto frame = TextFrame(kWide, 1000, 30);
        frame->SetStroke(Stroke(100));
        const Geometry before = GeometryOf(*frame);
        EXPECT_EQ(frame->Rotate(c.degrees, c.relative), c.answer) << c.name;
        ExpectSameGeometry(GeometryOf(*frame), before, c.name);
        // For a whole turn about a distant pivot the rectangle must come back to the unit, so no
        // rounding of the moved centre may remain.
        EXPECT_EQ(frame->RotateAbout(c.degrees, 0, 0, c.relative), c.answer) << c.name;
        ExpectSameGeometry(GeometryOf(*frame), before, c.name);
    }
}

TEST_F(TextFrameTest, TurningAboutAPivotMovesTheCentreAndTheArcStart)
{
    auto frame = TextFrame({1000, 1000, 5000, 3000}, 1000, 350);
    ASSERT_TRUE(frame->RotateAbout(90, 0, 0, true));
    // The rectangle is kept unturned and only its centre moves: (3000, 2000) goes to (-2000,
    // 3000), still 4000 by 2000. The angle passes a full circle, 350 + 90 - 360 = 80.
    EXPECT_EQ(RectOf(*frame), (FlRect{-4000, 2000, 0, 4000}));
    EXPECT_FLOAT_EQ(AngleOf(*frame), 80);
    float start = 0;
    float sweep = 0;
    frame->GetCurveArc(&start, &sweep);
    EXPECT_NEAR(start, 270 - sweep / 2 - 80, 1e-3) << "less the new angle";
}

TEST_F(TextFrameTest, AnArcOfANarrowFrameWithAHugeBowStaysFinite)
{
    // 254 wide with a bow of 100001: the radius truncates to 50000, just
    // under half the bow, and the arc is all but the whole circle.
    auto frame = TextFrame({1000, 4000, 1254, 6000}, 100001, 30);
    // Starting from NaN shows that the call writes both values. The cosine here is (50000 -
    // 100001) / 50000, slightly below -1, where acos has no result, so the sweep expected is the
    // one for -1: twice 180 degrees.
    float start = kNaN;
    float sweep = kNaN;
    frame->GetCurveArc(&start, &sweep);
    EXPECT_FLOAT_EQ(sweep, 360);
    EXPECT_FLOAT_EQ(start, 90 - 30);
    float starts[2] = {kNaN, kNaN};
    float sweeps[2] = {kNaN, kNaN};
    ASSERT_TRUE(frame->GetCurveAngles(1000, 0, 1254, 0, &starts[0], &sweeps[0], &starts[1], &sweeps[1]));
    EXPECT_FLOAT_EQ(sweeps[0], 360);
    EXPECT_FLOAT_EQ(starts[1], 60);

    FlRect bounds;
    ASSERT_TRUE(frame->GetBoundingRect(&bounds, true));
    FlPoint middle;
    frame->GetCenter(&middle);
    EXPECT_TRUE(Contains(bounds, middle));
    EXPECT_TRUE(Contains(bounds, {1127, 5000}));
}

TEST_F(TextFrameTest, ExtremeBowsAndFramesRunClean)
{
    // Amounts and rectangles a damaged job file may hold: every operation
    // must stay within int (the sanitizers stop the test otherwise).
    const struct {
        FlRect rect;
        int curve;
        float angle;
    } cases[] = {
        {kWide, kIntMin, 30},
        {kWide, kIntMax, 0},
        {kWide, kIntMin + 1, 200},
        {{-1000000000, -1000000000, 1000000000, 1000000000}, 150, 45},
        {{-1000000000, -1000000000, 1000000000, 1000000000}, kIntMin, 10},
        {{0, 0, 1, 1000000000}, kIntMax, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curve << " at " << c.angle);
        auto frame = TextFrame(c.rect, c.curve, c.angle);
        frame->SetStroke(Stroke(1000000));
        ShadowAttr shadow = DefaultShadowAttr;
        shadow.dropShadow = 1;
        shadow.offsetX = kIntMin;
        shadow.offsetY = kIntMax;
        frame->SetShadow(shadow, true);
        int curve = 0;
        frame->GetCurve(&curve);
        EXPECT_EQ(curve, c.curve);
        float start = kNaN;
        float sweep = kNaN;
        frame->GetCurveArc(&start, &sweep);
        EXPECT_TRUE(std::isfinite(start) && std::isfinite(sweep));
        float starts[2];
        float sweeps[2];
        // The distance between these two x values is about twice the largest int, so it cannot be
        // formed in int.
        frame->GetCurveAngles(kIntMin, 0, kIntMax, 0, &starts[0], &sweeps[0], &starts[1], &sweeps[1]);
        EXPECT_TRUE(std::isfinite(starts[0]) && std::isfinite(sweeps[0]));

        FlRect bounds;
        frame->GetBoundingRect(&bounds, true);
        frame->GetBoundingRect(&bounds, false);
        std::vector<FlPoint> outline;
        frame->GetOutlinePoints(&outline, true);
        frame->GetOutlinePoints(&outline, false);
        frame->IsCurveValid();
        FlRect inner;
        FlRect outer;
        FlPoint p[4];
        EXPECT_EQ(frame->GetCurveBand(&inner, &outer, &p[0], &p[1], &p[2], &p[3]), 1);
        frame->Select(true);
        frame->HitTest(0, 0, true);
        frame->HitTest(p[0].x, p[0].y, false);
        std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(0);
        std::unique_ptr<CFLInfo> snapshot = frame->CreateInfo();
        frame->Offset(10, -10);
        frame->RotateAbout(33, 0, 0, true);
        frame->Scale(1.5, 1.5, false, false, false, false);
        // The snapshot was taken before the moves, so restoring it must give back the exact
        // rectangle, even if a move met the end of the int range.
        EXPECT_TRUE(snapshot->Restore());
        EXPECT_EQ(RectOf(*frame), c.rect);
    }
}

TEST_F(TextFrameTest, TheSelectionIsTheTextFrameOutlineThroughTheViewsAdapter)
{
    auto frame = TextFrame(kWide, 1000);
    EXPECT_EQ(frame->DrawSelection(nullptr, nullptr, 0), kCmdMissing);
    // An adapter that serves only the model is answered like no adapter at all. Drawing the
    // selection needs the view's own kind, which the fixture provides.
    FakeViewProxy modelOnly;
    EXPECT_EQ(frame->DrawSelection(nullptr, &modelOnly, 0), kCmdMissing);

    EXPECT_EQ(frame->DrawSelection(nullptr, &view_, 3), 1);
    EXPECT_TRUE(view_.textFrameOutlines.empty()) << "nothing to draw while not selected";
    frame->Select(true);
    EXPECT_EQ(frame->DrawSelection(nullptr, &view_, 3), 1);
    ASSERT_EQ(view_.textFrameOutlines.size(), 1u);
    EXPECT_EQ(view_.textFrameOutlines[0].frame, frame.get());
    EXPECT_EQ(view_.textFrameOutlines[0].flag, 3);
    EXPECT_EQ(view_.rotateHandles.size(), 1u) << "then the handles";
    EXPECT_TRUE(view_.rectOutlines.empty());
}

TEST_F(TextFrameTest, ACloneHasItsOwnFigureAndNoPhotoFrame)
{
    // The photo frame is linked so that the clone has a link it could wrongly take over. The clone
    // stays a caption but points at no photo frame.
    CFLTrackerPhotoFrame photo(0, 0, 2000, 1000);
    auto frame = TextFrame(kWide, -1000, 20);
    frame->SetStroke(Stroke(100));
    ShadowAttr shadow = DefaultShadowAttr;
    shadow.dropShadow = 1;
    frame->SetShadow(shadow, false);
    frame->SetLinkedTracker(&photo);

    std::unique_ptr<CFLAbstractTracker> copy = frame->Clone(0);
    auto* text = dynamic_cast<CFLTrackerTextFrame*>(copy.get());
    ASSERT_NE(text, nullptr);
    ExpectSameGeometry(GeometryOf(*text), GeometryOf(*frame), "clone");
    EXPECT_TRUE(text->IsCaptionText());
    EXPECT_EQ(text->GetLinkedTracker(), nullptr);
    ShadowAttr seen;
    text->GetShadow(&seen, nullptr);
    EXPECT_EQ(seen, shadow);
    ASSERT_NE(text->GetFrameFigure(), nullptr);
    EXPECT_NE(text->GetFrameFigure(), frame->GetFrameFigure());
    CFLAbstractItem* item = nullptr;
    text->GetItem(&item);
    ASSERT_NE(item, nullptr);
    // The item has to point back at the clone. If it still named the original, changes made
    // through the item would reach the wrong frame.
    EXPECT_EQ(item->GetTracker(), text);

    text->Offset(100, 100);
    // The original's figure stays at the frame grown by 50 on each side. A figure shared with the
    // clone would have moved by 100.
    EXPECT_EQ(RectOf(*frame->GetFrameFigure()), (FlRect{950, 3950, 11050, 6050}));
    frame->SetLinkedTracker(nullptr);
}

TEST_F(TextFrameTest, TextStyleAndAlignmentAreTheItems)
{
    auto frame = TextFrame(kWide);
    TextAttr style;
    // The full style is read first and then altered, because SetTextStyle takes a whole style and
    // the fields not meant to change must carry their current values.
    ASSERT_EQ(frame->GetTextStyle(&style), 1);
    style.fontSize = 40;
    style.styleBold = 1;
    ASSERT_EQ(frame->SetTextStyle(style), 1);
    ASSERT_EQ(frame->SetTextAlignment(kAlignRight), 1);
    int alignment = -1;
    ASSERT_EQ(frame->GetTextAlignment(&alignment), 1);
    EXPECT_EQ(alignment, kAlignRight);
    TextAttr seen;
    frame->GetTextStyle(&seen);
    EXPECT_EQ(seen.fontSize, 40) << "the rest of the style stays";
    EXPECT_EQ(seen.styleBold, 1);

    CFLTrackerTextFrame empty(kWide.left, kWide.top, kWide.right, kWide.bottom);
    EXPECT_EQ(empty.SetTextAlignment(kAlignRight), 0);
    EXPECT_EQ(empty.GetTextAlignment(&alignment), 0);
    EXPECT_EQ(empty.SetTextStyle(style), 0);
    EXPECT_EQ(empty.GetTextStyle(&seen), 0);
}

// Captions: a photo frame makes its caption and owns the link.

class CaptionTest : public TrackerViewFixture {
protected:
    // Gives null for a tracker that is no text frame, which also makes it usable as a check of the
    // type.
    static CFLTrackerTextFrame* AsText(CFLAbstractTracker* tracker)
    {
        return dynamic_cast<CFLTrackerTextFrame*>(tracker);
    }
    static std::u16string TextOf(CFLAbstractTracker& tracker)
    {
        CFLString* text = nullptr;
        tracker.GetText(&text);
        return text ? text->Text() : u"";
    }
};

TEST_F(CaptionTest, APhotoFrameMakesOneCaptionStripBelowItself)
{
    CFLTrackerPhotoFrame frame(1000, 2000, 5000, 4000);
    std::unique_ptr<CFLAbstractTracker> made;
    CFLAbstractTracker* caption = frame.CreateCaption(&made);
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(made.get(), caption) << "handed over";
    // The strip takes the frame's left and right, starts at its bottom edge of 4000 and is 1500
    // high.
    EXPECT_EQ(RectOf(*caption), (FlRect{1000, 4000, 5000, 5500}));
    EXPECT_EQ(caption->GetTypeCode(), kTrackerTextFrame);
    EXPECT_TRUE(caption->IsCaptionText());
    EXPECT_EQ(caption->GetLinkOwner(), &frame);
    EXPECT_EQ(caption->GetLinkedTracker(), &frame);
    EXPECT_EQ(frame.GetLinkedTracker(), caption);
    EXPECT_EQ(frame.GetLinkOwner(), &frame);
    EXPECT_EQ(TextOf(*caption), u"dummy");
    int alignment = -1;
    ASSERT_EQ(AsText(caption)->GetTextAlignment(&alignment), 1);
    EXPECT_EQ(alignment, kAlignCenter);

    std::unique_ptr<CFLAbstractTracker> again;
    EXPECT_EQ(frame.CreateCaption(&again), caption);
    EXPECT_EQ(again, nullptr) << "the caption it has is not handed over again";
    EXPECT_EQ(frame.CreateCaption(nullptr), caption);

    CFLTrackerPhotoFrame other(0, 0, 2000, 1000);
    // Without a place to hand the new caption over to, none is made and no link is left behind.
    // With a caption already there, null is fine, as nothing has to change hands.
    EXPECT_EQ(other.CreateCaption(nullptr), nullptr);
    EXPECT_EQ(other.GetLinkedTracker(), nullptr);
}

TEST_F(CaptionTest, TheFrameMovesItsCaptionButNotTheOtherWayRound)
{
    CFLTrackerPhotoFrame frame(1000, 2000, 5000, 4000);
    std::unique_ptr<CFLAbstractTracker> caption;
    frame.CreateCaption(&caption);
    frame.Offset(100, 200);
    // The caption follows by the same (100, 200), from 4000 to 4200 at its top. The link works in
    // one direction only, so a caption can be placed freely beside its frame.
    EXPECT_EQ(RectOf(*caption), (FlRect{1100, 4200, 5100, 5700}));
    caption->Offset(1000, 0);
    EXPECT_EQ(RectOf(frame), (FlRect{1100, 2200, 5100, 4200}));
}

TEST_F(CaptionTest, UnlinkingKeepsTheCaptionACaption)
{
    CFLTrackerPhotoFrame frame(1000, 2000, 5000, 4000);
    std::unique_ptr<CFLAbstractTracker> caption;
    frame.CreateCaption(&caption);
    EXPECT_TRUE(caption->SetLinkedTracker(nullptr));
    EXPECT_TRUE(caption->IsCaptionText());
    EXPECT_EQ(caption->GetLinkOwner(), nullptr);
    // Being a caption is a flag of its own: it outlives the link, can be cleared by hand, and is
    // set again by linking.
    caption->SetCaptionText(false);
    EXPECT_FALSE(caption->IsCaptionText());
    caption->SetLinkedTracker(&frame);
    EXPECT_TRUE(caption->IsCaptionText()) << "linking makes it a caption again";
}

TEST_F(CaptionTest, EitherEndOfTheLinkMayBeFreedFirst)
{
    // The frame first: the caption no longer points at it.
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(1000, 2000, 5000, 4000);
    std::unique_ptr<CFLAbstractTracker> caption;
    frame->CreateCaption(&caption);
    frame.reset();
    EXPECT_EQ(caption->GetLinkedTracker(), nullptr);
    EXPECT_EQ(caption->GetLinkOwner(), nullptr);
    caption->Offset(10, 10);
    caption.reset();

    // The caption first: the frame no longer points at it, and moving it
    // moves no freed caption.
    frame = std::make_unique<CFLTrackerPhotoFrame>(1000, 2000, 5000, 4000);
    frame->SetContext(Context());
    frame->CreateCaption(&caption);
    caption.reset();
    EXPECT_EQ(frame->GetLinkedTracker(), nullptr);
    frame->Offset(10, 10);
    EXPECT_TRUE(frame->CanOffset(10, 10));

    // A caption since linked to another frame leaves that frame alone.
    CFLTrackerPhotoFrame other(0, 0, 1000, 1000);
    frame->CreateCaption(&caption);
    caption->SetLinkedTracker(&other);
    other.SetLinkedTracker(caption.get());
    // The old frame unlinks after the caption has moved on. It may clear its own pointer, but must
    // not cut the caption's link, which now leads to the other frame.
    frame->SetLinkedTracker(nullptr);
    frame.reset();
    EXPECT_EQ(caption->GetLinkedTracker(), &other);
    caption.reset();
    EXPECT_EQ(other.GetLinkedTracker(), nullptr);
}

TEST_F(CaptionTest, ACopyOfTheFrameBringsALinkedCopyOfItsCaption)
{
    CFLTrackerPhotoFrame frame(1000, 2000, 5000, 4000);
    std::unique_ptr<CFLAbstractTracker> caption;
    frame.CreateCaption(&caption);
    caption->SetCurve(600);

    std::unique_ptr<CFLAbstractTracker> copy = frame.Clone(1);
    ASSERT_NE(copy, nullptr);
    // Clone returns just the photo frame's copy; the caption's copy is collected here, and the
    // caller owns both from then on. The two copies are linked to each other and not to the
    // originals.
    std::unique_ptr<CFLAbstractTracker> captionCopy = CFLAbstractTracker::TakeLinkedClone(*copy);
    ASSERT_NE(AsText(captionCopy.get()), nullptr);
    EXPECT_NE(captionCopy.get(), caption.get());
    EXPECT_EQ(captionCopy->GetLinkOwner(), copy.get());
    EXPECT_TRUE(captionCopy->IsCaptionText());
    EXPECT_EQ(TextOf(*captionCopy), u"dummy");
    int curve = 0;
    captionCopy->GetCurve(&curve);
    EXPECT_EQ(curve, 600);
    EXPECT_EQ(caption->GetLinkOwner(), &frame) << "the original keeps its link";

    // The caption's copy goes first this time.
    captionCopy.reset();
    EXPECT_EQ(copy->GetLinkedTracker(), nullptr);
}

}  // namespace
