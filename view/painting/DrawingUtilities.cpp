/*
 * Gathers the transforms, rectangle helpers and pens used for drawing items about the origin. An
 * item's transform is composed as mirror, then turn, then move, so its geometry can be given
 * relative to its centre. SetUpItemGraphics applies the quality settings before that transform and
 * stops if they fail.
 */
#include "view/painting/DrawingUtilities.h"

#include "platform/gfx/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// cos and sin, exact at the quarter turns.
void CosSin(double degrees, double* c, double* s)
{
    // The angle is brought into 0 to 360 only to recognise quarter turns: -90 becomes 270 and
    // gives exactly 0 and -1, where the library cosine would leave a tiny remainder.
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    if (turn == 0) {
        *c = 1;
        *s = 0;
    } else if (turn == 90) {
        *c = 0;
        *s = 1;
    } else if (turn == 180) {
        *c = -1;
        *s = 0;
    } else if (turn == 270) {
        *c = 0;
        *s = -1;
    } else {
        *c = std::cos(Radians(degrees));
        *s = std::sin(Radians(degrees));
    }
}

}  // namespace

gfx::DashStyle GetDashStyle(int lineStyle)
{
    switch (lineStyle) {
    case 1: return gfx::DashStyle::Dash;
    case 2: return gfx::DashStyle::Dot;
    case 5: return gfx::DashStyle::DashDot;
    case 6: return gfx::DashStyle::DashDotDot;
    default: return gfx::DashStyle::Solid;
    }
}

void SetRotationMatrix(QTransform* matrix, double degrees, float dx, float dy, int flip)
{
    if (!matrix)
        return;
    double c = 0;
    double s = 0;
    CosSin(degrees, &c, &s);
    *matrix = QTransform(c, s, -s, c, dx, dy);
    // With row vectors the left factor acts first, so the mirror works about the item's own origin
    // and leaves dx and dy alone. A flip word of 0x101 mirrors both ways.
    if (flip != 0) {
        const double sx = (flip & 0x1) ? -1.0 : 1.0;
        const double sy = (flip & 0x100) ? -1.0 : 1.0;
        *matrix = QTransform::fromScale(sx, sy) * *matrix;
    }
}

void MakeRotationXform(QTransform* out, double degrees, int dx, int dy)
{
    if (!out)
        return;
    // The elements come straight from cos and sin, so a quarter turn is only nearly exact here,
    // unlike in SetRotationMatrix.
    const double a = Radians(degrees);
    *out = QTransform(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), dx, dy);
}

void MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint q1, FlPoint q2)
{
    if (!out)
        return;
    // The shape turns by its own angle and the rotation together about its
    // centre q1, while that centre swings about q2 by the rotation alone:
    // turning both by one of them leaves a turned shape off its place.
    const double u = Radians(-(a + b));
    const double v = Radians(-b);
    // The offset cancels the turn by u at the shape's centre and leaves the swing by v. With a =
    // 30, b = 90 and q1 100 to the right of q2, the centre lands 100 below q2 in y-up units. When
    // q1 equals q2 the offset is just q2.
    const double dx = double(q1.x) - q2.x;
    const double dy = double(q1.y) - q2.y;
    const double cu = std::cos(u);
    const double su = std::sin(u);
    const double cv = std::cos(v);
    const double sv = std::sin(v);
    *out = QTransform(cu, su, -su, cu, q2.x + dx * (cv - cu) + dy * (su - sv),
                      q2.y + dy * (cv - cu) + dx * (sv - su));
}

bool RectsOverlap(const FlRect& a, const FlRect& b)
{
    // The edges must be in rising order: a rectangle with top 100 and bottom 0 would not even
    // overlap itself.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

QRectF Outline(const FlRect& r)
{
    return QRectF(QPointF(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                  QPointF(std::max(r.left, r.right), std::max(r.top, r.bottom)));
}

FlRect Moved(const FlRect& r, FlPoint by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

FlPoint Negated(FlPoint p) { return {-p.x, -p.y}; }

bool SetItemTransform(gfx::Graphics& graphics, double angle, FlPoint centre, int flip)
{
    // An infinite angle or NaN would spread into the matrix elements; refusing it here leaves the
    // current transform in place.
    if (!std::isfinite(angle))
        return false;
    QTransform matrix;
    SetRotationMatrix(&matrix, -angle, static_cast<float>(centre.x), static_cast<float>(centre.y), flip);
    return graphics.SetTransform(matrix) == gfx::Status::Ok;
}

bool SetUpItemGraphics(gfx::Graphics& graphics, float pageScale, const DrawingPreset& preset, double angle,
                       FlPoint centre, int flip)
{
    return SetupGraphicsQuality(&graphics, pageScale, preset) && SetItemTransform(graphics, angle, centre, flip);
}

gfx::Pen MakePen(gfx::Argb colour, float width, int lineStyle)
{
    gfx::Pen pen(colour, width);
    pen.SetDashStyle(GetDashStyle(lineStyle));
    return pen;
}
