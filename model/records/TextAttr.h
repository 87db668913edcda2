#pragma once

#include "common/CFLString.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/ColorRGB.h"

#include <cstdint>

// Horizontal alignment of the lines of a text.
enum TextAlignment : int {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
    kAlignJustify = 3,
};

// The text style of a text frame. Copies own their face name. The curve of a
// curved text is not part of the style: the text frame keeps it.
struct TextAttr {
    CFLString fontName;
    // Points. Every user fills the record before reading the size; a text item
    // accepts 2..1200.
    std::int16_t fontSize = 0;
    ColorRGB color;
    std::uint8_t styleBold = 0;
    std::uint8_t styleItalic = 0;
    std::uint8_t styleUnderLine = 0;
    std::int32_t alignment = kAlignLeft;

    friend bool operator==(const TextAttr&, const TextAttr&) = default;

    // Takes the fields of `source` named by the text bits of `changeMask`;
    // the other fields keep this record's values.
    void ApplyChanges(const TextAttr& source, int changeMask)
    {
        ApplyChange(changeMask, kChgFontName, fontName, source.fontName);
        ApplyChange(changeMask, kChgFontSize, fontSize, source.fontSize);
        ApplyChange(changeMask, kChgTextColor, color, source.color);
        ApplyChange(changeMask, kChgBold, styleBold, source.styleBold);
        ApplyChange(changeMask, kChgItalic, styleItalic, source.styleItalic);
        ApplyChange(changeMask, kChgUnderline, styleUnderLine, source.styleUnderLine);
        ApplyChange(changeMask, kChgAlignment, alignment, source.alignment);
    }
};
