/*
 * Supplies the file-system, disk-space, rendering and progress steps that the job store's
 * operations call. Space checks estimate the bytes a save will write, from page items, backgrounds
 * and folders, and compare them with the free space of the target's volume, warning the user when
 * it is short. Pictures are drawn through the owner window's edit view, so SetOwnerWindow has to
 * come before rendering or progress. The progress sink is shared with the image database:
 * OpenProgress sets it, RunWithProgress swaps it while a worker runs, and CloseProgress takes it
 * away from both.
 */
#include "storage/CFLWinJobMgr.h"

#include "common/CFLShellFileOp.h"
#include "common/CaseBlindNames.h"
#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "common/ShellFileOperations.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/WorkFolders.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemImage.h"
#include "model/records/BgInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/CodePages.h"
#include "platform/ProgressSink.h"
#include "platform/files/ShellFiles.h"
#include "storage/JobFolderPaths.h"
#include "storage/JobImageDatabase.h"
#include "storage/JobOwnerWindow.h"
#include "storage/PageOwnFilesEstimate.h"
#include "storage/StorageStringIds.h"
#include "view/rendering/PageImageSaver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Kept free beyond the estimate of a job's save, the larger of the two: the
// files a save writes anew may grow a little, and the file system needs
// room for their entries.
constexpr std::uint64_t kSaveMarginLeastBytes = 64 * 1024;
// Percent of the estimate. It exceeds the fixed 64 KB once the estimate passes about 6.5 million
// bytes.
constexpr std::uint64_t kSaveMarginPercent = 1;
// The least free space the work folder's volume must keep.
constexpr std::uint64_t kWorkSpaceBytes = 307200;
// Page space estimates: a page template takes every file along.
constexpr int kModePageTemplate = 3;
// Save As takes the whole job folder along, so the estimate counts all of it.
constexpr int kModeSaveAs = 4;
// For a set template only the PageContents part of the job folder is counted, and photos in the
// work folder are not.
constexpr int kModeSetTemplate = 2;

std::string StringOr(int id, const char* fallback)
{
    return LoadStringOr(static_cast<unsigned>(id), fallback).toStdString();
}

void ShowNoSaveSpace()
{
    UserMessages::ShowWarning(kStringNoSaveSpace, "Not enough disk space for the saving area.");
}

// The entry itself is examined, not what it points to, so a link whose target is gone still counts
// as a taken name.
bool PathEntryExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The path with links and "." or ".." resolved as far as it exists.
fs::path Cleaned(const std::string& path)
{
    std::error_code ec;
    fs::path cleaned = fs::weakly_canonical(path, ec);
    // When the disk cannot be asked, only the text is tidied: /a/b/../c becomes /a/c, with links
    // left as they are.
    return ec ? fs::path(path).lexically_normal() : cleaned;
}

}  // namespace

CFLWinJobMgr::CFLWinJobMgr() = default;

// An open progress display is destroyed through ownerWindow_, so that window must still exist if
// progress was not closed before.
CFLWinJobMgr::~CFLWinJobMgr()
{
    ReleaseProgress();
}

// Compares the plain sum of the folder's files with the free space, without the margin
// CheckJobSaveSpace adds. The warning appears only when space is short; a folder that cannot be
// summed gives false silently.
bool CFLWinJobMgr::CheckSaveSpace(const char* sourceFolder, const char* target)
{
    std::uint64_t total = 0;
    if (!sourceFolder || !target || !SumFolderFileSizes(sourceFolder, &total, 0, 0))
        return false;
    if (HasFreeSpace(total, target))
        return true;
    ShowNoSaveSpace();
    return false;
}

// Estimated as a page template, so files already inside the job folder count too, and no margin is
// added.
bool CFLWinJobMgr::CheckPageSaveSpace(const CFLAttrJob* job, int pageIndex, const char* target)
{
    CFLPage* page = job ? job->GetPage(pageIndex) : nullptr;
    std::uint64_t total = 0;
    if (!target || !page || !GetPageSaveSize(job, page, &total, kModePageTemplate))
        return false;
    if (HasFreeSpace(total, target))
        return true;
    ShowNoSaveSpace();
    return false;
}

