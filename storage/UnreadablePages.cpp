#include "storage/UnreadablePages.h"

#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "storage/JobMgrInternals.h"
#include "storage/StorageStringIds.h"

#include <QStringList>

#include <filesystem>
#include <memory>
#include <system_error>

int UnreadablePages::ReasonFor(const CFLAttrJob& job, const CFLAttrPage& page)
{
    const char* stored = page.GetXmlFilePath();
    std::string path;
    if (!stored || !job.GetJobFolder() || !StoredPathToNative(job.GetJobFolder(), stored, &path))
        return kStringPageOutsideJob;
    std::error_code linkError;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, linkError))
        && !jobmgr::LiesInsideFolder(path, job.GetJobFolder()))
        return kStringPageOutsideJob;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status))
        return kStringPageFileMissing;
    if (std::filesystem::file_size(path, error) == 0 && !error)
        return kStringPageFileEmpty;
    return kStringPageFileDamaged;
}

void UnreadablePages::ReplaceWithEmptyPage(CFLAttrJob& job, int index, const CFLAttrPage& fromJobFile,
                                           int reasonStringId)
{
    if (!job.GetPage(index))
        return;
    std::unique_ptr<CFLPage> empty = std::make_unique<CFLPage>(fromJobFile);
    empty->GetAttrPage()->MarkUnreadable(reasonStringId);
    job.TakePage(index);
    job.InsertPage(std::move(empty), index);
}

void UnreadablePages::Report(const CFLAttrJob& job)
{
    QStringList lines;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        const CFLAttrPage* page = job.GetPageAttr(i);
        if (!page || !page->IsUnreadable())
            continue;
        lines << LoadStringOr(static_cast<unsigned>(kStringUnreadablePageLine), "Page %1: %2")
                     .arg(i + 1)
                     .arg(LoadStringOr(static_cast<unsigned>(page->GetUnreadableReason()), "cannot be read"));
    }
    if (lines.isEmpty())
        return;
    UserMessages::ShowWarningText(
        LoadStringOr(static_cast<unsigned>(kStringUnreadablePages),
                     "These pages of the job cannot be read. They stay empty and their files are kept as they are:\n%1")
            .arg(lines.join(QLatin1Char('\n'))));
}
