// The operations of the image database that write image files: import,
// rotation, applying and restoring rotations, commit, and letting moved
// sources go. The object itself is in CFLFolderTreeDB.cpp.

#include "library/database/CFLFolderTreeDB.h"

#include "common/CFLImageHelper.h"
#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "common/SizeHelpers.h"
#include "common/StoredPath.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/RotationBackups.h"

#include <QImageReader>
#include <QString>

#include <filesystem>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kThumbnailBox = 240;
constexpr int kEditThumbnailBox = 1200;

// A record's rotation is a running sum that is not reduced, so a full turn can be 0, 360 or -720.
// Four turns of 90 add up to 360, and 360 % 360 is 0, while -90 % 360 is -90 and still counts as a
// turn to apply.
bool IsFullTurn(int degrees) { return degrees % 360 == 0; }

// An empty name, a folder, a missing file and a failed query all answer false, and the error_code
// overload keeps a file system error from throwing.
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A failure answers 0, the same as an empty file, so DeleteMovedSources asks IsFile about both
// paths before it compares sizes.
std::uintmax_t SizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The helper's store-relative name in the stored form of the job files.
std::string StoredName(const std::string& relative)
{
    // A name that cannot be converted becomes an empty string, which CommitImageFile takes as
    // nothing to copy.
    std::string stored;
    return RelativeToStoredPath(relative, &stored) ? stored : std::string();
}

// The summary, when the stored original has no Exif data, from the picture
// itself: its name and size.
bool ReadPlainSummary(const std::string& path, EXIF_SUMMARY_INFO* out)
{
    // The size comes from the reader without decoding the whole picture; a format that cannot tell
    // it gives an invalid size, and the summary is then left untouched.
    const QSize size = QImageReader(QString::fromStdString(path)).size();
    if (!size.isValid())
        return false;
    *out = EXIF_SUMMARY_INFO{};
    CopyToTextField(out->fileName, GetFileNamePartStd(path));
    out->width = size.width();
    out->height = size.height();
    return true;
}

}  // namespace

// Import.

int CFLFolderTreeDB::ImportErrorOf(int helperError)
{
    switch (helperError) {
    case kImageErrorPixelFormat:
        return kImageDBEmptyImage;
    case kImageErrorTooLarge:
        return kImageDBImageTooLarge;
    case kImageErrorCopyToStore:
        return kImageDBOriginalNotStored;
    case kImageErrorWrite:
        return kImageDBThumbnailNotSaved;
    case kImageErrorUnsupported:
        return kImageDBColourFormat;
    default:
        return kImageDBImportFailed;
    }
}

