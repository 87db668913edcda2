/*
 * Does the plane geometry for turned rectangles and lines: turning points, reducing angles,
 * fitting sizes, testing hits and carrying items along when their frame changes. Rectangles and
 * line ends are held unturned beside an angle, so the frame mappings turn them into place, scale
 * the points, find a new angle and turn the result back about its centre. Point turning goes
 * through RotatePoint, whose truncation and exact quarter turns the other functions build on. No
 * state is kept between calls.
 */
#include "model/geometry/GeometryHelpers.h"

#include "model/geometry/ModelGeometry.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// Stands in for a zero divisor, so a vertical line gets a huge finite slope instead of a division
// by zero: a rise of 100 gives 1e10, whose arctangent is 90 degrees to within rounding.
constexpr double kTinyDivisor = 1e-8;

double NonZero(double v)
{
    return v == 0 ? kTinyDivisor : v;
}

// Page units from a real: truncated toward zero, clamped into int so that
// far points and huge factors never convert out of range.
int Trunc(double v)
{
    return ClampTruncToInt(v);
}

bool FitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool IsQuarterTurn(float a)
{
    // Compares the angle as given: 360 or -90 is not matched here and takes the general path in
    // MapRectBetweenFrames.
    return a == 0 || a == 90 || a == 180 || a == 270;
}

// One side becomes the box's, the other follows at the factor that covers
// (the larger) or fits (the smaller). A zero size has no aspect to keep and is
// answered as it is.
double FitSize(int w, int h, int boxW, int boxH, bool covering, FlSize* out)
{
    *out = {boxW, boxH};
    if (boxW == 0 || boxH == 0)
        return -1;
    if (w == 0 || h == 0) {
        *out = {w, h};
        return 1;
    }
    const double sx = double(boxW) / w;
    const double sy = double(boxH) / h;
    // Fitting 400 x 300 into a box of 200 x 200 gives the factors 0.5 and 0.667. Fitting inside
    // goes by width, 200 x 150; covering goes by height, 266 x 200, as 266.67 is truncated.
    const bool byWidth = (sx > sy) == covering;
    int other = 0;
    if (!TryTruncToInt(byWidth ? sx * h : sy * w, &other))
        return -1;
    (byWidth ? out->cy : out->cx) = other;
    return byWidth ? sx : sy;
}

// The upright bounds of a frame before and after its change, each turned about its own centre, and
// the factors between their widths and heights.
struct FrameBoxes {
    FlRect oldBox;
    FlRect newBox;
    double sx = 0;
    double sy = 0;
};

bool GetFrameBoxes(const FlRect* oldFrame, const FlRect* newFrame, float frameAngle, FrameBoxes* out)
{
    if (!oldFrame || !newFrame)
        return false;
    if (!GetRotatedBounds(oldFrame->left, oldFrame->top, oldFrame->right, oldFrame->bottom, frameAngle,
                          &out->oldBox, nullptr) ||
        !GetRotatedBounds(newFrame->left, newFrame->top, newFrame->right, newFrame->bottom, frameAngle,
                          &out->newBox, nullptr))
        return false;
    const int ow = out->oldBox.Width();
    const int oh = out->oldBox.Height();
    const int nw = out->newBox.Width();
    // The old width and height are divisors below, so a zero one is refused; a new width of 0 is
    // refused too.
    if (ow == 0 || oh == 0 || nw == 0)
        return false;
    out->sx = double(nw) / ow;
    out->sy = double(out->newBox.Height()) / oh;
    return true;
}

FlPoint MapIntoNewBox(const FrameBoxes& boxes, FlPoint p)
{
    // With an old left of 100, a new left of 0 and a factor of 1.5, x 200 lands at 0 + 100 * 1.5 =
    // 150.
    return {Trunc(boxes.newBox.left + (p.x - boxes.oldBox.left) * boxes.sx),
            Trunc(boxes.newBox.top + (p.y - boxes.oldBox.top) * boxes.sy)};
}

}  // namespace

