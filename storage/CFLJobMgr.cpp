#include "storage/CFLJobMgr.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/FileWriteModes.h"
#include "model/items/ItemImaging.h"
#include "storage/JobAttributesSnapshot.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobFolderReplacement.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobItemFilePaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kPageContents = "PageContents";
constexpr const char* kMasterContents = "MasterContents";
constexpr const char* kPageFileName = "pageInfo.JLX";
constexpr const char* kThumbnailName = "pageThumbnail.jpg";

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// A job made from a set template in its own folder (open mode 2) brings
// new pages and a new job file; the old ones must not survive beside them.
// Its photos ("ImageContents") stay.
std::vector<std::string> ReplacedByTemplate(CFLAttrJob& job)
{
    std::vector<std::string> names{kPageContents};
    if (const char* jobFile = job.GetJobFilePath())
        names.push_back(std::filesystem::path(jobFile).filename().string());
    return names;
}

// The segments of a stored relative path; '/' counts as a separator too.
std::vector<std::string> StoredSegments(const std::string& stored)
{
    std::vector<std::string> segments;
    std::string segment;
    for (char c : stored) {
        if (c == '\\' || c == '/') {
            if (!segment.empty())
                segments.push_back(segment);
            segment.clear();
        } else {
            segment += c;
        }
    }
    if (!segment.empty())
        segments.push_back(segment);
    return segments;
}

// The native folder of a page below the folder: only "PageContents\<name>.JPF"
// with a file in it names one; anything else a job file might claim is not a
// page folder.
bool PageFolderOf(const std::string& jobFolder, const std::string& storedFile, std::string* out)
{
    const std::vector<std::string> segments = StoredSegments(storedFile);
    if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents) || !EndsWithNoCase(segments[1], ".JPF"))
        return false;
    return StoredPathToNative(jobFolder, segments[0] + "\\" + segments[1], out);
}

// The path with its file name prefixed, beside it: where a picture is made
// before it replaces the file.
std::string FreshFileBeside(const std::string& path)
{
    const std::filesystem::path file(path);
    std::string name = file.filename().string();
    name.insert(name.begin(), '~');
    return (file.parent_path() / name).string();
}

