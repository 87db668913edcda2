/*
 * Keeps a window's pixels in an image and lends out one drawing context for it at a time. GetDc
 * and ReleaseDc form a pair, and the release adds the touched area to the changed region, clipped
 * to the image.
 */
#include "platform/gfx/ViewSurface.h"

#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"


namespace gfx {

ViewSurface::ViewSurface(QSize clientSize, int logicalDpi) : dpi_(logicalDpi > 0 ? logicalDpi : 96)
{
    Resize(clientSize);
}

ViewSurface::~ViewSurface() = default;

void ViewSurface::Resize(QSize clientSize)
{
    // The context draws into image_, so it goes before the image is replaced; pointers handed out
    // earlier become invalid.
    dc_.reset();
    // Negative sides become 0, which yields a null image, and GetDc then returns nullptr.
    image_ = QImage(clientSize.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (!image_.isNull()) {
        SetImageDpi(&image_, dpi_);
        image_.fill(Qt::white);
    }
    InvalidateAll();
    changed_ = QRegion(image_.rect());
}

Dc* ViewSurface::GetDc()
{
    if (dc_ || image_.isNull())
        return nullptr;
    dc_ = std::make_unique<Dc>(&image_);
    if (!dc_->IsValid()) {
        dc_.reset();
        return nullptr;
    }
    return dc_.get();
}

void ViewSurface::ReleaseDc(Dc* dc)
{
    if (!dc || dc != dc_.get())
        return;
    MarkChanged(QRegion(dc->TouchedRect()));
    dc_.reset();
}

void ViewSurface::Invalidate(const QRegion& region)
{
    update_ |= region.intersected(image_.rect());
}

void ViewSurface::InvalidateAll()
{
    update_ = QRegion(image_.rect());
}

void ViewSurface::MarkChanged(const QRegion& region)
{
    changed_ |= region.intersected(image_.rect());
}

QRegion ViewSurface::TakeChangedRegion()
{
    QRegion taken;
    taken.swap(changed_);
    return taken;
}

}  // namespace gfx
