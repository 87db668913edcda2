/*
 * Holds the shared state of an image database and answers where a stored name lies on the disk and
 * which records still have to be saved. A save gets the list positions from ImagesToCommit, writes
 * each file to the path MakeCommitTarget gives, and removes the files queued by ListToDrop through
 * DropCommittedFiles. ForgetDroppedFiles shortens that queue after the save has landed, so a
 * failed save leaves it whole for the next one. Where both locks are needed, the core lock is
 * taken first and the list lock second.
 */
#include "library/database/FolderTreeDBCore.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "library/LibraryLog.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/DropsNamedByRecords.h"
#include "library/database/RotationBackups.h"
#include "library/database/WorkCopyListing.h"
#include "platform/ProgressSink.h"
#include "platform/files/FolderAccess.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_set>

namespace {

constexpr char kImageContents[] = "ImageContents";

// The remainder is 0 for negative full turns as well: 0, 360 and -720 pass, 90 and -90 do not.
bool IsFullTurn(int degrees) { return degrees % 360 == 0; }

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A work file that the committed folder lacks or holds otherwise. A commit
// copies the file's time with its bytes, so a committed copy that landed
// has the work file's size and time.
bool IsUncommittedWorkFile(const std::string& work, const std::string& committed)
{
    std::error_code ec;
    if (!IsFile(work))
        return false;
    if (!IsFile(committed))
        return true;
    const auto workSize = std::filesystem::file_size(work, ec);
    // Where a size or time cannot be read the answer is true: copying once more costs time, while
    // skipping could leave a photo out of the save.
    if (ec)
        return true;
    const auto committedSize = std::filesystem::file_size(committed, ec);
    if (ec || workSize != committedSize)
        return true;
    // Equal sizes do not settle it: a change that leaves 5000 bytes at 5000 shows in the time
    // alone.
    const auto workTime = std::filesystem::last_write_time(work, ec);
    if (ec)
        return true;
    const auto committedTime = std::filesystem::last_write_time(committed, ec);
    return ec || workTime != committedTime;
}

// A path on the disk for a stored name in `folder`; an absolute name (a
// folder database's) stays as it is.
std::string InFolder(const std::string& name, const std::string& folder)
{
    return CFLImageFileLocator::ResolveInFolder(name, folder);
}

}  // namespace

FolderTreeDBCore::FolderTreeDBCore(ImageInfoPathForm form)
    : imageList(std::make_unique<CFLImageInfoDB>(form))
    , groupDB(std::make_unique<CFLGroupDB>())
{
    // The list keeps using a mutex that lives in this object, so it must not be used once this
    // object is gone.
    imageList->SetLock(&listLock);
    groupDB->Reset();
}

bool FolderTreeDBCore::MakeContentsFolder(const std::string& folder, std::string* out)
{
    std::string joined;
    // `out` is written on success alone; a refusal leaves the caller's value as it was.
    if (folder.empty() || !JoinPathStd(&joined, folder, kImageContents))
        return false;
    *out = joined;
    return true;
}

std::string FolderTreeDBCore::ProgressText(int index)
{
    static const char* const fallbacks[] = {"Saving ImageGroup", "Updating ImageGroup", "Done"};
    // The range check guards both the array and the string id. Index 1 loads
    // kStringFirstProgressText + 1 and falls back to "Updating ImageGroup", so the ids must follow
    // one another in the order of the fallbacks.
    if (index < 0 || index > 2)
        return {};
    return LoadStringOr(kStringFirstProgressText + static_cast<unsigned>(index), fallbacks[index]).toStdString();
}

// Group 0 means the whole image list; for another group the index counts within that group. No
// lock is taken here and the result is the live record, so the caller must hold the locks for as
// long as it uses the pointer, as CopyRecordAt does.
ImageInfoRecord* FolderTreeDBCore::RecordAt(int index, int group)
{
    return group == 0 ? imageList->GetAt(index) : groupDB->GetImageAt(group, index);
}

// The copy is made under both locks, so the caller may go on using it after they are released.
// lastError is set on success too; a caller that must keep an earlier error has to save it first,
// as ImageCommit::CommitImageFile does.
bool FolderTreeDBCore::CopyRecordAt(ImageInfoRecord* out, int index, int group)
{
    const std::lock_guard guard(lock);
    const auto listGuard = imageList->LockGuard();
    const ImageInfoRecord* record = RecordAt(index, group);
    if (out)
        *out = record ? *record : ImageInfoRecord();
    lastError = record ? kImageDBOk : kImageDBNoRecord;
    return record != nullptr;
}

