#include "storage/JobSaver.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "storage/JobAttributesSnapshot.h"
#include "storage/JobBackgrounds.h"
#include "storage/JobFolderAccess.h"
#include "storage/JobFolderStaging.h"
#include "storage/JobFolderUpdate.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobItemFilePaths.h"
#include "storage/JobMgrInternals.h"
#include "storage/JobStoreCodes.h"
#include "storage/JobStoreSteps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

using jobmgr::IsImageBackground;
using jobmgr::IsRegularFile;
using jobmgr::kMasterContents;
using jobmgr::kPageContents;

namespace {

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

// The folder below `jobFolder` that holds `path` directly, as its two last
// names ("PageContents/003.JPF"); false when it lies elsewhere.
bool PageFolderBelow(const std::string& jobFolder, const std::string& path, std::string* out)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.parent_path().parent_path().lexically_normal() != std::filesystem::path(jobFolder).lexically_normal()
        || folder.filename().empty() || folder.parent_path().filename().empty())
        return false;
    *out = folder.parent_path().filename().string() + "/" + folder.filename().string();
    return true;
}

// The page folders of a job as they lie, read once: a save that checks
// every page's files by its stored names would resolve each name anew.
class PageFolderNames {
public:
    explicit PageFolderNames(const std::string& jobFolder)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (fs::directory_iterator it(jobFolder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (EqualsNoCase(it->path().filename().string(), kPageContents)
                && it->symlink_status(typeError).type() == fs::file_type::directory)
                contents_ = it->path().filename().string();
        }
        if (contents_.empty())
            return;
        for (fs::directory_iterator it(fs::path(jobFolder) / contents_, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            const std::string name = it->path().filename().string();
            folders_[Lower(name)] = {name, it->symlink_status(typeError).type() == fs::file_type::directory};
        }
        if (ec)
            contents_.clear();
    }

    // The "PageContents" folder's own name; empty when there is none.
    const std::string& Contents() const { return contents_; }

    // A stored "PageContents\<name>.JPF\<file>" as the page folder (below
    // the job folder, '/' between names, as it lies or as it will be made)
    // and the file's name; false for anything else, or a name that lies as
    // something other than a real folder.
    bool Resolve(const std::string& stored, std::string* folder, std::string* file) const
    {
        const std::vector<std::string> segments = StoredSegments(stored);
        if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents) || !EndsWithNoCase(segments[1], ".JPF"))
            return false;
        std::string name = segments[1];
        if (const auto found = folders_.find(Lower(name)); found != folders_.end()) {
            if (!found->second.realFolder)
                return false;
            name = found->second.name;
        }
        *folder = contents_ + "/" + name;
        *file = segments[2];
        return true;
    }

private:
    struct Entry {
        std::string name;
        bool realFolder = false;
    };

    static std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    std::string contents_;
    std::unordered_map<std::string, Entry> folders_;
};

// A regular file by that very name, no link followed.
bool IsPlainFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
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

}  // namespace

JobSaver::JobSaver(JobStoreSteps& steps, JobBackgrounds& backgrounds)
    : steps_(steps)
    , backgrounds_(backgrounds)
{
}

int JobSaver::SaveJob(CFLJobController& controller, CFLAttrJob& job, int kind, JobOwnerWindow* owner)
{
    steps_.SetOwnerWindowHandle(owner);
    return SaveJobRecord(controller, job, kind);
}

