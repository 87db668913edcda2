#include "app/session/JobSession.h"

#include "app/shell/CFolimoDoc.h"
#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"

std::unique_ptr<JobSession> JobSession::Create()
{
    auto clipboard = std::make_unique<CFLClipboard>();
    std::unique_ptr<CFLJobController> controller = CFLJobController::Create(clipboard.get());
    if (!controller)
        return nullptr;
    return std::unique_ptr<JobSession>(new JobSession(std::move(clipboard), std::move(controller)));
}

JobSession::JobSession(std::unique_ptr<CFLClipboard> clipboard, std::unique_ptr<CFLJobController> controller)
    : clipboard_(std::move(clipboard)), controller_(std::move(controller))
{
}

JobSession::~JobSession()
{
    clipboard_->Clear();
    controller_.reset();
}

CFLWinJobMgr* JobSession::GetJobMgr() const { return document_ ? document_->GetJobMgr() : nullptr; }

CFLFolderTreeDB* JobSession::GetImageDB() const { return document_ ? document_->GetImageDB() : nullptr; }