// The recursive lock does not stop the same thread from coming back in while a long operation
// pumps events; this mark does.
bool FolderTreeDBCore::RefusedAsBusy()
{
    if (!busy)
        return false;
    lastError = kImageDBBusy;
    return true;
}

std::string FolderTreeDBCore::MakeCommittedPath(const std::string& name) const
{
    return InFolder(name, imageContentsFolder);
}

std::string FolderTreeDBCore::MakeWorkPath(const std::string& name) const
{
    return CFLImageFileLocator::ResolveInFolder(name, workImageContentsFolder, true);
}

std::string FolderTreeDBCore::MakeWorkTarget(const std::string& name) const
{
    return CFLImageFileLocator::TargetInFolder(name, workImageContentsFolder);
}

std::string FolderTreeDBCore::MakeCommitTarget(const std::string& name)
{
    // Never the file the name finds in another case: that is another
    // photo's, which this one's bytes would replace.
    const std::string committed = CFLImageFileLocator::TargetInFolder(name, imageContentsFolder);
    if (besideFolder.empty())
        return committed;
    // With "/side/ImageContents" as the side folder, the committed file "a/b.jpg" is noted as
    // "a/b.jpg" and written to "/side/ImageContents/a/b.jpg". An empty result makes the copy fail
    // instead of landing somewhere else.
    std::string relative;
    if (!BelowCommitted(committed, &relative))
        return {};
    // Names written twice are made one as the save ends: a search here
    // would cost a pass over every name for each photo of a large import.
    writtenBeside.push_back(relative);
    return (std::filesystem::path(besideFolder) / relative).string();
}

bool FolderTreeDBCore::BelowCommitted(const std::string& path, std::string* relative) const
{
    if (path.empty() || imageContentsFolder.empty())
        return false;
    // This compares the text of the paths and does not ask the disk, so the file need not exist.
    // For "/job/ImageContents", the path "/job/ImageContents/a/../b.jpg" gives "b.jpg".
    const std::filesystem::path below
        = std::filesystem::path(path).lexically_normal().lexically_relative(
            std::filesystem::path(imageContentsFolder).lexically_normal());
    // "/job/other.jpg" would give "../other.jpg" and the folder itself ".", and both are refused.
    // The first part is compared whole, so a file named "..b.jpg" passes.
    if (below.empty() || below.is_absolute() || *below.begin() == ".." || *below.begin() == ".")
        return false;
    *relative = below.generic_string();
    return true;
}

bool FolderTreeDBCore::NeedsCommit(const ImageInfoRecord& record, const WorkCopyListing& work) const
{
    if (record.pending)
        return true;
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        // The work side takes the name exactly as stored, the committed side the file a read would
        // find. A committed copy whose name differs in case alone therefore counts as present if
        // size and time match.
        if (work.MayHold(*name) && IsUncommittedWorkFile(MakeWorkTarget(*name), MakeCommittedPath(*name)))
            return true;
    }
    return false;
}

// The positions hold until the list changes, so the caller should keep the core lock while it uses
// them. CommitPendingImages also relies on their rising order.
std::vector<int> FolderTreeDBCore::ImagesToCommit()
{
    const std::lock_guard guard(lock);
    const auto listGuard = imageList->LockGuard();
    const WorkCopyListing work(workImageContentsFolder);
    std::vector<int> indexes;
    const auto& records = imageList->GetRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        if (record && !record->id.empty() && NeedsCommit(*record, work))
            indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

std::uint16_t FolderTreeDBCore::CountPendingImages(int mode)
{
    const std::lock_guard guard(lock);
    const auto listGuard = imageList->LockGuard();
    std::size_t count = 0;
    if (mode == 1) {
        for (const auto& record : imageList->GetRecords()) {
            if (record && !record->id.empty() && !IsFullTurn(record->rotation))
                ++count;
        }
    } else {
        count = ImagesToCommit().size();
    }
    // The count is capped, not wrapped: 65536 would otherwise become 0 and read as nothing to do.
    return static_cast<std::uint16_t>(std::min<std::size_t>(count, std::numeric_limits<std::uint16_t>::max()));
}

// Backups belong to files of the work folder, hence the work target and not the committed path.
void FolderTreeDBCore::RemoveBackups(const ImageInfoRecord& record)
{
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        if (!name->empty())
            RotationBackups::Remove(MakeWorkTarget(*name));
    }
}

void FolderTreeDBCore::ShowRecordsTo(DropsNamedByRecords& check)
{
    if (!check.Any())
        return;
    const auto listGuard = imageList->LockGuard();
    for (const auto& record : imageList->GetRecords()) {
        if (record)
            check.VisitRecord(*record);
    }
}

