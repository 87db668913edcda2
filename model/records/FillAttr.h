#pragma once

#include "model/records/AttrChangeMask.h"
#include "model/records/ColorRGB.h"

#include <cstdint>

// The fill of shapes and text frames.
struct FillAttr {
    std::uint8_t needFill = 0;  // 1 filled
    ColorRGB color;

    friend bool operator==(const FillAttr&, const FillAttr&) = default;

    // Takes the fields of `source` named by kChgFillOn and kChgFillColor in
    // `changeMask`; the other fields keep this record's values.
    void ApplyChanges(const FillAttr& source, int changeMask)
    {
        ApplyChange(changeMask, kChgFillOn, needFill, source.needFill);
        ApplyChange(changeMask, kChgFillColor, color, source.color);
    }
};
