/*
 * Draws logical-unit shapes, text and pictures by converting coordinates to device pixels first,
 * then painting with a painter that normally has no transform of its own. Filled shapes run
 * through DrawShape, which fills and then strokes, while lines and arcs go straight to StrokeOnly.
 * Mapping and tools are read from state_ at the moment of drawing, but the painter holds its own
 * copy of the clip, so a change of clip has to be followed by ApplyClip. Drawing also widens
 * touched_, the bounding box of what was painted.
 */
#include "platform/gfx/Dc.h"

#include "platform/gfx/DottedInversion.h"
#include "platform/gfx/RectMapping.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace gfx {
namespace {

QPainterPath RectPath(const QRectF& r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

}  // namespace

Dc::Dc(QPaintDevice* device) : device_(device)
{
    // Without a device the painter stays inactive, and the drawing methods return early on that.
    if (!device)
        return;
    // The device type is what makes the cast valid. A non-null image_ also lets this context serve
    // as a BitBlt source and flip dotted outlines directly.
    if (device->devType() == QInternal::Image)
        image_ = static_cast<QImage*>(device);
    printing_ = device->devType() == QInternal::Printer;
    // A device that reports no resolution counts as 96 dpi, which keeps a zero out of the
    // mapping's scale.
    dpiX_ = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    dpiY_ = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    state_.mapping = DcMapping(dpiX_, dpiY_);
    if (!painter_.begin(device))
        return;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // The painter has a font for this device only once it has begun, so the initial font is taken
    // last.
    state_.tools.SelectFont(painter_.font());
}

Dc::~Dc()
{
    // The device is not owned and must outlive the context, because ending the painter still uses
    // it.
    if (painter_.isActive())
        painter_.end();
}

QSize Dc::DeviceSize() const
{
    return device_ ? QSize(device_->width(), device_->height()) : QSize();
}

int Dc::SaveDC()
{
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool Dc::RestoreDC(int level)
{
    const int depth = static_cast<int>(saved_.size());
    // A negative level counts back from the top: with three saved states, -1 gives 3 + (-1) + 1 =
    // 3, the latest, and -3 gives 1, the oldest.
    const int target = level < 0 ? depth + level + 1 : level;
    if (level == 0 || target < 1 || target > depth)
        return false;
    // Copy before shrinking the stack, since the resize destroys this entry along with those saved
    // after it. Restoring level 2 of 3 leaves one state saved.
    state_ = saved_[target - 1];
    saved_.resize(target - 1);
    ApplyClip();
    return true;
}

void Dc::SelectClipRgn(const QRegion* region)
{
    state_.clip.Select(region);
    ApplyClip();
}

void Dc::ExtSelectClipRgn(const QRegion* region, RegionCombine mode)
{
    if (mode != RegionCombine::Copy && !region)
        return;
    state_.clip.Combine(region, mode, DeviceSize());
    ApplyClip();
}

void Dc::IntersectClipRect(int left, int top, int right, int bottom)
{
    // DeviceBox sorts the corners, so they may come in either order. An empty box gives an empty
    // region, and intersecting with that leaves a clip that lets nothing through, not an absent
    // clip.
    const QRegion box(state_.mapping.DeviceBox(left, top, right, bottom));
    ExtSelectClipRgn(&box, RegionCombine::And);
}

FlRect Dc::GetClipBox() const
{
    const QRect box = state_.clip.BoundingBox(DeviceSize());
    // QRect's right() is the last pixel inside, so the far edges are built from the width and
    // height: left 10 and width 5 give 15. The corners are converted one by one, so a mapping that
    // flips y returns a top greater than its bottom.
    return DPtoLP(FlRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

void Dc::ApplyClip()
{
    if (!painter_.isActive())
        return;
    state_.clip.Apply(painter_);
}

void Dc::MarkTouched(const QRectF& deviceRect)
{
    // Rounds outwards and adds a pixel for aliasing: a span from 10.5 to 20.5 covers pixels 10 to
    // 20 and is recorded as 9 to 21. The result is a bound, not an exact outline. An area wholly
    // off the device becomes a null rectangle, which leaves touched_ unchanged.
    QRect r = deviceRect.toAlignedRect().adjusted(-1, -1, 1, 1);
    r &= QRect(QPoint(0, 0), DeviceSize());
    touched_ |= state_.clip.Limit(r);
}

void Dc::DrawShape(const QPainterPath& fill, const QPainterPath& outline)
{
    if (!painter_.isActive())
        return;
    // Needed before each shape, because text, blits and plain fills leave the painter in
    // SourceOver.
    state_.tools.PrepareRop(painter_);
    if (!state_.tools.GetBrush().hollow) {
        painter_.fillPath(fill, DcToolState::ToQColor(state_.tools.GetBrush().color));
        MarkTouched(fill.boundingRect());
    }
    // The outline goes on after the fill so that it covers the fill's edge pixels.
    StrokeOnly(outline);
}

void Dc::StrokeOnly(const QPainterPath& outline)
{
    if (!painter_.isActive() || state_.tools.GetPen().style == DcPen::Style::Null)
        return;
    const QPen pen = state_.tools.DevicePen(state_.mapping);
    // This path writes into the image without the painter, so the clip has to be passed along
    // explicitly. The check has already established that image_ is not null.
    if (InvertsDotsItself(pen)) {
        touched_ |= DottedInversion(*image_, state_.clip.Region()).Stroke(outline);
        return;
    }
    state_.tools.PrepareRop(painter_);
    painter_.setBackgroundMode(state_.tools.GetBkMode() == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                                                  : Qt::TransparentMode);
    painter_.setBackground(DcToolState::ToQColor(state_.tools.GetBkColor()));
    painter_.strokePath(outline, pen);
    // The painter would otherwise box the text and fill the dash gaps that are
    // drawn next, here and by the graphics layer, with this background.
    painter_.setBackgroundMode(Qt::TransparentMode);
    // Half the pen width is the stroke's reach on either side of the path; the other half leaves
    // room for caps and joins. For a pen of width 0 the margin in MarkTouched has to do.
    MarkTouched(outline.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(),
                                                pen.widthF()));
}

// Dotted inverting outlines are what drag feedback draws, many per mouse
// step; the painter is slow at them, and with nothing to blend the pixels
// are simply flipped here.
bool Dc::InvertsDotsItself(const QPen& pen) const
{
    return image_ && DottedInversion::Supports(*image_) && state_.tools.IsDottedInversion(pen);
}

FlPoint Dc::MoveTo(int x, int y)
{
    return std::exchange(state_.position, FlPoint{x, y});
}

void Dc::LineTo(int x, int y)
{
    // The position is kept in logical units, so a mapping changed between MoveTo and LineTo also
    // moves the line's start.
    Polyline({state_.position, FlPoint{x, y}});
    state_.position = {x, y};
}

// Aliased one-pixel lines on whole device coordinates cover the pixel of their
// start and stop short of the pixel of their end, as the page code expects.
void Dc::Polyline(const std::vector<FlPoint>& points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const FlPoint d = LPtoDP(points[i]);
        const QPointF c(d.x, d.y);
        if (i == 0)
            path.moveTo(c);
        else
            path.lineTo(c);
    }
    StrokeOnly(path);
}

void Dc::Polygon(const std::vector<FlPoint>& points)
{
    if (points.size() < 2)
        return;
    QPolygonF polygon;
    for (const FlPoint p : points) {
        const FlPoint d = LPtoDP(p);
        polygon << QPointF(d.x, d.y);
    }
    QPainterPath fill;
    // With the odd-even rule, areas that a self-crossing polygon encloses twice stay unfilled.
    fill.setFillRule(Qt::OddEvenFill);
    fill.addPolygon(polygon);
    // Closing the path gives the outline its last edge, from the final point back to the first.
    fill.closeSubpath();
    // The fill runs along pixel edges, while the outline is moved half a pixel to run through
    // pixel centres.
    DrawShape(fill, fill.translated(0.5, 0.5));
}

void Dc::Rectangle(int left, int top, int right, int bottom)
{
    if (state_.mapping.AxisAligned()) {
        const QRect box = state_.mapping.ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QRectF pixels(box.left(), box.top(), box.width(), box.height());
        // For pixels 10 to 19 the fill spans 10 to 20 and the outline 10.5 to 19.5, the centres of
        // the first and last pixel. The pen thus stays inside the filled box.
        DrawShape(RectPath(pixels), RectPath(pixels.adjusted(0.5, 0.5, -0.5, -0.5)));
        return;
    }
    // A turned rectangle is no longer a QRect on the device, so its four converted corners are
    // joined as a polygon.
    QPainterPath path;
    path.addPolygon(state_.mapping.DeviceCorners(left, top, right, bottom));
    path.closeSubpath();
    DrawShape(path, path.translated(0.5, 0.5));
}

void Dc::Ellipse(int left, int top, int right, int bottom)
{
    if (state_.mapping.AxisAligned()) {
        const QRect box = state_.mapping.ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QRectF pixels(box.left(), box.top(), box.width(), box.height());
        QPainterPath fill, outline;
        fill.addEllipse(pixels);
        outline.addEllipse(pixels.adjusted(0.5, 0.5, -0.5, -0.5));
        DrawShape(fill, outline);
        return;
    }
    // Under a turning transform the curve itself is mapped, since an ellipse fitted into the
    // device bounding box would lose its tilt.
    const QPainterPath path = state_.mapping.DeviceEllipse(left, top, right, bottom);
    DrawShape(path, path.translated(0.5, 0.5));
}

void Dc::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (state_.mapping.AxisAligned()) {
        const QRect box = state_.mapping.ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QTransform t = LogicalToDevice();
        // The corner sizes are full ellipse diameters, hence the halving. The absolute value
        // handles mirrored axes: a corner height of 20 at a vertical scale of -0.5 gives a radius
        // of 5.
        const double rx = std::abs(cornerWidth * t.m11()) / 2.0;
        const double ry = std::abs(cornerHeight * t.m22()) / 2.0;
        const QRectF pixels(box.left(), box.top(), box.width(), box.height());
        QPainterPath fill, outline;
        fill.addRoundedRect(pixels, rx, ry);
        outline.addRoundedRect(pixels.adjusted(0.5, 0.5, -0.5, -0.5), rx, ry);
        DrawShape(fill, outline);
        return;
    }
    QPainterPath logical;
    // The rounding is built in logical space and mapped afterwards, so the corners turn and skew
    // with the sides.
    const QRectF r = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    logical.addRoundedRect(r, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
    const QPainterPath path = LogicalToDevice().map(logical);
    DrawShape(path, path.translated(0.5, 0.5));
}

void Dc::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const QTransform t = LogicalToDevice();
    const QRectF box = t.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
    if (box.isEmpty())
        return;
    const QPointF centre = box.center();
    const auto angleOf = [&](int x, int y) {
        // Device y grows downwards while path angles grow counter-clockwise, hence the minus: a
        // point straight above the centre, at (0, -10), gives 90 degrees. The point sets a
        // direction only and need not lie on the ellipse.
        const QPointF d = t.map(QPointF(x, y)) - centre;
        return std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
    };
    const double start = angleOf(xStart, yStart);
    double sweep = angleOf(xEnd, yEnd) - start;
    // The advanced mode turns counter-clockwise in logical space, so a
    // mapping that mirrors one axis turns the arc clockwise on the device.
    if (state_.mapping.GetGraphicsMode() == GraphicsMode::Advanced && t.determinant() < 0) {
        // A negative sweep runs clockwise, so a difference of 90 becomes -270 and a difference of
        // 0 a full turn of -360.
        while (sweep >= 0)
            sweep -= 360;
    } else {
        // Brings the sweep above 0, also where the angles wrap: from 170 to -170 the difference is
        // -340, which becomes 20. Equal angles become 360.
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath path;
    // Starts the path on the arc itself; otherwise arcTo would first draw a line from the origin
    // to it.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    StrokeOnly(path.translated(0.5, 0.5));
}

void Dc::FillSolidRect(const FlRect& rect, FlColorRef color)
{
    if (!painter_.isActive())
        return;
    const QRect box = state_.mapping.DeviceBox(rect.left, rect.top, rect.right, rect.bottom);
    // Set explicitly, because an earlier shape may have left its raster operation on the painter.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(box, DcToolState::ToQColor(color));
    MarkTouched(box);
}

bool Dc::PatBlt(int x, int y, int width, int height)
{
    if (!painter_.isActive())
        return false;
    // A hollow brush has nothing to paint, which counts as success.
    if (state_.tools.GetBrush().hollow)
        return true;
    FillSolidRect(FlRect{x, y, x + width, y + height}, state_.tools.GetBrush().color);
    return true;
}

void Dc::DrawText(const QString& text, const FlRect& rect, unsigned format)
{
    if (!painter_.isActive())
        return;
    const QRect box = state_.mapping.DeviceBox(rect.left, rect.top, rect.right, rect.bottom);
    // Where flags conflict, Center wins over Right and VCenter over Bottom.
    int flags = Qt::TextSingleLine;
    flags |= (format & TextFormat::Center) ? Qt::AlignHCenter
             : (format & TextFormat::Right) ? Qt::AlignRight
                                              : Qt::AlignLeft;
    flags |= (format & TextFormat::VCenter) ? Qt::AlignVCenter
             : (format & TextFormat::Bottom) ? Qt::AlignBottom
                                               : Qt::AlignTop;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The font has to be set before measuring, as boundingRect uses the painter's current one.
    painter_.setFont(state_.tools.GetFont());
    const QRect used = painter_.boundingRect(box, flags, text);
    // An opaque background covers the measured text, not the whole of the given rectangle.
    if (state_.tools.GetBkMode() == BackgroundMode::Opaque)
        painter_.fillRect(used, DcToolState::ToQColor(state_.tools.GetBkColor()));
    painter_.setPen(DcToolState::ToQColor(state_.tools.GetTextColor()));
    painter_.drawText(box, flags, text);
    MarkTouched(used);
}

void Dc::TextOut(int x, int y, const QString& text)
{
    if (!painter_.isActive())
        return;
    const FlPoint d = LPtoDP(FlPoint{x, y});
    // Measuring against the device makes the widths fit its resolution.
    const QFontMetricsF metrics(state_.tools.GetFont(), device_);
    const QRectF used(d.x, d.y, metrics.horizontalAdvance(text), metrics.height());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (state_.tools.GetBkMode() == BackgroundMode::Opaque)
        painter_.fillRect(used, DcToolState::ToQColor(state_.tools.GetBkColor()));
    painter_.setFont(state_.tools.GetFont());
    painter_.setPen(DcToolState::ToQColor(state_.tools.GetTextColor()));
    // The painter places text by its baseline, so the ascent is added to the top: a top of 100 and
    // an ascent of 12 put the baseline at 112.
    painter_.drawText(QPointF(d.x, d.y + metrics.ascent()), text);
    MarkTouched(used);
}

bool Dc::BitBlt(int x, int y, int width, int height, const Dc& source, int xSource, int ySource)
{
    if (!painter_.isActive() || !source.Image())
        return false;
    const QRect target = state_.mapping.DeviceBox(x, y, x + width, y + height);
    // The source rectangle goes through the source's own mapping. If the two boxes differ in size,
    // the copy is scaled.
    const QRect from = source.state_.mapping.DeviceBox(xSource, ySource, xSource + width, ySource + height);
    // Source mode replaces the destination pixels, alpha included, instead of blending.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(target, *source.Image(), from);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    MarkTouched(target);
    return true;
}

bool Dc::StretchImage(int x, int y, int width, int height, const QImage& picture, int xSource,
                      int ySource, int sourceWidth, int sourceHeight)
{
    if (!painter_.isActive() || picture.isNull() || sourceWidth == 0 || sourceHeight == 0 || width == 0 ||
        height == 0)
        return false;
    const QRectF from(xSource, ySource, sourceWidth, sourceHeight);
    // Axis-aligned targets land on rounded device corners, like every other
    // rectangle; turned ones follow the transform exactly.
    QRectF target;
    QTransform base;
    if (state_.mapping.AxisAligned()) {
        const FlPoint a = LPtoDP(FlPoint{x, y});
        const FlPoint b = LPtoDP(FlPoint{x + width, y + height});
        // The corners are left unsorted on purpose: a negative width or height is what mirrors the
        // picture.
        target = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y));
    } else {
        target = QRectF(QPointF(x, y), QPointF(x + width, y + height));
        base = LogicalToDevice();
    }
    // Rounding can collapse a small target: at a scale of 0.2, one unit from 0 runs from pixel 0
    // to pixel 0.
    if (target.width() == 0 || target.height() == 0)
        return false;
    // The left factor applies first, taking picture coordinates to the target and then through
    // base, which stays the identity when the target is already in device pixels.
    const QTransform toDevice = MapRectOnto(from, target) * base;
    // The other methods pass device pixels, so this transform must be undone before they draw
    // again.
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform,
                           state_.tools.GetStretchBltMode() == StretchMode::Halftone);
    painter_.setTransform(toDevice);
    painter_.drawImage(from, picture, from);
    painter_.restore();
    MarkTouched(toDevice.mapRect(from));
    return true;
}

}  // namespace gfx
