/*
 * Draws paths, images and text through a Dc's painter under its own transform, clip and quality
 * settings. A drawing call checks that the painter is active, saves it, has Prepare load the
 * settings, draws, restores it and reports the covered device area to the Dc. The clip is kept in
 * device coordinates, so changing the transform later does not move it. A recorded failure stays
 * until GetLastStatus reads it.
 */
#include "platform/gfx/Graphics.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "platform/gfx/RectMapping.h"
#include "platform/RealToInt.h"

#include <QFontMetricsF>

#include <cmath>

namespace gfx {
namespace {

// Catches enum values cast from stray integers. It compares the underlying numbers, so the
// enumerators must stay declared in order between first and last.
template <typename Enum>
bool InRange(Enum value, Enum first, Enum last)
{
    return static_cast<int>(value) >= static_cast<int>(first) &&
           static_cast<int>(value) <= static_cast<int>(last);
}

GraphicsPath RectanglePath(const QRectF& rect)
{
    GraphicsPath path;
    path.AddRectangle(rect);
    return path;
}

GraphicsPath EllipsePath(const QRectF& box)
{
    GraphicsPath path;
    path.AddEllipse(box);
    return path;
}

}  // namespace

Graphics::Graphics(Dc& dc) : dc_(dc) {}

Graphics::~Graphics() = default;

// A success leaves an earlier failure in place, so a caller can make several calls and ask once at
// the end.
Status Graphics::Record(Status status)
{
    if (status != Status::Ok)
        lastStatus_ = status;
    return status;
}

Status Graphics::GetLastStatus()
{
    const Status status = lastStatus_;
    lastStatus_ = Status::Ok;
    return status;
}

Status Graphics::SetPageUnit(PageUnit unit)
{
    if (!InRange(unit, PageUnit::Display, PageUnit::Millimeter))
        return Record(Status::InvalidParameter);
    pageUnit_ = unit;
    return Status::Ok;
}

Status Graphics::SetPageScale(float scale)
{
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(scale > 0) || !std::isfinite(scale))
        return Record(Status::InvalidParameter);
    pageScale_ = scale;
    return Status::Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (!InRange(mode, SmoothingMode::Default, SmoothingMode::AntiAlias))
        return Record(Status::InvalidParameter);
    smoothing_ = mode;
    return Status::Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    if (!InRange(mode, PixelOffsetMode::Default, PixelOffsetMode::Half))
        return Record(Status::InvalidParameter);
    pixelOffset_ = mode;
    return Status::Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    if (!InRange(mode, InterpolationMode::Default, InterpolationMode::HighQualityBicubic))
        return Record(Status::InvalidParameter);
    interpolation_ = mode;
    return Status::Ok;
}

Status Graphics::SetTransform(const QTransform& matrix)
{
    // A singular matrix would flatten all drawing to a line or point and leave
    // TransformDeviceToWorld without an inverse.
    if (!matrix.isInvertible())
        return Record(Status::InvalidParameter);
    world_ = matrix;
    return Status::Ok;
}

Status Graphics::ResetTransform()
{
    world_.reset();
    return Status::Ok;
}

Status Graphics::MultiplyTransform(const QTransform& matrix)
{
    if (!matrix.isInvertible())
        return Record(Status::InvalidParameter);
    // Qt applies the left factor first, so the new matrix acts before the existing ones. After a
    // translation by 10, scaling by 2 sends x = 3 to 6 and then to 16.
    world_ = matrix * world_;
    return Status::Ok;
}

Status Graphics::TranslateTransform(float dx, float dy)
{
    return MultiplyTransform(QTransform::fromTranslate(dx, dy));
}

Status Graphics::RotateTransform(float degrees)
{
    return MultiplyTransform(QTransform().rotate(degrees));
}

// A factor of 0 is refused by MultiplyTransform, and the transform stays as it was.
Status Graphics::ScaleTransform(float sx, float sy)
{
    return MultiplyTransform(QTransform::fromScale(sx, sy));
}

QTransform Graphics::WorldToDevice() const
{
    return world_ * dc_.LogicalToDevice();
}

