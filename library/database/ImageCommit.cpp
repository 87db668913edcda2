/*
 * Copies a job's photo files: new and turned ones from the work folder into the committed folder,
 * or the whole set into another job's folder. CommitPendingImages has pending turns applied, asks
 * the core which records need a commit and passes their files to CommitImageFile; that path and
 * CopyImageFilesTo both end in CopyAsNewFile. DeleteMovedSources skips records still marked
 * pending, so ClearPendingFlags has to run before it can let their sources go. CopyImageFilesTo
 * keeps the names it replaced, so that RevertCopiedNames can put them back if the save fails.
 */
#include "library/database/ImageCommit.h"

#include "common/PathStrings.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/CopyTargetNames.h"
#include "library/database/FolderTreeDBCore.h"
#include "library/database/ImageRotation.h"
#include "platform/files/FolderCaseProbe.h"
#include "platform/files/ReplacingFile.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsFullTurn(int degrees) { return degrees % 360 == 0; }

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A size that cannot be read comes back as 0 instead of throwing.
std::uintmax_t SizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

}  // namespace

ImageCommit::ImageCommit(FolderTreeDBCore& core, ImageRotation& rotation)
    : core_(core)
    , rotation_(rotation)
{
}

// CommitPendingImages leaves the flags set, so they are cleared by this separate call. From then
// on the core finds unsaved files by comparing the work folder with the committed one.
bool ImageCommit::ClearPendingFlags()
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    for (const auto& record : core_.imageList->GetRecords()) {
        if (record)
            record->pending = false;
    }
    return true;
}

bool ImageCommit::CommitPendingImages()
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    // A rotation still pending would be committed half: the thumbnail
    // turned, the edit thumbnail and the original not.
    if (core_.CountPendingImages(1) > 0)
        rotation_.ApplyPendingRotations();
    // Set after the turns are applied, since a change asked for while the mark stands is refused.
    // The scope clears it on each way out below.
    const FolderTreeDBCore::BusyScope busy(core_.busy);
    // Taken after the turns, so that the files they rewrote are found as well.
    const std::vector<int> toCommit = core_.ImagesToCommit();
    if (toCommit.empty())
        return true;
    const int count = static_cast<int>(toCommit.size());
    const std::string operation = FolderTreeDBCore::ProgressText(0);
    core_.BeginProgress(count);
    auto next = toCommit.begin();
    int step = 0;
    bool committed = true;
    // Walks the whole list and pumps events at each position. With 2 and 5 to commit, positions 0
    // and 1 just pump, 2 matches and moves `next` on to 5. The first file that fails ends the
    // loop.
    for (int i = 0; i < core_.imageList->GetCount() && committed; ++i) {
        core_.PumpProgress();
        if (next == toCommit.end() || *next != i)
            continue;
        ++next;
        ImageInfoRecord record;
        if (!core_.CopyRecordAt(&record, i, 0))
            continue;
        core_.StepProgress(step++, operation + " ... " + record.displayName + "\n");
        // Each file is paired with the error that reports its failure, and the original goes last.
        const std::pair<int, int> files[] = {
            {1, kImageDBThumbnailNotCommitted}, {2, kImageDBEditThumbnailNotCommitted}, {0, kImageDBOriginalNotCommitted}};
        for (const auto& [kind, error] : files) {
            if (!CommitImageFile(i, kind)) {
                core_.lastError = error;
                committed = false;
                break;
            }
        }
        if (committed) {
            core_.lastError = kImageDBOk;
            // Reached after all three files are in place. A record with a turn still to apply, say
            // 90 degrees, keeps its backups.
            if (IsFullTurn(record.rotation))
                core_.RemoveBackups(record);
        }
    }
    if (step == count)
        core_.StepProgress(count, operation + " ... " + FolderTreeDBCore::ProgressText(2) + "\n");
    return committed;
}