// Copies the source into the work folder, fills a record from the stored copy and hands it to the
// list, which owns it from then on. A failure before that deletes the files made so far and
// returns null with lastError_ set. A non-null result can still come with an error in lastError_,
// because a refusal by the group does not undo the import.
ImageInfoRecord* CFLFolderTreeDB::ImportImage(const std::string& source, int group, bool move)
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return nullptr;
    // Names left by an earlier import must go first, or a failure in this one would delete files
    // that a listed record uses.
    importedFiles_.clear();
    std::unique_ptr<ImageInfoRecord> record;
    try {
        record = std::make_unique<ImageInfoRecord>(true);
    } catch (const std::bad_alloc&) {
        lastError_ = kImageDBNoMemory;
        return nullptr;
    }
    // Until a save, the files exist only in the work folder; the flag makes NeedsCommit answer
    // true without looking at the disk.
    record->pending = true;

    // Always a copy: a moved source goes only once a save has committed it.
    CFLImageStoreHelper helper;
    const bool stored = !workImageContentsFolder_.empty()
                        && helper.ImportImage(source.c_str(), workImageContentsFolder_.c_str(),
                                              imageContentsFolder_.c_str(), kThumbnailBox, kThumbnailBox,
                                              kEditThumbnailBox, kEditThumbnailBox, false, nullptr);
    // The helper names a file only once its unique name is taken, so every
    // named file that exists is this import's own.
    for (const std::string* name :
         {&helper.GetThumbnailPath(), &helper.GetEditThumbnailPath(), &helper.GetOriginalPath()}) {
        if (!name->empty())
            importedFiles_.push_back(MakeWorkPath(*name));
    }
    if (!stored) {
        DeleteImportedThumbnails();
        // The helper answers "unsupported" for a colour model it refuses and
        // for a file no decoder reads; only the first is a colour format.
        const bool picture = QImageReader(QString::fromStdString(source)).canRead();
        lastError_ = picture ? ImportErrorOf(helper.GetErrorCode()) : kImageDBImportFailed;
        return nullptr;
    }

    const std::string original = MakeWorkPath(helper.GetOriginalPath());
    CFLImageHelper reader;
    // The summary is read from the stored copy, not the source. A picture without Exif data falls
    // back to its name and size, and even when that fails the import goes on.
    if (reader.ReadExifSummary(original.c_str()))
        reader.GetExifSummary(&record->fileInfo.summary);
    else if (!ReadPlainSummary(original, &record->fileInfo.summary))
        lastError_ = kImageDBNoFileInfo;
    record->originalPath = StoredName(helper.GetOriginalPath());
    record->thumbnailPath = StoredName(helper.GetThumbnailPath());
    record->editThumbnailPath = StoredName(helper.GetEditThumbnailPath());
    record->displayName = helper.GetFileName();
    record->fileInfo.fileSize = static_cast<std::uint32_t>(SizeOf(original));
    FlFileTime time;
    if (GetFileLastWriteTime(original, &time))
        record->fileInfo.SetFileTimeTicks(FileTimeToTicks(time));
    if (group != 0)
        record->groupIds.push_back(group);

    // The id is copied now because the move below leaves record null, and the moved source is
    // filed under this id.
    const std::string id = record->id;
    ImageInfoRecord* added = imageList_->Add(std::move(record));
    // Without a list entry nothing would refer to the copied files, so they are removed again.
    if (!added) {
        DeleteImportedThumbnails();
        lastError_ = kImageDBImportFailed;
        return nullptr;
    }
    // The files now belong to the listed record, so a later DeleteImportedThumbnails must not find
    // them here.
    importedFiles_.clear();
    if (move)
        movedSources_[id] = source;
    AddToGroupAfterImport(added, group);
    return added;
}

// Group 0 means no group and succeeds at once; otherwise the error of the group database is passed
// on through lastError_.
bool CFLFolderTreeDB::AddToGroupAfterImport(ImageInfoRecord* record, int group)
{
    if (group == 0) {
        lastError_ = kImageDBOk;
        return true;
    }
    if (!groupDB_->AddImage(group, record)) {
        lastError_ = groupDB_->GetLastError();
        return false;
    }
    lastError_ = kImageDBOk;
    return true;
}

// Returns a copy because the record itself stays owned by the list and may change once lock_ is
// released; a failed import gives a default record. ImportImage takes lock_ again on the same
// thread, so the lock has to be recursive.
ImageInfoRecord CFLFolderTreeDB::AddImageFile(const std::string& source)
{
    const std::lock_guard guard(lock_);
    ImageInfoRecord* record = ImportImage(source, GroupRecord::kTreeId, false);
    if (!record)
        return ImageInfoRecord();
    AdjustUseCount(record->id, true);
    lastError_ = kImageDBOk;
    ImageInfoRecord copy;
    GetImageInfoCopyById(record->id, &copy);
    return copy;
}

// Removes whatever importedFiles_ names, which includes the stored original as well as the two
// thumbnails. A file already gone is no error, and clearing the names makes a second call
// harmless.
void CFLFolderTreeDB::DeleteImportedThumbnails()
{
    std::error_code ec;
    for (const std::string& path : importedFiles_)
        fs::remove(path, ec);
    importedFiles_.clear();
}

// Rotation.