bool IsImageBackground(const BgInfo* background)
{
    return background && background->bgType == kBgImage && !background->imgPath.empty();
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The controller takes the record over; false, the record still the
// caller's, when it cannot make the job for it.
bool HandToController(CFLJobController* controller, CFLAttrJob* job)
{
    try {
        return controller->OpenJob(job);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The stored form of `path` relative to `base`: a leading prefix only.
bool MakeRelativePath(const std::string& path, std::string* out, const std::string& base)
{
    return NativeToStoredPath(base, path, out);
}

}  // namespace

CFLJobMgr::CFLJobMgr()
    : imageDb_(JobImageDatabase::Get())
{
}

CFLJobMgr::~CFLJobMgr() = default;

CFLJobController* CFLJobMgr::Controller()
{
    // The window that made the controller deletes it while the document
    // that holds the job store lives on: asked each time, never kept.
    return CFLJobController::GetExistingInstance();
}

std::unique_ptr<JobFolderStaging> CFLJobMgr::MakeStaging(const std::string& target)
{
    return std::make_unique<JobFolderStaging>(target);
}

// Opening.

int CFLJobMgr::OpenJob(const char* path, bool asTemplate)
{
    CFLJobController* controller = Controller();
    if (!path || !*path)
        return kJobMgrNoJobFile;
    std::string jobFolder = path;
    const bool hasFolder = RemoveFileSpec(jobFolder) && !jobFolder.empty();
    // What an interrupted save left beside the job is put right first: the
    // job may lie in the folder that was moved aside.
    if (hasFolder) {
        JobFolderStaging::Recover(jobFolder);
        JobFolderReplacement::Recover(jobFolder);
    }
    if (!JobFileExists(path))
        return kJobMgrNoJobFile;
    if (!hasFolder)
        return kJobMgrNoFolderPart;
    if (!controller)
        return kJobMgrNoController;
    if (!imageDb_)
        return kJobMgrNoImageDatabase;
    // A job that cannot be read whole leaves the open one as it was.
    if (HasJob()) {
        if (const int readable = TryReadJob(path, asTemplate); readable != kJobMgrOk)
            return readable;
    }
    if (const int closed = CloseJob(true, true); closed != kJobMgrOk)
        return closed;

    std::string workFolder;
    if (!MakeWorkingCopyPath(jobFolder, &workFolder))
        return kJobMgrNoWorkingCopyPath;
    CreateFolderPath((workFolder + "/").c_str());
    RegisterTempFolder(workFolder.c_str());

    std::unique_ptr<CFLAttrJob> job;
    if (const int made = MakeJobRecord(path, &job); made != kJobMgrOk)
        return made;
    if (!job->SetWorkFolder(workFolder.c_str()))
        return kJobMgrWorkFolderRefused;
    if (!PrepareImageDatabase(job.get(), workFolder))
        return kJobMgrImageFoldersFailed;
    if (!imageDb_->Load())
        return kJobMgrImageDatabaseFailed;
    if (!ReadJobRecord(path, asTemplate, job.get()))
        return kJobMgrJobFileUnreadable;
    if (!CheckWorkSpace(job.get()))
        return kJobMgrNoWorkSpace;
    // The controller refuses a record only when it cannot make its job.
    if (!HandToController(controller, job.get()))
        return kJobMgrNoMemory;
    CFLAttrJob* opened = job.release();
    if (opened->GetPageCount() == 0)
        return kJobMgrOk;
    if (const int result = ReadPages(opened); result != kJobMgrOk) {
        // A job missing pages must not stay open: a save would write it back
        // without them.
        controller->CloseJob();
        imageDb_->ClearAll();
        return result;
    }
    return FinishOpen();
}

int CFLJobMgr::TryReadJob(const char* path, bool asTemplate)
{
    // The pages are made for good only once the job is the controller's
    // (guides take their length from the open job's page), so this reading
    // only tells whether the job and every page can be read.
    std::unique_ptr<CFLAttrJob> trial;
    if (const int made = MakeJobRecord(path, &trial); made != kJobMgrOk)
        return made;
    if (!ReadJobRecord(path, asTemplate, trial.get()))
        return kJobMgrJobFileUnreadable;
    return ReadPages(trial.get());
}

bool CFLJobMgr::MakeWorkingCopyPath(const std::string& jobFolder, std::string* out)
{
    std::string work;
    std::string jobs;
    std::string copy;
    if (!GetWorkFolder(&work) || !JoinPathStd(&jobs, work, "Job")
        || !JoinPathStd(&copy, jobs, GetFileNamePartStd(jobFolder)) || !MakeUniqueFileName(copy))
        return false;
    *out = copy;
    return true;
}

bool CFLJobMgr::PrepareImageDatabase(CFLAttrJob* job, const std::string& workFolder)
{
    const char* jobFolder = job ? job->GetJobFolder() : nullptr;
    return imageDb_ && jobFolder && imageDb_->SetImageContentsFolder(jobFolder)
           && imageDb_->SetWorkImageContentsFolder(workFolder) && imageDb_->ResetAll();
}

int CFLJobMgr::MakeJobRecord(const char* path, std::unique_ptr<CFLAttrJob>* out)
{
    try {
        *out = std::make_unique<CFLAttrJob>();
    } catch (const std::bad_alloc&) {
        return kJobMgrNoMemory;
    }
    return (*out)->AssignJobFilePath(path) ? kJobMgrOk : kJobMgrJobPathRefused;
}

bool CFLJobMgr::ReadJobRecord(const char* path, bool asTemplate, CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    return controller
           && (asTemplate ? controller->ReadJobTemplateFile(path, job) : controller->ReadJobFile(path, job));
}

int CFLJobMgr::ReadPages(CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    for (int i = 0; i < job->GetPageCount(); ++i) {
        if (!controller)
            return kJobMgrNoController;
        if (!controller->ReadJobPageFileOfJob(job, i))
            return kJobMgrPageFileUnreadable;
    }
    return kJobMgrOk;
}

int CFLJobMgr::FinishOpen()
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    CFLAttrJob* job = controller->GetAttrJob();
    if (!job)
        return kJobMgrNoJob;
    if (job->GetPageCount() == 0)
        return kJobMgrNoPages;
    int result = kJobMgrOk;
    for (int i = 0; i < job->GetPageCount(); ++i) {
        CFLPage* page = job->GetPage(i);
        if (!page)
            result = kJobMgrPageMissing;
        else
            CreateWorkPageFolder(*job, *page->GetAttrPage());
    }
    // A current page the job file gets wrong is taken as the first one.
    int current = job->GetCurrentPageIndex();
    if (current < 0 || current >= job->GetPageCount())
        current = 0;
    job->SetCurrentPageIndex(static_cast<short>(current));
    controller->SetCurrentPage(job->GetPage(current));
    controller->ResetModified();
    return result;
}

void CFLJobMgr::CreateWorkPageFolder(const CFLAttrJob& job, const CFLAttrPage& page)
{
    std::string stored;
    std::string thumbnail;
    const char* work = job.GetWorkFolder();
    if (!work || !page.GetJobThumbFilePath(&stored) || !StoredPathToNative(work, stored, &thumbnail))
        return;
    CreateFolderPath(thumbnail.c_str());
}

int CFLJobMgr::CloseJob(bool closeJob, bool resetImageDB)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    if (!controller->HasJob())
        return kJobMgrOk;
    currentJob_ = nullptr;
    if (closeJob && !controller->CloseJob())
        return kJobMgrCloseFailed;
    if (resetImageDB && imageDb_)
        imageDb_->ClearAll();
    return kJobMgrOk;
}

