#include "platform/gfx/Dc.h"

#include "platform/Units.h"
#include "platform/gfx/DottedInversion.h"
#include "platform/gfx/RectMapping.h"
#include "platform/RealToInt.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace gfx {
namespace {

// Device pixels sit on whole numbers; halves round upwards, as on the
// platform the page code was written for. Coordinates from job files can lie
// far outside any device: they clamp instead of converting out of range.
int RoundToPixel(double v)
{
    return ClampTruncToInt(std::floor(v + 0.5));
}

// a × b / c rounded half away from zero; c is never 0 here.
int MulDivRounded(int a, int b, int c)
{
    const double v = double(a) * double(b) / double(c);
    return ClampTruncToInt(std::round(v));
}

QColor ToQColor(FlColorRef c)
{
    return QColor(FlColorRefRed(c), FlColorRefGreen(c), FlColorRefBlue(c));
}

// The dash patterns of cosmetic pens, in pixels.
QList<qreal> CosmeticDashes(DcPen::Style style)
{
    switch (style) {
    case DcPen::Style::Dash: return {18, 6};
    case DcPen::Style::Dot: return {3, 3};
    case DcPen::Style::DashDot: return {9, 6, 3, 6};
    case DcPen::Style::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QPainterPath RectPath(const QRectF& r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

}  // namespace

Dc::Dc(QPaintDevice* device) : device_(device)
{
    if (!device)
        return;
    if (device->devType() == QInternal::Image)
        image_ = static_cast<QImage*>(device);
    printing_ = device->devType() == QInternal::Printer;
    dpiX_ = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
    dpiY_ = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    if (!painter_.begin(device))
        return;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    state_.font = painter_.font();
}

Dc::~Dc()
{
    if (painter_.isActive())
        painter_.end();
}

QSize Dc::DeviceSize() const
{
    return device_ ? QSize(device_->width(), device_->height()) : QSize();
}

MapMode Dc::SetMapMode(MapMode mode)
{
    const MapMode old = state_.mapMode;
    state_.mapMode = mode;
    switch (mode) {
    case MapMode::Text:
        state_.windowExt = {1, 1};
        state_.viewportExt = {1, 1};
        break;
    case MapMode::HiMetric:
        state_.windowExt = {kPageUnitsPerInch, kPageUnitsPerInch};
        state_.viewportExt = {dpiX_, -dpiY_};
        break;
    case MapMode::Isotropic:
        AdjustIsotropic();
        break;
    case MapMode::Anisotropic:
        break;
    }
    return old;
}

FlPoint Dc::SetWindowOrg(int x, int y)
{
    return std::exchange(state_.windowOrg, FlPoint{x, y});
}

FlPoint Dc::SetViewportOrg(int x, int y)
{
    return std::exchange(state_.viewportOrg, FlPoint{x, y});
}

FlPoint Dc::OffsetViewportOrg(int dx, int dy)
{
    const FlPoint org = state_.viewportOrg;
    return std::exchange(state_.viewportOrg, FlPoint{org.x + dx, org.y + dy});
}

std::optional<FlSize> Dc::SetWindowExt(int cx, int cy)
{
    if (state_.mapMode != MapMode::Isotropic && state_.mapMode != MapMode::Anisotropic)
        return std::nullopt;
    if (cx == 0 || cy == 0)
        return std::nullopt;
    const FlSize old = state_.windowExt;
    state_.windowExt = {cx, cy};
    AdjustIsotropic();
    return old;
}

std::optional<FlSize> Dc::SetViewportExt(int cx, int cy)
{
    if (state_.mapMode != MapMode::Isotropic && state_.mapMode != MapMode::Anisotropic)
        return std::nullopt;
    if (cx == 0 || cy == 0)
        return std::nullopt;
    const FlSize old = state_.viewportExt;
    state_.viewportExt = {cx, cy};
    AdjustIsotropic();
    return old;
}

// An isotropic mapping shrinks the viewport extent of the larger scale so that
// one logical unit is equally long in both directions; the signs stay.
void Dc::AdjustIsotropic()
{
    if (state_.mapMode != MapMode::Isotropic)
        return;
    FlSize& vp = state_.viewportExt;
    const FlSize& win = state_.windowExt;
    const double sx = std::abs(double(vp.cx) / win.cx);
    const double sy = std::abs(double(vp.cy) / win.cy);
    if (sx > sy) {
        const int cx = MulDivRounded(std::abs(vp.cy), std::abs(win.cx), std::abs(win.cy));
        vp.cx = vp.cx < 0 ? -cx : cx;
    } else if (sy > sx) {
        const int cy = MulDivRounded(std::abs(vp.cx), std::abs(win.cy), std::abs(win.cx));
        vp.cy = vp.cy < 0 ? -cy : cy;
    }
}

GraphicsMode Dc::SetGraphicsMode(GraphicsMode mode)
{
    return std::exchange(state_.graphicsMode, mode);
}

bool Dc::SetWorldTransform(const QTransform& transform)
{
    if (state_.graphicsMode != GraphicsMode::Advanced)
        return false;
    state_.world = transform;
    return true;
}

QTransform Dc::LogicalToDevice() const
{
    const double sx = double(state_.viewportExt.cx) / state_.windowExt.cx;
    const double sy = double(state_.viewportExt.cy) / state_.windowExt.cy;
    const QTransform page(sx, 0, 0, sy, state_.viewportOrg.x - state_.windowOrg.x * sx,
                          state_.viewportOrg.y - state_.windowOrg.y * sy);
    if (state_.graphicsMode == GraphicsMode::Advanced)
        return state_.world * page;
    return page;
}

FlPoint Dc::LPtoDP(FlPoint p) const
{
    const QPointF d = LogicalToDevice().map(QPointF(p.x, p.y));
    return {RoundToPixel(d.x()), RoundToPixel(d.y())};
}

FlPoint Dc::DPtoLP(FlPoint p) const
{
    bool invertible = false;
    const QTransform inverse = LogicalToDevice().inverted(&invertible);
    if (!invertible)
        return p;
    const QPointF l = inverse.map(QPointF(p.x, p.y));
    return {RoundToPixel(l.x()), RoundToPixel(l.y())};
}

FlRect Dc::LPtoDP(const FlRect& r) const
{
    const FlPoint a = LPtoDP(FlPoint{r.left, r.top});
    const FlPoint b = LPtoDP(FlPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

FlRect Dc::DPtoLP(const FlRect& r) const
{
    const FlPoint a = DPtoLP(FlPoint{r.left, r.top});
    const FlPoint b = DPtoLP(FlPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void Dc::LPtoDP(FlPoint* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

void Dc::DPtoLP(FlPoint* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

FlSize Dc::LPtoDP(FlSize s) const
{
    return {MulDivRounded(s.cx, std::abs(state_.viewportExt.cx), std::abs(state_.windowExt.cx)),
            MulDivRounded(s.cy, std::abs(state_.viewportExt.cy), std::abs(state_.windowExt.cy))};
}

FlSize Dc::DPtoLP(FlSize s) const
{
    return {MulDivRounded(s.cx, std::abs(state_.windowExt.cx), std::abs(state_.viewportExt.cx)),
            MulDivRounded(s.cy, std::abs(state_.windowExt.cy), std::abs(state_.viewportExt.cy))};
}

DcPen Dc::SelectPen(const DcPen& pen)
{
    return std::exchange(state_.pen, pen);
}

DcBrush Dc::SelectBrush(const DcBrush& brush)
{
    return std::exchange(state_.brush, brush);
}

QFont Dc::SelectFont(const QFont& font)
{
    return std::exchange(state_.font, font);
}

RasterOp Dc::SetRop2(RasterOp op)
{
    return std::exchange(state_.rop, op);
}

BackgroundMode Dc::SetBkMode(BackgroundMode mode)
{
    return std::exchange(state_.bkMode, mode);
}

FlColorRef Dc::SetBkColor(FlColorRef color)
{
    return std::exchange(state_.bkColor, color);
}

FlColorRef Dc::SetTextColor(FlColorRef color)
{
    return std::exchange(state_.textColor, color);
}

StretchMode Dc::SetStretchBltMode(StretchMode mode)
{
    return std::exchange(state_.stretchMode, mode);
}

int Dc::SaveDC()
{
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool Dc::RestoreDC(int level)
{
    const int depth = static_cast<int>(saved_.size());
    const int target = level < 0 ? depth + level + 1 : level;
    if (level == 0 || target < 1 || target > depth)
        return false;
    state_ = saved_[target - 1];
    saved_.resize(target - 1);
    ApplyClip();
    return true;
}

void Dc::SelectClipRgn(const QRegion* region)
{
    if (region)
        state_.clip = *region;
    else
        state_.clip.reset();
    ApplyClip();
}

void Dc::ExtSelectClipRgn(const QRegion* region, RegionCombine mode)
{
    if (mode == RegionCombine::Copy) {
        SelectClipRgn(region);
        return;
    }
    if (!region)
        return;
    const QRegion current = state_.clip ? *state_.clip : QRegion(QRect(QPoint(0, 0), DeviceSize()));
    switch (mode) {
    case RegionCombine::And: state_.clip = current.intersected(*region); break;
    case RegionCombine::Or: state_.clip = current.united(*region); break;
    case RegionCombine::Xor: state_.clip = current.xored(*region); break;
    case RegionCombine::Diff: state_.clip = current.subtracted(*region); break;
    case RegionCombine::Copy: break;
    }
    ApplyClip();
}

void Dc::IntersectClipRect(int left, int top, int right, int bottom)
{
    const QRegion box(DeviceBox(left, top, right, bottom));
    ExtSelectClipRgn(&box, RegionCombine::And);
}

FlRect Dc::GetClipBox() const
{
    const QRect box = state_.clip ? state_.clip->boundingRect() : QRect(QPoint(0, 0), DeviceSize());
    return DPtoLP(FlRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

void Dc::ApplyClip()
{
    if (!painter_.isActive())
        return;
    painter_.resetTransform();
    if (state_.clip)
        painter_.setClipRegion(*state_.clip);
    else
        painter_.setClipping(false);
}

bool Dc::AxisAligned() const
{
    const QTransform t = LogicalToDevice();
    return t.m12() == 0 && t.m21() == 0;
}

// A logical rectangle as the device pixels it covers: corners rounded, edges
// ordered, the right and bottom edges excluded.
QRect Dc::DeviceBox(int left, int top, int right, int bottom) const
{
    const FlPoint a = LPtoDP(FlPoint{left, top});
    const FlPoint b = LPtoDP(FlPoint{right, bottom});
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

// Shapes leave out their right and bottom edges in the compatible mode only;
// the advanced mode draws them, as it does a turned shape's. An empty shape
// stays empty either way.
QRect Dc::ShapeBox(int left, int top, int right, int bottom) const
{
    const QRect box = DeviceBox(left, top, right, bottom);
    if (state_.graphicsMode == GraphicsMode::Advanced && !box.isEmpty())
        return box.adjusted(0, 0, 1, 1);
    return box;
}

QPolygonF Dc::DeviceCorners(int left, int top, int right, int bottom) const
{
    QPolygonF corners;
    for (const FlPoint p : {FlPoint{left, top}, FlPoint{right, top}, FlPoint{right, bottom},
                            FlPoint{left, bottom}}) {
        const FlPoint d = LPtoDP(p);
        corners << QPointF(d.x, d.y);
    }
    return corners;
}

QPainterPath Dc::DeviceEllipse(int left, int top, int right, int bottom) const
{
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
    return LogicalToDevice().map(path);
}

void Dc::PrepareRop()
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    switch (state_.rop) {
    case RasterOp::CopyPen: painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case RasterOp::XorPen: painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case RasterOp::NotXorPen:
        painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case RasterOp::Not: painter_.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    }
}

// Pens wider than one pixel draw solid lines, as on the platform the page code
// was written for; thin ones keep their dash pattern.
QPen Dc::DevicePen() const
{
    const DcPen& pen = state_.pen;
    const QTransform t = LogicalToDevice();
    const double scale = std::sqrt(std::abs(t.determinant()));
    const int width = pen.width <= 0 ? 1 : std::max(1, RoundToPixel(pen.width * scale));
    QPen qpen(ToQColor(pen.color));
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (width == 1) {
        qpen.setWidth(1);
        qpen.setCosmetic(true);
        const QList<qreal> dashes = CosmeticDashes(pen.style);
        if (!dashes.isEmpty())
            qpen.setDashPattern(dashes);
    } else {
        qpen.setWidth(width);
    }
    return qpen;
}

void Dc::MarkTouched(const QRectF& deviceRect)
{
    QRect r = deviceRect.toAlignedRect().adjusted(-1, -1, 1, 1);
    r &= QRect(QPoint(0, 0), DeviceSize());
    if (state_.clip)
        r &= state_.clip->boundingRect();
    touched_ |= r;
}

void Dc::DrawShape(const QPainterPath& fill, const QPainterPath& outline)
{
    if (!painter_.isActive())
        return;
    PrepareRop();
    if (!state_.brush.hollow) {
        painter_.fillPath(fill, ToQColor(state_.brush.color));
        MarkTouched(fill.boundingRect());
    }
    StrokeOnly(outline);
}

void Dc::StrokeOnly(const QPainterPath& outline)
{
    if (!painter_.isActive() || state_.pen.style == DcPen::Style::Null)
        return;
    const QPen pen = DevicePen();
    if (InvertsDotsItself(pen)) {
        touched_ |= DottedInversion(*image_, state_.clip).Stroke(outline);
        return;
    }
    PrepareRop();
    painter_.setBackgroundMode(state_.bkMode == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                                       : Qt::TransparentMode);
    painter_.setBackground(ToQColor(state_.bkColor));
    painter_.strokePath(outline, pen);
    // The painter would otherwise box the text and fill the dash gaps that are
    // drawn next, here and by the graphics layer, with this background.
    painter_.setBackgroundMode(Qt::TransparentMode);
    MarkTouched(outline.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(),
                                                pen.widthF()));
}

// Dotted inverting outlines are what drag feedback draws, many per mouse
// step; the painter is slow at them, and with nothing to blend the pixels
// are simply flipped here.
bool Dc::InvertsDotsItself(const QPen& pen) const
{
    return image_ && DottedInversion::Supports(*image_) && state_.rop == RasterOp::Not
        && state_.pen.style == DcPen::Style::Dot && state_.bkMode == BackgroundMode::Transparent
        && pen.isCosmetic() && pen.width() == 1;
}

FlPoint Dc::MoveTo(int x, int y)
{
    return std::exchange(state_.position, FlPoint{x, y});
}

void Dc::LineTo(int x, int y)
{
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
    fill.setFillRule(Qt::OddEvenFill);
    fill.addPolygon(polygon);
    fill.closeSubpath();
    DrawShape(fill, fill.translated(0.5, 0.5));
}

void Dc::Rectangle(int left, int top, int right, int bottom)
{
    if (AxisAligned()) {
        const QRect box = ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QRectF pixels(box.left(), box.top(), box.width(), box.height());
        DrawShape(RectPath(pixels), RectPath(pixels.adjusted(0.5, 0.5, -0.5, -0.5)));
        return;
    }
    QPainterPath path;
    path.addPolygon(DeviceCorners(left, top, right, bottom));
    path.closeSubpath();
    DrawShape(path, path.translated(0.5, 0.5));
}

void Dc::Ellipse(int left, int top, int right, int bottom)
{
    if (AxisAligned()) {
        const QRect box = ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QRectF pixels(box.left(), box.top(), box.width(), box.height());
        QPainterPath fill, outline;
        fill.addEllipse(pixels);
        outline.addEllipse(pixels.adjusted(0.5, 0.5, -0.5, -0.5));
        DrawShape(fill, outline);
        return;
    }
    const QPainterPath path = DeviceEllipse(left, top, right, bottom);
    DrawShape(path, path.translated(0.5, 0.5));
}

void Dc::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (AxisAligned()) {
        const QRect box = ShapeBox(left, top, right, bottom);
        if (box.isEmpty())
            return;
        const QTransform t = LogicalToDevice();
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
        const QPointF d = t.map(QPointF(x, y)) - centre;
        return std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
    };
    const double start = angleOf(xStart, yStart);
    double sweep = angleOf(xEnd, yEnd) - start;
    // The advanced mode turns counter-clockwise in logical space, so a
    // mapping that mirrors one axis turns the arc clockwise on the device.
    if (state_.graphicsMode == GraphicsMode::Advanced && t.determinant() < 0) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    StrokeOnly(path.translated(0.5, 0.5));
}

void Dc::FillSolidRect(const FlRect& rect, FlColorRef color)
{
    if (!painter_.isActive())
        return;
    const QRect box = DeviceBox(rect.left, rect.top, rect.right, rect.bottom);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(box, ToQColor(color));
    MarkTouched(box);
}

bool Dc::PatBlt(int x, int y, int width, int height)
{
    if (!painter_.isActive())
        return false;
    if (state_.brush.hollow)
        return true;
    FillSolidRect(FlRect{x, y, x + width, y + height}, state_.brush.color);
    return true;
}

void Dc::DrawText(const QString& text, const FlRect& rect, unsigned format)
{
    if (!painter_.isActive())
        return;
    const QRect box = DeviceBox(rect.left, rect.top, rect.right, rect.bottom);
    int flags = Qt::TextSingleLine;
    flags |= (format & TextFormat::Center) ? Qt::AlignHCenter
             : (format & TextFormat::Right) ? Qt::AlignRight
                                              : Qt::AlignLeft;
    flags |= (format & TextFormat::VCenter) ? Qt::AlignVCenter
             : (format & TextFormat::Bottom) ? Qt::AlignBottom
                                               : Qt::AlignTop;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setFont(state_.font);
    const QRect used = painter_.boundingRect(box, flags, text);
    if (state_.bkMode == BackgroundMode::Opaque)
        painter_.fillRect(used, ToQColor(state_.bkColor));
    painter_.setPen(ToQColor(state_.textColor));
    painter_.drawText(box, flags, text);
    MarkTouched(used);
}

void Dc::TextOut(int x, int y, const QString& text)
{
    if (!painter_.isActive())
        return;
    const FlPoint d = LPtoDP(FlPoint{x, y});
    const QFontMetricsF metrics(state_.font, device_);
    const QRectF used(d.x, d.y, metrics.horizontalAdvance(text), metrics.height());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (state_.bkMode == BackgroundMode::Opaque)
        painter_.fillRect(used, ToQColor(state_.bkColor));
    painter_.setFont(state_.font);
    painter_.setPen(ToQColor(state_.textColor));
    painter_.drawText(QPointF(d.x, d.y + metrics.ascent()), text);
    MarkTouched(used);
}

bool Dc::BitBlt(int x, int y, int width, int height, const Dc& source, int xSource, int ySource)
{
    if (!painter_.isActive() || !source.Image())
        return false;
    const QRect target = DeviceBox(x, y, x + width, y + height);
    const QRect from = source.DeviceBox(xSource, ySource, xSource + width, ySource + height);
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
    if (AxisAligned()) {
        const FlPoint a = LPtoDP(FlPoint{x, y});
        const FlPoint b = LPtoDP(FlPoint{x + width, y + height});
        target = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y));
    } else {
        target = QRectF(QPointF(x, y), QPointF(x + width, y + height));
        base = LogicalToDevice();
    }
    if (target.width() == 0 || target.height() == 0)
        return false;
    const QTransform toDevice = MapRectOnto(from, target) * base;
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform,
                           state_.stretchMode == StretchMode::Halftone);
    painter_.setTransform(toDevice);
    painter_.drawImage(from, picture, from);
    painter_.restore();
    MarkTouched(toDevice.mapRect(from));
    return true;
}

}  // namespace gfx
