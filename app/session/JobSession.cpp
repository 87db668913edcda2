/*
 * Builds the session's objects in dependency order and takes them down again. The clipboard comes
 * first because the controller is created from its raw pointer. One image database pointer is
 * shared through two process-wide registrations, and teardown withdraws these before it releases
 * the instance.
 */
#include "app/session/JobSession.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "library/database/CFLImageFileLocator.h"
#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"
#include "storage/CFLWinJobMgr.h"

std::unique_ptr<JobSession> JobSession::Create()
{
    auto clipboard = std::make_unique<CFLClipboard>();
    std::unique_ptr<CFLJobController> controller = CFLJobController::Create(clipboard.get());
    if (!controller)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<JobSession>(new JobSession(std::move(clipboard), std::move(controller)));
}

JobSession::JobSession(std::unique_ptr<CFLClipboard> clipboard, std::unique_ptr<CFLJobController> controller)
    : clipboard_(std::move(clipboard)), controller_(std::move(controller))
{
    // The job manager takes the image database it works with when it is made.
    AttachImageDB();
    jobMgr_ = std::make_unique<CFLWinJobMgr>();
}

JobSession::~JobSession()
{
    clipboard_->Clear();
    jobMgr_.reset();
    ReleaseImageDB();
    controller_.reset();
}

void JobSession::AttachImageDB()
{
    imageDb_ = CFLFolderTreeDB::GetInstance();
    // Nothing is registered on failure, and the null pointer makes the next GetImageDB call try
    // again.
    if (!imageDb_)
        return;
    imageDb_->SetFileLocator(CFLImageFileLocator::GetInstance());
    JobImageDatabase::Register(imageDb_);
    ImageRecordServices::Register(imageDb_);
}

void JobSession::ReleaseImageDB()
{
    if (imageDb_) {
        // Each registration is cleared only while it still names this database, so one replaced
        // since then stays.
        if (JobImageDatabase::Get() == imageDb_)
            JobImageDatabase::Register(nullptr);
        if (ImageRecordServices::Get() == imageDb_)
            ImageRecordServices::Register(nullptr);
        CFLFolderTreeDB::ReleaseInstance();
        imageDb_ = nullptr;
    }
    CFLImageFileLocator::ReleaseInstance();
    // The manager's callback reads controller_, so it must go before the destructor resets the
    // controller.
    folderTreeDBManager_.reset();
}

CFLFolderTreeDB* JobSession::GetImageDB()
{
    if (!imageDb_)
        AttachImageDB();
    return imageDb_;
}

CFLFolderTreeDBManagerForWin& JobSession::FolderTreeDBManager()
{
    if (!folderTreeDBManager_) {
        folderTreeDBManager_ = std::make_unique<CFLFolderTreeDBManagerForWin>();
        // The job is looked up at each call, so the manager follows a change of job.
        folderTreeDBManager_->SetOpenJob([this]() -> const CFLAttrJob* { return controller_->GetAttrJob(); });
    }
    return *folderTreeDBManager_;
}