// Saving.

int CFLJobMgr::SaveJob(int kind, JobOwnerWindow* owner)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    if (!controller->HasJob())
        return kJobMgrNoJob;
    ownerWindowHandle_ = owner;
    return SaveJobRecord(controller->GetAttrJob(), kind);
}

int CFLJobMgr::SaveJobRecord(CFLAttrJob* job, int kind)
{
    CFLJobController* controller = Controller();
    if (!job) {
        CloseProgress();
        return kJobMgrNoJob;
    }
    currentJob_ = job;
    OpenProgress();
    if (controller && controller->GetAttrJob() == job)
        controller->EndTextEdit();
    const int result =
        SaveStaged(job, kind, -1, kJobMgrJobFileNotWritten, [&] { return WriteJobRecord(job, kind); });
    if (result == kJobMgrOk || result == kJobMgrTrashNotEmptied) {
        if (imageDb_) {
            imageDb_->ClearModified();
            if (kind == kJobSaveJob)
                imageDb_->DeleteMovedSources();
        }
        if (kind == kJobSaveJob)
            job->GetAddedPages().clear();
    }
    CloseProgress();
    return result;
}

int CFLJobMgr::WriteJobRecord(CFLAttrJob* job, int kind)
{
    CFLJobController* controller = Controller();
    int result = kJobMgrOk;
    if (kind == kJobSaveJob && job->GetOpenMode() != 2) {
        result = SaveImageDatabase();
        if (result != kJobMgrOk && result != kJobMgrTrashNotEmptied)
            return result;
    } else if (kind == kJobSaveSetTemplate && !PrepareSetTemplatePages(job)) {
        return kJobMgrTemplatePagesFailed;
    }
    if (!controller)
        return kJobMgrNoController;
    if (!controller->WriteJobFile(job, kind))
        return kJobMgrJobFileNotWritten;
    const int count = job->GetPageCount();
    if (count == 0)
        return kJobMgrNoPages;
    SetProgressRange(count);
    for (int i = 0; i < count; ++i) {
        StepSaveProgressFor(job, i);
        if (const int page = SavePageOfJob(job, i, kind, true); page != kJobMgrOk)
            return page;
    }
    if (kind == kJobSaveJob)
        DeleteRemovedPages(job);
    return result;
}

int CFLJobMgr::SaveImageDatabase()
{
    if (!imageDb_)
        return kJobMgrNoImageDatabase;
    int result = kJobMgrOk;
    if (imageDb_->HasGroupStore() && !imageDb_->EmptyTrash())
        result = kJobMgrTrashNotEmptied;
    if (!imageDb_->CommitPendingImages())
        return kJobMgrCommitFailed;
    if (!imageDb_->Save())
        return kJobMgrImageDatabaseFailed;
    return result;
}

int CFLJobMgr::SavePage(int pageIndex, int kind)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    CFLAttrJob* job = controller->GetAttrJob();
    if (!job)
        return kJobMgrNoJob;
    if (!currentJob_ || kind == kJobSavePageTemplate)
        currentJob_ = job;
    return SaveStaged(job, kind, pageIndex, kJobMgrPageFileNotWritten,
                      [&] { return SavePageOfJob(job, pageIndex, kind, false); });
}

