#pragma once

#include "platform/gfx/GraphicsTools.h"

#include <QSizeF>
#include <QString>

namespace gfx {

// Measures text in the world units of a font's em size. Layout code takes one
// so that tests can measure with fixed advances instead of a real font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of the advances and height of one line (ascent plus descent).
    virtual QSizeF MeasureString(const QString& text, const Font& font) const = 0;
    virtual float Ascent(const Font& font) const = 0;
};

}  // namespace gfx