int JobSaver::SaveJobRecord(CFLJobController& controller, CFLAttrJob& job, int kind)
{
    steps_.OpenProgress();
    if (controller.GetAttrJob() == &job)
        controller.EndTextEdit();
    UpdatePlan plan;
    std::optional<int> updated;
    if (kind == kJobSaveJob && PlanUpdate(job, &plan))
        updated = SaveUpdated(controller, job, kind, plan);
    const int result = updated ? *updated : SaveStaged(job, kind, -1, kJobMgrJobFileNotWritten, [&] {
        return WriteJobRecord(controller, job, kind);
    });
    if (result == kJobMgrOk || result == kJobMgrTrashNotEmptied) {
        if (JobImageDatabase* imageDb = steps_.ImageDatabase()) {
            imageDb->ClearModified();
            if (kind == kJobSaveJob)
                imageDb->DeleteMovedSources();
        }
        if (kind == kJobSaveJob)
            job.GetAddedPages().clear();
    }
    if (kind == kJobSaveJob && (result == kJobMgrOk || result == kJobMgrTrashNotEmptied)) {
        for (CFLPage* page : job.GetPages()) {
            if (page)
                page->GetAttrPage()->MarkSaved();
        }
    }
    steps_.CloseProgress();
    return result;
}

bool JobSaver::KeepsPageFiles(CFLAttrJob& job, int index)
{
    CFLAttrPage* attributes = job.GetPageAttr(index);
    if (!attributes || attributes->IsChangedSinceSave() || !job.GetJobFolder())
        return false;
    // A background from outside the job is brought in by writing the page.
    const BgInfo* background = attributes->GetBackground();
    if (IsImageBackground(background) && !IsRelativePathStd(background->imgPath))
        return false;
    // The staging folder mirrors the saved job: a page whose files it lacks
    // (a job saved elsewhere, files lost since) is written anew.
    std::string stored;
    std::string pageFile;
    std::string thumbnail;
    return attributes->GetJobXmlFilePath(&stored) && StoredPathToNative(job.GetJobFolder(), stored, &pageFile)
           && IsRegularFile(pageFile) && GetThumbnailOutputPath(job, index, kJobSaveJob, &thumbnail)
           && IsRegularFile(thumbnail);
}

bool JobSaver::PlanUpdate(CFLAttrJob& job, UpdatePlan* plan)
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    const char* jobFolder = job.GetJobFolder();
    const char* jobFile = job.GetJobFilePath();
    if (job.GetOpenMode() == 1 || job.GetOpenMode() == 2 || !jobFolder || !*jobFolder || !jobFile
        || !imageDb || (!imageDb->IsUnreadable() && imageDb->IsModified()))
        return false;
    const std::string folder = WithoutTrailingSlash(jobFolder);
    std::error_code ec;
    if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::directory
        || std::filesystem::path(jobFile).parent_path().lexically_normal()
               != std::filesystem::path(folder).lexically_normal())
        return false;
    const PageFolderNames names(folder);
    if (names.Contents().empty())
        return false;
    std::vector<std::string> kept;
    for (int i = 0; i < job.GetPageCount(); ++i) {
        CFLAttrPage* attributes = job.GetPageAttr(i);
        std::string stored;
        std::string thumbnail;
        std::string pageFolder;
        std::string pageFile;
        std::string picture;
        // Page file and picture in one page folder of their own: the writers
        // of a page then write into that folder only, and the other entries
        // of the update folder are the job's.
        if (!attributes || !attributes->GetJobXmlFilePath(&stored) || !attributes->GetJobThumbFilePath(&thumbnail)
            || !names.Resolve(stored, &pageFolder, &pageFile) || !names.Resolve(thumbnail, &stored, &picture)
            || stored != pageFolder)
            return false;
        const BgInfo* background = attributes->GetBackground();
        const bool outside = IsImageBackground(background) && !IsRelativePathStd(background->imgPath);
        // A page as saved whose files lie where its names say keeps them;
        // anything less plain is told by the careful check.
        const bool keeps = !attributes->IsChangedSinceSave() && !outside
                           && ((IsPlainFile(folder + "/" + pageFolder + "/" + pageFile)
                                && IsPlainFile(folder + "/" + pageFolder + "/" + picture))
                               || KeepsPageFiles(job, i));
        plan->written.push_back(!keeps);
        if (keeps) {
            kept.push_back(pageFolder);
            continue;
        }
        if (outside || std::find(plan->folders.begin(), plan->folders.end(), pageFolder) != plan->folders.end())
            return false;
        plan->folders.push_back(pageFolder);
    }
    // With no page to keep the whole folder is written anyway.
    if (kept.empty())
        return false;
    kept.insert(kept.end(), plan->folders.begin(), plan->folders.end());
    PlanDroppedPages(job, kept, plan);
    return true;
}

