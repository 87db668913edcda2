/*
 * Removes a folder by way of the trash or for good and turns each result into one of three
 * outcomes. ToTrash tries the trash first and falls back to ForGood only after the user agrees;
 * ForGood itself asks nothing. Both refuse a folder that is itself a mount point, through the same
 * message. No state is kept between calls, so each step looks at the disk and the mounts anew.
 */
#include "library/browsers/FolderDeletion.h"

#include "common/FileFolderHelpers.h"
#include "common/MountsLeftInPlace.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "library/LibraryStringIds.h"
#include "platform/files/MountIdentity.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/Trash.h"

#include <vector>

namespace {

FolderDeletion::Outcome RefuseMountPoint(const std::string& folder)
{
    FolderDeletion::TellIsMountPoint(folder);
    return FolderDeletion::Outcome::kKept;
}

}  // namespace

FolderDeletion::Outcome FolderDeletion::ToTrash(const std::string& folder)
{
    switch (platform::Trash::Put(folder)) {
    case platform::Trash::Result::kTrashed:
    // A folder that was already missing counts as success, as it does in ForGood.
    case platform::Trash::Result::kMissing:
        return Outcome::kGone;
    case platform::Trash::Result::kHoldsMount: {
        // The trash gives this result for the folder itself being a mount as well as for mounts
        // below it. The first case leaves nothing to offer, so it is sorted out before the
        // question.
        if (platform::MountIdentity::Current().IsMountPoint(folder))
            return RefuseMountPoint(folder);
        const std::vector<std::string> mounts = platform::MountIdentity::Current().MountPointsBelow(folder);
        if (!UserQuestions::AskCautiousOkCancelNaming(
                kStringDeleteHoldsMounts,
                "Another file system is mounted in this folder (a mount point). A mounted folder cannot go to the "
                "trash; nothing was moved or removed yet. These folders are mounted:\n%1\nDo you want to delete the "
                "rest for good? The mounted folders stay with everything on them.",
                mounts))
            return Outcome::kKept;
        return ForGood(folder);
    }
    // Leaves the switch for the question below, the only result that gets there by a break.
    case platform::Trash::Result::kRefused:
        break;
    }
    if (!UserQuestions::AskCautiousOkCancelNaming(
            kStringDeleteTrashRefused,
            "The trash cannot take this folder; nothing was moved or removed:\n%1\nDo you want to delete it for good?",
            {folder}))
        return Outcome::kKept;
    return ForGood(folder);
}

FolderDeletion::Outcome FolderDeletion::ForGood(const std::string& folder)
{
    if (!EntryExists(folder))
        return Outcome::kGone;
    // Checked here too, because callers can come directly and a mount may have appeared while the
    // user was answering.
    if (platform::MountIdentity::Current().IsMountPoint(folder))
        return RefuseMountPoint(folder);
    std::vector<std::string> mountsLeft;
    platform::ShellFiles::Options options = platform::ShellFiles::Options::Quiet();
    options.mountsLeft = &mountsLeft;
    const int deleted = platform::ShellFiles::Delete(folder, options);
    // The result code alone is not enough: the folder must also be gone from the disk, otherwise
    // the outcome is partial.
    if (deleted == platform::ShellFiles::kOk && !EntryExists(folder))
        return Outcome::kGone;
    MountsLeftInPlace::Tell(mountsLeft);
    // For kMountsLeft the list of mounts already explains what stays. Any other result, even kOk
    // with the folder still present, gets a warning naming the folder.
    if (deleted != platform::ShellFiles::kMountsLeft)
        UserMessages::ShowWarningNaming(kStringDeletePartly, "Not everything could be removed. What remains lies here:\n%1",
                                        {folder});
    return Outcome::kPartly;
}

void FolderDeletion::TellIsMountPoint(const std::string& folder)
{
    UserMessages::ShowWarningNaming(kStringDeleteIsMountPoint,
                                    "This folder is a file system mounted there (a mount point) and is not deleted. "
                                    "Nothing was removed:\n%1",
                                    {folder});
}
