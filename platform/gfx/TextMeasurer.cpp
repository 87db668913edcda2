/*
 * Lays out text without real shaping by walking its grapheme boundaries and setting each piece
 * directly after the one before.
 */
#include "platform/gfx/TextMeasurer.h"

#include <QTextBoundaryFinder>

namespace gfx {

ShapedLine TextMeasurer::Shape(const QString& text, const Font& font) const
{
    ShapedLine shaped;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    double x = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        // The finder returns -1 when it has no further boundary; taking the rest as one cluster
        // keeps the loop moving forward.
        if (end <= start)
            end = text.size();
        ShapedCluster cluster;
        cluster.start = int(start);
        cluster.length = int(end - start);
        cluster.x = x;
        cluster.advance = MeasureString(text.mid(start, end - start), font).width();
        x += cluster.advance;
        shaped.clusters.push_back(std::move(cluster));
        start = end;
    }
    return shaped;
}

}  // namespace gfx