bool CFLWinJobMgr::CheckJobSaveSpace(CFLAttrJob* job, const char* target, int mode, bool skipWorkFolder)
{
    std::uint64_t total = 0;
    if (!target || !EstimateJobSaveSize(job, mode, skipWorkFolder, &total))
        return false;
    // The margin is part of the demand: an estimate of 1,000,000 bytes needs 1,065,536 free, one
    // of 10,000,000 needs 10,100,000.
    if (HasFreeSpace(total + SaveMargin(total), target))
        return true;
    ShowNoSaveSpace();
    return false;
}

// Adds up three parts: the files of the pages, what the mode takes from the job folder, and the
// photos waiting in the work folder. *bytes is written only on success. A job without pages, or a
// page whose size cannot be found, makes the whole estimate fail.
bool CFLWinJobMgr::EstimateJobSaveSize(CFLAttrJob* job, int mode, bool skipWorkFolder, std::uint64_t* bytes)
{
    if (!job || !bytes || job->GetPageCount() <= 0)
        return false;
    std::uint64_t total = 0;
    // A save in place keeps the files of the pages unchanged since the last
    // save as links.
    const bool inPlace = mode != kModeSaveAs && mode != kModeSetTemplate && mode != kModePageTemplate
                         && job->GetOpenMode() != 1 && job->GetOpenMode() != 2;
    for (int i = 0; i < job->GetPageCount(); ++i) {
        CFLPage* page = job->GetPage(i);
        // Unchanged pages cost nothing only in place; in the other modes every page goes into the
        // sum.
        if (!page || (inPlace && !page->GetAttrPage()->IsChangedSinceSave()))
            continue;
        std::uint64_t pageBytes = 0;
        if (!GetPageSaveSize(job, page, &pageBytes, mode))
            return false;
        total += pageBytes;
    }
    // A folder that is not there yet holds nothing to copy.
    const char* jobFolder = job->GetJobFolder();
    if (jobFolder && *jobFolder) {
        if (mode == kModeSaveAs) {
            // Items and relative backgrounds inside the job folder were counted as 0 by
            // GetPageSaveSize for this mode, because this sum covers them.
            SumFolderFileSizes(jobFolder, &total, 0, 0);
        } else if (mode == kModeSetTemplate) {
            std::string pageContents;
            if (JoinPathStd(&pageContents, jobFolder, "PageContents"))
                SumFolderFileSizes(pageContents, &total, 0, 0);
        } else {
            // A save in place links every file it does not write; the job
            // file and the photo database's files it writes anew.
            if (const char* jobFile = job->GetJobFilePath())
                total += GetRegularFileSize(jobFile);
            for (const char* name : {"imageinfo.xml", "groupinfo.xml"})
                total += GetRegularFileSize((fs::path(jobFolder) / "ImageContents" / name).string());
        }
    }
    // The photos imported since the last save are copied into the job.
    const char* workFolder = job->GetWorkFolder();
    // skipWorkFolder is for a job whose work folder is the job folder itself, as in
    // CreateJobRecord.
    if (!skipWorkFolder && mode != kModeSetTemplate && workFolder && *workFolder)
        SumFolderFileSizes((fs::path(workFolder) / "ImageContents").string(), &total, 0, 0);
    *bytes = total;
    return true;
}

// Looks at the general work folder, not at the one of the job passed in. The warning is shown both
// when that folder cannot be found and when its volume is short of space.
bool CFLWinJobMgr::CheckWorkSpace(CFLAttrJob*)
{
    std::string workFolder;
    if (GetWorkFolder(&workFolder) && HasFreeSpace(kWorkSpaceBytes, workFolder))
        return true;
    UserMessages::ShowWarning(kStringNoWorkSpace, "Not enough disk space for the work area.");
    return false;
}

// Picks a free page folder name and makes the folder at once, so that the next call finds the name
// taken: in an empty PageContents the first call gives 000.JPF, the second 001.JPF. out is written
// only on success.
bool CFLWinJobMgr::MakeNewPageFilePath(CFLAttrJob* job, std::string* out)
{
    const char* workFolder = job ? job->GetWorkFolder() : nullptr;
    if (!out || !workFolder || !*workFolder)
        return false;
    std::string path;
    if (!JoinPathStd(&path, workFolder, "PageContents/000.JPF") || !MakeUniqueNumberedPath(&path)
        || !MakeFolderPathStd(path + "/"))
        return false;
    *out = path;
    return true;
}

