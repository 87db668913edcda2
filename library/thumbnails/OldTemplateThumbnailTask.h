#pragma once

#include "library/thumbnails/PageFileGate.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailTask.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The cell of a previous-version template: the worker first copies the
// thumbnail stored in the template's first page file out to the list's
// temporary folder, then builds the cell from it as from any picture.
class OldTemplateThumbnailTask : public ThumbnailTask {
public:
    using Builder = std::function<QImage(const ThumbnailSource&)>;

    // The file is made for the list's fill `generation`; it reaches its
    // target only while `gate` still holds that generation, so an older fill
    // never writes over a newer fill's file.
    OldTemplateThumbnailTask(std::string pageFile, ThumbnailSource target, Builder builder,
                             std::shared_ptr<PageFileGate> gate, std::uint64_t generation);

    QImage Build() override;

private:
    const std::string pageFile_;
    const ThumbnailSource target_;
    const Builder builder_;
    const std::shared_ptr<PageFileGate> gate_;
    const std::uint64_t generation_;
};