int CFLJobMgr::SavePageOfJob(CFLAttrJob* job, int index, int kind, bool templateBackgrounds)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kJobMgrNoController;
    if (!job)
        return kJobMgrNoJob;
    CFLAttrPage* attributes = job->GetPageAttr(index);
    if (!attributes)
        return kJobMgrPageAttrMissing;
    if (kind == kJobSaveJob) {
        // A background left outside the job would be lost with its file.
        if (!ImportBackgroundImage(job, attributes, templateBackgrounds))
            return kJobMgrPageFileNotWritten;
    } else {
        CFLAttrPageTemplate* side = attributes->GetTemplateAttr();
        if (!side)
            return kJobMgrNoPageTemplate;
        const BgInfo* background = attributes->GetBackground();
        if (!side->SetBackground(background ? *background : BgInfo()))
            return kJobMgrTemplateBackgroundFailed;
        CopyBackgroundToTemplate(job, index, kind);
    }
    if (!controller->WriteJobPageFile(job, index, kind))
        return kJobMgrPageFileNotWritten;
    std::string thumbnail;
    if (!GetThumbnailOutputPath(job, index, kind, &thumbnail))
        return kJobMgrPageFileNotWritten;
    RenderThumbnail(thumbnail, index);
    return kJobMgrOk;
}

bool CFLJobMgr::GetThumbnailOutputPath(CFLAttrJob* job, int index, int kind, std::string* out)
{
    CFLAttrPage* attributes = job ? job->GetPageAttr(index) : nullptr;
    if (!attributes)
        return false;
    std::string stored;
    std::string folder;
    switch (kind) {
    case kJobSaveJob:
        return job->GetJobFolder() && attributes->GetJobThumbFilePath(&stored)
               && StoredPathToNative(job->GetJobFolder(), stored, out);
    case kJobSaveSetTemplate:
        return job->GetTemplateAttr()->GetPath(&folder) && !folder.empty()
               && attributes->GetTemplateAttr()->GetThumbFilePath(&stored) && !stored.empty()
               && StoredPathToNative(folder, stored, out);
    case kJobSavePageTemplate:
        return attributes->GetTemplateAttr()->GetPageThumbnailPath(out);
    default:
        return false;
    }
}

void CFLJobMgr::RenderThumbnail(const std::string& path, int index)
{
    // Drawn beside the old picture and then put in its place: the old one
    // may be a link to the saved job's file, and stays when drawing fails.
    const std::string fresh = FreshFileBeside(path);
    std::error_code ec;
    std::filesystem::remove(fresh, ec);
    if (RenderPageImage(fresh.c_str(), index) && IsRegularFile(fresh))
        std::filesystem::rename(fresh, path, ec);
    std::filesystem::remove(fresh, ec);
}

bool CFLJobMgr::PrepareSetTemplatePages(CFLAttrJob* job)
{
    std::string folder;
    if (!job->GetTemplateAttr()->GetPath(&folder) || folder.empty())
        return false;
    for (CFLPage* page : job->GetPages()) {
        if (!page)
            return false;
        CFLAttrPageTemplate* side = page->GetAttrPage()->GetTemplateAttr();
        std::string stored;
        std::string file;
        if (!side->GetXmlFilePath(&stored) || stored.empty() || !StoredPathToNative(folder, stored, &file)
            || !CreateFolderPathText(file.c_str()))
            return false;
        std::string pageFolder = file;
        RemoveFileSpec(pageFolder);
        side->SetPath(CFLString(pageFolder.c_str()));
        side->SetName(CFLString("pageInfo"));
    }
    return true;
}

void CFLJobMgr::DeleteRemovedPages(CFLAttrJob* job)
{
    const char* jobFolder = job->GetJobFolder();
    if (!jobFolder)
        return;
    std::vector<std::string> kept;
    for (CFLPage* page : job->GetPages()) {
        std::string stored;
        std::string folder;
        if (page && page->GetAttrPage()->GetJobXmlFilePath(&stored) && PageFolderOf(jobFolder, stored, &folder))
            kept.push_back(folder);
    }
    for (CFLPage* page : job->GetDeletedPages()) {
        std::string stored;
        std::string folder;
        std::error_code ec;
        if (!page || !page->GetAttrPage()->GetJobXmlFilePath(&stored) || !PageFolderOf(jobFolder, stored, &folder)
            || std::find(kept.begin(), kept.end(), folder) != kept.end()
            || !std::filesystem::is_directory(folder, ec))
            continue;
        if (!DeleteFolder(folder.c_str()))
            continue;
        page->GetAttrPage()->ReleaseBackgroundBitmap();
        DeleteBackgroundImage(job, page->GetAttrPage()->GetBackground());
    }
}