// Keeps the path if its name is free, otherwise tries 001 to 999 with the same extension. The
// number replaces the whole name and is not appended to it. With all of them taken the answer is
// false and the path is unchanged.
bool CFLWinJobMgr::MakeUniqueNumberedPath(std::string* path)
{
    std::string folder = *path;
    RemoveFileSpec(folder);
    // A page folder's name is free in every case: the job's names are found
    // regardless of case.
    CaseBlindNames taken;
    taken.AddFolderEntries(folder);
    // Both tests are needed: on a file system that tells case apart, an existing 001.jpf does not
    // make 001.JPF exist, yet the two would clash as page names.
    if (!PathEntryExists(*path) && !taken.Holds(GetFileNamePartStd(*path)))
        return true;
    if (path->size() >= kMaxPathLength)
        return false;
    const std::string extension = GetExtensionPartStd(*path);
    for (int number = 1; number <= 999; ++number) {
        // Three digits and the closing zero need 4 bytes; the loop's limit of 999 keeps it so.
        char name[8];
        std::snprintf(name, sizeof name, "%03d", number);
        std::string candidate;
        if (!JoinPathStd(&candidate, folder, name + extension))
            return false;
        if (!PathEntryExists(candidate) && !taken.Holds(name + extension)) {
            *path = candidate;
            return true;
        }
    }
    return false;
}

// Callers pass a file path to get the folders above it, or end the path with a slash when its last
// name is a folder as well.
bool CFLWinJobMgr::CreateFolderPath(const char* path)
{
    return path && *path && MakeFolderPath(path);
}

bool CFLWinJobMgr::CreateFolderPathText(const char* text)
{
    return CreateFolderPath(text);
}

bool CFLWinJobMgr::CreateFolderPathText(int stringId)
{
    // Tested while the id is still signed: cast to unsigned, -1 would become a huge id.
    if (stringId <= 0)
        return false;
    // The text of the string is itself the path. An empty one is refused by CreateFolderPath.
    const std::string text = LoadString(static_cast<unsigned>(stringId)).toStdString();
    return CreateFolderPath(text.c_str());
}

bool CFLWinJobMgr::DeleteFolder(const char* folder)
{
    return folder && *folder && DeleteFolderTree(folder, nullptr);
}

bool CFLWinJobMgr::CopyFiles(const char* source, const char* target, JobOwnerWindow*)
{
    // The copy is silent, so the owner window has nothing to show.
    return source && target && ShellCopyFile(nullptr, source, target, kFileOpQuietCopy) == 0;
}

bool CFLWinJobMgr::CopyFolderIfNewer(const char* source, const char* target)
{
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    return ::CopyFolderIfNewer(source, target);
}

bool CFLWinJobMgr::GetWorkFolder(std::string* out)
{
    std::string folder;
    // Here too :: selects the free function over this method. An empty folder counts as a failure,
    // and out is left alone then.
    if (!out || !::GetWorkFolder(&folder) || folder.empty())
        return false;
    *out = folder;
    return true;
}

// A character that the system code page cannot convert makes the call fail instead of being
// replaced, so the result stands for the whole text.
bool CFLWinJobMgr::ToWideString(const char* text, std::u16string* out)
{
    if (!text || !*text || !out)
        return false;
    return platform::CodePages::ToUtf16(text, platform::CodePages::kSystem,
                                        platform::CodePages::Unmappable::Fail, out);
}

bool CFLWinJobMgr::RenderPageImage(const char* target, int pageIndex)
{
    // RenderInto answers 1 for a written picture and other codes for failures, so its result must
    // not be used as a truth value.
    return target && *target && RenderInto(target, pageIndex) == 1;
}

// Separates trouble with the file from a page that could not be drawn. A missing target counts as
// not written, while a missing edit view, which RenderInto answers with kCmdMissing, falls under
// not drawn.
JobStoreSteps::PagePicture CFLWinJobMgr::RenderPagePicture(const char* target, int pageIndex)
{
    if (!target || !*target)
        return PagePicture::kNotWritten;
    const int result = RenderInto(target, pageIndex);
    if (result == 1)
        return PagePicture::kWritten;
    // The encoder answers this one for a file it could not write or put in
    // place; out of memory while writing may pass at the next save.
    return result == kCmdImageOutputFailed || result == kCmdOutOfMemory ? PagePicture::kNotWritten
                                                                         : PagePicture::kNotDrawn;
}

