#pragma once

#include "common/DibInfoHeader.h"

#include <QImage>

#include <cstddef>

namespace gfx {
class Dc;
}

// A packed DIB of 24 or 32 bits per pixel without compression, as the page
// drawing stretches it onto a device context, read into an image (32-bit
// pixels keep their alpha byte). A null image for any other layout, or when
// the rows would reach past `bytes`. Only the layouts the page code draws
// itself; full DIB conversion lives with the bitmap helpers.
QImage ImageFromSimpleDib(const DibInfoHeader* dib, std::size_t bytes);

// Stretches a part of such a DIB into a logical rectangle of the Dc. As with
// packed DIBs everywhere, the source rectangle of a bottom-up DIB counts its
// rows from the bottom. False when the DIB cannot be read or nothing is drawn.
bool StretchDibOntoDc(gfx::Dc* dc, int x, int y, int width, int height, int xSource, int ySource,
                      int sourceWidth, int sourceHeight, const DibInfoHeader* dib, std::size_t bytes);
