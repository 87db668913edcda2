#include "view/text/TextLayout.h"

#include "model/records/TextAttr.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "platform/gfx/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Justified lines keep their underline this far in from both ends.
constexpr double kUnderlineInset = 50;
constexpr double kUnderlinePenPerHeight = 0.06666667;

}  // namespace

TextLayout::TextLayout(const gfx::TextMeasurer& measurer, gfx::Font font) : measurer_(measurer), font_(std::move(font))
{
}

QSizeF TextLayout::Measure(const QString& text) const { return measurer_.MeasureString(text, font_); }

bool TextLayout::FitsOnOneLine(const QString& text, int frameWidth) const
{
    return !text.contains(kLineFeed) && frameWidth >= Measure(text).width();
}

TextLayout::Lines TextLayout::BreakLines(const QString& text, int frameWidth) const
{
    Lines result;
    const int length = int(text.size());
    int start = 0;
    while (start < length) {
        const int lineFeed = int(text.indexOf(kLineFeed, start));
        const int limit = lineFeed < 0 ? length : lineFeed;
        // A line grows a character at a time until it is wider than the
        // frame. Its width only grows with it, so the first character that
        // makes it too wide is found by doubling and then halving instead of
        // by measuring every longer piece: long lines would cost the square
        // of their length at every paint.
        const auto tooWide = [&](int last) {
            return Measure(text.mid(start, last - start + 1)).width() > frameWidth;
        };
        int low = start;
        int high = limit;
        for (int step = 1; low + step - 1 < limit; step *= 2) {
            if (tooWide(low + step - 1)) {
                high = low + step - 1;
                break;
            }
            low += step;
        }
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (tooWide(middle))
                high = middle;
            else
                low = middle + 1;
        }
        int end = low;
        if (low == limit)
            end = lineFeed < 0 ? length : lineFeed + 1;
        else
            end = WordBreak(text, start, low);
        result.lines.push_back({start, end - start});
        start = end;
    }
    // The shadow shift comes from the last piece the breaking measures: the
    // whole last line.
    if (!result.lines.empty()) {
        const Line& last = result.lines.back();
        result.lastMeasured = Measure(text.mid(last.start, last.length));
    }
    return result;
}

int TextLayout::WordBreak(const QString& text, int start, int tooWide)
{
    // The line ends after the last space that still fits (or is the
    // character that overflows), with the spaces after it: the next line
    // starts with a word. Only a word that alone is wider than the frame is
    // broken between characters.
    int space = tooWide;
    while (space > start && text[space] != kSpace)
        --space;
    if (text[space] != kSpace)
        return std::max(tooWide, start + 1);
    int end = space + 1;
    while (end < text.size() && text[end] == kSpace)
        ++end;
    return end;
}

QString TextLayout::DrawnPiece(const QString& text, const Line& line)
{
    QString piece = text.mid(line.start, line.length);
    // The spaces a line was broken after take no room at its end, or
    // centred and right-aligned lines would stand off their place.
    if (!piece.endsWith(kLineFeed)) {
        while (piece.endsWith(kSpace))
            piece.chop(1);
    }
    return piece;
}

double TextLayout::LineOriginX(int alignment, int left, int right)
{
    switch (alignment) {
    case kAlignCenter: return (double(left) + right) / 2;
    case kAlignRight: return right;
    default: return left;
    }
}

int TextLayout::JustifiedSpacing(const QString& line, int width) const
{
    if (line.size() < 2)
        return 0;
    double sum = 0;
    for (const QChar c : line)
        sum += Measure(QString(c)).width();
    return ClampTruncToInt((width - sum) / double(line.size() - 1));
}

std::vector<double> TextLayout::JustifiedPositions(const QString& line, int left, int width) const
{
    const int spacing = JustifiedSpacing(line, width);
    std::vector<double> positions;
    positions.reserve(line.size());
    double x = left;
    for (const QChar c : line) {
        positions.push_back(x);
        x += Measure(QString(c)).width() + spacing;
    }
    return positions;
}