// The stored thumbnail name is resolved in the job's work folder or its job folder, as
// inWorkFolder says, and the page is then drawn straight to that file.
bool CFLWinJobMgr::RenderPageThumbnail(CFLPage* page, int pageIndex, bool inWorkFolder)
{
    const char* thumbnail = page ? page->GetAttrPage()->GetThumbFilePath() : nullptr;
    if (!thumbnail || !*thumbnail)
        return false;
    std::string target;
    const bool made = inWorkFolder ? MakeWorkFolderPath(page->GetAttrJob(), &target, thumbnail)
                                   : MakeJobFolderPath(page->GetAttrJob(), &target, thumbnail);
    return made && RenderInto(target, pageIndex) == 1;
}

// Returns 1 on success, as its callers expect, else a command code. The page is drawn by the owner
// window's edit view, so without a window nothing is touched on disk.
int CFLWinJobMgr::RenderInto(const std::string& target, int pageIndex)
{
    PageImageSaver* view = ownerWindow_ ? ownerWindow_->GetEditView() : nullptr;
    if (!view)
        return kCmdMissing;
    if (!MakeFolderPathStd(target))
        return kCmdImageOutputFailed;
    std::error_code ec;
    // The old picture goes first, so a failed drawing cannot leave it behind as if it were
    // current. A file that is not there sets no error; ec reports only a real failure to remove.
    fs::remove(target, ec);
    if (ec)
        return kCmdImageOutputFailed;
    return view->SavePageImage(pageIndex, kPageImageJpeg, target, kJobPageImageWidth, kJobPageImageHeight, false,
                               -1, nullptr, nullptr, false);
}

bool CFLWinJobMgr::RegisterTempFolder(const char* folder)
{
    return folder && AddJobTempFolder(folder);
}

// Can be called again while progress is open and then just answers true. The window is disabled
// only once the display exists, so a failure leaves it usable; CloseProgress enables it again.
bool CFLWinJobMgr::OpenProgress()
{
    if (!ownerWindow_)
        return false;
    if (progress_)
        return true;
    progress_ = ownerWindow_->CreateSaveProgress();
    if (!progress_)
        return false;
    ownerWindow_->EnableWindow(false);
    if (imageDb_)
        imageDb_->SetProgressSink(progress_);
    return true;
}

bool CFLWinJobMgr::SetProgressRange(int range)
{
    if (!progress_)
        return false;
    progress_->SetRange(range);
    return true;
}

void CFLWinJobMgr::StepSaveProgress(CFLAttrJob* job, int step)
{
    if (!progress_)
        return;
    StepSaveProgressFor(job, step);
    progress_->SetText(StringOr(kStringSavingJob, "Saving Job..."));
    progress_->SetPosition(step + 1);
}

// Steps count from 0 while positions count from 1, so step 0 shows position 1. A job that is being
// created gets its own text.
void CFLWinJobMgr::StepSaveProgressFor(CFLAttrJob* job, int step)
{
    if (!progress_)
        return;
    progress_->Pump();
    progress_->SetText(job && job->IsCreatingJob() ? StringOr(kStringCreatingJob, "Creating Job...")
                                                   : StringOr(kStringSavingJob, "Saving Job..."));
    progress_->SetPosition(step + 1);
}

// Takes the position as it is, unlike the save steps, which add one.
void CFLWinJobMgr::StepProgress(const char* text, int position)
{
    if (!progress_)
        return;
    progress_->Pump();
    progress_->SetText(text ? text : "");
    progress_->SetPosition(position);
}

bool CFLWinJobMgr::GetPageImageProgressText(std::string* out)
{
    const QString text = LoadString(kStringPageImageProgress);
    // There is no fallback text here: a missing string gives false, and the caller has to do
    // without it.
    if (!out || text.isEmpty())
        return false;
    *out = text.toStdString();
    return true;
}

