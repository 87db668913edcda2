/*
 * Changes the pages of a job and leaves the writing of job and page files to a later save. AddPage
 * and CopyPage both go through AddPagesToJob, which gives each new page its folder and stored
 * names and lists it among the job's added pages. A template's relative background is given an
 * absolute path, which makes the saver write that page instead of keeping its files. Thumbnails
 * are copied straight into the work folder.
 */
#include "storage/JobPageOperations.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "storage/JobBackgrounds.h"
#include "storage/JobMgrInternals.h"
#include "storage/JobStoreSteps.h"

#include <string>

using jobmgr::IsImageBackground;
using jobmgr::kPageContents;

namespace {

constexpr const char* kPageFileName = "pageInfo.JLX";

}  // namespace

JobPageOperations::JobPageOperations(JobStoreSteps& steps)
    : steps_(steps)
{
}

bool JobPageOperations::AddPagesToJob(CFLAttrJob* job, const CFLAttrPage* attributes, int count, CFLPage** first)
{
    if (!job || !attributes || count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        // The folder first: a page without one is not added.
        std::string folder;
        if (!steps_.MakeNewPageFilePath(job, &folder))
            return false;
        // Stored names are relative to the job and use backslashes: a folder ending in P1.JPF
        // gives PageContents\P1.JPF\pageInfo.JLX, the three segments PageFolderOf expects.
        const std::string stored = std::string(kPageContents) + "\\" + GetFileNamePartStd(folder) + "\\";
        CFLAttrPage named(*attributes);
        if (!named.SetXmlFilePath((stored + kPageFileName).c_str())
            || !named.SetThumbFilePath((stored + CFLAttrJobTemplate::kPageThumbnailName).c_str()))
            return false;
        CFLPage* page = job->AddPage(named, -1);
        job->GetAddedPages().push_back(page);
        // A pointer that is not null is left alone, so the caller must set it to null first, as
        // CopyPage does, to receive the first page.
        if (first && !*first)
            *first = page;
    }
    return true;
}

bool JobPageOperations::AddPage(CFLJobController& controller, const CFLAttrPage* attributes, int count)
{
    CFLAttrJob* job = controller.GetAttrJob();
    if (!AddPagesToJob(job, attributes, count, nullptr))
        return false;
    return controller.SelectPage(static_cast<short>(job->GetPageCount() - 1));
}

bool JobPageOperations::CopyPage(CFLJobController& controller, int pageIndex, int insertAt)
{
    CFLAttrJob* job = controller.GetAttrJob();
    CFLPage* source = job ? job->GetPage(pageIndex) : nullptr;
    if (!source)
        return false;
    CFLAttrPage copied(*source->GetAttrPage());
    JobBackgrounds::MakeBackgroundAbsolute(*job, &copied);
    CFLPage* copy = nullptr;
    if (!AddPagesToJob(job, &copied, 1, &copy) || controller.CopyPageItems(source, copy) != kCmdOk)
        return false;
    // The copy was appended, so it has the last index: with four pages now, a copy meant for index
    // 1 moves from 3 to 1.
    return insertAt == -1 || controller.MovePage(job->GetPageCount() - 1, insertAt) == kCmdOk;
}

bool JobPageOperations::ApplyPageTemplate(CFLJobController& controller, const char* templateFile, CFLPage* page)
{
    if (!templateFile || !page)
        return false;
    if (!controller.ReadJobPageTemplateFile(templateFile, page, true))
        return false;
    CFLAttrPage* attributes = page->GetAttrPage();
    const BgInfo* background = attributes->GetBackground();
    // No image, or one already named by an absolute path, needs no change, and the template counts
    // as applied.
    if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return true;
    // The page refers to the template's image; the next save copies it.
    std::string folder = templateFile;
    BgInfo absolute = *background;
    return RemoveFileSpec(folder) && StoredPathToNative(folder, background->imgPath, &absolute.imgPath)
           && attributes->SetBackground(&absolute);
}

bool JobPageOperations::StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile)
{
    CFLAttrPage* attributes = job ? job->GetPageAttr(pageIndex) : nullptr;
    std::string stored;
    std::string target;
    // The order matters: the stored path is fetched before it is turned into the target, and the
    // null tests come before the pointers are used.
    if (!attributes || !sourceFile || !job->GetWorkFolder() || !attributes->GetJobThumbFilePath(&stored)
        || !StoredPathToNative(job->GetWorkFolder(), stored, &target))
        return false;
    return steps_.CreateFolderPath(target.c_str()) && steps_.CopyFiles(sourceFile, target.c_str(), nullptr);
}
