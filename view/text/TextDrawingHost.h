#pragma once

#include "platform/FlGeometry.h"

#include <QString>

#include <string>

struct TextAttr;
namespace gfx {
struct Brush;
struct Font;
class Graphics;
class TextMeasurer;
}  // namespace gfx

// What the text drawing leaves to the adapter that owns it: how text is
// measured, which face stands in for none, and how one line is drawn. An
// adapter may measure or draw lines its own way; the text drawing goes
// through it for every line.
class TextDrawingHost {
public:
    virtual const gfx::TextMeasurer& GetTextMeasurer() const = 0;
    virtual bool GetDefaultFontName(std::string* out) const = 0;
    virtual FlSize DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font,
                                const gfx::Brush& brush, const FlRect& lineRect, int y, int alignment,
                                const TextAttr& style) = 0;

protected:
    ~TextDrawingHost() = default;
};
