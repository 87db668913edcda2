#pragma once

#include "platform/gfx/TextMeasurer.h"

#include <QFont>

namespace gfx {

// Measures with Qt's font metrics: unhinted, at a large reference size and
// scaled to the em size, so small and fractional em sizes stay exact.
class QtTextMeasurer : public TextMeasurer {
public:
    QSizeF MeasureString(const QString& text, const Font& font) const override;
    float Ascent(const Font& font) const override;
    // Shaped by Qt's text layout as QPainter shapes a line it draws: the
    // bidirectional order of a left-to-right paragraph, joined forms, marks
    // on their letters, kerning and ligatures. The glyphs are at the
    // reference size.
    ShapedLine Shape(const QString& text, const Font& font) const override;

    // The Qt font at the reference size, and the factor from it to the em size.
    static QFont ReferenceFont(const Font& font);
    static double ReferenceScale(const Font& font);
};

}  // namespace gfx