int RotatePoint(FlPoint* point, double degrees)
{
    if (!point || !std::isfinite(degrees))
        return 1;
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here, where it meets the exact case
    // below.
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    double s, c;
    // A computed sine or cosine of a quarter turn can miss 0 or 1 by a hair, and truncation would
    // then take a whole unit off a coordinate.
    if (a == 90) {
        s = 1; c = 0;
    } else if (a == 270) {
        s = -1; c = 0;
    } else if (a == 0) {
        s = 0; c = 1;
    } else if (a == 180) {
        s = 0; c = -1;
    } else {
        s = std::sin(a * kRadiansPerDegree);
        c = std::cos(a * kRadiansPerDegree);
    }
    // Both coordinates are copied first, since the new y still needs the old x. At 90 degrees (10,
    // 0) becomes (0, 10), which lies below the origin as y runs down.
    const double x = point->x;
    const double y = point->y;
    point->x = Trunc(c * x - s * y);
    point->y = Trunc(c * y + s * x);
    return 1;
}

void RotatePoints(std::vector<FlPoint>& points, float degrees, int cx, int cy)
{
    for (FlPoint& p : points) {
        // The offset from the centre is what gets truncated, so rounding pulls a point towards the
        // centre by less than a unit on each axis, wherever the centre lies on the page.
        FlPoint d{p.x - cx, p.y - cy};
        RotatePoint(&d, degrees);
        p = {d.x + cx, d.y + cy};
    }
}

FlRect TurnRectCentreAbout(const FlRect& r, float degrees, int px, int py)
{
    const FlPoint c = GetRectCenter(r);
    // Absolute sizes, so a rectangle with its sides exchanged comes back in order.
    const double w = std::abs(double(r.right) - r.left);
    const double h = std::abs(double(r.bottom) - r.top);
    FlPoint offset{ClampTruncToInt(double(c.x) - px), ClampTruncToInt(double(c.y) - py)};
    RotatePoint(&offset, degrees);
    const double nx = double(px) + offset.x;
    const double ny = double(py) + offset.y;
    FlRect turned;
    turned.left = ClampTruncToInt(nx - w * 0.5);
    // The right side is laid off from the truncated left one, so the width survives rounding:
    // width 5 about x 10 gives 7 and 12, not 7 and a separately rounded side.
    turned.right = ClampTruncToInt(turned.left + w);
    turned.top = ClampTruncToInt(ny - h * 0.5);
    turned.bottom = ClampTruncToInt(turned.top + h);
    return turned;
}

FlPoint RotatePointAbout(FlPoint p, float degrees, FlPoint centre)
{
    return RotatePointAbout(p.x, p.y, degrees, centre);
}

FlPoint RotatePointAbout(std::int64_t x, std::int64_t y, float degrees, FlPoint centre)
{
    // The sums and differences are taken in 64 bits and clamped only afterwards, so they do not
    // wrap at the limits of int.
    auto clamped = [](std::int64_t v) { return ClampTruncToInt(double(v)); };
    FlPoint d{clamped(x - centre.x), clamped(y - centre.y)};
    RotatePoint(&d, degrees);
    return {clamped(std::int64_t(centre.x) + d.x), clamped(std::int64_t(centre.y) + d.y)};
}

// NaN (what an infinite angle becomes) fails the range check as well.
bool NormalizeAngle(float* degrees)
{
    if (!degrees)
        return false;
    float a = *degrees;
    // Takes off whole turns, keeping the sign: -450 loses one turn and is -90, then 270 after the
    // next step.
    a = a - std::trunc(a * (1.0f / 360.0f)) * 360.0f;
    if (a < 0)
        a += 360.0f;
    // 360 itself must pass: a tiny negative angle such as -0.00001 rounds to exactly 360 when 360
    // is added in float.
    if (!(a <= 360.0f && a >= -360.0f)) {
        *degrees = 0;
        return false;
    }
    *degrees = a;
    return true;
}

bool NormalizeAngleInt(int* degrees)
{
    if (!degrees)
        return false;
    // The remainder keeps the sign of the angle, so -90 needs the added turn to become 270. The
    // result is 0 to 359.
    int a = *degrees % 360;
    if (a < 0)
        a += 360;
    *degrees = a;
    return true;
}

AngleTurn ResolveAngleTurn(float current, float degrees, bool relative)
{
    // The outcome starts as kRefused, so each early return that does not set it is a refusal.
    AngleTurn turn;
    turn.delta = relative ? degrees : degrees - current;
    if (!std::isfinite(turn.delta))
        return turn;
    // In doubles, so that no turn, however large, passes through an int.
    if (std::fmod(static_cast<double>(turn.delta), 360.0) == 0.0) {
        // The current angle is handed back as it is, not reduced. An object at 30 asked to turn to
        // 390 has a delta of 360 and ends here.
        turn.outcome = AngleTurn::kNoTurn;
        turn.angle = current;
        return turn;
    }
    float angle = current + turn.delta;
    if (!std::isfinite(angle) || !NormalizeAngle(&angle))
        return turn;
    // NormalizeAngle may answer 360, which is folded to 0 to keep the result below 360. An object
    // at 350 turned by 20 comes to 370 and ends at 10.
    turn.angle = angle == 360.0f ? 0.0f : angle;
    turn.outcome = AngleTurn::kTurn;
    return turn;
}

