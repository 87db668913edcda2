#include "library/thumbnails/FolderThumbnailTask.h"

#include <utility>

FolderThumbnailTask::FolderThumbnailTask(FolderThumbnailJob job, ThumbnailSource cell,
                                         std::weak_ptr<CFLFolderTreeDBController> controller)
    : job_(std::move(job)), cell_(std::move(cell)), controller_(std::move(controller))
{
}

QImage FolderThumbnailTask::Build()
{
    // From the thumbnail as written: a smaller picture to scale, and the same
    // cell a later visit draws from the stored file.
    QImage thumbnail;
    result_ = CFLFolderTreeDBController::BuildFolderThumbnail(job_, &thumbnail);
    return ThumbnailCellBuilder::BuildFromPicture(cell_, thumbnail);
}

void FolderThumbnailTask::Land()
{
    // Landing and the controller's end are both on the user-interface thread.
    if (const auto controller = controller_.lock())
        controller->LandFolderThumbnail(result_);
}
