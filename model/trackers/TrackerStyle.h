#pragma once

#include "model/records/ColorRGB.h"
#include "model/records/FillAttr.h"
#include "model/records/StrokeAttr.h"

#include <cstdint>

// The style records every tracker keeps, whatever its item: stroke, fill,
// transparency and flip, and the colours its selection outline is drawn in.
// A record is read and written only where the tracker allows it (its item's
// attribute mask, and a guide's stroke): a refused call answers 0 and
// changes nothing, an allowed one answers 1. Copied with the tracker.
struct TrackerStyle {
    int SetStroke(const StrokeAttr& value, bool allowed);
    int GetStroke(StrokeAttr* out, bool allowed) const;
    int SetFill(const FillAttr& value, bool allowed);
    int GetFill(FillAttr* out, bool allowed) const;
    int SetTransparency(std::int16_t percent, bool allowed);
    int GetTransparency(std::int16_t* out, bool allowed) const;
    int SetFlip(std::int32_t flipWord, bool allowed);
    // Writes 0 first, whether or not the flip is allowed.
    int GetFlip(int* out, bool allowed) const;

    StrokeAttr stroke;
    FillAttr fill;
    std::int16_t transparency = 0;
    std::int32_t flip = 0;
    ColorRGB outline;
    ColorRGB primaryOutline;
};