// Being const, this returns a failure without recording it for GetLastStatus. The points are then
// unchanged.
Status Graphics::TransformDeviceToWorld(std::vector<QPoint>& points) const
{
    bool invertible = false;
    const QTransform inverse = WorldToDevice().inverted(&invertible);
    if (!invertible)
        return Status::InvalidParameter;
    for (QPoint& p : points) {
        const QPointF w = inverse.map(QPointF(p));
        // Halves round upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
        p = QPoint(ClampTruncToInt(std::floor(w.x() + 0.5)), ClampTruncToInt(std::floor(w.y() + 0.5)));
    }
    return Status::Ok;
}

Status Graphics::Combine(const QPainterPath& deviceShape, CombineMode mode)
{
    // With no clip set, the whole device surface stands in for it, so that excluding a shape has a
    // finite area to cut from.
    QPainterPath everything;
    everything.addRect(QRectF(QPointF(0, 0), QSizeF(dc_.DeviceSize())));
    const QPainterPath current = clip_ ? *clip_ : everything;
    switch (mode) {
    case CombineMode::Replace: clip_ = deviceShape; break;
    case CombineMode::Intersect: clip_ = current.intersected(deviceShape); break;
    case CombineMode::Union: clip_ = current.united(deviceShape); break;
    case CombineMode::Xor:
        // The union less the overlap: spans 0 to 10 and 5 to 15 leave 0 to 5 and 10 to 15.
        clip_ = current.united(deviceShape).subtracted(current.intersected(deviceShape));
        break;
    case CombineMode::Exclude: clip_ = current.subtracted(deviceShape); break;
    case CombineMode::Complement: clip_ = deviceShape.subtracted(current); break;
    default: return Record(Status::InvalidParameter);
    }
    return Status::Ok;
}

Status Graphics::SetClip(const GraphicsPath& path, CombineMode mode)
{
    QPainterPath shape = WorldToDevice().map(path.Path());
    // The fill rule decides whether overlapping parts count as inside, so the mapped shape must
    // use the path's own.
    shape.setFillRule(path.Path().fillRule());
    return Combine(shape, mode);
}

Status Graphics::SetClip(const QRectF& rect, CombineMode mode)
{
    // The rectangle is mapped as a path, so under a rotation the clip is the turned shape and not
    // its bounding box.
    QPainterPath shape;
    shape.addRect(rect);
    return Combine(WorldToDevice().map(shape), mode);
}

Status Graphics::ResetClip()
{
    clip_.reset();
    return Status::Ok;
}

bool Graphics::IsClipEmpty() const
{
    // An unset clip means no limit and is not empty; a set clip with an empty path lets nothing
    // through.
    return clip_ && clip_->isEmpty();
}

// Narrows the device surface by this object's clip and then by the Dc's, and tests the mapped
// rectangle against what is left. All of it happens in device coordinates, where both clips are
// kept.
bool Graphics::IsVisible(const QRectF& rect) const
{
    QPainterPath shape;
    shape.addRect(rect.normalized());
    QPainterPath area;
    area.addRect(QRectF(QPointF(0, 0), QSizeF(dc_.DeviceSize())));
    if (clip_)
        area = area.intersected(*clip_);
    if (const std::optional<QRegion> dcClip = dc_.GetClipRegion()) {
        QPainterPath region;
        region.addRegion(*dcClip);
        area = area.intersected(region);
    }
    return area.intersects(WorldToDevice().map(shape));
}

unsigned Graphics::Save()
{
    // Restore does not wind this counter back, so the id of a discarded state does not match one
    // saved later.
    const unsigned id = nextStateId_++;
    saved_.push_back({id, world_, clip_, pageUnit_, pageScale_, smoothing_, pixelOffset_, interpolation_});
    return id;
}

Status Graphics::Restore(unsigned state)
{
    // Testing before the decrement lets the unsigned index reach 0 and skips the loop when nothing
    // is saved.
    for (std::size_t i = saved_.size(); i-- > 0;) {
        if (saved_[i].id != state)
            continue;
        const SavedState& s = saved_[i];
        world_ = s.world;
        clip_ = s.clip;
        pageUnit_ = s.pageUnit;
        pageScale_ = s.pageScale;
        smoothing_ = s.smoothing;
        pixelOffset_ = s.pixelOffset;
        interpolation_ = s.interpolation;
        // Drops the restored state and those saved after it: with 1, 2 and 3 saved, restoring 2
        // leaves only 1. It must follow the copying, as it ends the life of what s refers to.
        saved_.resize(i);
        return Status::Ok;
    }
    return Record(Status::InvalidParameter);
}