void CFLJobMgr::DeleteBackgroundImage(CFLAttrJob* job, const BgInfo* background)
{
    const char* jobFolder = job ? job->GetJobFolder() : nullptr;
    if (!jobFolder || !IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return;
    const std::vector<std::string> segments = StoredSegments(background->imgPath);
    if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents)
        || !EqualsNoCase(segments[1], kMasterContents))
        return;
    std::string file;
    if (!StoredPathToNative(jobFolder, background->imgPath, &file))
        return;
    // Copies of pages share their background file.
    for (CFLPage* page : job->GetPages()) {
        const BgInfo* other = page ? page->GetAttrPage()->GetBackground() : nullptr;
        std::string otherFile;
        if (IsImageBackground(other) && IsRelativePathStd(other->imgPath)
            && StoredPathToNative(jobFolder, other->imgPath, &otherFile) && otherFile == file)
            return;
    }
    if (IsRegularFile(file)) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
}

template <typename Write>
int CFLJobMgr::SaveStaged(CFLAttrJob* job, int kind, int pageIndex, int refusedCode, Write write)
{
    std::string target;
    if (!GetSaveTarget(job, kind, pageIndex, &target))
        return kind == kJobSaveSetTemplate ? kJobMgrTemplatePagesFailed : refusedCode;
    // The staging folder is made beside the target, in its parent.
    CreateFolderPath(target.c_str());
    const std::unique_ptr<JobFolderStaging> staging = MakeStaging(target);
    if (staging && kind == kJobSaveJob && job->GetOpenMode() == 2)
        staging->LeaveOut(ReplacedByTemplate(*job));
    if (!staging || !staging->Begin())
        return refusedCode;
    const std::string folder = staging->StagingFolder();
    const JobItemFilePaths items(job);
    const JobAttributesSnapshot attributes(job);

    int result = PointSaveAt(job, kind, pageIndex, folder) ? write() : kJobMgrImageFoldersFailed;
    PointSaveAt(job, kind, pageIndex, target);

    const bool written = result == kJobMgrOk || result == kJobMgrTrashNotEmptied;
    if (written && !staging->Commit())
        result = kJobMgrSwapFailed;
    if (result == kJobMgrOk || result == kJobMgrTrashNotEmptied) {
        items.Rebase(folder, target);
        attributes.RebaseTemplatePaths(folder, target);
        return result;
    }
    staging->Abandon();
    items.Restore();
    attributes.Restore();
    return result;
}

bool CFLJobMgr::GetSaveTarget(CFLAttrJob* job, int kind, int pageIndex, std::string* out) const
{
    if (!job)
        return false;
    switch (kind) {
    case kJobSaveJob:
        if (!job->GetJobFolder() || !*job->GetJobFolder())
            return false;
        *out = job->GetJobFolder();
        return true;
    case kJobSaveSetTemplate:
        return job->GetTemplateAttr()->GetPath(out) && !out->empty();
    case kJobSavePageTemplate: {
        CFLAttrPage* attributes = job->GetPageAttr(pageIndex);
        return attributes && attributes->GetTemplateAttr()->GetPath(out) && !out->empty();
    }
    default:
        return false;
    }
}

bool CFLJobMgr::PointSaveAt(CFLAttrJob* job, int kind, int pageIndex, const std::string& folder)
{
    switch (kind) {
    case kJobSaveJob:
        return job->SetJobFolder(folder.c_str()) && (!imageDb_ || imageDb_->SetImageContentsFolder(folder));
    case kJobSaveSetTemplate:
        return JobAttributesSnapshot::MoveTemplate(job->GetTemplateAttr(), folder);
    case kJobSavePageTemplate:
        return JobAttributesSnapshot::MoveTemplate(job->GetPageAttr(pageIndex)->GetTemplateAttr(), folder);
    default:
        return false;
    }
}

// Backgrounds.

