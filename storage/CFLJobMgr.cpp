#include "storage/CFLJobMgr.h"

#include "model/CFLJobController.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobImageDatabase.h"

CFLJobMgr::CFLJobMgr()
    : imageDb_(JobImageDatabase::Get()), controller_(CFLJobController::GetInstance())
{
}

CFLJobMgr::~CFLJobMgr() = default;

std::unique_ptr<JobFolderStaging> CFLJobMgr::MakeStaging(const std::string& target)
{
    return std::make_unique<JobFolderStaging>(target);
}

int CFLJobMgr::OpenJob(const char*, bool) { return kJobMgrNoController; }
int CFLJobMgr::CloseJob(bool, bool) { return kJobMgrNoController; }
int CFLJobMgr::SaveJob(int, JobOwnerWindow*) { return kJobMgrNoController; }
int CFLJobMgr::SavePage(int, int) { return kJobMgrNoController; }
bool CFLJobMgr::CreateEmptyJob(CFLAttrJob*) { return false; }
bool CFLJobMgr::CreateJob(CFLAttrJob*) { return false; }
bool CFLJobMgr::CreateJobFromTemplate(std::unique_ptr<CFLAttrJob>) { return false; }
bool CFLJobMgr::CopyJobForSaveAs(CFLAttrJob*, CFLAttrJob*) { return false; }
bool CFLJobMgr::CopyPage(int, int) { return false; }
bool CFLJobMgr::AddPage(const CFLAttrPage*, int) { return false; }
bool CFLJobMgr::ApplyPageTemplate(const char*, CFLPage*) { return false; }
bool CFLJobMgr::SetPageBackground(CFLPage*, const BgInfo*) { return false; }
bool CFLJobMgr::SetCurrentPageBackground(const BgInfo*) { return false; }
bool CFLJobMgr::StorePageThumbnail(CFLAttrJob*, int, const char*) { return false; }
bool CFLJobMgr::IsModified() const { return false; }
bool CFLJobMgr::HasJob() const { return false; }
bool CFLJobMgr::MakeWorkFolderPath(std::string*, const char*) const { return false; }