// Records the failure itself, so callers return WrongState without recording it again.
bool Graphics::Ready()
{
    if (dc_.Painter().isActive())
        return true;
    Record(Status::WrongState);
    return false;
}

// Called between a save and a restore of the Dc's painter.
void Graphics::Prepare()
{
    QPainter& painter = dc_.Painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Must come before setTransform: the painter reads a clip path in the transform then in force,
    // and this one is already in device coordinates. Intersecting keeps any clip the painter has
    // already.
    if (clip_)
        painter.setClipPath(*clip_, Qt::IntersectClip);
    painter.setTransform(WorldToDevice());
    const bool smooth = smoothing_ == SmoothingMode::AntiAlias || smoothing_ == SmoothingMode::HighQuality;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const bool filtered = interpolation_ != InterpolationMode::NearestNeighbor &&
                          interpolation_ != InterpolationMode::Default &&
                          interpolation_ != InterpolationMode::LowQuality;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, filtered);
}

// A pen narrower than a device pixel still draws a full pixel: the page code
// gives handle outlines and guides pens of one view unit.
QPen Graphics::ToQPen(const Pen& pen) const
{
    QPen qpen(ToQColor(pen.Color()));
    // The root of the determinant is the mean scale, so a pen of width 1 at half scale comes to
    // 0.5 pixels and gets the cosmetic single pixel. Wider pens keep their world width, as the
    // painter's transform scales them.
    const double deviceWidth = pen.Width() * std::sqrt(std::abs(WorldToDevice().determinant()));
    if (deviceWidth < 1) {
        qpen.setWidthF(1);
        qpen.setCosmetic(true);
    } else {
        qpen.setWidthF(pen.Width());
    }
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.GetDashStyle() != DashStyle::Solid && !pen.DashPattern().empty()) {
        QList<qreal> pattern;
        for (float v : pen.DashPattern())
            pattern << v;
        // Qt wants dashes and gaps in pairs, so an odd pattern repeats its last entry: 3, 1, 2
        // becomes 3, 1, 2, 2.
        if (pattern.size() % 2)
            pattern << pattern.back();
        qpen.setDashPattern(pattern);
    }
    return qpen;
}

void Graphics::Touch(const QRectF& worldRect)
{
    dc_.MarkTouched(WorldToDevice().mapRect(worldRect));
}

Status Graphics::DrawPath(const Pen& pen, const GraphicsPath& path)
{
    if (!Ready())
        return Status::WrongState;
    QPainter& painter = dc_.Painter();
    painter.save();
    Prepare();
    const QPen qpen = ToQPen(pen);
    painter.strokePath(path.Path(), qpen);
    painter.restore();
    const qreal w = pen.Width();
    // A stroke reaches half its width past the path and a right-angled mitre about 0.7 of it, so a
    // full width on each side covers both.
    Touch(path.Path().boundingRect().adjusted(-w, -w, w, w));
    return Status::Ok;
}

Status Graphics::FillPath(const Brush& brush, const GraphicsPath& path)
{
    if (!Ready())
        return Status::WrongState;
    QPainter& painter = dc_.Painter();
    painter.save();
    Prepare();
    painter.fillPath(path.Path(), ToQColor(brush.color));
    painter.restore();
    Touch(path.Path().boundingRect());
    return Status::Ok;
}

Status Graphics::DrawLine(const Pen& pen, QPointF from, QPointF to)
{
    GraphicsPath path;
    path.AddLine(from, to);
    return DrawPath(pen, path);
}

Status Graphics::DrawRectangle(const Pen& pen, const QRectF& rect)
{
    return DrawPath(pen, RectanglePath(rect));
}

Status Graphics::FillRectangle(const Brush& brush, const QRectF& rect)
{
    return FillPath(brush, RectanglePath(rect));
}

Status Graphics::DrawEllipse(const Pen& pen, const QRectF& box)
{
    return DrawPath(pen, EllipsePath(box));
}

