#pragma once

#include "platform/gfx/GraphicsTools.h"

#include <QGlyphRun>
#include <QSizeF>
#include <QString>

#include <vector>

namespace gfx {

// A piece of a shaped line that is never split: a character as the reader
// sees it (a letter with its marks, an emoji sequence), or several that share
// a glyph (a ligature).
struct ShapedCluster {
    // Where it lies in the text, in UTF-16 units.
    int start = 0;
    int length = 0;
    // Its left edge from the line's left end and its width, in the world
    // units of the font's em size.
    double x = 0;
    double advance = 0;
    // Its glyphs as the line's shaping formed them, at the size the drawing
    // takes (Graphics::DrawGlyphs), placed from the cluster's left edge and
    // the line's top; empty when the measurer shapes no glyphs.
    std::vector<QGlyphRun> glyphs;
};

// One line of text shaped and ordered for display: its clusters in visual
// order, left to right, with the bidirectional order of a left-to-right
// paragraph (right-to-left words reversed as a whole).
struct ShapedLine {
    std::vector<ShapedCluster> clusters;
};

// Measures text in the world units of a font's em size. Layout code takes one
// so that tests can measure with fixed advances instead of a real font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of the advances and height of one line (ascent plus descent).
    virtual QSizeF MeasureString(const QString& text, const Font& font) const = 0;
    virtual float Ascent(const Font& font) const = 0;
    // The text as one line. This one places the characters in the text's
    // order, each as wide as it measures alone, without glyphs: for
    // measurers of no real font.
    virtual ShapedLine Shape(const QString& text, const Font& font) const;
};

}  // namespace gfx
