#include "model/records/ColorRGB.h"

#include <QColor>

#include <algorithm>

std::uint8_t TransparencyToAlpha(int transparencyPercent)
{
    const int percent = std::clamp(transparencyPercent, 0, 100);
    // 255 - percent x 2.55 = (5100 - 51 x percent) / 20. The factor in use is
    // slightly larger than 2.55, which only shows where the product is whole:
    // there the result drops by one (and 100 % stays at 0).
    const int scaled = 5100 - 51 * percent;
    int alpha = scaled / 20;
    if (percent > 0 && scaled % 20 == 0 && alpha > 0)
        --alpha;
    return std::uint8_t(alpha);
}

FlArgb MakeArgb(ColorRGB color, int transparencyPercent)
{
    return MakeArgbFromAlpha(TransparencyToAlpha(transparencyPercent), color);
}

QColor ArgbToQColor(FlArgb argb)
{
    return QColor::fromRgba(argb);
}

QColor ToQColor(ColorRGB color, int transparencyPercent)
{
    return ArgbToQColor(MakeArgb(color, transparencyPercent));
}
