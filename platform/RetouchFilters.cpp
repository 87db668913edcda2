/*
 * Computes the retouch filters pixel by pixel on an ARGB32 copy, which ChangePixels converts back
 * to the source format. Brightness, contrast and colour balance depend on one channel value at a
 * time, so they are worked out once as 256-entry tables and applied by lookup. Soft edge and mono
 * tone need the position or all three colours and pass their own function instead.
 */
#include "platform/RetouchFilters.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

using Table = std::array<std::uint8_t, 256>;

std::uint8_t ClampChannel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Runs `change` over every pixel of an ARGB32 copy (blue, green, red, alpha
// bytes) and answers the result in the image's own format.
template <typename Change>
QImage ChangePixels(const QImage& image, Change change)
{
    if (image.isNull())
        return {};
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint8_t* p = pixels.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x, p += 4)
            change(x, y, p);
    }
    return pixels.convertToFormat(image.format());
}

QImage ApplyTables(const QImage& image, const Table& blue, const Table& green, const Table& red)
{
    return ChangePixels(image, [&](int, int, std::uint8_t* p) {
        p[0] = blue[p[0]];
        p[1] = green[p[1]];
        p[2] = red[p[2]];
    });
}

Table ShiftTable(int percent)
{
    Table table{};
    // Whole-number division drops the fraction toward zero: 50 percent shifts by 127, -50 by -127.
    const int shift = std::clamp(percent, -100, 100) * 255 / 100;
    for (int v = 0; v < 256; ++v)
        table[v] = ClampChannel(v + shift);
    return table;
}

}  // namespace

QImage RetouchFilters::SoftEdge(const QImage& image, int amount, int, int, int) const
{
    if (image.isNull())
        return {};
    // An amount of 50 on a 200 x 100 image gives a band 25 pixels wide.
    const double band = std::clamp(amount, 0, 100) / 100.0 * std::min(image.width(), image.height()) / 2.0;
    if (band <= 0.0)
        return image.copy();
    // Asked of the source image, because the ARGB32 copy has an alpha channel in every case.
    const bool alpha = image.hasAlphaChannel();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    return ChangePixels(image, [&](int x, int y, std::uint8_t* p) {
        // Distance from the pixel's centre to the nearest side, so the outermost pixels count as
        // 0.5 and keep a trace of the picture.
        const double edge = std::min({x, y, right - x, bottom - y}) + 0.5;
        if (edge >= band)
            return;
        double keep = edge / band;
        // Smooths the ramp so it starts and ends flat: 0.25 becomes about 0.16, 0.5 stays 0.5.
        keep = keep * keep * (3.0 - 2.0 * keep);
        if (alpha) {
            p[3] = static_cast<std::uint8_t>(std::lround(p[3] * keep));
            return;
        }
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(std::lround(p[c] * keep + 255.0 * (1.0 - keep)));
    });
}

QImage RetouchFilters::BrightnessContrast(const QImage& image, int brightness, int contrast, int, int) const
{
    const int shift = std::clamp(brightness, -100, 100) * 255 / 100;
    const int steep = std::clamp(contrast, -100, 100);
    Table table{};
    for (int v = 0; v < 256; ++v) {
        const int lit = std::clamp(v + shift, 0, 255);
        // Handled apart because the next branch would divide by 100 - 100.
        if (steep == 100)
            table[v] = lit >= 128 ? 255 : 0;
        else if (steep > 0)
            table[v] = ClampChannel(static_cast<int>(std::lround((lit - 128) * 100.0 / (100 - steep))) + 128);
        else
            table[v] = ClampChannel((lit - 128) * (100 + steep) / 100 + 128);
    }
    return ApplyTables(image, table, table, table);
}

QImage RetouchFilters::ColourBalance(const QImage& image, int blue, int green, int red, int, int) const
{
    return ApplyTables(image, ShiftTable(blue), ShiftTable(green), ShiftTable(red));
}

QImage RetouchFilters::MonoTone(const QImage& image, int tone, int strength, int, int) const
{
    // Brings any tone into 0..359, negative ones included: -300 is -30 degrees and becomes 330.
    const int hue = ((tone / 10) % 360 + 360) % 360;
    const int saturation = std::clamp(strength, 0, 100) * 255 / 100;
    return ChangePixels(image, [&](int, int, std::uint8_t* p) {
        // The weights add up to 1000 and the 500 rounds, so white gives exactly 255 and the result
        // stays within the range fromHsl accepts.
        const int luminance = (299 * p[2] + 587 * p[1] + 114 * p[0] + 500) / 1000;
        const QColor colour = QColor::fromHsl(hue, saturation, luminance);
        p[0] = static_cast<std::uint8_t>(colour.blue());
        p[1] = static_cast<std::uint8_t>(colour.green());
        p[2] = static_cast<std::uint8_t>(colour.red());
    });
}

}  // namespace platform
