#pragma once

#include "model/records/AttrChangeMask.h"
#include "model/records/ColorRGB.h"

#include <cstdint>

// The drop shadow of an item. A new record means no shadow.
struct ShadowAttr {
    std::uint8_t dropShadow = 0;    // 1 shadow shown
    ColorRGB color;
    std::int16_t gradation = 0;     // softness of the edge, 0..100
    std::int32_t offsetX = 0;       // percent of the shadow's width, -30..30
    std::int32_t offsetY = 0;       // percent of the shadow's height, -30..30
    std::int16_t transparency = 0;  // percent, 0..100

    friend bool operator==(const ShadowAttr&, const ShadowAttr&) = default;

    // Takes the fields of `source` named by the shadow bits of `changeMask`;
    // the other fields keep this record's values.
    void ApplyChanges(const ShadowAttr& source, int changeMask)
    {
        ApplyChange(changeMask, kChgShadowOn, dropShadow, source.dropShadow);
        ApplyChange(changeMask, kChgShadowColor, color, source.color);
        ApplyChange(changeMask, kChgShadowOffset, offsetX, source.offsetX);
        ApplyChange(changeMask, kChgShadowOffset, offsetY, source.offsetY);
        ApplyChange(changeMask, kChgShadowTransparency, transparency, source.transparency);
        ApplyChange(changeMask, kChgShadowGradation, gradation, source.gradation);
    }
};

// The values offered for an item that can carry a shadow but has none yet.
inline constexpr ShadowAttr DefaultShadowAttr = {
    .dropShadow = 0,
    .color = {0, 0, 0},
    .gradation = 40,
    .offsetX = 5,
    .offsetY = 5,
    .transparency = 20,
};
