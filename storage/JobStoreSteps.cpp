/*
 * Default versions of two save steps, used where a derived class does not override them.
 */
#include "storage/JobStoreSteps.h"

#include "storage/JobFolderStaging.h"

std::unique_ptr<JobFolderStaging> JobStoreSteps::MakeStaging(const std::string& target)
{
    return std::make_unique<JobFolderStaging>(target);
}

JobStoreSteps::PagePicture JobStoreSteps::RenderPagePicture(const char* target, int pageIndex)
{
    // A plain false carries no reason, so this version never answers kNotDrawn.
    return RenderPageImage(target, pageIndex) ? PagePicture::kWritten : PagePicture::kNotWritten;
}
