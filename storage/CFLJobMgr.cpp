// Opening and closing the job, and what the job store tells of the open one.
#include "storage/CFLJobMgr.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderReplacement.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobMgrInternals.h"

#include <new>

using jobmgr::HandToController;

CFLJobMgr::CFLJobMgr()
    : imageDb_(JobImageDatabase::Get())
{
}

CFLJobMgr::~CFLJobMgr() = default;

CFLJobController* CFLJobMgr::Controller()
{
    // The window that made the controller deletes it while the document
    // that holds the job store lives on: asked each time, never kept.
    return CFLJobController::GetExistingInstance();
}

std::unique_ptr<JobFolderStaging> CFLJobMgr::MakeStaging(const std::string& target)
{
    return std::make_unique<JobFolderStaging>(target);
}

int CFLJobMgr::OpenJob(const char* path, bool asTemplate)
{
    CFLJobController* controller = Controller();
    if (!path || !*path)
        return kJobMgrNoJobFile;
    std::string jobFolder = path;
    const bool hasFolder = RemoveFileSpec(jobFolder) && !jobFolder.empty();
    // What an interrupted save left beside the job is put right first: the
    // job may lie in the folder that was moved aside.
    if (hasFolder) {
        JobFolderStaging::Recover(jobFolder);
        JobFolderReplacement::Recover(jobFolder);
    }
    if (!JobFileExists(path))
        return kJobMgrNoJobFile;
    if (!hasFolder)
        return kJobMgrNoFolderPart;
    if (!controller)
        return kJobMgrNoController;
    if (!imageDb_)
        return kJobMgrNoImageDatabase;
    // A job that cannot be read whole leaves the open one as it was.
    if (HasJob()) {
        if (const int readable = TryReadJob(path, asTemplate); readable != kJobMgrOk)
            return readable;
    }
    if (const int closed = CloseJob(true, true); closed != kJobMgrOk)
        return closed;

    std::string workFolder;
    if (!MakeWorkingCopyPath(jobFolder, &workFolder))
        return kJobMgrNoWorkingCopyPath;
    CreateFolderPath((workFolder + "/").c_str());
    RegisterTempFolder(workFolder.c_str());

    std::unique_ptr<CFLAttrJob> job;
    if (const int made = MakeJobRecord(path, &job); made != kJobMgrOk)
        return made;
    if (!job->SetWorkFolder(workFolder.c_str()))
        return kJobMgrWorkFolderRefused;
    if (!PrepareImageDatabase(job.get(), workFolder))
        return kJobMgrImageFoldersFailed;
    if (!imageDb_->Load())
        return kJobMgrImageDatabaseFailed;
    if (!ReadJobRecord(path, asTemplate, job.get()))
        return kJobMgrJobFileUnreadable;
    if (!CheckWorkSpace(job.get()))
        return kJobMgrNoWorkSpace;
    // The controller refuses a record only when it cannot make its job.
    CFLAttrJob* opened = job.get();
    if (!HandToController(controller, job))
        return kJobMgrNoMemory;
    if (opened->GetPageCount() == 0)
        return kJobMgrOk;
    if (const int result = ReadPages(opened); result != kJobMgrOk) {
        // A job missing pages must not stay open: a save would write it back
        // without them.
        controller->CloseJob();
        imageDb_->ClearAll();
        return result;
    }
    return FinishOpen();
}

int CFLJobMgr::TryReadJob(const char* path, bool asTemplate)
{
    // The pages are made for good only once the job is the controller's
    // (guides take their length from the open job's page), so this reading
    // only tells whether the job and every page can be read.
    std::unique_ptr<CFLAttrJob> trial;
    if (const int made = MakeJobRecord(path, &trial); made != kJobMgrOk)
        return made;
    if (!ReadJobRecord(path, asTemplate, trial.get()))
        return kJobMgrJobFileUnreadable;
    return ReadPages(trial.get());
}

