#include "storage/JobSaveAs.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "common/StoredPath.h"
#include "storage/JobBackgrounds.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobStoreSteps.h"
#include "storage/SaveAsOrigin.h"

#include <filesystem>
#include <system_error>

namespace {

// Pages that could not be read are not written: their folders go into the
// new job as they lie, in place of whatever the new folder held by their
// names, so that the new job's entries name them and nothing else.
bool CopyUnreadablePages(const CFLAttrJob& job, const std::string& fromFolder, const std::string& toFolder)
{
    namespace fs = std::filesystem;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        const CFLAttrPage* page = job.GetPageAttr(i);
        std::string stored;
        std::string from;
        std::string to;
        if (!page || !page->IsUnreadable() || !page->GetJobXmlFilePath(&stored)
            || !StoredPathToNative(fromFolder, stored, &from) || !StoredPathToNative(toFolder, stored, &to))
            continue;
        const fs::path source = fs::path(from).parent_path();
        const fs::path target = fs::path(to).parent_path();
        std::error_code ec;
        fs::remove_all(target, ec);
        if (ec)
            return false;
        if (!fs::exists(fs::symlink_status(source, ec)))
            continue;
        fs::create_directories(target.parent_path(), ec);
        if (fs::is_directory(fs::symlink_status(source)))
            fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        else
            fs::copy(source, target, fs::copy_options::copy_symlinks, ec);
        if (ec)
            return false;
    }
    return true;
}

}  // namespace

JobSaveAs::JobSaveAs(JobStoreSteps& steps)
    : steps_(steps)
{
}

bool JobSaveAs::CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin)
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    // Without its photo list the photos of the job cannot be told apart:
    // the job is not copied without them.
    if (!openJob || !newJob || !openJob->GetJobFolder() || !imageDb || imageDb->IsUnreadable())
        return false;
    const char* newFile = newJob->GetJobFilePath();
    const char* oldFile = openJob->GetJobFilePath();
    if (!newFile || !oldFile)
        return false;
    SaveAsOrigin from;
    from.jobFile = oldFile;
    from.jobFolder = openJob->GetJobFolder();
    from.customerName = openJob->GetCustomerName() ? openJob->GetCustomerName() : "";
    from.comment = openJob->GetComment() ? openJob->GetComment() : "";

    JobBackgrounds::MakeAllBackgroundsAbsolute(openJob);
    if (!openJob->AssignJobFilePath(newFile)) {
        RevertSaveAs(openJob, from);
        return false;
    }
    // The new folder may hold files of another job by the same names: every
    // page is written there, none kept.
    for (CFLPage* page : openJob->GetPages()) {
        if (page)
            page->GetAttrPage()->MarkChanged();
    }
    if (const char* customer = newJob->GetCustomerName())
        openJob->SetCustomerName(customer);
    if (const char* comment = newJob->GetComment())
        openJob->SetComment(comment);
    from.newFolder = openJob->GetJobFolder();
    std::error_code ec;
    from.newFolderMade = !std::filesystem::exists(from.newFolder, ec);
    if (!imageDb->CopyImageFilesTo(from.newFolder, steps_.OwnerWindowHandle())
        || !CopyUnreadablePages(*openJob, from.jobFolder, from.newFolder)
        || !imageDb->SetImageContentsFolder(from.newFolder)) {
        RevertSaveAs(openJob, from);
        return false;
    }
    if (origin)
        *origin = from;
    return true;
}

void JobSaveAs::RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin)
{
    if (!openJob)
        return;
    openJob->AssignJobFilePath(origin.jobFile.c_str());
    openJob->SetCustomerName(origin.customerName.c_str());
    openJob->SetComment(origin.comment.c_str());
    if (JobImageDatabase* imageDb = steps_.ImageDatabase()) {
        imageDb->RevertCopiedNames();
        imageDb->SetImageContentsFolder(origin.jobFolder);
    }
    // Only a folder the copy made is removed: an existing one may hold more.
    if (origin.newFolderMade && !origin.newFolder.empty())
        steps_.DeleteFolder(origin.newFolder.c_str());
}
