#include "platform/gfx/LineClusters.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace gfx {
namespace {

// Short enough that asking a piece per character stays cheap, long enough
// that the pieces are few.
constexpr int kPieceLength = 48;
constexpr int kShortLine = 3 * kPieceLength;
// Positions come from Qt's 26.6 fixed point.
constexpr double kPositionUnits = 64;

bool SameGlyph(const QGlyphRun& a, qsizetype i, const QGlyphRun& b, qsizetype j)
{
    return a.glyphIndexes()[i] == b.glyphIndexes()[j] && a.positions()[i] == b.positions()[j]
           && a.rawFont() == b.rawFont();
}

bool HasGlyph(const std::vector<QGlyphRun>& runs, const QGlyphRun& run, qsizetype i)
{
    for (const QGlyphRun& other : runs) {
        for (qsizetype j = 0; j < other.glyphIndexes().size(); ++j) {
            if (SameGlyph(run, i, other, j))
                return true;
        }
    }
    return false;
}

// The run's glyphs that `runs` does not hold yet; an empty run when none.
QGlyphRun NewGlyphs(const std::vector<QGlyphRun>& runs, const QGlyphRun& run)
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
        if (!HasGlyph(runs, run, i)) {
            indexes.push_back(run.glyphIndexes()[i]);
            positions.push_back(run.positions()[i]);
        }
    }
    QGlyphRun fresh;
    if (indexes.isEmpty())
        return fresh;
    fresh.setRawFont(run.rawFont());
    fresh.setGlyphIndexes(indexes);
    fresh.setPositions(positions);
    fresh.setRightToLeft(run.isRightToLeft());
    return fresh;
}

// The clusters of the characters in [from, to) as `line` shapes them,
// appended. Characters that share a glyph (a ligature) become one cluster,
// which keeps that glyph once; the first may join the last cluster already
// there when `joinLast`.
void AppendClusters(const QTextLine& line, const QString& text, int from, int to, bool joinLast,
                    std::vector<LineCluster>* clusters)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    qsizetype start = from;
    while (start < to) {
        qsizetype end = finder.toNextBoundary();
        if (end <= start || end > to)
            end = to;
        const QList<QGlyphRun> runs = line.glyphRuns(int(start), int(end - start));
        bool shared = false;
        if (!clusters->empty() && (joinLast || start > from)) {
            for (const QGlyphRun& run : runs) {
                for (qsizetype i = 0; i < run.glyphIndexes().size() && !shared; ++i)
                    shared = HasGlyph(clusters->back().runs, run, i);
            }
        }
        if (shared) {
            LineCluster& last = clusters->back();
            for (const QGlyphRun& run : runs) {
                QGlyphRun fresh = NewGlyphs(last.runs, run);
                if (!fresh.glyphIndexes().isEmpty())
                    last.runs.push_back(std::move(fresh));
            }
            last.length = int(end) - last.start;
        } else {
            clusters->push_back({int(start), int(end - start), std::vector<QGlyphRun>(runs.begin(), runs.end())});
        }
        start = end;
    }
}

// A glyph as placed on the line, in 1/64 of a pixel, for comparing.
using PlacedGlyph = std::tuple<int, quint32, long long, long long>;

int FontKey(std::vector<QRawFont>* fonts, const QRawFont& font)
{
    const auto found = std::find(fonts->begin(), fonts->end(), font);
    if (found != fonts->end())
        return int(found - fonts->begin());
    fonts->push_back(font);
    return int(fonts->size()) - 1;
}

void AddPlaced(std::vector<QRawFont>* fonts, const QGlyphRun& run, std::vector<PlacedGlyph>* placed)
{
    const int font = FontKey(fonts, run.rawFont());
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
        placed->emplace_back(font, indexes[i], std::llround(positions[i].x() * kPositionUnits),
                             std::llround(positions[i].y() * kPositionUnits));
}