int GetAngleOctant(float a)
{
    if (a < 0 || a > 360)
        return 0;
    // The first eighth spans the zero point, from 338 up to 23. The borders are whole degrees, so
    // 22.6 still counts as level and 23 as diagonal.
    if (a < 23 || a >= 338)
        return 0x1;
    if (a < 68)
        return 0x2;
    if (a < 113)
        return 0x4;
    if (a < 158)
        return 0x8;
    if (a < 203)
        return 0x11;
    if (a < 248)
        return 0x22;
    if (a < 293)
        return 0x44;
    return 0x88;
}

float GetAngleBetweenLines(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // The arctangent of the slopes' difference formula covers only half a circle, and the sign of
    // the dot product picks the other half. Lines running the same way give 180 and lines running
    // opposite ways give 0; SquareRotatedRect and MapLineBetweenFrames rely on this convention.
    const double dx1 = NonZero(double(x2) - x1);
    const double dx2 = NonZero(double(x4) - x3);
    const double dy1 = double(y2) - y1;
    const double dy2 = double(y4) - y3;
    const double m1 = dy1 / dx1;
    const double m2 = dy2 / dx2;
    const double d = NonZero(1 + m1 * m2);
    float a = static_cast<float>(std::atan((m2 - m1) / d) * kDegreesPerRadian);
    if (dx1 * dx2 + dy1 * dy2 > 0)
        a += 180.0f;
    if (a < 0)
        a += 360.0f;
    return a;
}

double GetLineAngle(int x1, int y1, int x2, int y2)
{
    // Works from the slope alone, so a line and its reverse get the same angle: (0, 0) to (-100,
    // -100) gives 45, not 225. Results lie in 0 to 90 or 270 to 360, and a caller that needs the
    // direction must restore it.
    double a = std::atan((double(y2) - y1) / NonZero(double(x2) - x1)) * kDegreesPerRadian;
    if (a < 0)
        a += 360.0;
    return a;
}

void ConstrainLineTo45(FlPoint* start, FlPoint* end, int handleKind)
{
    constexpr int kStartHandle = 0x800;
    constexpr int kEndHandle = 0x10000;
    if (!start || !end || (handleKind != kStartHandle && handleKind != kEndHandle))
        return;
    const bool dragStart = handleKind == kStartHandle;
    // Copied before the dragged end is written; this point stays where it is.
    const FlPoint fixed = dragStart ? *end : *start;
    FlPoint* dragged = dragStart ? start : end;
    const std::int64_t dx = std::int64_t(end->x) - start->x;
    const std::int64_t dy = std::int64_t(end->y) - start->y;
    const int octant =
        GetAngleOctant(static_cast<float>(GetLineAngle(start->x, start->y, end->x, end->y)));
    if (octant == 0x1 || octant == 0x11) {
        dragged->y = fixed.y;
        return;
    }
    if (octant == 0x4 || octant == 0x44) {
        dragged->x = fixed.x;
        return;
    }
    // A diagonal: the longer span on both axes, each with its own direction
    // (a zero span counts as positive), laid off from the fixed end.
    const std::int64_t n = std::llabs(dy) < std::llabs(dx) ? std::llabs(dx) : std::llabs(dy);
    // Dragging the end of (0, 0) to (100, 60) gives an angle near 31, a diagonal with n = 100, so
    // the end moves to (100, 100).
    const std::int64_t stepX = dx < 0 ? -n : n;
    const std::int64_t stepY = dy < 0 ? -n : n;
    // The spans run from start to end, so they are reversed when laid off from the end. Dragging
    // the start of that same line puts it at (0, -40).
    const int direction = dragStart ? -1 : 1;
    dragged->x = ClampTruncToInt(double(fixed.x + direction * stepX));
    dragged->y = ClampTruncToInt(double(fixed.y + direction * stepY));
}

bool GetLineEquation(const FlPoint* p1, const FlPoint* p2, double* slope, double* intercept)
{
    // A vertical line gets a huge slope and intercept through NonZero. The answer is true for any
    // points, and the four pointers must be valid.
    const double m = (double(p2->y) - p1->y) / NonZero(double(p2->x) - p1->x);
    *slope = m;
    *intercept = p1->y - m * p1->x;
    return true;
}

double GetPointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void GetMidpoint(FlPoint* out, int x1, int y1, int x2, int y2)
{
    // The halved span is truncated toward zero, so an odd one puts the midpoint nearer the first
    // point: 0 and 5 give 2, but 5 and 0 give 3.
    out->x = x1 + (x2 - x1) / 2;
    out->y = y1 + (y2 - y1) / 2;
}

double FitSizeInside(int w, int h, int boxW, int boxH, FlSize* out)
{
    return FitSize(w, h, boxW, boxH, false, out);
}

double FitSizeCovering(int w, int h, int boxW, int boxH, FlSize* out)
{
    return FitSize(w, h, boxW, boxH, true, out);
}

bool PlaceFittedRect(const FlRect& frame, FlSize image, bool cover, bool swapFrame, FlRect* out)
{
    if (!out)
        return false;
    const FlRect box = swapFrame ? SwapRectAboutCenter(frame) : frame;
    FlSize boxSize;
    GetModelRectSize(box, &boxSize);
    FlSize fitted;
    const double factor = cover ? FitSizeCovering(image.cx, image.cy, boxSize.cx, boxSize.cy, &fitted)
                                : FitSizeInside(image.cx, image.cy, boxSize.cx, boxSize.cy, &fitted);
    if (factor < 0)
        return false;
    // Negative when covering, which moves the sides outwards: a box side of 200 and a fitted 266
    // give -33, so the picture runs from -33 to 233. An odd difference leaves the placed side one
    // unit off the fitted size, larger inside and smaller when covering.
    const std::int64_t dx = (std::int64_t(boxSize.cx) - fitted.cx) / 2;
    const std::int64_t dy = (std::int64_t(boxSize.cy) - fitted.cy) / 2;
    // Worked out in 64 bits and tested before anything is stored, so a refused placement leaves
    // the output untouched.
    const std::int64_t edges[] = {box.left + dx, box.top + dy, box.right - dx, box.bottom - dy};
    if (!std::all_of(std::begin(edges), std::end(edges), FitsInt))
        return false;
    *out = {int(edges[0]), int(edges[1]), int(edges[2]), int(edges[3])};
    return true;
}

bool IsPointInEllipse(int x, int y, int left, int top, int right, int bottom)
{
    const double rx = std::abs(double(right) - left) * 0.5;
    const double ry = std::abs(double(bottom) - top) * 0.5;
    // A flat ellipse contains no point, and its zero radius would be a divisor below.
    if (rx == 0 || ry == 0)
        return false;
    const double dx = x - left - (right - left) / 2;
    const double dy = y - top - (bottom - top) / 2;
    return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1;
}

bool IsPointInRoundRect(int x, int y, int left, int top, int right, int bottom)
{
    // The corner boxes measure a quarter of the shorter side. For 400 x 200, r is 50 and m is 25:
    // two bands inset by 25 form a cross, and four ellipses of radius 25 fill the corners.
    const int r = std::min(Trunc(std::abs(double(right) - left) * 0.25),
                           Trunc(std::abs(double(bottom) - top) * 0.25));
    const int m = r / 2;
    if (left + m <= x && x <= right - m && top <= y && y <= bottom)
        return true;
    if (left <= x && x <= right && top + m <= y && y <= bottom - m)
        return true;
    return IsPointInEllipse(x, y, left, top, left + r, top + r) ||
           IsPointInEllipse(x, y, right - r, top, right, top + r) ||
           IsPointInEllipse(x, y, right - r, bottom - r, right, bottom) ||
           IsPointInEllipse(x, y, left, bottom - r, left + r, bottom);
}

bool GetPointsBounds(const std::vector<FlPoint>& points, FlRect* out)
{
    if (points.empty() || !out)
        return false;
    // Seeded from the first point, so that the origin is not drawn into the bounds. Right and
    // bottom are the largest coordinates themselves, not one past them.
    FlRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const FlPoint p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    *out = r;
    return true;
}

bool GetRotatedCorners(int left, int top, int right, int bottom, float angle,
                       std::vector<FlPoint>* out, const FlPoint* centre)
{
    if (!out || !NormalizeAngle(&angle))
        return false;
    // Halves the spans as GetMidpoint does, truncating toward zero. The order of the corners below
    // matters, as callers pick them by index.
    const FlPoint c = centre ? *centre : FlPoint{left + (right - left) / 2, top + (bottom - top) / 2};
    *out = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    RotatePoints(*out, angle, c.x, c.y);
    return true;
}

