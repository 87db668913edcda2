/*
 * Keeps the drawing tools and turns them into painter settings. The setters swap in a value and
 * return the one it replaced, so a caller can put the old tool back afterwards. When drawing,
 * PrepareRop sets how pixels combine and DevicePen builds a pen for the current mapping, which
 * IsDottedInversion then checks together with the stored state. No built pen is kept, so a change
 * of tool or mapping calls for a new one.
 */
#include "platform/gfx/DcToolState.h"

#include "platform/gfx/DcMapping.h"

#include <QList>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gfx {
namespace {

// The dash patterns of cosmetic pens, in pixels.
QList<qreal> CosmeticDashes(DcPen::Style style)
{
    // Qt counts dash lengths in pen widths, so these are pixels only because DevicePen applies
    // them to a pen of width 1.
    switch (style) {
    case DcPen::Style::Dash: return {18, 6};
    case DcPen::Style::Dot: return {3, 3};
    case DcPen::Style::DashDot: return {9, 6, 3, 6};
    case DcPen::Style::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

}  // namespace

QColor DcToolState::ToQColor(FlColorRef c)
{
    return QColor(FlColorRefRed(c), FlColorRefGreen(c), FlColorRefBlue(c));
}

DcPen DcToolState::SelectPen(const DcPen& pen)
{
    return std::exchange(pen_, pen);
}

DcBrush DcToolState::SelectBrush(const DcBrush& brush)
{
    return std::exchange(brush_, brush);
}

QFont DcToolState::SelectFont(const QFont& font)
{
    return std::exchange(font_, font);
}

RasterOp DcToolState::SetRop2(RasterOp op)
{
    return std::exchange(rop_, op);
}

BackgroundMode DcToolState::SetBkMode(BackgroundMode mode)
{
    return std::exchange(bkMode_, mode);
}

FlColorRef DcToolState::SetBkColor(FlColorRef color)
{
    return std::exchange(bkColor_, color);
}

FlColorRef DcToolState::SetTextColor(FlColorRef color)
{
    return std::exchange(textColor_, color);
}

StretchMode DcToolState::SetStretchBltMode(StretchMode mode)
{
    return std::exchange(stretchMode_, mode);
}

void DcToolState::PrepareRop(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (rop_) {
    case RasterOp::CopyPen: painter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    case RasterOp::XorPen: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case RasterOp::NotXorPen:
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case RasterOp::Not: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    }
}

// Pens wider than one pixel draw solid lines, as on the platform the page code
// was written for; thin ones keep their dash pattern.
QPen DcToolState::DevicePen(const DcMapping& mapping) const
{
    const QTransform t = mapping.LogicalToDevice();
    // The root of the determinant averages the two axis scales: 2 and 8 give 4, so a pen of width
    // 3 becomes 12 pixels. The absolute value is for mappings that flip an axis, whose determinant
    // is negative.
    const double scale = std::sqrt(std::abs(t.determinant()));
    const int width = pen_.width <= 0 ? 1 : std::max(1, DcMapping::RoundToPixel(pen_.width * scale));
    QPen qpen(ToQColor(pen_.color));
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (width == 1) {
        qpen.setWidth(1);
        qpen.setCosmetic(true);
        const QList<qreal> dashes = CosmeticDashes(pen_.style);
        if (!dashes.isEmpty())
            qpen.setDashPattern(dashes);
    } else {
        qpen.setWidth(width);
    }
    return qpen;
}

bool DcToolState::IsDottedInversion(const QPen& pen) const
{
    // The built pen must be checked too, as DevicePen makes a wide dotted pen solid.
    return rop_ == RasterOp::Not && pen_.style == DcPen::Style::Dot && bkMode_ == BackgroundMode::Transparent
        && pen.isCosmetic() && pen.width() == 1;
}

}  // namespace gfx
