#pragma once

#include "storage/FolderMirror.h"

#include <string>
#include <vector>

// A folder (a job, set template or page template) saved as a whole. The save
// writes into a staging folder beside the target, begun as hard links of the
// target's files (copies where a link cannot be made); only when everything
// was written and is on the disk does the staging folder take the target's
// place, and the old folder is removed. A save that fails leaves the target
// as it was, and a power cut after a save leaves the saved folder.
//
// Writers in the staging folder must replace files, never write into them:
// a linked file is still the target's.
//
// The staging folder and the folder moved aside during the swap have names
// of their own beside the target, so what a crash leaves behind is found and
// put right at the next open or save of that target. The staging folder
// carries a mark of its own from its first moment until the old folder is
// gone (the mark then lies in the target), and the old folder takes the
// same save's token with it out of the target's place (SaveMarks): an old
// folder is removed only beside the folder whose mark carries its token.
// Beside anything else in the target's place it is kept and named, never
// removed.
class JobFolderStaging {
public:
    // A trailing '/' on the target is ignored.
    explicit JobFolderStaging(std::string target);
    // Removes a staging folder that was not committed.
    virtual ~JobFolderStaging();

    JobFolderStaging(const JobFolderStaging&) = delete;
    JobFolderStaging& operator=(const JobFolderStaging&) = delete;

    // Recovers what an interrupted save left beside the target, then makes
    // the staging folder as a mirror of the target (an empty one when the
    // target does not exist yet). False, nothing left behind, on failure; an
    // existing target that is not a real folder (a file, a link) is refused.
    bool Begin();

    // What the commit does with the old target's entries the mirror left out.
    enum class LeftOut {
        kRemoved,
        // Into the desktop's trash, listed under their place in the target;
        // removed with the old folder where the trash cannot take them.
        kTrashed,
    };
    // Entries directly in the target that the mirror leaves out, so that the
    // commit drops them: a save that replaces them wholly must not leave the
    // old ones beside the new. Call before Begin.
    void LeaveOut(std::vector<std::string> names, LeftOut disposal = LeftOut::kRemoved)
    {
        leftOut_ = std::move(names);
        leftOutDisposal_ = disposal;
    }

    const std::string& Target() const { return target_; }
    // The folder the save writes into; empty before Begin and after Commit
    // or Abandon.
    const std::string& StagingFolder() const { return staging_; }

    // The files of the mirror that are links of the target's, by their path
    // in the staging folder, with the identity they had when linked.
    using LinkedFiles = foldermirror::LinkedFiles;

    // Puts what was written in the staging folder on the disk (the data of
    // each file that is not a link of the target's, then every folder of
    // the staging tree), puts the folder in
    // the target's place, syncs the target's parent folder and removes the
    // old target. False when a step fails: before the swap the target is as
    // it was and the staging folder removed; a parent that cannot be synced
    // after it leaves the new folder in place, not surely on the disk.
    bool Commit();
    // Removes the staging folder; the target stays as it was.
    void Abandon();

    // Restores or removes what an interrupted save left beside `target`: an
    // update whose record was written is finished, one without is dropped
    // (JobFolderUpdate::Recover). With the target missing, the staging
    // folder is removed and a folder moved aside put back (noted for the
    // open to name). Beside the result of the save that moved it (the
    // target's mark carries the old folder's token) the old folder is
    // removed, whichever name it lies under, and then the mark. Beside
    // anything else in the target's place (a folder without the mark or
    // with another save's, a link, a file) only the save's own unfinished
    // staging folder beside a real folder is removed: a folder moved aside,
    // both save folders, a staging folder beside a link or a file, and an
    // old folder exchanged out are kept under kept albums' names and noted
    // (JobFolderMends). A token left in the target by a swap that never
    // came is removed. False when something could not be put right.
    static bool Recover(const std::string& target);

    // The names beside the target; empty for a target without a name of its
    // own ("", "/", "..").
    static std::string StagingPathFor(const std::string& target);
    static std::string MovedAsidePathFor(const std::string& target);
    // Where a job being replaced by a new one waits (JobFolderReplacement);
    // a name a save's recovery leaves alone.
    static std::string ReplacedPathFor(const std::string& target);
    // Where a save that writes only what changed keeps its new entries, and
    // the record of the steps that put them in place (JobFolderUpdate).
    static std::string UpdatePathFor(const std::string& target);
    static std::string UpdateRecordPathFor(const std::string& target);
    // The note of the folders a recovery kept beside the target, until the
    // open names them (JobFolderMends).
    static std::string KeptNotePathFor(const std::string& target);
    // The mark a save's own folder carries inside it (OwnSaveMarkIn of the
    // staging folder or of the target).
    static std::string OwnSaveMarkIn(const std::string& folder);

    // Removes a folder of this class's names beside `target` (a link of that
    // name is removed, never followed); one that cannot be removed is set
    // aside under a leftover name. False only when it still holds its name.
    static bool RemoveOwnFolder(const std::string& path, const std::string& target);

    // A staging or moved-aside folder that cannot be removed (a folder in it
    // this user may not empty) is renamed to a numbered leftover name beside
    // the target instead, so that it blocks no later save. Removes the
    // leftovers that can be removed now and answers the paths of the others.
    static std::vector<std::string> RemoveLeftovers(const std::string& target);

protected:
    // Swaps the staging folder and the existing target: one atomic exchange
    // where the file system offers it, else the target moved aside and the
    // staging folder renamed into its place. On success the old target lies
    // at the staging path or the moved-aside path. False leaves the target
    // in place.
    virtual bool SwapIntoPlace();
    // Exchanges two existing folders in one step; 0, or the errno of the
    // failure (EINVAL, ENOSYS or ENOTSUP where the file system cannot).
    virtual int ExchangeFolders(const std::string& a, const std::string& b);
    // Renames a folder onto a free name; 0, or the errno of the failure.
    virtual int RenameFolder(const std::string& from, const std::string& to);

private:
    // SwapIntoPlace, with this save's token written into the old folder
    // first (and taken out again where the swap fails).
    bool SwapMarkedIntoPlace();
    bool SwapByTwoRenames();
    // The left-out entries of the old target, lying at `oldTree` after the
    // swap, into the trash.
    void TrashLeftOut(const std::string& oldTree) const;

    std::string target_;
    std::string staging_;
    // This save's, in its staging folder's mark and in the old folder.
    std::string token_;
    std::vector<std::string> leftOut_;
    LeftOut leftOutDisposal_ = LeftOut::kRemoved;
    LinkedFiles linked_;
    bool committed_ = false;
};
