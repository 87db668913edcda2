#pragma once

#include "platform/gfx/QtTextMeasurer.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

// Glyph indexes in the order they stand from left to right, for tests that
// compare the glyphs a layout draws with those of a straight line.
namespace testglyphs {

// The runs' glyphs by their x.
inline std::vector<quint32> LeftToRight(const std::vector<QGlyphRun>& runs)
{
    std::vector<std::pair<double, quint32>> placed;
    for (const QGlyphRun& run : runs) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            placed.emplace_back(run.positions()[i].x(), run.glyphIndexes()[i]);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<quint32> glyphs;
    for (const auto& [x, glyph] : placed)
        glyphs.push_back(glyph);
    return glyphs;
}

// The glyphs of the text as QPainter draws it in one string: a left-to-right
// paragraph, unwrapped, at the font's reference size.
inline std::vector<quint32> StraightGlyphs(const QString& text, const gfx::Font& font)
{
    QTextLayout straight(text, gfx::QtTextMeasurer::ReferenceFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    straight.setTextOption(option);
    straight.beginLayout();
    QTextLine line = straight.createLine();
    line.setLineWidth(1e9);
    straight.endLayout();
    const QList<QGlyphRun> runs = line.glyphRuns();
    return LeftToRight(std::vector<QGlyphRun>(runs.begin(), runs.end()));
}

// The clusters' glyphs, cluster after cluster as given.
template <typename Clusters, typename GlyphsOf>
std::vector<quint32> ClusterGlyphs(const Clusters& clusters, GlyphsOf glyphsOf)
{
    std::vector<quint32> glyphs;
    for (const auto& cluster : clusters) {
        const std::vector<quint32> own = LeftToRight(glyphsOf(cluster));
        glyphs.insert(glyphs.end(), own.begin(), own.end());
    }
    return glyphs;
}

}  // namespace testglyphs