void JobSaver::PlanDroppedPages(CFLAttrJob& job, const std::vector<std::string>& kept, UpdatePlan* plan)
{
    const std::string jobFolder = WithoutTrailingSlash(job.GetJobFolder());
    for (CFLPage* page : job.GetDeletedPages()) {
        std::string stored;
        std::string pageFolder;
        std::string relative;
        std::error_code ec;
        if (!page || !page->GetAttrPage()->GetJobXmlFilePath(&stored)
            || !PageFolderOf(jobFolder, stored, &pageFolder)
            || !PageFolderBelow(jobFolder, pageFolder + "/pageInfo", &relative)
            || std::find(kept.begin(), kept.end(), relative) != kept.end()
            || std::find(plan->dropped.begin(), plan->dropped.end(), relative) != plan->dropped.end()
            || !std::filesystem::is_directory(pageFolder, ec))
            continue;
        plan->dropped.push_back(relative);
        plan->droppedPages.push_back(page);
        // Its background goes with it unless a page kept shares it.
        const BgInfo* background = page->GetAttrPage()->GetBackground();
        std::string file;
        if (!IsImageBackground(background) || !IsRelativePathStd(background->imgPath))
            continue;
        const std::vector<std::string> segments = StoredSegments(background->imgPath);
        if (segments.size() != 3 || !EqualsNoCase(segments[0], kPageContents)
            || !EqualsNoCase(segments[1], kMasterContents) || !StoredPathToNative(jobFolder, background->imgPath, &file)
            || !PageFolderBelow(jobFolder, file, &relative) || !IsRegularFile(file))
            continue;
        const std::vector<CFLPage*> pages = job.GetPages();
        const bool shared = std::any_of(pages.begin(), pages.end(), [&](CFLPage* other) {
            const BgInfo* otherBackground = other ? other->GetAttrPage()->GetBackground() : nullptr;
            std::string otherFile;
            return IsImageBackground(otherBackground) && IsRelativePathStd(otherBackground->imgPath)
                   && StoredPathToNative(jobFolder, otherBackground->imgPath, &otherFile) && otherFile == file;
        });
        const std::string dropped = relative + "/" + std::filesystem::path(file).filename().string();
        if (!shared && std::find(plan->dropped.begin(), plan->dropped.end(), dropped) == plan->dropped.end())
            plan->dropped.push_back(dropped);
    }
}

std::optional<int> JobSaver::SaveUpdated(CFLJobController& controller, CFLAttrJob& job, int kind,
                                         const UpdatePlan& plan)
{
    const std::string target = WithoutTrailingSlash(job.GetJobFolder());
    if (!JobFolderAccess::CanSaveInPlace(target))
        return kJobMgrFolderReadOnly;
    const std::string jobFile = std::filesystem::path(job.GetJobFilePath()).filename().string();
    if (plan.folders.empty() && plan.dropped.empty()) {
        // Only the job file changes: it replaces the old one in one rename,
        // once it is on the disk. What an interrupted save left is put right
        // first, so the job file joins a whole job.
        if (!JobFolderStaging::Recover(target))
            return std::nullopt;
        return WritePlanned(controller, job, kind, plan);
    }
    JobFolderUpdate update(target);
    if (!update.Begin(plan.folders))
        return std::nullopt;
    const std::string folder = update.UpdateFolder();
    const JobItemFilePaths items(&job);
    const JobAttributesSnapshot attributes(&job);
    // The photo list stays where it is: it has nothing to write, and the
    // page pictures are drawn from it.
    int result = job.SetJobFolder(folder.c_str()) ? WritePlanned(controller, job, kind, plan)
                                                  : kJobMgrImageFoldersFailed;
    job.SetJobFolder(target.c_str());
    if (result == kJobMgrOk) {
        for (const std::string& dropped : plan.dropped)
            update.Drop(dropped);
        if (!update.Commit(jobFile))
            result = kJobMgrSwapFailed;
    }
    if (result == kJobMgrOk) {
        items.Rebase(folder, target);
        attributes.RebaseTemplatePaths(folder, target);
        for (CFLPage* page : plan.droppedPages)
            page->GetAttrPage()->ReleaseBackgroundBitmap();
        return result;
    }
    update.Abandon();
    items.Restore();
    attributes.Restore();
    return result;
}