bool TextLayout::JustifiedUnderline(const QString& line, int left, int right, double originY, Underline* out) const
{
    if (!out || line.isEmpty() || line == QString(kLineFeed))
        return false;
    const QSizeF measured = Measure(line);
    const double fontHeight = Measure(QString()).height();
    const double y = originY + fontHeight - (measured.height() - fontHeight) / 2;
    out->penWidth = fontHeight * kUnderlinePenPerHeight;
    if (line.size() > 1) {
        out->from = {left + kUnderlineInset, y};
        out->to = {right - kUnderlineInset, y};
    } else {
        const double centre = (double(left) + right) / 2;
        out->from = {centre - measured.width() / 3, y};
        out->to = {centre + measured.width() / 3, y};
    }
    return true;
}

FlPoint TextLayout::ShadowOffset(QSizeF size, int offsetXPercent, int offsetYPercent)
{
    const long long w = ClampTruncToInt(size.width());
    const long long h = ClampTruncToInt(size.height());
    return {ClampTruncToInt(double(w * offsetXPercent / 100)), ClampTruncToInt(double(h * offsetYPercent / 100))};
}

int TextLayout::ShadowLineY(double y, int offsetYPercent, double height)
{
    return ClampTruncToInt(y + offsetYPercent * height * 0.01);
}

double TextLayout::FrameArc(double left, double right, double middleY, QPointF centre, double radius,
                            double curveAmount)
{
    const double q = ((left - centre.x()) * (right - centre.x()) + (middleY - centre.y()) * (middleY - centre.y()))
                     / (radius * radius);
    const double arc = std::acos(std::clamp(q, -1.0, 1.0)) * kDegreesPerRadian;
    return radius < std::abs(curveAmount) ? 360 - arc : arc;
}

// The characters straddle the circle, which runs through their middles:
// there each one is as wide as its advance, so the next starts that far on.
double TextLayout::CharacterArc(QSizeF size, double radius)
{
    return std::abs(size.width() / radius) * 180 / std::numbers::pi;
}

TextLayout::CurvedText TextLayout::LayOutCurve(const QString& text, int alignment, double frameArc, double radius,
                                               int curveAmount) const
{
    CurvedText result;
    if (text.isEmpty() || !(radius > 0))
        return result;
    const int count = int(text.size());
    std::vector<QSizeF> sizes;
    sizes.reserve(count);
    for (const QChar c : text) {
        sizes.push_back(Measure(QString(c)));
        result.textArc += CharacterArc(sizes.back(), radius);
    }
    const int d = curveAmount < 0 ? -1 : 1;
    result.direction = d;
    const double a = frameArc;
    const double s = result.textArc;
    // Over the top the text starts at the left end, 90 + A / 2, and runs
    // clockwise; under the circle it starts at 270 - A / 2 and runs
    // counter-clockwise.
    const double leftEnd = d < 0 ? 90 + a / 2 : 270 - a / 2;
    switch (alignment) {
    case kAlignCenter: result.startAngle = d < 0 ? 90 + s / 2 : 270 - s / 2; break;
    case kAlignRight: result.startAngle = d < 0 ? s + 90 - a / 2 : 270 + a / 2 - s; break;
    case kAlignJustify:
        result.startAngle = leftEnd;
        result.spacing = count > 1 ? std::max(0.0, (a - s) / (count - 1)) : 0.0;
        break;
    default: result.startAngle = leftEnd; break;
    }
    const QSizeF first = sizes.front();
    const double e = std::abs(CharacterArc(first, radius) - 0.1);
    result.startBound = leftEnd;
    result.endBound = d < 0 ? 90 - a / 2 + e : 270 + a / 2 - e;

    double angle = result.startAngle;
    for (int i = 0; i < count; ++i) {
        if (alignment != kAlignRight) {
            const bool pastEnd = d > 0 ? angle >= result.endBound : angle <= result.endBound;
            if (pastEnd)
                break;
        }
        const bool beforeStart = d > 0 ? angle < result.startBound : angle > result.startBound;
        if (!beforeStart) {
            const double h = sizes[i].height();
            result.glyphs.push_back({i, angle, d < 0 ? radius + h / 2 : radius - h / 2, sizes[i]});
        }
        angle += d * CharacterArc(sizes[i], radius) + d * result.spacing;
    }
    return result;
}