Status Graphics::FillEllipse(const Brush& brush, const QRectF& box)
{
    return FillPath(brush, EllipsePath(box));
}

Status Graphics::DrawImage(const QImage& image, const QRectF& target, const QRectF& source)
{
    // Only a target size of 0 is refused; a negative one passes. The source must have a positive
    // width and height.
    if (image.isNull() || source.isEmpty() || target.width() == 0 || target.height() == 0)
        return Record(Status::InvalidParameter);
    if (!Ready())
        return Status::WrongState;
    QPainter& painter = dc_.Painter();
    painter.save();
    Prepare();
    // The image is drawn in its own pixel coordinates, with source as both rectangles, and this
    // transform carries it to the target. The same transform gives the touched box.
    const QTransform toDevice = MapRectOnto(source, target) * WorldToDevice();
    painter.setTransform(toDevice);
    painter.drawImage(source, image, source);
    painter.restore();
    dc_.MarkTouched(toDevice.mapRect(source));
    return Status::Ok;
}

Status Graphics::DrawString(const QString& text, const Font& font, QPointF origin, const Brush& brush,
                            StringAlignment alignment)
{
    if (!(font.emSize > 0))
        return Record(Status::InvalidParameter);
    if (!Ready())
        return Status::WrongState;
    const QFont qfont = QtTextMeasurer::ReferenceFont(font);
    const double scale = QtTextMeasurer::ReferenceScale(font);
    const QTransform toDevice = WorldToDevice();
    // A negative determinant means the mapping mirrors, as when y grows upwards, and the glyphs
    // would come out mirrored. Flipping their y as well cancels it: -1 times -1 gives 1.
    const double ySign = toDevice.determinant() < 0 ? -1.0 : 1.0;
    const QTransform glyphs =
        QTransform::fromScale(scale, ySign * scale) * QTransform::fromTranslate(origin.x(), origin.y());
    const QFontMetricsF metrics(qfont);
    const double width = metrics.horizontalAdvance(text);
    // The offset is in the reference font's units, since the transform scales it along with the
    // glyphs. A centred text 80 wide starts at -40.
    const double left = alignment == StringAlignment::Center ? -width / 2
                        : alignment == StringAlignment::Far  ? -width
                                                             : 0;

    QPainter& painter = dc_.Painter();
    painter.save();
    Prepare();
    painter.setTransform(glyphs * toDevice);
    painter.setFont(qfont);
    painter.setPen(ToQColor(brush.color));
    // Qt places text by its baseline, so moving down by the ascent puts the top of the line at the
    // origin.
    painter.drawText(QPointF(left, metrics.ascent()), text);
    painter.restore();
    const QRectF box(left, 0, width, metrics.height());
    dc_.MarkTouched((glyphs * toDevice).mapRect(box));
    return Status::Ok;
}

// Draws runs that are already laid out, placed and flipped as in DrawString. They must be shaped
// at the reference font's size, because the same scale is applied to them here.
Status Graphics::DrawGlyphs(const std::vector<QGlyphRun>& glyphs, const Font& font, QPointF origin, const Brush& brush)
{
    if (!(font.emSize > 0))
        return Record(Status::InvalidParameter);
    if (!Ready())
        return Status::WrongState;
    const double scale = QtTextMeasurer::ReferenceScale(font);
    const QTransform toDevice = WorldToDevice();
    const double ySign = toDevice.determinant() < 0 ? -1.0 : 1.0;
    const QTransform placed =
        QTransform::fromScale(scale, ySign * scale) * QTransform::fromTranslate(origin.x(), origin.y());

    QPainter& painter = dc_.Painter();
    painter.save();
    Prepare();
    painter.setTransform(placed * toDevice);
    painter.setPen(ToQColor(brush.color));
    QRectF box;
    for (const QGlyphRun& run : glyphs) {
        // Each run is drawn from the common zero point because its glyph positions already hold
        // its place in the text.
        painter.drawGlyphRun(QPointF(0, 0), run);
        box |= run.boundingRect();
    }
    painter.restore();
    // With no runs, or only blank ones, the box stays empty and no area is reported.
    if (!box.isEmpty())
        dc_.MarkTouched((placed * toDevice).mapRect(box));
    return Status::Ok;
}

}  // namespace gfx
