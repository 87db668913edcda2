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
constexpr int kPieceLength = 64;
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

}  // namespace

std::vector<LineCluster> LineClusters::Of(const QTextLayout& layout, const QTextLine& line)
{
    if (std::optional<std::vector<LineCluster>> clusters = InPieces(layout, line, kPieceLength))
        return std::move(*clusters);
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
    QTextLayout pieces(text, layout.font());
    QTextOption option = layout.textOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pieces.setTextOption(option);
    pieces.beginLayout();
    for (QTextLine piece = pieces.createLine(); piece.isValid(); piece = pieces.createLine())
        piece.setNumColumns(std::max(1, pieceLength));
    pieces.endLayout();

    std::vector<LineCluster> clusters;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < pieces.lineCount(); ++i) {
        const QTextLine piece = pieces.lineAt(i);
        const int from = piece.textStart();
        const int to = from + piece.textLength();
        graphemes.setPosition(from);
        if (to <= from || !graphemes.isAtBoundary())
            return std::nullopt;
        const std::size_t first = clusters.size();
        AppendClusters(piece, text, from, to, false, &clusters);
        // The spaces a short line ends with stand where that line's end
        // puts them, if they have glyphs at all: the long line is asked for
        // those few.
        auto end = clusters.end();
        while (end != clusters.begin() + long(first) && text.at((end - 1)->start).isSpace()) {
            --end;
            const QList<QGlyphRun> runs = line.glyphRuns(end->start, end->length);
            end->runs.assign(runs.begin(), runs.end());
        }
        // Each stretch of clusters alike moves as one, by as far as its
        // first cluster's first glyph stands from where the long line has it.
        auto stretch = clusters.begin() + long(first);
        while (stretch != end) {
            auto next = stretch + 1;
            while (next != end && Kind(*next) == Kind(*stretch))
                ++next;
            if (!stretch->runs.empty()) {
                const std::optional<QPointF> by = Shift(line, *stretch);
                if (!by)
                    return std::nullopt;
                Move(stretch, next, *by);
            }
            stretch = next;
        }
    }
    if (!SameGlyphs(line, clusters))
        return std::nullopt;
    return clusters;
}

}  // namespace gfx
