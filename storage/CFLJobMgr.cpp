/*
 * Gives callers one entry point for work on jobs and their pages, and passes each call to the
 * helper object that does it. The manager itself mostly checks that a controller, and for saving
 * also a job, is there before it dereferences them. The int functions return a code that tells
 * these cases apart, while the bool ones just return false. The helpers are built with the manager
 * and hold on to one another, so they live and end together with it.
 */
#include "storage/CFLJobMgr.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "storage/JobBackgrounds.h"
#include "storage/JobCreator.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobOpener.h"
#include "storage/JobPageOperations.h"
#include "storage/JobSaveAs.h"
#include "storage/JobSaver.h"

// Members are built in the order the class declares them, not the order written here: backgrounds_
// must be declared before saver_, and opener_, saver_ and pages_ before creator_, or an unset
// pointer is dereferenced.
CFLJobMgr::CFLJobMgr()
    : backgrounds_(std::make_unique<JobBackgrounds>(*this))
    , opener_(std::make_unique<JobOpener>(*this))
    , saver_(std::make_unique<JobSaver>(*this, *backgrounds_))
    , pages_(std::make_unique<JobPageOperations>(*this))
    , creator_(std::make_unique<JobCreator>(*this, *opener_, *saver_, *pages_))
    , saveAs_(std::make_unique<JobSaveAs>(*this))
{
    imageDb_ = JobImageDatabase::Get();
}

// Defined here because unique_ptr can delete a helper only where its type is complete.
CFLJobMgr::~CFLJobMgr() = default;

int CFLJobMgr::MissingJob(const CFLJobController* controller)
{
    if (!controller)
        return kJobMgrNoController;
    return controller->HasJob() ? kJobMgrOk : kJobMgrNoJob;
}

int CFLJobMgr::OpenJob(CFLJobController* controller, const char* path, bool asTemplate)
{
    return opener_->OpenJob(controller, path, asTemplate);
}

int CFLJobMgr::CloseJob(CFLJobController* controller, bool closeJob, bool resetImageDB)
{
    // Only the controller is checked, so one without a job still reaches the opener.
    return controller ? opener_->CloseJob(*controller, closeJob, resetImageDB) : kJobMgrNoController;
}

int CFLJobMgr::SaveJob(CFLJobController* controller, int kind, JobOwnerWindow* owner)
{
    if (const int missing = MissingJob(controller); missing != kJobMgrOk)
        return missing;
    // Dereferencing the job relies on MissingJob having found one just above.
    return saver_->SaveJob(*controller, *controller->GetAttrJob(), kind, owner);
}

int CFLJobMgr::SavePage(CFLJobController* controller, int pageIndex, int kind)
{
    if (const int missing = MissingJob(controller); missing != kJobMgrOk)
        return missing;
    return saver_->SavePage(*controller, *controller->GetAttrJob(), pageIndex, kind);
}

bool CFLJobMgr::CreateEmptyJob(CFLJobController* controller, CFLAttrJob* job)
{
    return controller && creator_->CreateEmptyJob(*controller, job);
}

// The job is taken by value, so the caller gives it up even when the creation fails.
bool CFLJobMgr::CreateJob(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job)
{
    return creator_->CreateJob(controller, std::move(job));
}

bool CFLJobMgr::CreateJobFromTemplate(CFLJobController* controller, std::unique_ptr<CFLAttrJob> job)
{
    return creator_->CreateJobFromTemplate(controller, std::move(job));
}

int CFLJobMgr::GetLastCreateResult() const
{
    // Creation reports just true or false; the code behind it is asked from the same creator_, and
    // is not tied to a controller.
    return creator_->GetLastCreateResult();
}

bool CFLJobMgr::CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin)
{
    return saveAs_->CopyJobForSaveAs(openJob, newJob, origin);
}

void CFLJobMgr::RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin)
{
    saveAs_->RevertSaveAs(openJob, origin);
}

bool CFLJobMgr::CopyPage(CFLJobController* controller, int pageIndex, int insertAt)
{
    return controller && pages_->CopyPage(*controller, pageIndex, insertAt);
}

bool CFLJobMgr::AddPage(CFLJobController* controller, const CFLAttrPage* attributes, int count)
{
    return controller && pages_->AddPage(*controller, attributes, count);
}

bool CFLJobMgr::ApplyPageTemplate(CFLJobController* controller, const char* templateFile, CFLPage* page)
{
    return controller && pages_->ApplyPageTemplate(*controller, templateFile, page);
}

bool CFLJobMgr::SetPageBackground(const CFLAttrJob* job, CFLPage* page, const BgInfo* background)
{
    // Needs no helper object and no controller, so it also serves a job that no controller holds.
    return JobBackgrounds::SetPageBackground(job, page, background);
}

bool CFLJobMgr::SetCurrentPageBackground(CFLJobController* controller, const BgInfo* background)
{
    return controller && SetPageBackground(controller->GetAttrJob(), controller->GetCurrentPage(), background);
}

bool CFLJobMgr::StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile)
{
    return pages_->StorePageThumbnail(job, pageIndex, sourceFile);
}

bool CFLJobMgr::IsModified(const CFLJobController* controller) const
{
    // Without the image database the answer is false, even if the controller has changes.
    if (!imageDb_ || !controller)
        return false;
    // Either source is enough: a change in the image database counts for whichever controller is
    // passed.
    return imageDb_->IsModified() || controller->IsModified();
}

bool CFLJobMgr::HasJob(const CFLJobController* controller) const
{
    return controller && controller->HasJob();
}

bool CFLJobMgr::MakeWorkFolderPath(const CFLAttrJob* job, std::string* out, const char* name) const
{
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::MakeWorkFolderPath(job, out, name);
}
