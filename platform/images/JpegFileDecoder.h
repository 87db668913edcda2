#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>

namespace platform {

// Decodes a grey or colour JPEG file held in memory at the smallest of the
// library's own reductions (1/2, 1/4, 1/8) that stays more than twice the
// target in both directions: a thumbnail of a large photo never costs a full
// decode. The picture comes back as 8-bit grey or 32-bit RGB, with the file's
// resolution, and `fullSize` (may be NULL) receives its size before the
// reduction. A null image for a damaged stream, or a colour model other than
// grey or colour (CMYK and YCCK are left to the full decoders).
QImage DecodeJpegReduced(const std::uint8_t* data, std::size_t size, int targetWidth, int targetHeight,
                         QSize* fullSize);
// The same at the smallest of the library's eighths that still covers the
// picture fitted into the box: the cheapest decode a thumbnail can be made from.
QImage DecodeJpegCoveringBox(const std::uint8_t* data, std::size_t size, int boxWidth, int boxHeight,
                             QSize* fullSize);
// The same at the largest of the library's reductions (1/2, 1/4, 1/8) that
// still has at least the minimum width and height, the whole picture when none
// has. The resolution follows the reduction, so the picture keeps its
// physical size.
QImage DecodeJpegAtLeast(const std::uint8_t* data, std::size_t size, int minimumWidth, int minimumHeight,
                         QSize* fullSize);

}  // namespace platform