bool GetRotatedBounds(int left, int top, int right, int bottom, float angle, FlRect* out,
                      const FlPoint* centre)
{
    std::vector<FlPoint> corners;
    if (!GetRotatedCorners(left, top, right, bottom, angle, &corners, centre))
        return false;
    return GetPointsBounds(corners, out);
}

bool SquareRotatedRect(std::vector<FlPoint>& p, float* angle)
{
    // Expects the corner order of GetRotatedCorners: corners 0 and 1 form the top edge, and
    // corners 0 and 2 a diagonal, whose midpoint is the centre.
    if (p.size() != 4 || !angle)
        return false;
    FlPoint c;
    GetMidpoint(&c, p[0].x, p[0].y, p[2].x, p[2].y);
    const bool longFirstEdge = GetPointDistance(p[0].x, p[0].y, p[1].x, p[1].y) >
                               GetPointDistance(p[0].x, p[0].y, p[3].x, p[3].y);
    FlPoint f;
    // The longer pair of edges keeps its direction. For a long top edge, f is the foot of the
    // perpendicular from the centre onto it; otherwise f is the top edge's midpoint, so the line
    // from the centre runs along the sides.
    if (longFirstEdge) {
        double slope = 0, intercept = 0;
        GetLineEquation(&p[0], &p[1], &slope, &intercept);
        const double perpendicular = -1 / NonZero(slope);
        const double perpendicularIntercept = c.y - perpendicular * c.x;
        const double x = (perpendicularIntercept - intercept) / NonZero(slope - perpendicular);
        f = {Trunc(x), Trunc(slope * x + intercept)};
    } else {
        GetMidpoint(&f, p[0].x, p[0].y, p[1].x, p[1].y);
    }
    // The reference line points down the page, so under the convention of GetAngleBetweenLines a
    // top edge straight above the centre gives 0 and one to its right gives 90.
    const float a = GetAngleBetweenLines(0, 0, 0, 100, c.x, c.y, f.x, f.y);
    *angle = a;

    std::vector<FlPoint> turned = p;
    RotatePoints(turned, -a, c.x, c.y);
    FlRect box;
    if (!GetPointsBounds(turned, &box))
        return false;
    int w = box.Width();
    int h = box.Height();
    // Turned upright, the shape still leans, and its box is too large by that lean. Corners (0,
    // 0), (100, 0), (120, 40), (20, 40) have a box 120 wide; taking off the lean of 20 leaves 100
    // x 40.
    if (longFirstEdge)
        w -= std::abs(turned[0].x - turned[3].x);
    else
        h -= std::abs(turned[0].y - turned[1].y);

    const int left = c.x - w / 2;
    const int top = c.y - h / 2;
    // Rebuilt in the same corner order, which MapRectBetweenFrames depends on when it reads the
    // top edge and the diagonal.
    p = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    RotatePoints(p, a, c.x, c.y);
    return true;
}