bool CFLFolderTreeDB::RotateFile(const std::string& source, const std::string& target, int degrees, bool keepExif,
                                 bool freshBackup)
{
    // The order matters: the target's folder must exist before the backup is made, and without a
    // backup the file is not turned, since a failed turn could then not be undone. Source and
    // target differ when the file so far exists only in the committed folder.
    if (source.empty() || target.empty() || !MakeFolderPathStd(target)
        || !RotationBackups::Make(source, target, freshBackup))
        return false;
    CFLImageHelper helper;
    return helper.RotateImageFile(source.c_str(), target.c_str(), WrapDegrees(degrees), keepExif);
}

// Turns only the thumbnail at once and adds the angle to the record; the edit thumbnail and the
// original wait for ApplyPendingRotations. Turning by 90 and then by 270 gives 360, a full turn,
// so those two files need no work at all.
bool CFLFolderTreeDB::RotateImage(int index, int group, int degrees, int kind)
{
    // A zero turn succeeds before any lock or check and leaves lastError_ as it was.
    if (degrees == 0)
        return true;
    if (!locator_) {
        lastError_ = kImageDBNoLocator;
        return false;
    }
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    if (kind != 0) {
        lastError_ = kImageDBPathUnresolved;
        return false;
    }
    // The list lock is taken after lock_, as in the other methods here, and held to the end
    // because record points into the list.
    const auto listGuard = imageList_->LockGuard();
    ImageInfoRecord* record = RecordAt(index, group);
    if (!record || lastError_ != kImageDBOk)
        return false;
    // The thumbnail as it is now: in the work copy when it is there, else
    // still the committed one.
    ImageInfoRecord current;
    if (!locator_->ResolvePaths(*record, &current) || current.thumbnailPath.empty()) {
        lastError_ = kImageDBPathUnresolved;
        return false;
    }
    // The flag is set before the file is written, so a turned thumbnail in the work copy is known
    // to need a commit. It is put back only when there is no target, as nothing has been written
    // then.
    const bool wasPending = record->pending;
    record->pending = true;
    const std::string target = MakeWorkPath(record->thumbnailPath);
    if (target.empty()) {
        record->pending = wasPending;
        lastError_ = kImageDBPathUnresolved;
        return false;
    }
    // At a full turn a new cycle begins and a fresh backup is asked for. With the sum at 90, a
    // further turn passes false, so that the backup still holds the thumbnail from before the
    // first turn.
    const bool newCycle = IsFullTurn(record->rotation);
    if (!RotateFile(current.thumbnailPath, target, degrees, false, newCycle)) {
        // The backup is from the start of the cycle, so restoring it undoes the earlier turns too.
        // After a turn of 90, a failing second turn therefore leaves the sum at 0, not 90.
        RotationBackups::Restore(target);
        RotationBackups::Remove(target);
        record->rotation = 0;
        lastError_ = kImageDBThumbnailNotRotated;
        return false;
    }
    record->rotation += degrees;
    return true;
}