// Without a window or open progress the work runs directly on the calling thread. Otherwise it
// runs on the window's worker, and its result is passed back unchanged.
int CFLWinJobMgr::RunWithProgress(const std::function<int()>& work)
{
    if (!ownerWindow_ || !progress_)
        return work();
    // The work reports to the worker's sink while it runs; the window's own
    // comes back here once the worker has ended, however it ended.
    struct WindowSinkBack {
        CFLWinJobMgr& manager;
        platform::ProgressSink* window;
        // Being a destructor, this runs after the result is taken and also when RunOnWorker
        // throws, so the worker's sink does not stay in use.
        ~WindowSinkBack() { manager.UseProgressSink(window); }
    } back{*this, progress_};
    // The work is captured by reference, so RunOnWorker has to finish it before it returns.
    return ownerWindow_->RunOnWorker([this, &work](platform::ProgressSink* sink) {
        if (sink)
            UseProgressSink(sink);
        return work();
    });
}

// Switches the manager and the image database together; otherwise one of them would go on
// reporting to the sink of the other thread.
void CFLWinJobMgr::UseProgressSink(platform::ProgressSink* sink)
{
    progress_ = sink;
    if (imageDb_)
        imageDb_->SetProgressSink(sink);
}

// The window is enabled before it gets the focus, as a disabled window cannot take it. It is
// enabled even if no progress was open.
void CFLWinJobMgr::CloseProgress()
{
    if (ownerWindow_)
        ownerWindow_->EnableWindow(true);
    ReleaseProgress();
    if (ownerWindow_)
        ownerWindow_->SetFocus();
}

// The image database lets go of the sink before the window destroys it, so no pointer to it is
// left. With progress_ cleared, a second call, such as the destructor's after CloseProgress, does
// nothing.
void CFLWinJobMgr::ReleaseProgress()
{
    if (!progress_)
        return;
    if (imageDb_)
        imageDb_->SetProgressSink(nullptr);
    progress_ = nullptr;
    if (ownerWindow_)
        ownerWindow_->DestroySaveProgress();
}

// Changes the extension of the folder that holds the file, not that of the file:
// PageContents/003.abc/pageInfo.JLX becomes PageContents/003.JPF/pageInfo.JLX. A folder already
// ending in .jpf in any case is kept as written; one without an extension gives false.
bool CFLWinJobMgr::ForceJpfExtension(std::string* path)
{
    if (!path)
        return false;
    const std::size_t split = path->find_last_of('/');
    if (split == std::string::npos)
        return false;
    const std::string folder = path->substr(0, split);
    const std::string extension = GetExtensionPartStd(folder);
    if (extension.empty())
        return false;
    if (QString::fromStdString(extension).compare(QStringLiteral(".JPF"), Qt::CaseInsensitive) == 0)
        return true;
    *path = folder.substr(0, folder.size() - extension.size()) + ".JPF" + path->substr(split);
    return true;
}

// A null window ends rendering and progress but leaves ownerWindowHandle_ at the last window set.
void CFLWinJobMgr::SetOwnerWindow(JobOwnerWindow* window)
{
    ownerWindow_ = window;
    if (window)
        ownerWindowHandle_ = window;
}

bool CFLWinJobMgr::UpdatePageThumbnail(const CFLAttrJob* job, int pageIndex, bool inWorkFolder)
{
    CFLPage* page = job ? job->GetPage(pageIndex) : nullptr;
    return page && RenderPageThumbnail(page, pageIndex, inWorkFolder);
}

bool CFLWinJobMgr::QueryFreeSpace(const std::string& path, std::uint64_t* bytes)
{
    return platform::ShellFiles::FreeSpace(path, bytes);
}

// Climbs from the target to the first existing folder: for /data/new/job.x with only /data
// present, the volume of /data is asked. Exactly the bytes needed is enough; an empty target or a
// failed query counts as no space.
bool CFLWinJobMgr::HasFreeSpace(std::uint64_t bytes, const std::string& target)
{
    if (target.empty())
        return false;
    // The target itself is often still to be made: its volume is that of the
    // nearest folder above it that exists. A relative target lies below the
    // current folder.
    fs::path folder = MakeAbsolutePathStd(target);
    std::error_code ec;
    while (!fs::is_directory(folder, ec)) {
        // At the root parent_path returns the root again, so without this test the loop would not
        // end when the root is not a folder.
        if (!folder.has_relative_path())
            return false;
        folder = folder.parent_path();
    }
    std::uint64_t available = 0;
    return QueryFreeSpace(folder.string(), &available) && available >= bytes;
}

