/*
 * Turns photos in two stages that meet in the record's rotation sum. RotateImage turns the
 * thumbnail and adds the degrees to the sum; ApplyPendingRotations later turns the edit thumbnail
 * and the original by that sum and sets it to 0. A pending record whose sum is not a full turn
 * therefore still has work open, and RestoreFailedRotations puts back the files of just those
 * records. Where both locks are needed, the core's lock is taken before the list's.
 */
#include "library/database/ImageRotation.h"

#include "common/CFLImageHelper.h"
#include "common/PathStrings.h"
#include "common/SizeHelpers.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/FolderTreeDBCore.h"
#include "library/database/RotationBackups.h"

namespace {

// True for 0 as well as for 360 or -720: four turns of 90 leave the other two files nothing to do.
bool IsFullTurn(int degrees) { return degrees % 360 == 0; }

}  // namespace

ImageRotation::ImageRotation(FolderTreeDBCore& core)
    : core_(core)
{
}

bool ImageRotation::RotateFile(const std::string& source, const std::string& target, int degrees, bool keepExif,
                               bool freshBackup)
{
    // The backup comes before the turn, and when it fails the target is not turned at all. Source
    // and target can be the same file, once the work copy has it.
    if (source.empty() || target.empty() || !MakeFolderPathStd(target)
        || !RotationBackups::Make(source, target, freshBackup))
        return false;
    CFLImageHelper helper;
    // The sum can pass a full turn (five turns of 90 make 450), hence the wrapping.
    return helper.RotateImageFile(source.c_str(), target.c_str(), WrapDegrees(degrees), keepExif);
}

bool ImageRotation::RotateImage(int index, int group, int degrees, int kind)
{
    if (degrees == 0)
        return true;
    if (!core_.locator) {
        core_.lastError = kImageDBNoLocator;
        return false;
    }
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    if (kind != 0) {
        core_.lastError = kImageDBPathUnresolved;
        return false;
    }
    const auto listGuard = core_.imageList->LockGuard();
    ImageInfoRecord* record = core_.RecordAt(index, group);
    if (!record || core_.lastError != kImageDBOk)
        return false;
    // The thumbnail as it is now: in the work copy when it is there, else
    // still the committed one.
    ImageInfoRecord current;
    if (!core_.locator->ResolvePaths(*record, &current) || current.thumbnailPath.empty()) {
        core_.lastError = kImageDBPathUnresolved;
        return false;
    }
    const bool wasPending = record->pending;
    // Set only after the paths were resolved, which needs the flag as it was. Without it
    // ApplyPendingRotations would pass the record over. The old value returns only if no target
    // can be made, before a file is touched.
    record->pending = true;
    const std::string target = core_.MakeWorkTarget(record->thumbnailPath);
    if (target.empty()) {
        record->pending = wasPending;
        core_.lastError = kImageDBPathUnresolved;
        return false;
    }
    // A sum of 0 or 360 starts a new cycle with a fresh backup; at 90 or 180 the cycle is still
    // open and none is asked for.
    const bool newCycle = IsFullTurn(record->rotation);
    if (!RotateFile(current.thumbnailPath, target, degrees, false, newCycle)) {
        RotationBackups::Restore(target);
        RotationBackups::Remove(target);
        // The sum is dropped along with the restored thumbnail, including earlier turns of the
        // cycle, so that the other files are not turned later on their own.
        record->rotation = 0;
        core_.lastError = kImageDBThumbnailNotRotated;
        return false;
    }
    record->rotation += degrees;
    return true;
}

bool ImageRotation::ApplyPendingRotations()
{
    const std::lock_guard guard(core_.lock);
    if (core_.RefusedAsBusy())
        return false;
    // Events pumped below can call back into the database on this same thread, where the lock does
    // not hold them off; the busy mark does.
    const FolderTreeDBCore::BusyScope busy(core_.busy);
    const std::uint16_t count = core_.locator ? core_.CountPendingImages(1) : 0;
    if (count > 0) {
        const std::string operation = FolderTreeDBCore::ProgressText(1);
        core_.BeginProgress(count);
        int step = 0;
        for (int i = 0; i < core_.imageList->GetCount(); ++i) {
            // Pumped before the list is locked. The count and the record are fetched anew in each
            // round, so no record pointer is kept across the events.
            core_.PumpProgress();
            const auto listGuard = core_.imageList->LockGuard();
            ImageInfoRecord* record = core_.imageList->GetAt(i);
            // Only the records to turn are looked up on the disk: a job of
            // many thousand photos turns one without resolving them all.
            if (record && (IsFullTurn(record->rotation) || !record->pending))
                continue;
            ImageInfoRecord current;
            if (!record || !core_.locator->ResolvePaths(*record, &current)) {
                core_.lastError = kImageDBPathUnresolved;
                break;
            }
            core_.StepProgress(step++, operation + " ... " + record->displayName + "\n");
            // Sources where the files are now, targets always in the work
            // copy; the backups are fresh, as these files turn once a cycle.
            if (!RotateFile(current.editThumbnailPath, core_.MakeWorkTarget(record->editThumbnailPath),
                            record->rotation, false, true)) {
                // The sum stays as it is, which marks the record for RestoreFailedRotations; the
                // remaining photos are still turned.
                core_.lastError = kImageDBEditThumbnailNotRotated;
                continue;
            }
            if (!RotateFile(current.originalPath, core_.MakeWorkTarget(record->originalPath), record->rotation, true,
                            true)) {
                core_.lastError = kImageDBOriginalNotRotated;
                continue;
            }
            // Reached only when both files have turned. From here the record counts as done, and
            // its backups are no longer needed.
            record->rotation = 0;
            core_.RemoveBackups(*record);
        }
        core_.StepProgress(count, operation + " ... " + FolderTreeDBCore::ProgressText(2) + "\n");
    }
    // Runs after success too, and then finds no open record. After a break it also puts back the
    // photos the loop had not reached.
    RestoreFailedRotations();
    return core_.lastError == kImageDBOk;
}

void ImageRotation::RestoreFailedRotations()
{
    // ApplyPendingRotations already holds this lock when it calls, so the mutex has to be a
    // recursive one.
    const std::lock_guard guard(core_.lock);
    rotationsRestored_ = false;
    if (!core_.locator)
        return;
    const auto listGuard = core_.imageList->LockGuard();
    for (const auto& record : core_.imageList->GetRecords()) {
        if (!record || IsFullTurn(record->rotation) || !record->pending)
            continue;
        // The thumbnail goes back as well: it turned earlier, in RotateImage, and would otherwise
        // no longer match the other two files.
        for (const std::string* name : {&record->thumbnailPath, &record->editThumbnailPath, &record->originalPath})
            RotationBackups::Restore(core_.MakeWorkTarget(*name));
        core_.RemoveBackups(*record);
        record->rotation = 0;
        rotationsRestored_ = true;
    }
}
