/*
 * Reads an uncompressed DIB into a QImage whose first row is the top one, and draws parts of it
 * through a Dc. StretchDibOntoDc converts the whole DIB on each call, so it accepts just the
 * layouts that ImageFromSimpleDib does, and then has to turn the source rectangle to match the
 * image's row order.
 */
#include "common/SimpleDibImage.h"

#include "common/DibBasics.h"
#include "platform/gfx/Dc.h"

#include <cstdint>
#include <cstdlib>

QImage ImageFromSimpleDib(const DibInfoHeader* dib, std::size_t bytes)
{
    if (!dib || bytes < sizeof(DibInfoHeader) || dib->biSize < sizeof(DibInfoHeader))
        return {};
    if (dib->biCompression != kDibCompressionRgb || (dib->biBitCount != 24 && dib->biBitCount != 32))
        return {};
    const std::int64_t width = dib->biWidth;
    const std::int64_t height = std::llabs(std::int64_t(dib->biHeight));
    if (width <= 0 || height <= 0)
        return {};
    const std::int64_t rowBytes = GetDibRowBytes(width * dib->biBitCount);
    const std::int64_t offset = std::int64_t(dib->biSize) + GetDibColorTableSize(dib);
    // Dividing the bytes left avoids the product height * rowBytes, which could overflow. An
    // offset past the end gives a quotient of zero or less, and height is at least 1, so that is
    // refused too.
    if (height > (std::int64_t(bytes) - offset) / rowBytes)
        return {};

    const bool bottomUp = dib->biHeight > 0;
    const int bytesPerPixel = dib->biBitCount / 8;
    QImage image(int(width), int(height), dib->biBitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(dib) + offset;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + (bottomUp ? height - 1 - y : y) * rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint8_t* p = row + x * bytesPerPixel;
            const int alpha = bytesPerPixel == 4 ? p[3] : 255;
            out[x] = qRgba(p[2], p[1], p[0], alpha);
        }
    }
    return image;
}

bool StretchDibOntoDc(gfx::Dc* dc, int x, int y, int width, int height, int xSource, int ySource,
                      int sourceWidth, int sourceHeight, const DibInfoHeader* dib, std::size_t bytes)
{
    if (!dc)
        return false;
    const QImage picture = ImageFromSimpleDib(dib, bytes);
    if (picture.isNull())
        return false;
    // Of 100 bottom-up rows, ySource 10 and sourceHeight 30 give top 100 - 10 - 30 = 60.
    const int top = dib->biHeight > 0 ? picture.height() - ySource - sourceHeight : ySource;
    return dc->StretchImage(x, y, width, height, picture, xSource, top, sourceWidth, sourceHeight);
}