int JobSaver::WritePlanned(CFLJobController& controller, CFLAttrJob& job, int kind, const UpdatePlan& plan)
{
    if (!controller.WriteJobFile(&job, kind))
        return kJobMgrJobFileNotWritten;
    const int count = job.GetPageCount();
    steps_.SetProgressRange(count);
    for (int i = 0; i < count; ++i) {
        steps_.StepSaveProgressFor(&job, i);
        if (!plan.written[static_cast<std::size_t>(i)])
            continue;
        if (const int page = SavePageOfJob(controller, job, i, kind, true); page != kJobMgrOk)
            return page;
    }
    return kJobMgrOk;
}

int JobSaver::WriteJobRecord(CFLJobController& controller, CFLAttrJob& job, int kind)
{
    int result = kJobMgrOk;
    if (kind == kJobSaveJob && job.GetOpenMode() != 2) {
        result = SaveImageDatabase();
        if (result != kJobMgrOk && result != kJobMgrTrashNotEmptied)
            return result;
    } else if (kind == kJobSaveSetTemplate && !PrepareSetTemplatePages(job)) {
        return kJobMgrTemplatePagesFailed;
    }
    if (!controller.WriteJobFile(&job, kind))
        return kJobMgrJobFileNotWritten;
    const int count = job.GetPageCount();
    if (count == 0)
        return kJobMgrNoPages;
    steps_.SetProgressRange(count);
    // A job made from a set template still names the template's files.
    const bool keepUnchanged = kind == kJobSaveJob && job.GetOpenMode() != 1 && job.GetOpenMode() != 2;
    for (int i = 0; i < count; ++i) {
        steps_.StepSaveProgressFor(&job, i);
        if (keepUnchanged && KeepsPageFiles(job, i))
            continue;
        if (const int page = SavePageOfJob(controller, job, i, kind, true); page != kJobMgrOk)
            return page;
    }
    if (kind == kJobSaveJob)
        DeleteRemovedPages(job);
    return result;
}

int JobSaver::SaveImageDatabase()
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (!imageDb)
        return kJobMgrNoImageDatabase;
    // A photo list that could not be read is kept as it lies: the staging
    // keeps its files, and no photo was added that it would have to name.
    if (imageDb->IsUnreadable())
        return kJobMgrOk;
    int result = kJobMgrOk;
    if (imageDb->HasGroupStore() && !imageDb->EmptyTrash())
        result = kJobMgrTrashNotEmptied;
    if (!imageDb->CommitPendingImages())
        return kJobMgrCommitFailed;
    if (!imageDb->Save())
        return kJobMgrImageDatabaseFailed;
    return result;
}

int JobSaver::SavePage(CFLJobController& controller, CFLAttrJob& job, int pageIndex, int kind)
{
    return SaveStaged(job, kind, pageIndex, kJobMgrPageFileNotWritten,
                      [&] { return SavePageOfJob(controller, job, pageIndex, kind, false); });
}