bool ImageCommit::CommitImageFile(int index, int kind)
{
    const std::lock_guard guard(core_.lock);
    ImageInfoRecord record;
    // CopyRecordAt overwrites lastError, while the caller here reports failures with codes of its
    // own, so the earlier value is put back.
    const int kept = core_.lastError;
    const bool found = core_.CopyRecordAt(&record, index, 0);
    core_.lastError = kept;
    if (!found)
        return false;
    const std::string& name = kind == 0   ? record.originalPath
                              : kind == 1 ? record.thumbnailPath
                                          : record.editThumbnailPath;
    // A record may lack one of its files; that is nothing to copy, not a failure.
    if (name.empty())
        return true;
    // Only what the work copy holds under this very name: a committed photo
    // whose thumbnail alone was turned keeps its other files where they
    // are, and a work file whose name differs in case is another photo's.
    const std::string source = core_.MakeWorkTarget(name);
    // With no work file the committed one must already be there. If neither exists, the commit of
    // this photo fails.
    if (!IsFile(source))
        return IsFile(core_.MakeCommittedPath(name));
    return CopyAsNewFile(source, core_.MakeCommitTarget(name));
}

void ImageCommit::DeleteMovedSources()
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    // erase returns the next entry, so the loop header has no step of its own and the branch that
    // keeps an entry advances by hand.
    for (auto it = core_.movedSources.begin(); it != core_.movedSources.end();) {
        const ImageInfoRecord* record = core_.imageList->FindById(it->first);
        if (!record) {
            // Trashed before a save: the photo stays where the user had it.
            it = core_.movedSources.erase(it);
            continue;
        }
        const std::string committed = core_.MakeCommittedPath(record->originalPath);
        // The source goes once the record is no longer pending and the committed original exists
        // with the same size. If the committed file has 4000 bytes and the source 5000, the source
        // and its entry stay for a later call.
        if (record->pending || !IsFile(committed) || !IsFile(it->second)
            || SizeOf(committed) != SizeOf(it->second)) {
            ++it;
            continue;
        }
        std::error_code ec;
        fs::remove(it->second, ec);
        it = core_.movedSources.erase(it);
    }
}

bool ImageCommit::CopyImageFilesTo(const std::string& targetJobFolder)
{
    const std::lock_guard guard(core_.lock);
    // Filled again after all files are copied, so a copy that fails leaves RevertCopiedNames
    // nothing to undo.
    renamed_.clear();
    std::string root;
    if (!FolderTreeDBCore::MakeContentsFolder(targetJobFolder, &root))
        return false;
    const auto listGuard = core_.imageList->LockGuard();
    const auto& records = core_.imageList->GetRecords();
    // Null records are kept as null entries: position `at` must mean the same photo in `listed`,
    // `records` and the planned names. The pointers are borrowed, so the list guard has to last to
    // the end.
    std::vector<const ImageInfoRecord*> listed;
    listed.reserve(records.size());
    for (const auto& record : records)
        listed.push_back(record.get());
    // Every name is settled before the first file is written: a refusal
    // leaves the new folder as it was.
    CopyTargetNames names(root, platform::FolderCaseProbe::Current());
    if (!names.Plan(listed))
        return false;
    bool copied = true;
    for (std::size_t at = 0; at < listed.size(); ++at) {
        const ImageInfoRecord* record = listed[at];
        ImageInfoRecord from;
        ImageInfoRecord to;
        // Each file where it is: a pending record's files not yet in the
        // work copy are still the committed ones.
        if (!record || !core_.locator || !core_.locator->ResolvePaths(*record, &from)
            || !CFLImageFileLocator::TargetPathsInFolder(names.Names()[at], &to, root)) {
            // One record that cannot be resolved makes the whole copy fail, though the remaining
            // ones are still tried.
            copied = false;
            continue;
        }
        for (const auto& [source, target] : {std::pair{from.thumbnailPath, to.thumbnailPath},
                                             std::pair{from.editThumbnailPath, to.editThumbnailPath},
                                             std::pair{from.originalPath, to.originalPath}}) {
            // An empty source means the record has no such file and is passed over.
            if (!source.empty() && !CopyAsNewFile(source, target))
                copied = false;
        }
    }
    // Returning before the names change keeps the records pointing at the files of the job that is
    // still open.
    if (!copied)
        return false;
    // The open job becomes the new one: its records name what the copy
    // wrote, and the list the save writes there says so.
    for (std::size_t at = 0; at < listed.size(); ++at) {
        ImageInfoRecord* record = records[at].get();
        const ImageInfoRecord& name = names.Names()[at];
        if (!record || (record->thumbnailPath == name.thumbnailPath
                        && record->editThumbnailPath == name.editThumbnailPath
                        && record->originalPath == name.originalPath))
            continue;
        // The old names must be saved before the lines below overwrite them. If the original alone
        // took a new name, all three are still kept and later restored together.
        renamed_.push_back({record->id, record->thumbnailPath, record->editThumbnailPath, record->originalPath});
        record->thumbnailPath = name.thumbnailPath;
        record->editThumbnailPath = name.editThumbnailPath;
        record->originalPath = name.originalPath;
    }
    return true;
}