// Whether the clusters hold exactly the line's glyphs, each where the line
// places it.
bool SameGlyphs(const QTextLine& line, const std::vector<LineCluster>& clusters)
{
    std::vector<QRawFont> fonts;
    std::vector<PlacedGlyph> expected;
    for (const QGlyphRun& run : line.glyphRuns())
        AddPlaced(&fonts, run, &expected);
    std::vector<PlacedGlyph> found;
    found.reserve(expected.size());
    for (const LineCluster& cluster : clusters) {
        for (const QGlyphRun& run : cluster.runs)
            AddPlaced(&fonts, run, &found);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    return expected == found;
}

void Move(std::vector<LineCluster>::iterator begin, std::vector<LineCluster>::iterator end, QPointF by)
{
    for (auto cluster = begin; cluster != end; ++cluster) {
        for (QGlyphRun& run : cluster->runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position += by;
            run.setPositions(positions);
        }
    }
}

// How far the long line places the cluster's glyphs from where its short
// line does; nothing when the two do not begin with the same glyph.
std::optional<QPointF> Shift(const QTextLine& line, const LineCluster& cluster)
{
    const QList<QGlyphRun> runs = line.glyphRuns(cluster.start, cluster.length);
    const QGlyphRun& own = cluster.runs.front();
    if (runs.isEmpty() || runs.front().glyphIndexes().isEmpty() || own.glyphIndexes().isEmpty()
        || runs.front().glyphIndexes().front() != own.glyphIndexes().front())
        return std::nullopt;
    return runs.front().positions().front() - own.positions().front();
}

// Which way the cluster's glyphs run, and in which font: within one short
// line, clusters alike in both stand together as on the long line.
std::pair<bool, QRawFont> Kind(const LineCluster& cluster)
{
    if (cluster.runs.empty())
        return {false, QRawFont()};
    return {cluster.runs.front().isRightToLeft(), cluster.runs.front().rawFont()};
}

bool HasBidiControls(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
}

// The direction of the letter that the text's units before `at` end with,
// its marks passed over.
QChar::Direction DirectionBefore(const QString& text, qsizetype at)
{
    while (at > 0) {
        char32_t point = text.at(at - 1).unicode();
        --at;
        if (QChar::isLowSurrogate(point) && at > 0 && text.at(at - 1).isHighSurrogate()) {
            point = QChar::surrogateToUcs4(text.at(at - 1), text.at(at));
            --at;
        }
        const QChar::Direction direction = QChar::direction(point);
        if (direction != QChar::DirNSM)
            return direction;
    }
    return QChar::DirON;
}

bool Strong(QChar::Direction direction)
{
    return direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL;
}

// Where the piece that starts at `at` ends: once it is `length` long, at the
// first space that lies between two letters of a strong direction, so that
// the directions of its characters are resolved as in the whole text (the
// numbers and marks between words look to the letters about them). The
// text's end otherwise.
qsizetype PieceEnd(const QString& text, qsizetype at, int length)
{
    for (qsizetype end = at + 1; end < text.size(); ++end) {
        if (end - at < length || !text.at(end).isSpace() || !Strong(DirectionBefore(text, end)))
            continue;
        qsizetype next = end;
        while (next < text.size() && text.at(next).isSpace())
            ++next;
        if (next == text.size() || Strong(QChar::direction(text.at(next).isHighSurrogate() && next + 1 < text.size()
                                                               ? QChar::surrogateToUcs4(text.at(next), text.at(next + 1))
                                                               : char32_t(text.at(next).unicode()))))
            return end;
    }
    qsizetype end = text.size();
    while (end > at && text.at(end - 1).isSpace())
        --end;
    return end;
}

// The clusters of the text's piece [from, to) shaped as a line of its own,
// appended where the long line places them. Each stretch of clusters alike
// moves as one, by as far as its first glyph stands from where the long
// line has it; false when the two do not agree on that glyph.
bool AppendPiece(const QTextLayout& layout, const QTextLine& line, int from, int to,
                 std::vector<LineCluster>* clusters)
{
    QTextLayout piece(layout.text().mid(from, to - from), layout.font());
    piece.setTextOption(layout.textOption());
    piece.beginLayout();
    QTextLine pieceLine = piece.createLine();
    if (!pieceLine.isValid())
        return false;
    pieceLine.setLineWidth(line.width());
    piece.endLayout();
    const std::size_t first = clusters->size();
    AppendClusters(pieceLine, piece.text(), 0, to - from, false, clusters);
    for (auto cluster = clusters->begin() + long(first); cluster != clusters->end(); ++cluster)
        cluster->start += from;
    auto stretch = clusters->begin() + long(first);
    while (stretch != clusters->end()) {
        auto next = stretch + 1;
        while (next != clusters->end() && Kind(*next) == Kind(*stretch))
            ++next;
        if (!stretch->runs.empty()) {
            const std::optional<QPointF> by = Shift(line, *stretch);
            if (!by)
                return false;
            Move(stretch, next, *by);
        }
        stretch = next;
    }
    return true;
}

}  // namespace

std::vector<LineCluster> LineClusters::Of(const QTextLayout& layout, const QTextLine& line)
{
    // A line of a few pieces is asked per character sooner than cut.
    if (layout.text().size() > kShortLine) {
        if (std::optional<std::vector<LineCluster>> clusters = InPieces(layout, line, kPieceLength))
            return std::move(*clusters);
    }
    return ByCharacter(line, layout.text());
}

std::vector<LineCluster> LineClusters::ByCharacter(const QTextLine& line, const QString& text)
{
    std::vector<LineCluster> clusters;
    AppendClusters(line, text, 0, int(text.size()), false, &clusters);
    return clusters;
}

std::optional<std::vector<LineCluster>> LineClusters::InPieces(const QTextLayout& layout, const QTextLine& line,
                                                               int pieceLength)
{
    const QString text = layout.text();
    if (HasBidiControls(text))
        return std::nullopt;
    std::vector<LineCluster> clusters;
    qsizetype at = 0;
    while (at < text.size()) {
        // The spaces between pieces are asked of the long line.
        if (text.at(at).isSpace()) {
            const QList<QGlyphRun> runs = line.glyphRuns(int(at), 1);
            clusters.push_back({int(at), 1, std::vector<QGlyphRun>(runs.begin(), runs.end())});
            ++at;
            continue;
        }
        const qsizetype end = PieceEnd(text, at, pieceLength);
        if (!AppendPiece(layout, line, int(at), int(end), &clusters))
            return std::nullopt;
        at = end;
    }
    if (!SameGlyphs(line, clusters))
        return std::nullopt;
    return clusters;
}

}  // namespace gfx
