#include "app/shell/CFolimoDoc.h"

#include "app/frame/CMainFrame.h"
#include "app/jobs/JobCommands.h"
#include "app/jobs/JobOpenRefusal.h"
#include "app/session/JobSession.h"
#include "common/PathStrings.h"
#include "storage/JobOpener.h"

#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

CFolimoDoc::CFolimoDoc(JobSession& session) : session_(session) {}

CFLFolderTreeDB* CFolimoDoc::GetImageDB() { return session_.GetImageDB(); }

CFLWinJobMgr* CFolimoDoc::GetJobMgr() { return session_.GetJobMgr(); }

bool CFolimoDoc::OnOpenDocument(const std::string& given)
{
    // A path from the command line may be relative to the folder the
    // program was started in; the job, its title and the recent list keep
    // it whole, whatever the current folder is later.
    const std::string path = MakeAbsolutePathStd(given);
    // A job an interrupted save left aside is put back before anyone asks
    // whether it is there.
    if (!path.empty())
        JobOpener::RecoverJobFolder(path);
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
