#pragma once

// One bit per field group of the attribute records. A selection summary sets
// the bits of the fields in which the selected items differ; a property dialog
// passes the bits of the fields it wants applied, and a change command then
// overwrites only those fields of each target, keeping the others.
enum AttrChangeMask : int {
    kChgLeft = 0x1,
    kChgTop = 0x2,
    kChgWidth = 0x4,
    kChgHeight = 0x8,
    kChgFillOn = 0x10,               // FillAttr::needFill
    kChgFillColor = 0x20,            // FillAttr::color
    kChgStrokeOn = 0x40,             // StrokeAttr::needStroke
    kChgStrokeColor = 0x80,          // StrokeAttr::color
    kChgStrokeThickness = 0x100,     // StrokeAttr::thickness
    kChgStrokeType = 0x200,          // StrokeAttr::type
    kChgShadowOn = 0x400,            // ShadowAttr::dropShadow
    kChgShadowColor = 0x800,         // ShadowAttr::color
    kChgShadowOffset = 0x1000,       // ShadowAttr::offsetX and offsetY
    kChgShadowTransparency = 0x2000, // ShadowAttr::transparency
    kChgShadowGradation = 0x4000,    // ShadowAttr::gradation
    kChgAngle = 0x8000,
    kChgFlipHorizontal = 0x10000,
    kChgFlipVertical = 0x20000,
    kChgFontName = 0x40000,          // TextAttr::fontName
    kChgFontSize = 0x80000,          // TextAttr::fontSize
    kChgTextColor = 0x100000,        // TextAttr::color
    kChgBold = 0x200000,             // TextAttr::styleBold
    kChgItalic = 0x400000,           // TextAttr::styleItalic
    kChgUnderline = 0x800000,        // TextAttr::styleUnderLine
    kChgAlignment = 0x1000000,       // TextAttr::alignment
};

// The field takes `value` when `changeMask` holds `bit`.
template <typename T>
void ApplyChange(int changeMask, int bit, T& field, const T& value)
{
    if (changeMask & bit)
        field = value;
}
