#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace gfx {

// A colour with alpha, 0xAARRGGBB.
using Argb = std::uint32_t;

inline QColor ToQColor(Argb argb)
{
    return QColor::fromRgba(argb);
}

enum class DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Custom = 5 };

// A pen of the graphics layer: width in world units, dash lengths in pen
// widths. A pen that is not solid-coloured is not drawn by the code that reads
// its colour, so it carries the flag.
class Pen {
public:
    explicit Pen(Argb color, float width = 1.0f) : color_(color), width_(width) {}

    Argb Color() const { return color_; }
    bool HasSolidColor() const { return solid_; }
    void SetSolidColor(bool solid) { solid_ = solid; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }

    DashStyle GetDashStyle() const { return dashStyle_; }
    // A named style brings its standard pattern; Custom keeps the current one.
    void SetDashStyle(DashStyle style);
    const std::vector<float>& DashPattern() const { return dashPattern_; }
    // An empty or non-positive pattern is refused (false).
    bool SetDashPattern(const std::vector<float>& pattern);

private:
    Argb color_;
    float width_;
    bool solid_ = true;
    DashStyle dashStyle_ = DashStyle::Solid;
    std::vector<float> dashPattern_;
};

struct Brush {
    Argb color = 0xFF000000;
};

enum FontStyle : int { FontRegular = 0, FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeout = 8 };

// A font of the graphics layer: family, em size in world units and style bits.
struct Font {
    QString family;
    float emSize = 0;
    int style = FontRegular;
};

}  // namespace gfx
