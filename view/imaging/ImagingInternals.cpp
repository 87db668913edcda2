/*
 * Provides the steps the imaging helpers are built from: testing a bitmap, swapping the one in a
 * slot, choosing a format and drawing a copy. Pixels come from DrawnCopy, Adopt or a DIB, and
 * KeepDescription then adds resolution and property items as a separate step. WholeDrawnCopy and
 * BitmapFromDib do both, whereas DrawnCopy and Adopt leave the description to their caller.
 */
#include "view/imaging/ImagingInternals.h"

#include "common/DibConversion.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GraphicsTools.h"
#include "view/imaging/ImagingHelpers.h"

#include <QRectF>

namespace imaging {

using gfx::Bitmap;
using gfx::PixelFormat;

bool Usable(const Bitmap* bitmap)
{
    return bitmap && !bitmap->DecodeFailed();
}

const Bitmap* Current(const std::shared_ptr<Bitmap>* slot)
{
    // A null slot, an empty one and a failed bitmap all give null. The pointer is borrowed and
    // lasts only while the slot or another owner holds the bitmap.
    return slot && Usable(slot->get()) ? slot->get() : nullptr;
}

bool Replace(std::shared_ptr<Bitmap>* slot, std::unique_ptr<Bitmap> fresh)
{
    // Tested before the assignment, so a null or failed result never displaces a good picture.
    if (!Usable(fresh.get()))
        return false;
    *slot = std::move(fresh);
    return true;
}

std::unique_ptr<Bitmap> Adopt(QImage image, PixelFormat format)
{
    if (image.isNull())
        return nullptr;
    // The pixels are not converted here; the caller passes the format that goes with the image.
    return std::make_unique<Bitmap>(std::move(image), format);
}

void KeepDescription(Bitmap* target, const Bitmap& source, bool keepProfile)
{
    target->Image().setDotsPerMeterX(source.Image().dotsPerMeterX());
    target->Image().setDotsPerMeterY(source.Image().dotsPerMeterY());
    // Without `keepProfile` the ICC profile alone is left out; the other items still come along.
    for (const gfx::PropertyItem& item : source.PropertyItems())
        if (keepProfile || item.tag != gfx::kPropertyTagIccProfile)
            target->SetPropertyItem(item);
}

PixelFormat WorkingFormat(PixelFormat format)
{
    // The result needs no check: it is false just for a null pointer.
    NormalizePixelFormat(&format);
    return format;
}

PixelFormat ResultFormat(PixelFormat format)
{
    // 16-bit grey is named on its own because it has no palette.
    if (gfx::PixelFormatIsIndexed(format) || format == PixelFormat::Gray16
        || gfx::ImageFormatOf(format) == QImage::Format_Invalid)
        return PixelFormat::Argb32;
    return format;
}

int DibBitsFor(const Bitmap& bitmap)
{
    const PixelFormat format = bitmap.GetPixelFormat();
    // 48-bit colour and a 16-bit format with alpha both give 32; an 8-bit picture without alpha
    // gives 24.
    return gfx::PixelFormatBits(format) > 24 || gfx::PixelFormatHasAlpha(format) ? 32 : 24;
}

std::unique_ptr<Bitmap> DrawnCopy(const Bitmap& source, const QRect& sourceRect, QSize size,
                                  gfx::InterpolationMode interpolation)
{
    auto copy = std::make_unique<Bitmap>(size.width(), size.height(), WorkingFormat(source.GetPixelFormat()));
    if (copy->DecodeFailed())
        return nullptr;
    {
        // The block ends the drawing before the bitmap is handed out.
        gfx::Dc dc(&copy->Image());
        gfx::Graphics graphics(dc);
        graphics.SetInterpolationMode(interpolation);
        // Stretches the source rectangle over the whole target; equal sizes make it a plain copy.
        if (graphics.DrawImage(source.Image(), QRectF(QPointF(0, 0), QSizeF(size)), QRectF(sourceRect))
            != gfx::Status::Ok)
            return nullptr;
    }
    return copy;
}

std::unique_ptr<Bitmap> WholeDrawnCopy(const Bitmap& source)
{
    auto copy = DrawnCopy(source, source.Image().rect(), source.Image().size(), gfx::InterpolationMode::Default);
    if (copy)
        KeepDescription(copy.get(), source);
    return copy;
}

std::unique_ptr<Bitmap> BitmapFromDib(PackedDib dib, const Bitmap& former, bool keepProfile)
{
    auto result = DibToGdiplusBitmap(dib, ResultFormat(former.GetPixelFormat()));
    // Covers both a null result and a bitmap that failed.
    if (!Usable(result.get()))
        return nullptr;
    KeepDescription(result.get(), former, keepProfile);
    return result;
}

}  // namespace imaging
