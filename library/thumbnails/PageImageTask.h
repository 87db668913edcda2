#pragma once

#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailTask.h"

#include <functional>
#include <string>

// The cell of a page-list item whose picture file may not exist yet: the
// worker first makes it from the page's stored thumbnail, then builds the
// cell from it as from any picture.
class PageImageTask : public ThumbnailTask {
public:
    using Builder = std::function<QImage(const ThumbnailSource&)>;

    PageImageTask(std::string pageThumbnail, ThumbnailSource target, Builder builder);

    QImage Build() override;

    // The page-list picture of a page: its thumbnail fitted into 160 x 120
    // and written as JPEG (quality 90) under a temporary name that replaces
    // the target at once, so a reader never sees half a file. False when the
    // thumbnail cannot be read or the file not written.
    static bool MakePageImage(const std::string& pageThumbnail, const std::string& target);

private:
    const std::string pageThumbnail_;
    const ThumbnailSource target_;
    const Builder builder_;
};
