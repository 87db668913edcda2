/*
 * Forwards the image items' picture requests to the free imaging helpers of the same names,
 * turning strings, rectangles and references into the plain arguments these take, and keeps no
 * state between calls.
 */
#include "view/imaging/ItemImagingService.h"

#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"

std::shared_ptr<gfx::Bitmap> ItemImagingService::LoadBitmapColorManaged(const std::string& path, bool colourManaged,
                                                                        const DecodeMinimum& minimum)
{
    // The leading `::` picks the free helper; without it the name would find this member first.
    return ::LoadBitmapColorManaged(path.c_str(), colourManaged, minimum);
}

std::shared_ptr<gfx::Bitmap> ItemImagingService::DecodeFrameFile(const std::string& path, const FlRect& rect,
                                                                 bool fullSize)
{
    return ::DecodeFrameFile(path.c_str(), rect.left, rect.top, rect.right, rect.bottom, fullSize);
}

bool ItemImagingService::GetImageSizeInHiMetric(const gfx::Bitmap& bitmap, FlSize* out) const
{
    return ::GetImageSizeInHiMetric(&bitmap, out);
}