int JobSaver::SavePageOfJob(CFLJobController& controller, CFLAttrJob& job, int index, int kind,
                            bool templateBackgrounds)
{
    CFLAttrPage* attributes = job.GetPageAttr(index);
    if (!attributes)
        return kJobMgrPageAttrMissing;
    // What could not be read is kept as it lies (the staging keeps its
    // folder) for whoever repairs it; there is nothing of it to write.
    if (attributes->IsUnreadable())
        return kJobMgrOk;
    if (kind == kJobSaveJob) {
        // A background left outside the job would be lost with its file.
        if (!backgrounds_.ImportBackgroundImage(&job, attributes, templateBackgrounds))
            return kJobMgrPageFileNotWritten;
    } else {
        CFLAttrPageTemplate* side = attributes->GetTemplateAttr();
        if (!side)
            return kJobMgrNoPageTemplate;
        const BgInfo* background = attributes->GetBackground();
        if (!side->SetBackground(background ? *background : BgInfo()))
            return kJobMgrTemplateBackgroundFailed;
        backgrounds_.CopyBackgroundToTemplate(&job, index, kind);
    }
    if (!controller.WriteJobPageFile(&job, index, kind))
        return kJobMgrPageFileNotWritten;
    std::string thumbnail;
    if (!GetThumbnailOutputPath(job, index, kind, &thumbnail))
        return kJobMgrPageFileNotWritten;
    // A page picture the file system refused fails the save like any other
    // file: a save that lands without it leaves a job whose page list and
    // viewer show the page blank.
    if (!RenderThumbnail(thumbnail, index))
        return kJobMgrPageFileNotWritten;
    return kJobMgrOk;
}

bool JobSaver::GetThumbnailOutputPath(CFLAttrJob& job, int index, int kind, std::string* out)
{
    CFLAttrPage* attributes = job.GetPageAttr(index);
    if (!attributes)
        return false;
    std::string stored;
    std::string folder;
    switch (kind) {
    case kJobSaveJob:
        return job.GetJobFolder() && attributes->GetJobThumbFilePath(&stored)
               && StoredPathToNative(job.GetJobFolder(), stored, out);
    case kJobSaveSetTemplate:
        return job.GetTemplateAttr()->GetPath(&folder) && !folder.empty()
               && attributes->GetTemplateAttr()->GetThumbFilePath(&stored) && !stored.empty()
               && StoredPathToNative(folder, stored, out);
    case kJobSavePageTemplate:
        return attributes->GetTemplateAttr()->GetPageThumbnailPath(out);
    default:
        return false;
    }
}

bool JobSaver::RenderThumbnail(const std::string& path, int index)
{
    // Drawn beside the old picture and then put in its place: the old one
    // may be a link to the saved job's file, and stays when drawing fails.
    const std::string fresh = FreshFileBeside(path);
    std::error_code ec;
    std::filesystem::remove(fresh, ec);
    const JobStoreSteps::PagePicture made = steps_.RenderPagePicture(fresh.c_str(), index);
    // A page that cannot be drawn keeps the picture it had, as a page list
    // picture would: only the file system's refusal fails the save.
    bool kept = made == JobStoreSteps::PagePicture::kNotDrawn;
    if (made == JobStoreSteps::PagePicture::kWritten && IsRegularFile(fresh)) {
        std::filesystem::rename(fresh, path, ec);
        kept = !ec;
    }
    std::filesystem::remove(fresh, ec);
    return kept;
}

bool JobSaver::PrepareSetTemplatePages(CFLAttrJob& job)
{
    std::string folder;
    if (!job.GetTemplateAttr()->GetPath(&folder) || folder.empty())
        return false;
    for (CFLPage* page : job.GetPages()) {
        if (!page)
            return false;
        CFLAttrPageTemplate* side = page->GetAttrPage()->GetTemplateAttr();
        std::string stored;
        std::string file;
        if (!side->GetXmlFilePath(&stored) || stored.empty() || !StoredPathToNative(folder, stored, &file)
            || !steps_.CreateFolderPathText(file.c_str()))
            return false;
        std::string pageFolder = file;
        RemoveFileSpec(pageFolder);
        side->SetPath(CFLString(pageFolder.c_str()));
        side->SetName(CFLString("pageInfo"));
    }
    return true;
}