void FolderTreeDBCore::ListToDrop(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::string relative;
        if (BelowCommitted(file, &relative))
            committedToDrop.push_back(relative);
    }
    // std::unique merges neighbours alone, so the sort has to come first: b, a, b becomes a, b.
    std::sort(committedToDrop.begin(), committedToDrop.end());
    committedToDrop.erase(std::unique(committedToDrop.begin(), committedToDrop.end()), committedToDrop.end());
}

void FolderTreeDBCore::DropCommittedFiles()
{
    // Names noted by an earlier save that did not land must not count for this one.
    droppedBySave.clear();
    // A file a record of the list names is a photo's own, whatever listed
    // it to go: it stays, and is listed no more once the save lands.
    DropsNamedByRecords named(imageContentsFolder, committedToDrop, {});
    ShowRecordsTo(named);
    for (const std::string& relative : committedToDrop) {
        if (named.Named().count(relative) != 0) {
            droppedBySave.push_back(relative);
            continue;
        }
        // Through real folders, or links that stay inside it, to the file of
        // that very name: one whose name differs in case is another photo's.
        std::string file;
        std::error_code ec;
        // A name that leads to no usable path is not noted as dropped, so it stays listed for the
        // next save.
        if (!StoredPathToTarget(imageContentsFolder, relative, &file))
            continue;
        // symlink_status looks at the entry itself: a link is neither removed nor noted. A file
        // already missing counts as dropped, while one that fails to go stays listed and is tried
        // again.
        const std::filesystem::file_type type = std::filesystem::symlink_status(file, ec).type();
        if (type == std::filesystem::file_type::regular && !std::filesystem::remove(file, ec))
            qCWarning(lcLibrary) << "A deleted image's file cannot be removed:" << file.c_str() << ec.message().c_str();
        else if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found)
            droppedBySave.push_back(relative);
    }
}

void FolderTreeDBCore::ForgetDroppedFiles()
{
    const std::set<std::string> dropped(droppedBySave.begin(), droppedBySave.end());
    // Names listed since the files were removed are not in the set, and so wait for the next save.
    committedToDrop.erase(std::remove_if(committedToDrop.begin(), committedToDrop.end(),
                                         [&dropped](const std::string& name) { return dropped.count(name) != 0; }),
                          committedToDrop.end());
    droppedBySave.clear();
}

bool FolderTreeDBCore::CommittedFoldersReachable() const
{
    const auto reachable = [](const std::string& folder) {
        if (platform::CanReachBelow(folder))
            return true;
        qCWarning(lcLibrary) << "A photo folder of the job cannot be entered:" << folder.c_str();
        return false;
    };
    if (!reachable(imageContentsFolder))
        return false;
    // The folders are told by their stored names first: a list of thousands
    // of photos names a handful of folders.
    const auto listGuard = imageList->LockGuard();
    // The views point into the records' own strings, so the list guard must last until the check
    // below has finished.
    std::unordered_set<std::string_view> folders;
    for (const auto& record : imageList->GetRecords()) {
        if (!record)
            continue;
        for (const std::string* name : {&record->thumbnailPath, &record->editThumbnailPath, &record->originalPath}) {
            // "a/b/1.jpg" and "a/b/2.jpg" both add "a/b" once. A name without a separator lies in
            // the contents folder, which is already checked, and an absolute name does not lead
            // through it.
            const std::size_t end = name->find_last_of("\\/");
            if (end != std::string::npos && end > 0 && name->front() != '/')
                folders.insert(std::string_view(*name).substr(0, end));
        }
    }
    return std::all_of(folders.begin(), folders.end(), [&](std::string_view folder) {
        std::string path;
        // A stored folder that cannot be turned into a path is passed over; it says nothing about
        // access. The search ends at the first folder that cannot be entered.
        return !StoredPathToNative(imageContentsFolder, std::string(folder), &path) || reachable(path);
    });
}

// The sink may be null; the progress calls then do nothing.
void FolderTreeDBCore::BeginProgress(int total)
{
    if (progress)
        progress->SetRange(total);
}

void FolderTreeDBCore::StepProgress(int position, const std::string& text)
{
    if (!progress)
        return;
    progress->SetText(text);
    progress->SetPosition(position);
}

// Events run here may call back into the database on this thread, so a long operation sets its
// BusyScope before it pumps.
void FolderTreeDBCore::PumpProgress()
{
    if (progress)
        progress->Pump();
}
