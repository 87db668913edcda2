// The crop dialog's panes: painting and dragging the crop rectangle.
#include "dialogs/retouch/CFLDlgCrop.h"

#include "platform/gfx/Bitmap.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor kPaneFill(141, 141, 141);
const QColor kPaneOutline(128, 128, 128);
// The red outline is 10 units wide.
constexpr double kOutlineUnits = 10.0;
// Around the outer rectangle, for the pen's width and rounding.
constexpr int kCropRepaintMargin = 10;

// For 10 units the margin is about 0.4 pixel. toAlignedRect rounds outwards to whole pixels and
// the last pixel on each side covers antialiased edges, so a partial repaint leaves no red trace
// behind.
QRect Widened(const QRectF& r, int units)
{
    const double pixels = units / CropPaneMapping::kUnitsPerPixel;
    return r.adjusted(-pixels, -pixels, pixels, pixels).toAlignedRect().adjusted(-1, -1, 1, 1);
}

}  // namespace

// Pixel y grows downwards and unit y upwards, hence the minus sign. At 96 dpi a pixel is about
// 26.46 units, so pixel (10, 20) becomes (265, -529).
FlPoint CFLDlgCrop::ToUnits(const QPointF& pixel)
{
    return {int(std::lround(pixel.x() * CropPaneMapping::kUnitsPerPixel)),
            -int(std::lround(pixel.y() * CropPaneMapping::kUnitsPerPixel))};
}

QPoint CFLDlgCrop::ToPixels(const FlPoint& units)
{
    return {int(std::lround(units.x / CropPaneMapping::kUnitsPerPixel)),
            int(std::lround(-units.y / CropPaneMapping::kUnitsPerPixel))};
}

// Stays in fractions of a pixel, unlike the point version. With y up, top is the larger value, so
// top minus bottom gives a positive height.
QRectF CFLDlgCrop::ToPixels(const FlRect& units)
{
    const double k = CropPaneMapping::kUnitsPerPixel;
    return {units.left / k, -units.top / k, (units.right - units.left) / k, (units.top - units.bottom) / k};
}

// Painted back to front: pane fill, pictures, then the crop outline and its handles, which would
// vanish under the photo if drawn earlier.
void CFLDlgCrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const FlRect& pane : {beforePane_, afterPane_}) {
        const QRectF r = ToPixels(pane);
        painter.fillRect(r, kPaneFill);
        painter.setPen(QPen(kPaneOutline, 0));
        painter.drawRect(r);
    }
    if (beforeBitmap_)
        painter.drawImage(ToPixels(mapping_.GetImageRect()), beforeBitmap_->Image());
    if (afterBitmap_)
        painter.drawImage(ToPixels(afterImageRect_), afterBitmap_->Image());
    if (!CropEnabled())
        return;
    painter.setPen(QPen(Qt::red, kOutlineUnits / CropPaneMapping::kUnitsPerPixel));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToPixels(tracker_.GetRect()));
    for (const auto& handle : tracker_.GetHandles())
        painter.fillRect(ToPixels(handle->GetRect()), Qt::red);
}

void CFLDlgCrop::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !CropEnabled())
        return;
    // The hit test needs units, since the tracker's rectangles are kept in them. A press that
    // misses the tracker starts no drag.
    const FlPoint point = ToUnits(event->position());
    const int hit = tracker_.HitTest(point);
    if (hit == CropRectTracker::kHitNone)
        return;
    dragHandle_ = hit;
    lastPoint_ = point;
    dragging_ = true;
}

void CFLDlgCrop::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // Only the rectangles the tracker covered before and after are
    // repainted; the after picture waits for the button's release.
    const QRect before = Widened(ToPixels(tracker_.GetOuterRect()), kCropRepaintMargin);
    // The old area must be taken before this call and the new one after it; their union both
    // erases the old outline and draws the new one.
    ApplyMovement(ToUnits(event->position()));
    const QRect after = Widened(ToPixels(tracker_.GetOuterRect()), kCropRepaintMargin);
    update(before.united(after));
}

void CFLDlgCrop::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    // The release position is applied as a last step while dragHandle_ still names the grabbed
    // part; clearing it first would lose which part to move. The after picture is then rebuilt
    // from the final rectangle.
    ApplyMovement(ToUnits(event->position()));
    dragHandle_ = 0;
    UpdateAfterPreview();
    update();
}

// Works in steps from one event to the next: a drag inside from x 100 over 130 to 150 moves by 30,
// then by 20. Without renewing lastPoint_ the second step would be 50.
void CFLDlgCrop::ApplyMovement(const FlPoint& point)
{
    if (dragHandle_ == CropRectTracker::kHitInside)
        tracker_.Move(point.x - lastPoint_.x, point.y - lastPoint_.y);
    else
        tracker_.Resize(dragHandle_, point, lastPoint_);
    lastPoint_ = point;
}