bool CFLJobMgr::ImportBackgroundImage(CFLAttrJob* job, CFLAttrPage* page, bool templateBackgrounds)
{
    const BgInfo* background = page ? page->GetBackground() : nullptr;
    if (!IsImageBackground(background))
        return true;
    std::string source = background->imgPath;
    if (IsRelativePathStd(source)) {
        // Relative paths are the job's own, except while a job is made from
        // a set template, whose files they name.
        const int mode = job->GetOpenMode();
        std::string templateFolder;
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
    if (!jobFolder
        || !StoredPathToNative(jobFolder, std::string(kPageContents) + "\\" + kMasterContents, &target)
        || !JoinPathStd(&target, target, GetFileNamePartStd(source)) || !MakeUniqueFileName(target)
        || !CreateFolderPath(target.c_str()) || !CopyFiles(source.c_str(), target.c_str(), ownerWindowHandle_)
        || !MakeRelativePath(target, &relative, jobFolder))
        return false;
    BgInfo imported = *background;
    imported.imgPath = relative;
    return page->SetBackground(&imported);
}

bool CFLJobMgr::CopyBackgroundToTemplate(CFLAttrJob* job, int index, int kind)
{
    CFLAttrPage* attributes = job->GetPageAttr(index);
    const BgInfo* background = attributes ? attributes->GetBackground() : nullptr;
    if (!IsImageBackground(background))
        return true;
    std::string relative;
    std::string source;
    if (IsRelativePathStd(background->imgPath)) {
        relative = background->imgPath;
        if (!job->GetJobFolder() || !StoredPathToNative(job->GetJobFolder(), relative, &source))
            return false;
    } else {
        relative = std::string(kPageContents) + "\\" + kMasterContents + "\\" + GetFileNamePartStd(background->imgPath);
        source = background->imgPath;
    }
    CFLAttrPageTemplate* side = attributes->GetTemplateAttr();
    std::string folder;
    if (!side->GetTemplateFilePath(&folder) || !RemoveFileSpec(folder))
        return false;
    // A set template's pages lie two levels below it, in "PageContents".
    if (kind == kJobSaveSetTemplate && (!RemoveFileSpec(folder) || !RemoveFileSpec(folder)))
        return false;
    std::string target;
    std::string stored;
    if (!StoredPathToNative(folder, relative, &target) || !CreateFolderPath(target.c_str())
        || !CopyFiles(source.c_str(), target.c_str(), ownerWindowHandle_)
        || !MakeRelativePath(target, &stored, folder))
        return false;
    BgInfo copied = *background;
    copied.imgPath = stored;
    copied.ReleaseImage();
    return side->SetBackground(copied);
}

bool CFLJobMgr::MakeBackgroundAbsolute(const CFLAttrJob& job, CFLAttrPage* page) const
{
    const BgInfo* background = page ? page->GetBackground() : nullptr;
    if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return true;
    BgInfo absolute = *background;
    return job.GetJobFolder() && StoredPathToNative(job.GetJobFolder(), background->imgPath, &absolute.imgPath)
           && page->SetBackground(&absolute);
}

bool CFLJobMgr::MakeAllBackgroundsAbsolute(CFLAttrJob* job) const
{
    if (!job || job->GetPageCount() == 0)
        return false;
    for (CFLPage* page : job->GetPages()) {
        if (page)
            MakeBackgroundAbsolute(*job, page->GetAttrPage());
    }
    return true;
}

bool CFLJobMgr::SetPageBackground(CFLPage* page, const BgInfo* background)
{
    CFLJobController* controller = Controller();
    if (!page || !background)
        return false;
    BgInfo copy = *background;
    if (copy.bgType == kBgImage) {
        std::string path = copy.imgPath;
        const CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
        if (!path.empty() && IsRelativePathStd(path)
            && (!job || !job->GetJobFolder() || !StoredPathToNative(job->GetJobFolder(), copy.imgPath, &path)))
            return false;
        ItemImaging* imaging = ItemImaging::Get();
        if (path.empty() || !IsRegularFile(path) || !imaging)
            return false;
        copy.image = imaging->LoadBitmapColorManaged(path, false);
        if (!copy.image)
            return false;
    }
    return page->GetAttrPage()->SetBackground(&copy);
}

bool CFLJobMgr::SetCurrentPageBackground(const BgInfo* background)
{
    CFLJobController* controller = Controller();
    return controller && SetPageBackground(controller->GetCurrentPage(), background);
}

// Creating jobs.

bool CFLJobMgr::CreateEmptyJob(CFLAttrJob* job)
{
    CFLJobController* controller = Controller();
    if (!job || !controller || !imageDb_)
        return false;
    job->SetOpenMode(3);
    if (controller->HasJob() && !controller->CloseJob())
        return false;
    currentJob_ = nullptr;
    imageDb_->ClearAll();
    std::string workFolder;
    if (!job->GetJobFolder() || !MakeWorkingCopyPath(job->GetJobFolder(), &workFolder)
        || !CreateFolderPath((workFolder + "/").c_str()) || !job->SetWorkFolder(workFolder.c_str()))
        return false;
    RegisterTempFolder(workFolder.c_str());
    return PrepareImageDatabase(job, workFolder) && HandToController(controller, job);
}

bool CFLJobMgr::CreateJob(std::unique_ptr<CFLAttrJob> job)
{
    return NoteCreateResult([&] { return CreateJobRecord(std::move(job)); });
}

bool CFLJobMgr::CreateJobFromTemplate(std::unique_ptr<CFLAttrJob> job)
{
    return NoteCreateResult([&] { return CreateJobRecordFromTemplate(std::move(job)); });
}

bool CFLJobMgr::NoteCreateResult(const std::function<bool()>& create)
{
    // A step that knows why it failed puts its own reason in place.
    lastCreateResult_ = kJobMgrCreateFailed;
    const bool created = create();
    if (created)
        lastCreateResult_ = kJobMgrOk;
    return created;
}

bool CFLJobMgr::CreateJobRecord(std::unique_ptr<CFLAttrJob> owned)
{
    CFLJobController* controller = Controller();
    if (!controller || !owned)
        return false;
    CFLAttrJob* job = owned.get();
    if (controller->HasJob() && controller->CloseJob() && imageDb_)
        imageDb_->ClearAll();
    currentJob_ = nullptr;
    job->SetCreatingJob(true);
    const char* folder = job->GetJobFolder();
    const char* jobFile = job->GetJobFilePath();
    if (!folder || !jobFile || !job->SetWorkFolder(folder) || !PrepareImageDatabase(job, folder))
        return false;
    std::error_code ec;
    const bool folderExisted = std::filesystem::exists(folder, ec);
    CreateFolderPath(jobFile);

    CFLAttrPage attributes;
    if (const BgInfo* background = job->GetBackground())
        attributes.SetBackground(background);
    if (const char* comment = job->GetComment())
        attributes.SetComment(comment);
    if (const char* customer = job->GetCustomerName())
        attributes.SetCustomerName(customer);
    if (!AddPagesToJob(job, &attributes, job->GetNewPageCount(), nullptr))
        return false;
    if (!CheckJobSaveSpace(job, folder, 0, true)) {
        lastCreateResult_ = kJobMgrNoSaveSpace;
        // Only a folder made here is taken away again.
        if (!folderExisted)
            DeleteFolder(folder);
        return false;
    }
    if (!HandToController(controller, job))
        return false;
    owned.release();
    if (SaveJob(kJobSaveJob, nullptr) != kJobMgrOk)
        return false;
    job->SetCreatingJob(false);
    if (!CheckWorkSpace(job)) {
        lastCreateResult_ = kJobMgrNoWorkSpace;
        controller->CloseJob();
        currentJob_ = nullptr;
        return false;
    }
    const std::string path = job->GetJobFilePath();
    return OpenJob(path.c_str(), false) == kJobMgrOk;
}

bool CFLJobMgr::CreateJobRecordFromTemplate(std::unique_ptr<CFLAttrJob> job)
{
    CFLJobController* controller = Controller();
    if (!job || !controller)
        return false;
    std::string templateFile;
    std::string templateFolder;
    const char* jobFile = job->GetJobFilePath();
    if (!jobFile || !job->GetTemplateAttr()->GetTemplateFilePath(&templateFile)
        || !job->GetTemplateAttr()->GetPath(&templateFolder))
        return false;
    const std::string newJobFile = jobFile;

    auto made = std::make_unique<CFLAttrJob>(templateFile.c_str(), job->GetOpenMode());
    made->GetTemplateAttr()->SetPath(CFLString(templateFolder.c_str()));
    if (!controller->ReadJobFile(templateFile.c_str(), made.get()))
        return false;
    for (int i = 0; i < made->GetPageCount(); ++i) {
        if (!controller->ReadJobPageFileOfJob(made.get(), i))
            return false;
    }
    if (!made->AssignJobFilePath(newJobFile.c_str()) || !made->GetJobFolder()
        || !made->SetWorkFolder(made->GetJobFolder()))
        return false;
    // The pages are drawn for their thumbnails as the open job: the job open
    // until now is closed first.
    if (CloseJob(true, true) != kJobMgrOk || !PrepareImageDatabase(made.get(), made->GetJobFolder()))
        return false;
    CreateFolderPath(newJobFile.c_str());
    made->SetCreatingJob(true);
    if (!HandToController(controller, made.get()))
        return false;
    CFLAttrJob* saving = made.release();
    const int saved = SaveJobRecord(saving, kJobSaveJob);
    currentJob_ = nullptr;
    controller->CloseJob();
    if (saved != kJobMgrOk && saved != kJobMgrTrashNotEmptied)
        return false;
    if (OpenJob(newJobFile.c_str(), false) != kJobMgrOk)
        return false;
    controller->GetAttrJob()->SetOpenMode(4);
    ownerWindowHandle_ = nullptr;
    return true;
}

bool CFLJobMgr::CopyJobForSaveAs(CFLAttrJob* openJob, CFLAttrJob* newJob, SaveAsOrigin* origin)
{
    if (!openJob || !newJob || !openJob->GetJobFolder() || !imageDb_)
        return false;
    const char* newFile = newJob->GetJobFilePath();
    const char* oldFile = openJob->GetJobFilePath();
    if (!newFile || !oldFile)
        return false;
    SaveAsOrigin from;
    from.jobFile = oldFile;
    from.jobFolder = openJob->GetJobFolder();
    from.customerName = openJob->GetCustomerName() ? openJob->GetCustomerName() : "";
    from.comment = openJob->GetComment() ? openJob->GetComment() : "";

    MakeAllBackgroundsAbsolute(openJob);
    if (!openJob->AssignJobFilePath(newFile)) {
        RevertSaveAs(openJob, from);
        return false;
    }
    if (const char* customer = newJob->GetCustomerName())
        openJob->SetCustomerName(customer);
    if (const char* comment = newJob->GetComment())
        openJob->SetComment(comment);
    from.newFolder = openJob->GetJobFolder();
    std::error_code ec;
    from.newFolderMade = !std::filesystem::exists(from.newFolder, ec);
    if (!imageDb_->CopyImageFilesTo(from.newFolder, ownerWindowHandle_)
        || !imageDb_->SetImageContentsFolder(from.newFolder)) {
        RevertSaveAs(openJob, from);
        return false;
    }
    if (origin)
        *origin = from;
    return true;
}

void CFLJobMgr::RevertSaveAs(CFLAttrJob* openJob, const SaveAsOrigin& origin)
{
    if (!openJob)
        return;
    openJob->AssignJobFilePath(origin.jobFile.c_str());
    openJob->SetCustomerName(origin.customerName.c_str());
    openJob->SetComment(origin.comment.c_str());
    if (imageDb_)
        imageDb_->SetImageContentsFolder(origin.jobFolder);
    // Only a folder the copy made is removed: an existing one may hold more.
    if (origin.newFolderMade && !origin.newFolder.empty())
        DeleteFolder(origin.newFolder.c_str());
}

// Pages.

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
            || !named.SetThumbFilePath((stored + kThumbnailName).c_str()))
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
    return controller->SelectPage(static_cast<short>(job->GetPageCount() - 1));
}