bool CFLJobMgr::MakeWorkingCopyPath(const std::string& jobFolder, std::string* out)
{
    std::string work;
    std::string jobs;
    std::string copy;
    if (!GetWorkFolder(&work) || !JoinPathStd(&jobs, work, "Job")
        || !JoinPathStd(&copy, jobs, GetFileNamePartStd(jobFolder)) || !MakeUniqueFileName(copy))
        return false;
    *out = copy;
    return true;
}

bool CFLJobMgr::PrepareImageDatabase(CFLAttrJob* job, const std::string& workFolder)
{
    const char* jobFolder = job ? job->GetJobFolder() : nullptr;
    return imageDb_ && jobFolder && imageDb_->SetImageContentsFolder(jobFolder)
           && imageDb_->SetWorkImageContentsFolder(workFolder) && imageDb_->ResetAll();
}

int CFLJobMgr::MakeJobRecord(const char* path, std::unique_ptr<CFLAttrJob>* out)
{
    try {
        *out = std::make_unique<CFLAttrJob>();
    } catch (const std::bad_alloc&) {
        return kJobMgrNoMemory;
    }
    return (*out)->AssignJobFilePath(path) ? kJobMgrOk : kJobMgrJobPathRefused;
}

bool CFLJobMgr::ReadJobRecord(const char* path, bool asTemplate, CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    return controller
           && (asTemplate ? controller->ReadJobTemplateFile(path, job) : controller->ReadJobFile(path, job));
}

int CFLJobMgr::ReadPages(CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    for (int i = 0; i < job->GetPageCount(); ++i) {
        if (!controller)
            return kJobMgrNoController;
        if (!controller->ReadJobPageFileOfJob(job, i))
            return kJobMgrPageFileUnreadable;
    }
    return kJobMgrOk;
}

int CFLJobMgr::FinishOpen()
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    CFLAttrJob* job = controller->GetAttrJob();
    if (!job)
        return kJobMgrNoJob;
    if (job->GetPageCount() == 0)
        return kJobMgrNoPages;
    int result = kJobMgrOk;
    for (int i = 0; i < job->GetPageCount(); ++i) {
        CFLPage* page = job->GetPage(i);
        if (!page)
            result = kJobMgrPageMissing;
        else
            CreateWorkPageFolder(*job, *page->GetAttrPage());
    }
    // A current page the job file gets wrong is taken as the first one.
    int current = job->GetCurrentPageIndex();
    if (current < 0 || current >= job->GetPageCount())
        current = 0;
    job->SetCurrentPageIndex(static_cast<short>(current));
    controller->SetCurrentPage(job->GetPage(current));
    controller->ResetModified();
    return result;
}

void CFLJobMgr::CreateWorkPageFolder(const CFLAttrJob& job, const CFLAttrPage& page)
{
    std::string stored;
    std::string thumbnail;
    const char* work = job.GetWorkFolder();
    if (!work || !page.GetJobThumbFilePath(&stored) || !StoredPathToNative(work, stored, &thumbnail))
        return;
    CreateFolderPath(thumbnail.c_str());
}

int CFLJobMgr::CloseJob(bool closeJob, bool resetImageDB)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    if (!controller->HasJob())
        return kJobMgrOk;
    currentJob_ = nullptr;
    if (closeJob && !controller->CloseJob())
        return kJobMgrCloseFailed;
    if (resetImageDB && imageDb_)
        imageDb_->ClearAll();
    return kJobMgrOk;
}

bool CFLJobMgr::IsModified() const
{
    CFLJobController* controller = Controller();
    if (!imageDb_ || !controller)
        return false;
    return imageDb_->IsModified() || controller->IsModified();
}

bool CFLJobMgr::HasJob() const
{
    CFLJobController* controller = Controller();
    return controller && controller->HasJob();
}

bool CFLJobMgr::MakeWorkFolderPath(std::string* out, const char* name) const
{
    CFLJobController* controller = Controller();
    const CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    const char* folder = job ? job->GetWorkFolder() : nullptr;
    if (!out || !folder || !*folder)
        return false;
    if (!name || !*name) {
        *out = folder;
        return true;
    }
    return StoredPathToNative(folder, name, out);
}
