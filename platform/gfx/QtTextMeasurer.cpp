/*
 * Measures and shapes text with a font set at one fixed reference size, then multiplies the
 * results by the ratio of em size to reference size. MeasureString and Ascent take plain font
 * metrics. Shape instead runs the text through a QTextLayout, splits the resulting line into
 * clusters with LineClusters, has Placed measure each cluster and shift its glyphs, and finally
 * sorts the clusters from left to right.
 */
#include "platform/gfx/QtTextMeasurer.h"

#include "platform/gfx/LineClusters.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace gfx {
namespace {

constexpr int kReferencePixels = 1000;
// Wider than any line: the shaped line is never wrapped.
constexpr double kUnwrappedWidth = 1e9;

// The cluster's glyphs moved so that its left edge is at 0, its left edge
// and width in reference pixels.
gfx::ShapedCluster Placed(LineCluster&& glyphs, const QTextLine& line)
{
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (const QGlyphRun& run : glyphs.runs) {
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < run.positions().size(); ++i) {
            const double x = run.positions()[i].x();
            left = std::min(left, x);
            // The two lists are not relied on to be equally long: a glyph without an advance
            // counts as having no width.
            right = std::max(right, x + (i < advances.size() ? advances[i].x() : 0.0));
        }
    }
    // Without any glyph position the inverted starting bounds remain, so the cluster is put at the
    // cursor position of its first character with zero width.
    if (left > right) {
        left = line.cursorToX(glyphs.start);
        right = left;
    }
    gfx::ShapedCluster cluster;
    cluster.start = glyphs.start;
    cluster.length = glyphs.length;
    cluster.x = left;
    cluster.advance = right - left;
    for (QGlyphRun& run : glyphs.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.rx() -= left;
        // positions() gave a copy, so the shifted list has to be written back into the run.
        run.setPositions(positions);
        cluster.glyphs.push_back(std::move(run));
    }
    return cluster;
}

}  // namespace

QFont QtTextMeasurer::ReferenceFont(const Font& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(kReferencePixels);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setBold(font.style & FontBold);
    qfont.setItalic(font.style & FontItalic);
    qfont.setUnderline(font.style & FontUnderline);
    qfont.setStrikeOut(font.style & FontStrikeout);
    return qfont;
}

double QtTextMeasurer::ReferenceScale(const Font& font)
{
    // An em size of 12 gives 0.012, so an advance of 500 reference pixels becomes 6 world units.
    return font.emSize / double(kReferencePixels);
}

QSizeF QtTextMeasurer::MeasureString(const QString& text, const Font& font) const
{
    const QFontMetricsF metrics(ReferenceFont(font));
    const double scale = ReferenceScale(font);
    return QSizeF(metrics.horizontalAdvance(text) * scale,
                  (metrics.ascent() + metrics.descent()) * scale);
}

float QtTextMeasurer::Ascent(const Font& font) const
{
    return static_cast<float>(QFontMetricsF(ReferenceFont(font)).ascent() * ReferenceScale(font));
}

ShapedLine QtTextMeasurer::Shape(const QString& text, const Font& font) const
{
    ShapedLine shaped;
    if (text.isEmpty())
        return shaped;
    QTextLayout layout(text, ReferenceFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // As QPainter draws a string: a left-to-right paragraph.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width has to be set while the layout is still open, before endLayout.
    if (line.isValid())
        line.setLineWidth(kUnwrappedWidth);
    layout.endLayout();
    if (!line.isValid())
        return shaped;
    const double scale = ReferenceScale(font);
    for (LineCluster& glyphs : LineClusters::Of(layout, line)) {
        ShapedCluster cluster = Placed(std::move(glyphs), line);
        // Only the edge and the width are scaled. The positions inside the glyph runs stay in
        // reference pixels, so drawing them at the em size still needs the ReferenceScale factor.
        cluster.x *= scale;
        cluster.advance *= scale;
        shaped.clusters.push_back(std::move(cluster));
    }
    // Visual order; clusters of no width keep the text's order among
    // themselves.
    std::stable_sort(shaped.clusters.begin(), shaped.clusters.end(),
                     [](const ShapedCluster& a, const ShapedCluster& b) { return a.x < b.x; });
    return shaped;
}

}  // namespace gfx
