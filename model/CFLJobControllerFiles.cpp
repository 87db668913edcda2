// The controller's job, template and page files, read and written through
// the registered storage.
#include "model/CFLJobController.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLStorageServices.h"
#include "model/FileWriteModes.h"

namespace {

// Where a page's stored file lies in its job's folder; false without a folder
// or when the stored path would lead out of it (a crafted job file must not
// reach files elsewhere).
bool PagePathInJobFolder(const CFLAttrJob& job, const std::string& stored, std::string* native)
{
    // Without a folder there is nothing to resolve the stored path against, and `native` is left
    // alone.
    const char* folder = job.GetJobFolder();
    return folder && StoredPathToNative(folder, stored, native);
}

// Reads the page's file from the job's folder, the job resolving the names of
// its items; the items read work in `context`.
bool ReadPageOfJob(CFLAttrJob* job, CFLPage* page, const TrackerContext* context)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    if (!storage || !job || !page)
        return false;
    // Set before the read, since the items take the context as they are added. It stays set on the
    // page even when one of the tests below fails.
    page->SetTrackerContext(context);
    const char* stored = page->GetAttrPage()->GetXmlFilePath();
    std::string path;
    // The order matters: the path is looked up on disk only after it has been resolved inside the
    // job's folder.
    if (!stored || !PagePathInJobFolder(*job, stored, &path) || !storage->FileExists(path))
        return false;
    // Compared with the call in ReadJobPageTemplateFile, the two flags say that this is not a
    // template and that the items are to be read.
    return storage->ReadPageFile(path, page, job, false, true);
}

}  // namespace

bool CFLJobController::IsCurrentPageUnreadable() const
{
    const CFLPage* page = GetCurrentPage();
    // False also when there is no current page, so it does not by itself mean that a page is there
    // to be changed.
    return page && page->GetAttrPage()->IsUnreadable();
}

bool CFLJobController::ReadJobFile(const char* path, CFLAttrJob* out)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    // Differs from ReadJobTemplateFile only in the last argument, which tells the storage whether
    // the file is a template.
    return storage && path && out && storage->ReadJobFile(path, out, false);
}

bool CFLJobController::ReadJobTemplateFile(const char* path, CFLAttrJob* out)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    return storage && path && out && storage->ReadJobFile(path, out, true);
}

bool CFLJobController::ReadJobPageTemplateFile(const char* path, CFLPage* page, bool readItems)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    // An open job is required although the path comes from the caller, because the job's
    // attributes are handed to the reader with the page.
    if (!storage || !path || !page || !job_ || !storage->FileExists(path))
        return false;
    page->SetTrackerContext(&trackerContext_);
    return storage->ReadPageFile(path, page, job_->GetAttrJob(), true, readItems);
}

bool CFLJobController::ReadJobPageFile(CFLPage* page)
{
    return job_ && ReadPageOfJob(job_->GetAttrJob(), page, &trackerContext_);
}

bool CFLJobController::ReadJobPageFileAt(int index)
{
    // An index without a page needs no test here: the null page is refused in ReadPageOfJob.
    return job_ && ReadJobPageFile(GetPage(index));
}

bool CFLJobController::ReadJobPageFileOfJob(CFLAttrJob* job, int index)
{
    // The pages get this controller's context although their job is not open yet. They hold a
    // pointer into the controller, so they must not be used after it is gone.
    return job && ReadPageOfJob(job, job->GetPage(index), &trackerContext_);
}

bool CFLJobController::WriteJobFile(CFLAttrJob* job, int type)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    if (!storage || !job)
        return false;
    std::string path;
    switch (type) {
    case kJobWriteJob:
    case kJobWriteJobRewrite:
        // A missing path leaves `path` empty, and the test at the end refuses it. The template
        // case relies on that same test.
        if (const char* jobFile = job->GetJobFilePath())
            path = jobFile;
        break;
    case kJobWriteTemplate:
    case kJobWriteTemplateRewrite:
        job->GetTemplateAttr()->GetTemplateFilePath(&path);
        break;
    default:
        return false;
    }
    // The type is passed on although the path is already chosen, because two types share each
    // path: 0 and 5 both name the job file, and only the storage can treat them differently.
    return !path.empty() && storage->WriteJobFile(path, job, type);
}

bool CFLJobController::WriteCurrentJobFile(int type)
{
    return job_ && WriteJobFile(job_->GetAttrJob(), type);
}

bool CFLJobController::WriteJobPageFile(CFLAttrJob* job, int index, int type)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    CFLPage* page = job ? job->GetPage(index) : nullptr;
    if (!storage || !page)
        return false;
    std::string path;
    switch (type) {
    case kPageWriteJob:
    case kPageWriteJobOther: {
        std::string stored;
        // Writing takes its name from GetJobXmlFilePath, whereas reading goes by GetXmlFilePath.
        // Both are resolved by PagePathInJobFolder, so a page is written only inside its job's
        // folder.
        if (!page->GetAttrPage()->GetJobXmlFilePath(&stored) || !PagePathInJobFolder(*job, stored, &path))
            return false;
        break;
    }
    case kPageWriteTemplate:
    case kPageWriteTemplateOther:
        if (!page->GetAttrPage()->GetTemplateAttr()->GetTemplateFilePath(&path))
            return false;
        break;
    default:
        // An unknown type leaves before any folder is made.
        return false;
    }
    // The folders come first because the page file cannot be created without them. If the write
    // then fails, the folders made for it stay.
    return MakeFolderPathStd(path) && storage->WritePageFile(path, page, job, type);
}

bool CFLJobController::WriteCurrentJobPageFile(int index, int type)
{
    // The index is checked in WriteJobPageFile, where one without a page gives false.
    return job_ && WriteJobPageFile(job_->GetAttrJob(), index, type);
}