// Turns the edit thumbnail and the original of each waiting record by its summed angle. A record
// that fails keeps its sum, which is how RestoreFailedRotations finds it afterwards and takes its
// files back. The result is read from lastError_.
bool CFLFolderTreeDB::ApplyPendingRotations()
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    // The recursive lock does not stop a nested call on this same thread while progress is pumped;
    // busy_ does, through RefusedAsBusy. That check must come before the scope, or the method
    // would refuse itself.
    const BusyScope busy(busy_);
    const std::uint16_t count = locator_ ? CountPendingImages(1) : 0;
    if (count > 0) {
        const std::string operation = GetProgressText(1);
        BeginProgress(count);
        int step = 0;
        // The list lock is taken anew in each round, after PumpProgress, so the list may change
        // between rounds; the count and the record are therefore fetched again.
        for (int i = 0; i < imageList_->GetCount(); ++i) {
            PumpProgress();
            const auto listGuard = imageList_->LockGuard();
            ImageInfoRecord* record = imageList_->GetAt(i);
            ImageInfoRecord current;
            if (!record || !locator_->ResolvePaths(*record, &current)) {
                lastError_ = kImageDBPathUnresolved;
                // Records not reached keep their angle and are restored below with the failed
                // ones.
                break;
            }
            if (IsFullTurn(record->rotation) || !record->pending)
                continue;
            StepProgress(step++, operation + " ... " + record->displayName + "\n");
            // Sources where the files are now, targets always in the work
            // copy; the backups are fresh, as these files turn once a cycle.
            if (!RotateFile(current.editThumbnailPath, MakeWorkPath(record->editThumbnailPath), record->rotation,
                            false, true)) {
                lastError_ = kImageDBEditThumbnailNotRotated;
                continue;
            }
            if (!RotateFile(current.originalPath, MakeWorkPath(record->originalPath), record->rotation, true,
                            true)) {
                lastError_ = kImageDBOriginalNotRotated;
                continue;
            }
            // Cleared only once both files are turned, so that the restore below passes this
            // record by; its backups are then no longer needed.
            record->rotation = 0;
            RemoveBackups(*record);
        }
        StepProgress(count, operation + " ... " + GetProgressText(2) + "\n");
    }
    RestoreFailedRotations();
    return lastError_ == kImageDBOk;
}

// Takes a pending record back to the state before its rotation cycle. All three files are restored
// together, because the thumbnail was turned earlier and the others may or may not have followed.
// The pending flag stays, as the files may still need a commit.
void CFLFolderTreeDB::RestoreFailedRotations()
{
    const std::lock_guard guard(lock_);
    rotationsRestored_ = false;
    if (!locator_)
        return;
    const auto listGuard = imageList_->LockGuard();
    for (const auto& record : imageList_->GetRecords()) {
        if (!record || IsFullTurn(record->rotation) || !record->pending)
            continue;
        for (const std::string* name : {&record->thumbnailPath, &record->editThumbnailPath, &record->originalPath})
            RotationBackups::Restore(MakeWorkPath(*name));
        RemoveBackups(*record);
        record->rotation = 0;
        rotationsRestored_ = true;
    }
}

void CFLFolderTreeDB::RemoveBackups(const ImageInfoRecord& record)
{
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        if (!name->empty())
            RotationBackups::Remove(MakeWorkPath(*name));
    }
}

// Commit.

std::uint16_t CFLFolderTreeDB::CountPendingImages(int mode)
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    std::uint16_t count = 0;
    for (const auto& record : imageList_->GetRecords()) {
        if (!record || record->id.empty())
            continue;
        // Mode 1 counts rotations not yet applied: sums of 90 or -180 count, 0 and 360 do not. Any
        // other mode counts records with files to commit.
        if (mode == 1 ? !IsFullTurn(record->rotation) : NeedsCommit(*record))
            ++count;
    }
    return count;
}

// Besides the flag, a file present in the work copy but absent from the committed folder counts,
// so a record whose flag was cleared too early is still found.
bool CFLFolderTreeDB::NeedsCommit(const ImageInfoRecord& record) const
{
    if (record.pending)
        return true;
    for (const std::string* name : {&record.thumbnailPath, &record.editThumbnailPath, &record.originalPath}) {
        if (IsFile(MakeWorkPath(*name)) && !IsFile(MakeCommittedPath(*name)))
            return true;
    }
    return false;
}

// Changes only the flags, not the files. CommitPendingImages leaves them set, and
// DeleteMovedSources skips records that have them, so this belongs between the two.
bool CFLFolderTreeDB::ClearPendingFlags()
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    for (const auto& record : imageList_->GetRecords()) {
        if (record)
            record->pending = false;
    }
    return true;
}

