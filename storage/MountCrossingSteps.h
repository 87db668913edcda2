#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// What a recorded save's steps left undone is noted here for the open or
// save that ran them to name to the user when it ends: a step that failed
// (its record stays, and the next recovery tries it again) and one that
// would change a mount point.
//
// The steps of a recorded save that a rename cannot take because they cross
// from one mount to another (a folder of the job mounted since the save
// checked its steps, or a bind mount made while it ran). The record is the
// save's commit point, so such a step is finished another way, on the
// mount of the job's entry: a record that cannot be finished would block
// every later open and save of the job. A mount point itself, and a folder
// that holds one, is never emptied, replaced or removed: the caller leaves
// that step undone (HoldsAMount) and notes it.
class MountCrossingSteps {
public:
    // Puts a copy of `written` (a file or a folder tree) in the place of
    // `there`: the copy is made beside `there` and on its disk first, then
    // renamed over it (a folder there removed first) and that name synced.
    // Only then does `written` go, by one rename to `retired` (a free name
    // in the folder that holds the save's new entries, which a recovery
    // reads as the step taken), synced, and then removed: a crash at any
    // moment leaves the step still to take from a whole `written`, or
    // taken.
    // `ec` tells a step not taken. A step taken whose retired copy cannot
    // be removed answers false: the copy stays in the update folder, with
    // which it is set aside when that folder cannot be removed.
    static bool PutInPlace(const std::filesystem::path& written, const std::filesystem::path& there,
                           const std::filesystem::path& retired, std::error_code& ec);
    // Removes the copy a try that stopped made beside `there`, if any.
    static void RemoveCarriedCopy(const std::filesystem::path& there);
    // Removes the copies a try that stopped left anywhere a step of a save
    // can reach on a mount below `target` (or on `target` itself, a mount
    // point): no later try takes one up, each makes its own. Answers the
    // ones that cannot be removed.
    static std::vector<std::string> RemoveCarriedCopies(const std::string& target);
    // Removes `entry` where it lies, in place of moving it aside.
    static void RemoveInPlace(const std::filesystem::path& entry, std::error_code& ec);
    // Whether `entry` is a mount point or a folder that holds one.
    static bool HoldsAMount(const std::filesystem::path& entry);

    // Why a step was noted.
    enum class Undone {
        // It would change a mount point; it is never taken.
        kMountInTheWay,
        // It failed; its record stays, and the next recovery tries again.
        kFailed,
        // It was taken, but the copy it was carried from could not be
        // removed.
        kCopyKept,
    };
    // Whose steps they are: the save that runs them after its own record,
    // or an earlier save whose record a recovery found.
    enum class Whose { kEarlierSave, kThisSave };
    // Notes a step below `target`, by the path of its entry.
    static void NoteUnfinished(const std::string& target, const std::string& entry,
                               Undone why = Undone::kMountInTheWay, Whose whose = Whose::kEarlierSave);
    // The entries noted for `target` since the last call, which forgets them.
    static std::vector<std::string> TakeUnfinished(const std::string& target);
    // Names the steps noted for `target` to the user, once, each by what
    // happened to it and whose save it was; for copies that stayed, the
    // folders they stayed in, which it answers.
    static std::vector<std::string> ReportUnfinished(const std::string& target);
};