bool CFLJobMgr::CopyPage(int pageIndex, int insertAt)
{
    CFLJobController* controller = Controller();
    CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    CFLPage* source = job ? job->GetPage(pageIndex) : nullptr;
    if (!source)
        return false;
    CFLAttrPage copied(*source->GetAttrPage());
    MakeBackgroundAbsolute(*job, &copied);
    CFLPage* copy = nullptr;
    if (!AddPagesToJob(job, &copied, 1, &copy) || controller->CopyPageItems(source, copy) != kCmdOk)
        return false;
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
    if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
        return true;
    // The page refers to the template's image; the next save copies it.
    std::string folder = templateFile;
    BgInfo absolute = *background;
    return RemoveFileSpec(folder) && StoredPathToNative(folder, background->imgPath, &absolute.imgPath)
           && attributes->SetBackground(&absolute);
}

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

// State.

bool CFLJobMgr::IsModified() const
{
    CFLJobController* controller = Controller();
    if (!imageDb_ || !controller)
        return false;
    return imageDb_->IsModified() || controller->IsModified();
}

bool CFLJobMgr::HasJob() const
{
    CFLJobController* controller = Controller();
    return controller && controller->HasJob();
}

bool CFLJobMgr::MakeWorkFolderPath(std::string* out, const char* name) const
{
    CFLJobController* controller = Controller();
    const CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    const char* folder = job ? job->GetWorkFolder() : nullptr;
    if (!out || !folder || !*folder)
        return false;
    if (!name || !*name) {
        *out = folder;
        return true;
    }
    return StoredPathToNative(folder, name, out);
}
