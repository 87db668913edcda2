/*
 * Adds, copies and fills pages of a job and stores their thumbnails. AddPagesToJob is the common
 * path: it reserves a numbered folder on disk, derives the page's stored paths from its name and
 * appends the page. AddPage and CopyPage use it on the controller's job; the first then selects
 * the last page, the second copies the source's items into it and moves it if asked. A relative
 * background taken from another page or a template is made absolute, so that it no longer depends
 * on the folder it came from.
 */
#include "storage/CFLJobMgr.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "storage/JobMgrInternals.h"

#include <string>

using jobmgr::IsImageBackground;
using jobmgr::kPageContents;

namespace {

constexpr const char* kPageFileName = "pageInfo.JLX";

}  // namespace

// For a new folder 003.JPF the page is stored as kPageContents\003.JPF\pageInfo.JLX, with the
// thumbnail beside it. first is filled only while *first is null, so a caller must set it to null
// beforehand to get the first new page. Pages added before a failure stay in the job.
bool CFLJobMgr::AddPagesToJob(CFLAttrJob* job, const CFLAttrPage* attributes, int count, CFLPage** first)
{
    if (!job || !attributes || count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        // The folder first: a page without one is not added.
        std::string folder;
        if (!MakeNewPageFilePath(job, &folder))
            return false;
        const std::string stored = std::string(kPageContents) + "\\" + GetFileNamePartStd(folder) + "\\";
        CFLAttrPage named(*attributes);
        if (!named.SetXmlFilePath((stored + kPageFileName).c_str())
            || !named.SetThumbFilePath((stored + CFLAttrJobTemplate::kPageThumbnailName).c_str()))
            return false;
        CFLPage* page = job->AddPage(named, -1);
        job->GetAddedPages().push_back(page);
        if (first && !*first)
            *first = page;
    }
    return true;
}

bool CFLJobMgr::AddPage(const CFLAttrPage* attributes, int count)
{
    CFLJobController* controller = Controller();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    if (!AddPagesToJob(job, attributes, count, nullptr))
        return false;
    // New pages are appended, so with 5 pages in the job index 4 is selected. A null controller or
    // job was already refused by AddPagesToJob.
    return controller->SelectPage(static_cast<short>(job->GetPageCount() - 1));
}

bool CFLJobMgr::CopyPage(int pageIndex, int insertAt)
{
    CFLJobController* controller = Controller();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    CFLPage* source = job ? job->GetPage(pageIndex) : nullptr;
    if (!source)
        return false;
    // Attributes are copied so that the absolute background does not reach the source page. The
    // XML and thumbnail paths copied along are replaced in AddPagesToJob.
    CFLAttrPage copied(*source->GetAttrPage());
    MakeBackgroundAbsolute(*job, &copied);
    CFLPage* copy = nullptr;
    if (!AddPagesToJob(job, &copied, 1, &copy) || controller->CopyPageItems(source, copy) != kCmdOk)
        return false;
    // The copy is the last page at this point; -1 leaves it there, any other value moves it.
    return insertAt == -1 || controller->MovePage(job->GetPageCount() - 1, insertAt) == kCmdOk;
}

bool CFLJobMgr::ApplyPageTemplate(const char* templateFile, CFLPage* page)
{
    CFLJobController* controller = Controller();
    if (!controller || !templateFile || !page)
        return false;
    if (!controller->ReadJobPageTemplateFile(templateFile, page, true))
        return false;
    CFLAttrPage* attributes = page->GetAttrPage();
    const BgInfo* background = attributes->GetBackground();
    // Without an image, or with a full path, nothing depends on the template's folder and the page
    // is finished.
    if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return true;
    // The page refers to the template's image; the next save copies it.
    std::string folder = templateFile;
    BgInfo absolute = *background;
    return RemoveFileSpec(folder) && StoredPathToNative(folder, background->imgPath, &absolute.imgPath)
           && attributes->SetBackground(&absolute);
}

// The page's stored thumbnail path is resolved in the work folder, not the job folder, and the
// folders above the target are made before the file is copied there.
bool CFLJobMgr::StorePageThumbnail(CFLAttrJob* job, int pageIndex, const char* sourceFile)
{
    CFLAttrPage* attributes = job ? job->GetPageAttr(pageIndex) : nullptr;
    std::string stored;
    std::string target;
    if (!attributes || !sourceFile || !job->GetWorkFolder() || !attributes->GetJobThumbFilePath(&stored)
        || !StoredPathToNative(job->GetWorkFolder(), stored, &target))
        return false;
    return CreateFolderPath(target.c_str()) && CopyFiles(sourceFile, target.c_str(), nullptr);
}