void JobSaver::DeleteRemovedPages(CFLAttrJob& job)
{
    const char* jobFolder = job.GetJobFolder();
    if (!jobFolder)
        return;
    std::vector<std::string> kept;
    for (CFLPage* page : job.GetPages()) {
        std::string stored;
        std::string folder;
        if (page && page->GetAttrPage()->GetJobXmlFilePath(&stored) && PageFolderOf(jobFolder, stored, &folder))
            kept.push_back(folder);
    }
    for (CFLPage* page : job.GetDeletedPages()) {
        std::string stored;
        std::string folder;
        std::error_code ec;
        if (!page || !page->GetAttrPage()->GetJobXmlFilePath(&stored) || !PageFolderOf(jobFolder, stored, &folder)
            || std::find(kept.begin(), kept.end(), folder) != kept.end()
            || !std::filesystem::is_directory(folder, ec))
            continue;
        if (!steps_.DeleteFolder(folder.c_str()))
            continue;
        page->GetAttrPage()->ReleaseBackgroundBitmap();
        DeleteBackgroundImage(job, page->GetAttrPage()->GetBackground());
    }
}

void JobSaver::DeleteBackgroundImage(CFLAttrJob& job, const BgInfo* background)
{
    const char* jobFolder = job.GetJobFolder();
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
    for (CFLPage* page : job.GetPages()) {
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
int JobSaver::SaveStaged(CFLAttrJob& job, int kind, int pageIndex, int refusedCode, Write write)
{
    std::string target;
    if (!GetSaveTarget(job, kind, pageIndex, &target))
        return kind == kJobSaveSetTemplate ? kJobMgrTemplatePagesFailed : refusedCode;
    // Checked before anything is made: a swap into a folder this user cannot
    // empty afterwards would leave the old tree beside the job for good.
    if (!JobFolderAccess::CanSaveInPlace(target))
        return kJobMgrFolderReadOnly;
    // The staging folder is made beside the target, in its parent.
    steps_.CreateFolderPath(target.c_str());
    const std::unique_ptr<JobFolderStaging> staging = steps_.MakeStaging(target);
    if (staging && kind == kJobSaveJob && job.GetOpenMode() == 2)
        staging->LeaveOut(ReplacedByTemplate(job));
    if (!staging || !staging->Begin())
        return refusedCode;
    const std::string folder = staging->StagingFolder();
    const JobItemFilePaths items(&job);
    const JobAttributesSnapshot attributes(&job);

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

bool JobSaver::GetSaveTarget(CFLAttrJob& job, int kind, int pageIndex, std::string* out)
{
    switch (kind) {
    case kJobSaveJob:
        if (!job.GetJobFolder() || !*job.GetJobFolder())
            return false;
        *out = job.GetJobFolder();
        return true;
    case kJobSaveSetTemplate:
        return job.GetTemplateAttr()->GetPath(out) && !out->empty();
    case kJobSavePageTemplate: {
        CFLAttrPage* attributes = job.GetPageAttr(pageIndex);
        return attributes && attributes->GetTemplateAttr()->GetPath(out) && !out->empty();
    }
    default:
        return false;
    }
}

bool JobSaver::PointSaveAt(CFLAttrJob& job, int kind, int pageIndex, const std::string& folder)
{
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    switch (kind) {
    case kJobSaveJob:
        return job.SetJobFolder(folder.c_str()) && (!imageDb || imageDb->SetImageContentsFolder(folder));
    case kJobSaveSetTemplate:
        return JobAttributesSnapshot::MoveTemplate(job.GetTemplateAttr(), folder);
    case kJobSavePageTemplate:
        return JobAttributesSnapshot::MoveTemplate(job.GetPageAttr(pageIndex)->GetTemplateAttr(), folder);
    default:
        return false;
    }
}
