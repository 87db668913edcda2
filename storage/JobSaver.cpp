#include "storage/JobSaver.h"

#include "common/BusyScope.h"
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
#include "storage/JobUpdatePlan.h"
#include "storage/MountCrossingSteps.h"
#include "storage/MountsInSavedFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

using jobmgr::EqualsNoCase;
using jobmgr::IsImageBackground;
using jobmgr::IsRegularFile;
using jobmgr::kMasterContents;
using jobmgr::kPageContents;
using jobmgr::PageFolderOf;
using jobmgr::StoredSegments;

namespace {

// A job made from a set template in its own folder (open mode 2) brings
// new pages and a new job file; the old ones must not survive beside them,
// and go to the trash, from where the user can take them back. Its photos
// ("ImageContents") stay.
std::vector<std::string> ReplacedByTemplate(CFLAttrJob& job)
{
    std::vector<std::string> names{kPageContents};
    if (const char* jobFile = job.GetJobFilePath())
        names.push_back(std::filesystem::path(jobFile).filename().string());
    return names;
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
    // Written on a worker while the progress window runs; the job and the
    // view's page pictures are the save's until it ends.
    const BusyScope busy;
    listWritten_ = false;
    const int result = steps_.RunWithProgress([&] {
        JobUpdatePlan plan;
        if (kind == kJobSaveJob && JobUpdatePlan::Make(job, steps_.ImageDatabase(), KeepsPageFiles, &plan)) {
            if (const std::optional<int> updated = SaveUpdated(controller, job, kind, plan))
                return *updated;
        }
        return SaveStaged(job, kind, -1, kJobMgrJobFileNotWritten,
                          [&] { return WriteJobRecord(controller, job, kind); });
    });
    if (result == kJobMgrOk || result == kJobMgrTrashNotEmptied) {
        if (JobImageDatabase* imageDb = steps_.ImageDatabase()) {
            if (listWritten_)
                imageDb->SaveLanded();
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
    // What the recovery this save began with, or this save's own steps
    // after its record, left undone is named now, once the save has ended.
    if (std::string target; GetSaveTarget(job, kind, -1, &target))
        MountCrossingSteps::ReportUnfinished(target);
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

std::optional<int> JobSaver::SaveUpdated(CFLJobController& controller, CFLAttrJob& job, int kind,
                                         const JobUpdatePlan& plan)
{
    const std::string& target = plan.target;
    if (!JobFolderAccess::CanSaveInPlace(target))
        return kJobMgrFolderReadOnly;
    if (plan.folders.empty() && plan.dropped.empty() && !plan.photoList) {
        // Only the job file changes: it replaces the old one in one rename,
        // once it is on the disk. What an interrupted save left is put right
        // first, so the job file joins a whole job.
        if (!JobFolderStaging::Recover(target))
            return std::nullopt;
        return WritePlanned(controller, job, kind, plan);
    }
    JobFolderUpdate update(target);
    // Each link the update folder holds is made and removed by every save:
    // the pages kept or dropped are not among them, as no writer reads them.
    std::vector<std::string> unread = plan.kept;
    unread.insert(unread.end(), plan.dropped.begin(), plan.dropped.end());
    if (!update.Begin(plan.folders, unread))
        return std::nullopt;
    JobImageDatabase* imageDb = steps_.ImageDatabase();
    if (plan.photoList && !imageDb->BeginSaveBeside(update.PutFolder()))
        return std::nullopt;
    const std::string folder = update.UpdateFolder();
    const JobItemFilePaths items(&job);
    const JobAttributesSnapshot attributes(&job);
    // The photo list stays where it is, so the page pictures are drawn from
    // the job's photos; what a save of it writes waits in the put folder,
    // and its photos stay pending (read from the work copy) until it lands.
    int result = kJobMgrOk;
    if (plan.photoList) {
        result = SaveImageDatabase();
        PutPhotoListWrites(imageDb->EndSaveBeside(), imageDb->GetImageContentsFolder(), update);
    }
    const int trash = result;
    if (result == kJobMgrOk || result == kJobMgrTrashNotEmptied)
        result = job.SetJobFolder(folder.c_str()) ? WritePlanned(controller, job, kind, plan)
                                                  : kJobMgrImageFoldersFailed;
    job.SetJobFolder(target.c_str());
    JobFolderUpdate::Outcome committed = JobFolderUpdate::Outcome::kFailed;
    if (result == kJobMgrOk) {
        for (const std::string& dropped : plan.dropped)
            update.Drop(dropped);
        committed = update.Commit(plan.jobFile);
        if (committed == JobFolderUpdate::Outcome::kFailed)
            result = kJobMgrSwapFailed;
    }
    if (committed == JobFolderUpdate::Outcome::kCannotCarry) {
        // Nothing of the job changed: the whole folder is written instead,
        // which carries any name and any folder the job holds.
        items.Restore();
        attributes.Restore();
        return std::nullopt;
    }
    if (result == kJobMgrOk) {
        items.Rebase(folder, target);
        attributes.RebaseTemplatePaths(folder, target);
        for (CFLPage* page : plan.droppedPages)
            page->GetAttrPage()->ReleaseBackgroundBitmap();
        return trash;
    }
    update.Abandon();
    items.Restore();
    attributes.Restore();
    return result;
}

void JobSaver::PutPhotoListWrites(const JobImageDatabase::SavedBeside& saved, const std::string& committed,
                                  JobFolderUpdate& update)
{
    // Names below the photo folder, which JobUpdatePlan found to be the
    // job's own "ImageContents".
    const std::string contents = std::filesystem::path(committed).lexically_normal().filename().string();
    for (const std::string& name : saved.written)
        update.Put(contents + "/" + name);
    for (const std::string& name : saved.removed)
        update.Drop(contents + "/" + name);
}

int JobSaver::WritePlanned(CFLJobController& controller, CFLAttrJob& job, int kind, const JobUpdatePlan& plan)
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
    listWritten_ = true;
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
    if (MountsInSavedFolder::RefuseWholeSave(target))
        return kJobMgrMountInFolder;
    // The staging folder is made beside the target, in its parent.
    steps_.CreateFolderPath(target.c_str());
    const std::unique_ptr<JobFolderStaging> staging = steps_.MakeStaging(target);
    if (staging && kind == kJobSaveJob && job.GetOpenMode() == 2)
        staging->LeaveOut(ReplacedByTemplate(job), JobFolderStaging::LeftOut::kTrashed);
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
