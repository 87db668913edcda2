#pragma once

#include "model/records/AttrChangeMask.h"
#include "model/records/ColorRGB.h"
#include "platform/Units.h"

#include <cstdint>

// Line styles of a stroke, in the order of the style list of the fill and
// stroke palette.
enum StrokeType : int {
    kStrokeSolid = 0,
    kStrokeDash = 1,
    kStrokeDot = 2,
};

// The outline of shapes, lines, text frames and photo frames.
struct StrokeAttr {
    std::uint8_t needStroke = 0;  // 1 outline drawn
    ColorRGB color;
    std::int32_t thickness = 1;   // pen width in page units: 1 is a 0.01 mm hairline
    std::int32_t type = kStrokeSolid;

    friend bool operator==(const StrokeAttr&, const StrokeAttr&) = default;

    // The width as the user sees it: points of 1/72 inch.
    double GetThicknessInPoints() const { return thickness * double(kPointsPerInch) / kPageUnitsPerInch; }

    // Takes the fields of `source` named by the stroke bits of `changeMask`;
    // the other fields keep this record's values.
    void ApplyChanges(const StrokeAttr& source, int changeMask)
    {
        ApplyChange(changeMask, kChgStrokeOn, needStroke, source.needStroke);
        ApplyChange(changeMask, kChgStrokeColor, color, source.color);
        ApplyChange(changeMask, kChgStrokeThickness, thickness, source.thickness);
        ApplyChange(changeMask, kChgStrokeType, type, source.type);
    }
};