// Copies the files of each record that needs it to the committed folder and stops at the first
// failure. Files copied by then stay there, and the flags stay set, so a later call copies those
// records again.
bool CFLFolderTreeDB::CommitPendingImages()
{
    const std::lock_guard guard(lock_);
    if (RefusedAsBusy())
        return false;
    // A rotation still pending would be committed half: the thumbnail
    // turned, the edit thumbnail and the original not.
    if (CountPendingImages(1) > 0)
        ApplyPendingRotations();
    // Entered only now because ApplyPendingRotations refuses to run while busy_ is set.
    const BusyScope busy(busy_);
    const std::uint16_t count = CountPendingImages(0);
    if (count == 0)
        return true;
    const std::string operation = GetProgressText(0);
    BeginProgress(count);
    int step = 0;
    bool committed = true;
    for (int i = 0; i < imageList_->GetCount() && committed; ++i) {
        PumpProgress();
        // A copy is used because the list is not locked while the files are copied.
        ImageInfoRecord record;
        if (!GetImageInfoCopy(&record, i, 0) || record.id.empty() || !NeedsCommit(record))
            continue;
        StepProgress(step++, operation + " ... " + record.displayName + "\n");
        // The first number is the kind CommitImageFile expects: 0 the original, 1 the thumbnail, 2
        // the edit thumbnail. The original goes last, after both thumbnails have succeeded.
        const std::pair<int, int> files[] = {
            {1, kImageDBThumbnailNotCommitted}, {2, kImageDBEditThumbnailNotCommitted}, {0, kImageDBOriginalNotCommitted}};
        for (const auto& [kind, error] : files) {
            if (!CommitImageFile(i, kind)) {
                lastError_ = error;
                committed = false;
                break;
            }
        }
        if (committed) {
            lastError_ = kImageDBOk;
            // Four quarter turns leave a sum of 360, which ApplyPendingRotations skips, so the
            // thumbnail's backup is still there and is removed here. With any other angle the
            // backups are kept for a restore.
            if (IsFullTurn(record.rotation))
                RemoveBackups(record);
        }
    }
    if (step == count)
        StepProgress(count, operation + " ... " + GetProgressText(2) + "\n");
    return committed;
}

// True also when there is nothing to copy: the record has no such name, or the file is missing
// from the work copy but already committed. Missing in both places is a failure.
bool CFLFolderTreeDB::CommitImageFile(int index, int kind)
{
    const std::lock_guard guard(lock_);
    ImageInfoRecord record;
    // Looking up the record may change lastError_; the caller's value is put back because
    // CommitPendingImages chooses the error itself.
    const int kept = lastError_;
    const bool found = GetImageInfoCopy(&record, index, 0);
    lastError_ = kept;
    if (!found)
        return false;
    const std::string& name = kind == 0   ? record.originalPath
                              : kind == 1 ? record.thumbnailPath
                                          : record.editThumbnailPath;
    if (name.empty())
        return true;
    // Only what the work copy holds: a committed photo whose thumbnail alone
    // was turned keeps its other files where they are.
    const std::string source = MakeWorkPath(name);
    if (!IsFile(source))
        return IsFile(MakeCommittedPath(name));
    return CopyAsNewFile(source, MakeCommittedPath(name));
}

// Deletes the sources of photos imported with move, once their originals are committed. An entry
// that does not qualify yet stays in the map for the next call.
void CFLFolderTreeDB::DeleteMovedSources()
{
    const std::lock_guard guard(lock_);
    const auto listGuard = imageList_->LockGuard();
    for (auto it = movedSources_.begin(); it != movedSources_.end();) {
        const ImageInfoRecord* record = imageList_->FindById(it->first);
        if (!record) {
            // Trashed before a save: the photo stays where the user had it.
            it = movedSources_.erase(it);
            continue;
        }
        const std::string committed = MakeCommittedPath(record->originalPath);
        // The source goes only when the committed original exists with the same number of bytes. A
        // source of 5000 bytes stays if the committed file has 4990.
        if (record->pending || !IsFile(committed) || !IsFile(it->second)
            || SizeOf(committed) != SizeOf(it->second)) {
            ++it;
            continue;
        }
        std::error_code ec;
        // The entry is dropped whether or not the removal worked, so a source that cannot be
        // deleted is left in place and not tried again.
        fs::remove(it->second, ec);
        it = movedSources_.erase(it);
    }
}
