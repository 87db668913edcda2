#pragma once

#include "platform/FlGeometry.h"

#include <string>
#include <vector>

namespace gfx {
class Dc;
}

// The dashed line down the middle of a spread's printed or exported page,
// where it is cut: dashes of two colours in turn, as the Tombo settings say
// (the Print ones on a printing Dc, the Export ones otherwise).
struct CentreCutMarkStyle {
    FlColorRef first = 0;
    FlColorRef second = 0;
    int width = 3;            // device pixels
    std::vector<int> dashes;  // device pixels, each positive

    // False when the colour text has no comma or no dash length is positive:
    // then no mark is drawn.
    static bool Read(bool printing, CentreCutMarkStyle* out);
    // Two hexadecimal RRGGBB numbers around the first comma; an empty part
    // is black. False without a comma.
    static bool ParseColours(const std::string& text, FlColorRef* first, FlColorRef* second);
    // Comma-separated lengths, each decimal, 0x hexadecimal or 0 octal;
    // lengths that are not positive are dropped, an empty part ends the list.
    static std::vector<int> ParseDashes(const std::string& text);
};

// Draws the mark down the middle of `area` (logical units of `dc`): x is half
// its width and the mark runs its whole height, both taken as device pixels
// from the device's top left. The Dc is left as it was found. False when the
// style draws no mark.
bool DrawCentreCutMark(gfx::Dc* dc, const FlRect& area);
