#include "app/jobs/JobOpenRefusal.h"

#include "app/AppStringIds.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "library/LibraryStringIds.h"
#include "output/OutputStringIds.h"
#include "storage/CFLJobMgr.h"
#include "storage/JobFolderStaging.h"
#include "storage/KeptAlbumNames.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace {

bool HoldsJobFile(const QString& folder)
{
    return !QDir(folder).entryList({QStringLiteral("*.JOF"), QStringLiteral("*.jof")}, QDir::Files).isEmpty();
}

// Whether this user's rights hide what the path names: a folder on the way
// may not be entered, the file may not be read, the folder it names may not
// be entered, or that folder, or the one its file would lie in, may not be
// listed.
bool HiddenByRights(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec == std::errc::permission_denied)
        return true;
    const QFileInfo info(QString::fromStdString(path));
    if (fs::is_regular_file(status) && !info.isReadable())
        return true;
    // Without the right to enter it, a listed folder still hides its job
    // file: it can be named but not opened.
    if (fs::is_directory(status) && !info.isExecutable())
        return true;
    for (const fs::path& folder : {fs::path(path), fs::path(path).parent_path()}) {
        if (folder.empty() || !fs::is_directory(folder, ec))
            continue;
        const fs::directory_iterator listing(folder, ec);
        if (ec == std::errc::permission_denied)
            return true;
    }
    return false;
}

// Where the job folder of the path lies aside since a save was
// interrupted, which the recovery every open runs first could not put
// back; empty when it does not.
std::string MovedAsideJobFolderOf(const std::string& path)
{
    namespace fs = std::filesystem;
    for (const fs::path& folder : {fs::path(path), fs::path(path).parent_path()}) {
        std::error_code ec;
        if (folder.empty() || fs::symlink_status(folder, ec).type() != fs::file_type::not_found)
            continue;
        const std::string aside = JobFolderStaging::MovedAsidePathFor(folder.string());
        if (!aside.empty() && fs::symlink_status(aside, ec).type() == fs::file_type::directory)
            return aside;
    }
    return {};
}

// The albums kept beside the job folder the path names (the folder itself,
// or the folder of its job file).
QStringList KeptAlbumsBeside(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QStringList kept;
    for (const std::string& album : KeptAlbumNames::BesideJob(folder.toStdString()))
        kept << QString::fromStdString(album);
    return kept;
}

}  // namespace

int JobOpenRefusal::ReasonForOpenResult(int result)
{
    switch (result) {
    case kJobMgrNoWorkSpace:
        return 0;
    case kJobMgrNoJobFile:
        return kStringPathMissing;
    case kJobMgrNoFolderPart:
    case kJobMgrJobPathRefused:
        return kStringInvalidPath;
    case kJobMgrJobFileUnreadable:
        return kStringJobFileDamaged;
    case kJobMgrPageMissing:
    case kJobMgrPageFileUnreadable:
        return kStringPageFileUnusable;
    default:
        return kStringFailedToOpen;
    }
}

int JobOpenRefusal::ReasonForRights(const std::string& path)
{
    return !path.empty() && HiddenByRights(path) ? kStringNoRightsToJobFolder : 0;
}

int JobOpenRefusal::ReasonForMissingJobFile(const std::string& path)
{
    if (path.empty())
        return kStringPathMissing;
    if (const int reason = ReasonForRights(path))
        return reason;
    if (!MovedAsideJobFolderOf(path).empty())
        return kStringMovedAsideNotPutBack;
    const QFileInfo info(QString::fromStdString(path));
    if (info.isDir())
        return HoldsJobFile(info.absoluteFilePath()) ? kStringFailedToOpen : kStringNoJobFileInFolder;
    const QString folder = info.absolutePath();
    if (!info.exists() && QFileInfo(folder).isDir() && !HoldsJobFile(folder))
        return kStringNoJobFileInFolder;
    return info.exists() ? kStringFailedToOpen : kStringPathMissing;
}

void JobOpenRefusal::Show(const std::string& jobFile, int reasonStringId)
{
    if (reasonStringId == 0)
        return;
    QString reason = LoadStringOr(static_cast<unsigned>(reasonStringId), "Unknown reason.");
    // As the job window says it of the same job: where the job lies.
    if (reasonStringId == kStringMovedAsideNotPutBack)
        reason = LoadStringOr(kStringMovedAsideNotPutBack,
                              "This job still lies aside since a save was interrupted, and cannot be put back. "
                              "Nothing was changed. The job lies here:\n%1")
                     .arg(QString::fromStdString(MovedAsideJobFolderOf(jobFile)));
    QString text = LoadStringOr(kStringCannotOpenJob, "The job cannot be opened:\n%1\n\n%2")
                       .arg(QString::fromStdString(jobFile), reason);
    // A job folder without a job file may be what a crash left in the
    // job's place; the albums the program kept beside it are where the
    // user's work is.
    if (reasonStringId == kStringNoJobFileInFolder) {
        if (const QStringList kept = KeptAlbumsBeside(jobFile); !kept.isEmpty())
            text += QStringLiteral("\n\n")
                    + LoadStringOr(kStringKeptAlbumsBesideJob,
                                   "These albums the program kept lie beside this job folder; you can open them in "
                                   "the job window:\n%1")
                          .arg(kept.join(QLatin1Char('\n')));
    }
    UserMessages::ShowWarningText(text);
}
