#pragma once

#include "platform/FlGeometry.h"
#include "platform/gfx/GraphicsTools.h"
#include "view/painting/DrawingSetup.h"

#include <QRectF>
#include <QTransform>

namespace gfx {
class Graphics;
}

// Small pieces the drawing routines share. Matrices keep the element order
// of the page code (m11, m12, m21, m22, dx, dy), which is QTransform's: a point
// is a row vector multiplied from the left.

// The dash style of a line-style index: 1 dash, 2 dot, 5 dash-dot, 6
// dash-dot-dot, anything else solid.
gfx::DashStyle GetDashStyle(int lineStyle);

// A turn by `degrees` (counter-clockwise in the y-up view units) moved by
// (dx, dy). Quarter turns take exact elements, so that upright and turned
// items land on whole view units. A non-zero flip word mirrors first: 0x1
// horizontally, 0x100 vertically.
void SetRotationMatrix(QTransform* matrix, double degrees, float dx, float dy, int flip);

// The plain turn by `degrees` moved by (dx, dy).
void MakeRotationXform(QTransform* out, double degrees, int dx, int dy);

// The transform that draws a shape given relative to `q2` (its centre at
// q1 - q2) turned by -(a + b) degrees about its centre `q1`, with that centre
// swung by -b about `q2`: a shape at angle a turned by b about a pivot. Both
// points are in view units.
void MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint q1, FlPoint q2);

// Whether the rectangles share any area; rectangles that only touch do not.
bool RectsOverlap(const FlRect& a, const FlRect& b);

// Item geometry is drawn about the origin of view units.

// The corners in order, whichever way the rectangle runs.
QRectF Outline(const FlRect& r);

FlRect Moved(const FlRect& r, FlPoint by);

FlPoint Negated(FlPoint p);

// The world transform of an item drawn about the origin: it turns it by the
// item's angle (clockwise on the page, so against the y-up view units),
// mirrors it by the flip word and puts it at `centre`. False for an angle
// that is not a number.
bool SetItemTransform(gfx::Graphics& graphics, double angle, FlPoint centre, int flip);
// The preset's quality, then the item's transform; false when either fails.
bool SetUpItemGraphics(gfx::Graphics& graphics, float pageScale, const DrawingPreset& preset, double angle,
                       FlPoint centre, int flip);

// A pen of the colour and width dashed as the line style says.
gfx::Pen MakePen(gfx::Argb colour, float width, int lineStyle);
