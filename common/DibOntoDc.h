#pragma once

#include "common/DibInfoHeader.h"

#include <cstddef>

namespace gfx {
class Dc;
}

// Stretches a part of a packed DIB into a logical rectangle of the Dc. As with
// packed DIBs everywhere, the source rectangle of a bottom-up DIB counts its
// rows from the bottom. False when the DIB cannot be read or nothing is drawn.
bool StretchDibOntoDc(gfx::Dc* dc, int x, int y, int width, int height, int xSource, int ySource,
                      int sourceWidth, int sourceHeight, const DibInfoHeader* dib, std::size_t bytes);
