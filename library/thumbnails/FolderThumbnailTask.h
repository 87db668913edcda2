#pragma once

#include "library/database/CFLFolderTreeDBController.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailTask.h"

#include <memory>

// A photo of a folder list whose database thumbnail is still to be made:
// the worker writes the thumbnail and draws the cell from its pixels;
// the result lands in the folder's controller, which outlives the list, so a
// build finishing after the list moved on is still recorded.
class FolderThumbnailTask : public ThumbnailTask {
public:
    FolderThumbnailTask(FolderThumbnailJob job, ThumbnailSource cell,
                        std::weak_ptr<CFLFolderTreeDBController> controller);

    QImage Build() override;
    void Land() override;

private:
    const FolderThumbnailJob job_;
    const ThumbnailSource cell_;
    const std::weak_ptr<CFLFolderTreeDBController> controller_;
    FolderThumbnailResult result_;
};