bool MapRectBetweenFrames(const FlRect* oldFrame, const FlRect* newFrame, float frameAngle,
                          const FlRect* rect, FlRect* out, float* angle)
{
    FrameBoxes boxes;
    if (!rect || !out || !angle || !GetFrameBoxes(oldFrame, newFrame, frameAngle, &boxes))
        return false;
    std::vector<FlPoint> corners;
    if (!GetRotatedCorners(rect->left, rect->top, rect->right, rect->bottom, *angle, &corners, nullptr))
        return false;

    // A quarter-turned rectangle is still upright, so its bounds scale without any squaring and
    // are then turned back; the angle stays. At 90 degrees, 100 x 40 stands 40 wide and 100 high;
    // doubling the page width makes it 80 wide, which is stored as 100 x 80.
    if (IsQuarterTurn(*angle)) {
        FlRect k;
        GetPointsBounds(corners, &k);
        const double left = boxes.newBox.left + (k.left - boxes.oldBox.left) * boxes.sx;
        const double top = boxes.newBox.top + (k.top - boxes.oldBox.top) * boxes.sy;
        const FlRect moved{Trunc(left), Trunc(top), Trunc(left + boxes.sx * k.Width()),
                           Trunc(top + boxes.sy * k.Height())};
        return GetRotatedBounds(moved.left, moved.top, moved.right, moved.bottom, -*angle, out, nullptr);
    }

    // Unequal factors make a turned rectangle lean, so the mapped corners have to be squared
    // before an angle can be read from them.
    for (FlPoint& p : corners)
        p = MapIntoNewBox(boxes, p);
    float squaredAngle = 0;
    if (!SquareRotatedRect(corners, &squaredAngle))
        return false;
    const float oldAngle = *angle;
    float newAngle = oldAngle;
    if (std::fmod(oldAngle, 90.0f) != 0) {
        newAngle = static_cast<float>(GetLineAngle(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
        NormalizeAngle(&newAngle);
        // GetLineAngle has lost the direction of the top edge. An item at 135 under equal factors
        // reads as 315; since the old angle lay between 90 and 270 and the new one does not, 180
        // is taken off and 135 is restored.
        const bool oldLowerHalf = oldAngle >= 90 && oldAngle <= 270;
        const bool newLowerHalf = newAngle >= 90 && newAngle <= 270;
        if (oldLowerHalf && !newLowerHalf)
            newAngle -= 180.0f;
    }
    FlPoint c;
    GetMidpoint(&c, corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    NormalizeAngle(&newAngle);
    // Turning back about the centre gives the unturned rectangle, which is only right together
    // with the new angle.
    RotatePoints(corners, -newAngle, c.x, c.y);
    *out = {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[2].y),
            std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[2].y)};
    *angle = newAngle;
    return true;
}

bool MapLineBetweenFrames(const FlRect* oldFrame, const FlRect* newFrame, float frameAngle,
                          const FlPoint* start, const FlPoint* end, FlPoint* outStart,
                          FlPoint* outEnd, float* angle)
{
    FrameBoxes boxes;
    if (!start || !end || !outStart || !outEnd || !angle ||
        !GetFrameBoxes(oldFrame, newFrame, frameAngle, &boxes))
        return false;
    FlPoint mid;
    GetMidpoint(&mid, start->x, start->y, end->x, end->y);
    std::vector<FlPoint> ends{*start, *end};
    // The ends come in unturned, so they are first turned to where the line lies on the page.
    RotatePoints(ends, *angle, mid.x, mid.y);
    for (FlPoint& p : ends)
        p = MapIntoNewBox(boxes, p);

    const float newAngle = GetAngleBetweenLines(ends[0].x, ends[0].y, ends[1].x, ends[1].y, start->x,
                                                start->y, end->x, end->y);
    *angle = newAngle;
    GetMidpoint(&mid, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
    // Turned back so that the new angle brings the ends to their mapped places. A line from (0, 0)
    // to (100, 0) at angle 0, doubled in width, gets 180 and the ends (200, 0) and (0, 0): the
    // ends trade places and the angle undoes it.
    RotatePoints(ends, -newAngle, mid.x, mid.y);
    *outStart = ends[0];
    *outEnd = ends[1];
    return true;
}

int GetCursorKindForHit(int hitCode, float angle)
{
    int kind;
    // Codes four bits apart, such as 0x1 and 0x10, share a kind. Kinds returned directly do not
    // turn with the item.
    switch (hitCode) {
    case 0x1:
    case 0x10: kind = 2; break;
    case 0x2:
    case 0x20:
    case 0x100000: kind = 3; break;
    case 0x4:
    case 0x40: kind = 0; break;
    case 0x8:
    case 0x80:
    case 0x80000: kind = 1; break;
    case 0x200: return 12;
    case 0x400: return 13;
    case 0x20000: return 14;
    case 0x40000: return 10;
    default: return -1;
    }
    return RotateCursorKind(kind, angle);
}

int RotateCursorKind(int kind, float angle)
{
    // Leaves before the angle is looked at, so an angle that cannot be reduced gives -1 only for
    // kinds 0 to 3.
    if (kind < 0 || kind > 3)
        return kind;
    if (!NormalizeAngle(&angle))
        return -1;
    int steps;
    // Opposite eighths take the same steps, since the kinds repeat after half a circle. Code 0x1
    // has kind 2; at 45 degrees one step makes it 3, the kind of code 0x2, and at 90 two steps
    // make it 0.
    switch (GetAngleOctant(angle)) {
    case 0x1:
    case 0x11: steps = 0; break;
    case 0x2:
    case 0x22: steps = 1; break;
    case 0x4:
    case 0x44: steps = 2; break;
    case 0x8:
    case 0x88: steps = 3; break;
    default: return -1;
    }
    return (kind + steps) % 4;
}
