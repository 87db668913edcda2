#include "view/text/TextLayout.h"

#include "model/records/TextAttr.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "platform/gfx/TextMeasurer.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Scripts whose letters join one another in writing: room added between two
// of their letters would break the word apart.
bool JoiningScript(char32_t point)
{
    switch (QChar::script(point)) {
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Nko:
    case QChar::Script_Mongolian:
    case QChar::Script_Mandaic:
    case QChar::Script_Manichaean:
    case QChar::Script_PsalterPahlavi:
    case QChar::Script_PhagsPa:
    case QChar::Script_Adlam:
    case QChar::Script_HanifiRohingya:
    case QChar::Script_Sogdian:
        return true;
    default:
        return false;
    }
}

// Justified lines keep their underline this far in from both ends.
constexpr double kUnderlineInset = 50;
constexpr double kUnderlinePenPerHeight = 0.06666667;

}  // namespace

TextLayout::TextLayout(const gfx::TextMeasurer& measurer, gfx::Font font) : measurer_(measurer), font_(std::move(font))
{
}

QSizeF TextLayout::Measure(const QString& text) const { return measurer_.MeasureString(text, font_); }

std::vector<int> TextLayout::CharacterStarts(const QString& text)
{
    std::vector<int> starts{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (starts.back() < text.size()) {
        const qsizetype next = finder.toNextBoundary();
        // The finder answers -1 only past the end; the rest is one character.
        starts.push_back(next > starts.back() ? int(next) : int(text.size()));
    }
    return starts;
}

QStringList TextLayout::Characters(const QString& text)
{
    const std::vector<int> starts = CharacterStarts(text);
    QStringList characters;
    characters.reserve(qsizetype(starts.size()) - 1);
    for (std::size_t k = 0; k + 1 < starts.size(); ++k)
        characters.push_back(text.mid(starts[k], starts[k + 1] - starts[k]));
    return characters;
}

QString TextLayout::FirstCharacter(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text;
}

bool TextLayout::FitsOnOneLine(const QString& text, int frameWidth) const
{
    return !text.contains(kLineFeed) && frameWidth >= Measure(text).width();
}

TextLayout::Lines TextLayout::BreakLines(const QString& text, int frameWidth) const
{
    Lines result;
    // Lines break between whole characters: `starts` holds where each one
    // begins in the text, and the text's end.
    const std::vector<int> starts = CharacterStarts(text);
    const int count = int(starts.size()) - 1;
    const auto startOf = [&](int character) { return starts[std::size_t(character)]; };
    // A line feed after a carriage return is one character with it.
    const auto isLineFeed = [&](int character) { return text[startOf(character + 1) - 1] == kLineFeed; };
    int lineFeed = -1;
    int start = 0;
    while (start < count) {
        if (lineFeed < start) {
            lineFeed = start;
            while (lineFeed < count && !isLineFeed(lineFeed))
                ++lineFeed;
        }
        const int limit = lineFeed;
        // A line grows a character at a time until it is wider than the
        // frame. Its width only grows with it, so the first character that
        // makes it too wide is found by doubling and then halving instead of
        // by measuring every longer piece: long lines would cost the square
        // of their length at every paint.
        const auto tooWide = [&](int last) {
            return Measure(text.mid(startOf(start), startOf(last + 1) - startOf(start))).width() > frameWidth;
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
            end = lineFeed < count ? lineFeed + 1 : count;
        else
            end = WordBreak(text, starts, start, low);
        result.lines.push_back({startOf(start), startOf(end) - startOf(start)});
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

int TextLayout::WordBreak(const QString& text, const std::vector<int>& starts, int start, int tooWide)
{
    // The line ends after the last space that still fits (or is the
    // character that overflows), with the spaces after it: the next line
    // starts with a word. Only a word that alone is wider than the frame is
    // broken between characters.
    const int count = int(starts.size()) - 1;
    const auto isSpace = [&](int character) {
        const int at = starts[std::size_t(character)];
        return starts[std::size_t(character) + 1] - at == 1 && text[at] == kSpace;
    };
    int space = tooWide;
    while (space > start && !isSpace(space))
        --space;
    if (!isSpace(space))
        return std::max(tooWide, start + 1);
    int end = space + 1;
    while (end < count && isSpace(end))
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

gfx::ShapedLine TextLayout::Shape(const QString& text) const { return measurer_.Shape(text, font_); }

bool TextLayout::MayWidenBetween(const QString& text, const gfx::ShapedCluster& left,
                                 const gfx::ShapedCluster& right)
{
    const auto joins = [&](const gfx::ShapedCluster& cluster) {
        const QList<uint> points = text.mid(cluster.start, cluster.length).toUcs4();
        return !points.isEmpty() && QChar::isLetter(points.front()) && JoiningScript(points.front());
    };
    return !(joins(left) && joins(right));
}

std::vector<bool> TextLayout::WideningGaps(const QString& text, const gfx::ShapedLine& shaped)
{
    const std::vector<gfx::ShapedCluster>& clusters = shaped.clusters;
    std::vector<bool> gaps(clusters.size(), false);
    for (std::size_t i = 0; i + 1 < clusters.size(); ++i)
        gaps[i] = MayWidenBetween(text, clusters[i], clusters[i + 1]);
    return gaps;
}

TextLayout::JustifiedLine TextLayout::Justify(const QString& line, int left, int width) const
{
    JustifiedLine result;
    result.shaped = Shape(line);
    std::vector<gfx::ShapedCluster>& clusters = result.shaped.clusters;
    const std::vector<bool> gaps = WideningGaps(line, result.shaped);
    const auto widening = std::count(gaps.begin(), gaps.end(), true);
    double sum = 0;
    for (const gfx::ShapedCluster& cluster : clusters)
        sum += cluster.advance;
    result.single = widening == 0;
    if (!result.single)
        result.spacing = ClampTruncToInt((width - sum) / double(widening));
    double x = left;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        clusters[i].x = x;
        x += clusters[i].advance + (gaps[i] ? result.spacing : 0);
    }
    return result;
}

int TextLayout::JustifiedSpacing(const QString& line, int width) const { return Justify(line, 0, width).spacing; }

std::vector<double> TextLayout::JustifiedPositions(const QString& line, int left, int width) const
{
    const JustifiedLine justified = Justify(line, left, width);
    std::vector<double> positions;
    positions.reserve(justified.shaped.clusters.size());
    for (const gfx::ShapedCluster& cluster : justified.shaped.clusters)
        positions.push_back(cluster.x);
    return positions;
}

bool TextLayout::JustifiedUnderline(const QString& line, int left, int right, double originY, Underline* out) const
{
    if (line.isEmpty() || line == QString(kLineFeed))
        return false;
    return JustifiedUnderline(line, Justify(line, left, right - left), left, right, originY, out);
}

bool TextLayout::JustifiedUnderline(const QString& line, const JustifiedLine& justified, int left, int right,
                                    double originY, Underline* out) const
{
    if (!out || line.isEmpty() || line == QString(kLineFeed))
        return false;
    const QSizeF measured = Measure(line);
    const double fontHeight = Measure(QString()).height();
    const double y = originY + fontHeight - (measured.height() - fontHeight) / 2;
    out->penWidth = fontHeight * kUnderlinePenPerHeight;
    // The underline follows the drawing: a line that cannot widen is drawn
    // centred at its own width, however many characters it holds.
    if (justified.single) {
        const double centre = (double(left) + right) / 2;
        out->from = {centre - measured.width() / 3, y};
        out->to = {centre + measured.width() / 3, y};
    } else {
        out->from = {left + kUnderlineInset, y};
        out->to = {right - kUnderlineInset, y};
    }
    return true;
}

double TextLayout::JustifiedShift(const JustifiedLine& justified, int left, int right)
{
    if (!justified.single)
        return 0;
    double width = 0;
    for (const gfx::ShapedCluster& cluster : justified.shaped.clusters)
        width += cluster.advance;
    return (double(right) - left - width) / 2;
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
    gfx::ShapedLine shaped = Shape(text);
    std::vector<gfx::ShapedCluster>& clusters = shaped.clusters;
    if (clusters.empty())
        return result;
    const int count = int(clusters.size());
    const double height = Measure(QString()).height();
    const std::vector<bool> gaps = WideningGaps(text, shaped);
    const auto widening = std::count(gaps.begin(), gaps.end(), true);
    std::vector<QSizeF> sizes;
    sizes.reserve(std::size_t(count));
    for (const gfx::ShapedCluster& cluster : clusters) {
        sizes.emplace_back(cluster.advance, height);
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
        result.spacing = widening > 0 ? std::max(0.0, (a - s) / double(widening)) : 0.0;
        break;
    default: result.startAngle = leftEnd; break;
    }
    const double e = std::abs(CharacterArc(sizes.front(), radius) - 0.1);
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
            gfx::ShapedCluster& cluster = clusters[std::size_t(i)];
            result.glyphs.push_back({i, text.mid(cluster.start, cluster.length), std::move(cluster.glyphs), angle,
                                     d < 0 ? radius + height / 2 : radius - height / 2, sizes[std::size_t(i)]});
        }
        angle += d * CharacterArc(sizes[std::size_t(i)], radius) + (gaps[std::size_t(i)] ? d * result.spacing : 0.0);
    }
    return result;
}
