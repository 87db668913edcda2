#pragma once

#include "library/thumbnails/PageFileGate.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailTask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The cell of a page-list item whose picture file may not exist yet: the
// worker first makes it from the page's stored thumbnail, then builds the
// cell from it as from any picture.
class PageImageTask : public ThumbnailTask {
public:
    using Builder = std::function<QImage(const ThumbnailSource&)>;

    // The picture is made for the list's rebuild `generation`; it reaches
    // its target only while `gate` still holds that generation.
    PageImageTask(std::string pageThumbnail, ThumbnailSource target, Builder builder,
                  std::shared_ptr<PageFileGate> gate, std::uint64_t generation);

    QImage Build() override;

    // The page-list picture of a page: its thumbnail fitted into 160 x 120
    // and written as JPEG (quality 90) under a temporary name that replaces
    // the target at once, so a reader never sees half a file. `publish`
    // runs that replacement (and may refuse it). False when the thumbnail
    // cannot be read or the file not written or not published.
    using Publisher = std::function<bool(const std::function<bool()>& replace)>;
    static bool MakePageImage(const std::string& pageThumbnail, const std::string& target,
                              const Publisher& publish = {});

private:
    const std::string pageThumbnail_;
    const ThumbnailSource target_;
    const Builder builder_;
    const std::shared_ptr<PageFileGate> gate_;
    const std::uint64_t generation_;
};
