#pragma once

#include "platform/FlGeometry.h"

namespace gfx {

// A pen as the page code selects it into a device context. The width is in
// logical units; 0 draws one device pixel whatever the mapping.
struct DcPen {
    enum class Style { Solid, Dash, Dot, DashDot, DashDotDot, Null };
    Style style = Style::Solid;
    int width = 0;
    FlColorRef color = 0;
    friend bool operator==(const DcPen&, const DcPen&) = default;
};

// A solid brush, or the hollow one that fills nothing.
struct DcBrush {
    bool hollow = false;
    FlColorRef color = 0xFFFFFF;
    friend bool operator==(const DcBrush&, const DcBrush&) = default;

    static DcBrush Hollow() { return DcBrush{true, 0}; }
    static DcBrush Solid(FlColorRef color) { return DcBrush{false, color}; }
};

}  // namespace gfx
