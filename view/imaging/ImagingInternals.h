#pragma once

#include "common/PackedDib.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/PixelFormat.h"
#include "view/ViewLog.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>
#include <new>

// What the families of imaging helpers share: how a bitmap slot is read and
// replaced, the description a new picture of the same photo keeps, the
// working pixel format, and copies drawn in it. Only the imaging helpers
// use these.
namespace imaging {

// Every helper answers exhausted memory as an ordinary failure.
template <typename Operation>
auto AnswerNoMemory(Operation operation) -> decltype(operation())
{
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        qCWarning(lcView) << "Out of memory in the imaging helpers";
        return {};
    }
}

// A bitmap that exists and decoded.
bool Usable(const gfx::Bitmap* bitmap);
// The slot's bitmap when it is usable, else null.
const gfx::Bitmap* Current(const std::shared_ptr<gfx::Bitmap>* slot);
// The fresh bitmap takes the slot when it is usable; false leaves the slot.
bool Replace(std::shared_ptr<gfx::Bitmap>* slot, std::unique_ptr<gfx::Bitmap> fresh);
// Null for a null image.
std::unique_ptr<gfx::Bitmap> Adopt(QImage image, gfx::PixelFormat format);
// A new picture of the same photo keeps what describes it: its resolution
// and its property items (Exif data, profile).
void KeepDescription(gfx::Bitmap* target, const gfx::Bitmap& source, bool keepProfile = true);
gfx::PixelFormat WorkingFormat(gfx::PixelFormat format);
// Palette, grey and CMYK layouts cannot take the colours a conversion or a
// filter gives a picture; those results come back as 32-bit ARGB.
gfx::PixelFormat ResultFormat(gfx::PixelFormat format);
// The depth of the DIB a bitmap is handed over in: 32 with alpha or beyond
// 24 bits, else 24.
int DibBitsFor(const gfx::Bitmap& bitmap);
// The source rectangle drawn onto a new bitmap of `size` in the working pixel
// format.
std::unique_ptr<gfx::Bitmap> DrawnCopy(const gfx::Bitmap& source, const QRect& sourceRect, QSize size,
                                       gfx::InterpolationMode interpolation);
// The whole picture drawn in the working pixel format, keeping its
// description.
std::unique_ptr<gfx::Bitmap> WholeDrawnCopy(const gfx::Bitmap& source);
// The bitmap's pixels from a DIB, in the layout the bitmap had as far as it
// can hold them, with the bitmap's resolution and property items.
std::unique_ptr<gfx::Bitmap> BitmapFromDib(PackedDib dib, const gfx::Bitmap& former, bool keepProfile);

}  // namespace imaging
