/*
 * Keeps the path in a page's background record in step with where its image file lies, as
 * backgrounds pass between outside folders, the job and a template. The importing and template
 * methods build a target path, copy the file through steps_, and only then store a changed copy of
 * the record, so a failed copy leaves the old path in place. The static methods copy no files:
 * they resolve paths against the job folder or load the picture. A page without an image
 * background needs no file work.
 */
#include "storage/JobBackgrounds.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/items/ItemImaging.h"
#include "storage/JobMgrInternals.h"
#include "storage/JobStoreCodes.h"
#include "storage/JobStoreSteps.h"

#include <string>

using jobmgr::IsImageBackground;
using jobmgr::IsRegularFile;
using jobmgr::kMasterContents;
using jobmgr::kPageContents;

namespace {

// The stored form of `path` relative to `base`: a leading prefix only.
bool MakeRelativePath(const std::string& path, std::string* out, const std::string& base)
{
    return NativeToStoredPath(base, path, out);
}

}  // namespace

JobBackgrounds::JobBackgrounds(JobStoreSteps& steps)
    : steps_(steps)
{
}

bool JobBackgrounds::ImportBackgroundImage(CFLAttrJob* job, CFLAttrPage* page, bool templateBackgrounds)
{
    const BgInfo* background = page ? page->GetBackground() : nullptr;
    // True here means that nothing had to be brought in, so a caller going through the pages can
    // go on. The same holds for the early exits below.
    if (!IsImageBackground(background))
        return true;
    std::string source = background->imgPath;
    if (IsRelativePathStd(source)) {
        // Relative paths are the job's own, except while a job is made from
        // a set template, whose files they name.
        const int mode = job->GetOpenMode();
        std::string templateFolder;
        // With modes 1 and 2 and templateBackgrounds set, a relative path is looked up in the set
        // template's folder; otherwise it already names a file of the job.
        if (!templateBackgrounds || (mode != 1 && mode != 2))
            return true;
        if (!job->GetTemplateAttr()->GetPath(&templateFolder)
            || !StoredPathToNative(templateFolder, background->imgPath, &source))
            return true;
    }
    // An image that is gone cannot be brought in; the page keeps naming it.
    if (!IsRegularFile(source))
        return true;
    const char* jobFolder = job->GetJobFolder();
    std::string target;
    std::string relative;
    // The order matters: the target's name is settled before its folder is made and the file
    // copied, and the stored path is worked out from the final target, so it carries whatever name
    // MakeUniqueFileName chose.
    if (!jobFolder
        || !StoredPathToNative(jobFolder, std::string(kPageContents) + "\\" + kMasterContents, &target)
        || !JoinPathStd(&target, target, StorableFileName(GetFileNamePartStd(source))) || !MakeUniqueFileName(target)
        || !steps_.CreateFolderPath(target.c_str())
        || !steps_.CopyFiles(source.c_str(), target.c_str(), steps_.OwnerWindowHandle())
        || !MakeRelativePath(target, &relative, jobFolder))
        return false;
    // Working on a copy keeps the other fields of the background and changes the page only through
    // SetBackground.
    BgInfo imported = *background;
    imported.imgPath = relative;
    return page->SetBackground(&imported);
}

bool JobBackgrounds::CopyBackgroundToTemplate(CFLAttrJob* job, int index, int kind)
{
    CFLAttrPage* attributes = job->GetPageAttr(index);
    const BgInfo* background = attributes ? attributes->GetBackground() : nullptr;
    if (!IsImageBackground(background))
        return true;
    std::string relative;
    std::string source;
    if (IsRelativePathStd(background->imgPath)) {
        // A path the job already keeps is used again unchanged, so the picture takes the same
        // place below the template as below the job.
        relative = background->imgPath;
        if (!job->GetJobFolder() || !StoredPathToNative(job->GetJobFolder(), relative, &source))
            return false;
    } else {
        relative = std::string(kPageContents) + "\\" + kMasterContents + "\\"
                   + StorableFileName(GetFileNamePartStd(background->imgPath));
        source = background->imgPath;
    }
    CFLAttrPageTemplate* side = attributes->GetTemplateAttr();
    std::string folder;
    // The first RemoveFileSpec drops the page file's name, which leaves the folder of a page
    // template. For a set template, "T\PageContents\A.PTF\x" becomes "T\PageContents\A.PTF" here,
    // and the two further cuts give "T".
    if (!side->GetTemplateFilePath(&folder) || !RemoveFileSpec(folder))
        return false;
    // A set template's pages lie two levels below it, in "PageContents".
    if (kind == kJobSaveSetTemplate && (!RemoveFileSpec(folder) || !RemoveFileSpec(folder)))
        return false;
    std::string target;
    std::string stored;
    if (!StoredPathToTarget(folder, relative, &target) || !steps_.CreateFolderPath(target.c_str())
        || !steps_.CopyFiles(source.c_str(), target.c_str(), steps_.OwnerWindowHandle())
        || !MakeRelativePath(target, &stored, folder))
        return false;
    BgInfo copied = *background;
    copied.imgPath = stored;
    // The template side names its own file and is given no loaded picture.
    copied.ReleaseImage();
    return side->SetBackground(copied);
}

bool JobBackgrounds::MakeBackgroundAbsolute(const CFLAttrJob& job, CFLAttrPage* page)
{
    const BgInfo* background = page ? page->GetBackground() : nullptr;
    if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return true;
    BgInfo absolute = *background;
    return job.GetJobFolder() && StoredPathToNative(job.GetJobFolder(), background->imgPath, &absolute.imgPath)
           && page->SetBackground(&absolute);
}

bool JobBackgrounds::MakeAllBackgroundsAbsolute(CFLAttrJob* job)
{
    if (!job || job->GetPageCount() == 0)
        return false;
    // The result tells only that there were pages to go through; the outcome for a single page is
    // not passed on.
    for (CFLPage* page : job->GetPages()) {
        if (page)
            MakeBackgroundAbsolute(*job, page->GetAttrPage());
    }
    return true;
}

bool JobBackgrounds::SetPageBackground(const CFLAttrJob* job, CFLPage* page, const BgInfo* background)
{
    if (!page || !background)
        return false;
    BgInfo copy = *background;
    if (copy.bgType == kBgImage) {
        // The full path serves only to find and load the picture; copy.imgPath keeps the form the
        // caller gave.
        std::string path = copy.imgPath;
        if (!path.empty() && IsRelativePathStd(path)
            && (!job || !job->GetJobFolder() || !StoredPathToNative(job->GetJobFolder(), copy.imgPath, &path)))
            return false;
        ItemImaging* imaging = ItemImaging::Get();
        if (path.empty() || !IsRegularFile(path) || !imaging)
            return false;
        // The picture is loaded before the page is touched, so a file that cannot be loaded leaves
        // the old background standing.
        copy.image = imaging->LoadBitmapColorManaged(path, false);
        if (!copy.image)
            return false;
    }
    return page->GetAttrPage()->SetBackground(&copy);
}
