#pragma once

#include "platform/FlGeometry.h"
#include "platform/gfx/DcTools.h"

#include <QColor>
#include <QFont>
#include <QPen>

class QPainter;

namespace gfx {

class DcMapping;

// What a pen or brush does with the pixels below it. Not inverts them whatever
// the colour; the two xor forms combine the colour with them.
enum class RasterOp { CopyPen, XorPen, NotXorPen, Not };

enum class BackgroundMode { Transparent, Opaque };

// Shrinking pictures: dropping pixels, or averaging them.
enum class StretchMode { ColorOnColor, Halftone };

// The drawing tools selected into a device context: pen, brush, font, the
// raster operation, the background and text colours and the stretch mode,
// and how they become the painter's. Each selection answers the previous
// tool. A value the context saves and restores with its other settings.
class DcToolState {
public:
    static QColor ToQColor(FlColorRef c);

    DcPen SelectPen(const DcPen& pen);
    const DcPen& GetPen() const { return pen_; }
    DcBrush SelectBrush(const DcBrush& brush);
    const DcBrush& GetBrush() const { return brush_; }
    QFont SelectFont(const QFont& font);
    const QFont& GetFont() const { return font_; }
    RasterOp SetRop2(RasterOp op);
    RasterOp GetRop2() const { return rop_; }
    BackgroundMode SetBkMode(BackgroundMode mode);
    BackgroundMode GetBkMode() const { return bkMode_; }
    FlColorRef SetBkColor(FlColorRef color);
    FlColorRef GetBkColor() const { return bkColor_; }
    FlColorRef SetTextColor(FlColorRef color);
    FlColorRef GetTextColor() const { return textColor_; }
    StretchMode SetStretchBltMode(StretchMode mode);
    StretchMode GetStretchBltMode() const { return stretchMode_; }

    // Aliased drawing with the composition of the raster operation.
    void PrepareRop(QPainter& painter) const;
    // The pen in device pixels under the mapping.
    QPen DevicePen(const DcMapping& mapping) const;
    // Whether a stroke with `pen` (DevicePen's) is a dotted inverting outline
    // on a transparent background.
    bool IsDottedInversion(const QPen& pen) const;

private:
    DcPen pen_{DcPen::Style::Solid, 0, 0};
    DcBrush brush_ = DcBrush::Solid(0xFFFFFF);
    QFont font_;
    RasterOp rop_ = RasterOp::CopyPen;
    BackgroundMode bkMode_ = BackgroundMode::Opaque;
    FlColorRef bkColor_ = 0xFFFFFF;
    FlColorRef textColor_ = 0;
    StretchMode stretchMode_ = StretchMode::ColorOnColor;
};

}  // namespace gfx
