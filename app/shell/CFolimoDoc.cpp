#include "app/shell/CFolimoDoc.h"

#include "app/shell/CFolimoApp.h"
#include "app/frame/CMainFrame.h"
#include "app/jobs/JobCommands.h"
#include "app/jobs/JobOpenRefusal.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLFolderTreeDBManagerForWin.h"
#include "library/database/CFLImageFileLocator.h"
#include "storage/CFLWinJobMgr.h"

#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

namespace {


std::unique_ptr<CFLFolderTreeDBManagerForWin> folderTreeDBManager;

}  // namespace

CFolimoDoc::CFolimoDoc()
{
    AttachImageDB();
}

CFolimoDoc::~CFolimoDoc()
{
    // First, while the database it was made with still exists.
    jobMgr_.reset();
    if (imageDb_) {
        if (JobImageDatabase::Get() == imageDb_)
            JobImageDatabase::Register(nullptr);
        if (ImageRecordServices::Get() == imageDb_)
            ImageRecordServices::Register(nullptr);
        CFLFolderTreeDB::ReleaseInstance();
        imageDb_ = nullptr;
    }
    CFLImageFileLocator::ReleaseInstance();
    folderTreeDBManager.reset();
}

void CFolimoDoc::AttachImageDB()
{
    imageDb_ = CFLFolderTreeDB::GetInstance();
    if (!imageDb_)
        return;
    imageDb_->SetFileLocator(CFLImageFileLocator::GetInstance());
    JobImageDatabase::Register(imageDb_);
    ImageRecordServices::Register(imageDb_);
}

CFLFolderTreeDB* CFolimoDoc::GetImageDB()
{
    if (!imageDb_)
        AttachImageDB();
    return imageDb_;
}

CFLWinJobMgr* CFolimoDoc::GetJobMgr()
{
    if (!jobMgr_)
        jobMgr_ = std::make_unique<CFLWinJobMgr>();
    return jobMgr_.get();
}

bool CFolimoDoc::OnOpenDocument(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        JobOpenRefusal::Show(path, JobOpenRefusal::ReasonForMissingJobFile(path));
        return false;
    }
    QFile file(QString::fromStdString(path));
    if (std::filesystem::is_directory(path, ec) || !file.open(QIODevice::ReadOnly)) {
        JobOpenRefusal::Show(path, JobOpenRefusal::ReasonForMissingJobFile(path));
        return false;
    }
    file.close();
    modified_ = false;
    return jobCommands_ && jobCommands_->OpenJob(1, path.c_str()) == 1;
}

void CFolimoDoc::SetPathName(const std::string& path, bool addToRecent)
{
    pathName_ = path;
    if (addToRecent && frame_ && !path.empty())
        frame_->AddToRecentFileList(QString::fromStdString(path));
}

CFLFolderTreeDBManagerForWin* GetFolderTreeDBManager()
{
    if (!folderTreeDBManager)
        folderTreeDBManager = std::make_unique<CFLFolderTreeDBManagerForWin>();
    // Mirrors live in the working copy of the job open now.
    folderTreeDBManager->SetJobMgr(GetCurrentJobMgr());
    return folderTreeDBManager.get();
}

CFLWinJobMgr* GetCurrentJobMgr()
{
    CFolimoApp* app = CFolimoApp::Current();
    CFolimoDoc* document = app ? app->GetDocument() : nullptr;
    return document ? document->GetJobMgr() : nullptr;
}