void ImageCommit::RevertCopiedNames()
{
    const std::lock_guard guard(core_.lock);
    const auto listGuard = core_.imageList->LockGuard();
    for (const RenamedRecord& renamed : renamed_) {
        // Looked up by id, as positions may have shifted since the copy; a record that has gone is
        // skipped.
        ImageInfoRecord* record = core_.imageList->FindById(renamed.id);
        if (!record)
            continue;
        record->thumbnailPath = renamed.thumbnailPath;
        record->editThumbnailPath = renamed.editThumbnailPath;
        record->originalPath = renamed.originalPath;
    }
    // A second call then changes nothing.
    renamed_.clear();
}

bool ImageCommit::FindCopyClash(const std::string& targetJobFolder, std::string* first, std::string* second)
{
    const std::lock_guard guard(core_.lock);
    std::string root;
    if (!FolderTreeDBCore::MakeContentsFolder(targetJobFolder, &root))
        return false;
    const auto listGuard = core_.imageList->LockGuard();
    std::vector<const ImageInfoRecord*> listed;
    for (const auto& record : core_.imageList->GetRecords())
        listed.push_back(record.get());
    // The same plan as in CopyImageFilesTo, from the same folder and records, but no file is
    // copied.
    CopyTargetNames names(root, platform::FolderCaseProbe::Current());
    if (names.Plan(listed))
        return false;
    // The clash positions index `listed`, which is why it takes the records in list order without
    // leaving out null ones. Either output may be null.
    if (first)
        *first = listed[names.ClashFirst()]->displayName;
    if (second)
        *second = listed[names.ClashSecond()]->displayName;
    return true;
}

bool ImageCommit::CopyAsNewFile(const std::string& source, const std::string& target)
{
    // MakeCommitTarget gives an empty path for a name outside the committed folder, and such a
    // file is refused here.
    if (target.empty() || !MakeFolderPathStd(target))
        return false;
    // The committed folder may be a save's staging copy whose files are
    // links to the saved job's: a file there is replaced, never written into.
    platform::ReplacingFile file(target);
    if (file.WritePath().empty())
        return false;
    std::error_code ec;
    // Without an overwrite option copy_file fails if something already stands at the write path.
    fs::copy_file(source, file.WritePath(), ec);
    if (ec)
        return false;
    // The core tells a committed file from an uncommitted one by size and time, so the copy must
    // carry the source's time, or the photo would count as unsaved again. Failing to set it does
    // not fail the copy.
    const auto time = fs::last_write_time(source, ec);
    if (!ec)
        fs::last_write_time(file.WritePath(), time, ec);
    return file.Commit();
}