// Sums the page's item files, its background and the estimate for the files of its own. *bytes is
// set only on success, so a caller must not use it after false.
bool CFLWinJobMgr::GetPageSaveSize(const CFLAttrJob* job, CFLPage* page, std::uint64_t* bytes, int mode)
{
    ItemArray* items = nullptr;
    if (!page || !page->GetCurrentItemArray(&items) || !items)
        return false;
    std::uint64_t total = 0;
    SumItemFileSizes(job, *items, &total, mode);
    total += GetBackgroundFileSize(job, page->GetAttrPage(), mode);
    *bytes = total + PageOwnFilesEstimate::BytesOf(job, page);
    return true;
}

std::uint64_t CFLWinJobMgr::SaveMargin(std::uint64_t estimate)
{
    // Divided before it is multiplied, which keeps the product from overflowing and drops less
    // than one percent step: 10,000,050 / 100 gives 100,000.
    return std::max(kSaveMarginLeastBytes, estimate / 100 * kSaveMarginPercent);
}

// Adds to *bytes without clearing it, which lets a group, and groups inside it, add to the same
// total by recursion. The caller sets the start value.
void CFLWinJobMgr::SumItemFileSizes(const CFLAttrJob* job, const ItemArray& items, std::uint64_t* bytes, int mode)
{
    for (const CFLAbstractTracker* tracker : items) {
        if (!tracker)
            continue;
        if (tracker->GetTypeCode() == kTrackerGroup)
            SumItemFileSizes(job, CFLItemGroup::MembersOf(tracker), bytes, mode);
        else
            *bytes += GetItemFileSize(job, tracker, mode);
    }
}

std::uint64_t CFLWinJobMgr::GetItemFileSize(const CFLAttrJob* job, const CFLAbstractTracker* tracker, int mode)
{
    const int type = tracker->GetTypeCode();
    // Only these two frame types can bring an image file along; every other tracker counts as 0.
    if (type != kTrackerClipartFrame && type != kTrackerLayoutFrame)
        return 0;
    CFLAbstractItem* item = nullptr;
    if (!tracker->GetItem(&item))
        return 0;
    // An item of another class gives null here and so counts as 0.
    const auto* image = dynamic_cast<const CFLItemImage*>(item);
    const char* path = image ? image->GetFilePath() : nullptr;
    // A file already in the job folder is there at the target too, unless a
    // page template takes it along.
    if (!path || !*path || (mode != kModePageTemplate && IsInJobFolder(job, path)))
        return 0;
    return GetRegularFileSize(path);
}

// An absolute image is counted in every mode, as it has yet to be copied into the job. A relative
// one is counted only for a page template, after it is resolved in the job folder.
std::uint64_t CFLWinJobMgr::GetBackgroundFileSize(const CFLAttrJob* job, const CFLAttrPage* attributes, int mode)
{
    const BgInfo* background = attributes ? attributes->GetBackground() : nullptr;
    if (!background || background->bgType != kBgImage || background->imgPath.empty())
        return 0;
    if (!IsRelativePathStd(background->imgPath))
        return GetRegularFileSize(background->imgPath);
    // A relative background is a copy already kept in the job folder.
    std::string path;
    if (mode != kModePageTemplate || !MakeJobFolderPath(job, &path, background->imgPath.c_str()))
        return 0;
    return GetRegularFileSize(path);
}

// Both paths are cleaned first, so a link or a .. cannot make a file look inside or outside the
// folder. A relative path answers false, and so does the job folder itself, whose relative form is
// a single dot.
bool CFLWinJobMgr::IsInJobFolder(const CFLAttrJob* job, const std::string& path)
{
    const char* jobFolder = job ? job->GetJobFolder() : nullptr;
    if (!jobFolder || !*jobFolder || IsRelativePathStd(path))
        return false;
    std::string relative;
    return GetPathBelowFolder(Cleaned(path).string(), Cleaned(jobFolder).string(), &relative) && relative != ".";
}
