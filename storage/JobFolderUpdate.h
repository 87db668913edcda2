#pragma once

#include "storage/FolderMirror.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class DiskSync;
}

// A save into an existing job folder that writes only what changed: the
// folders it rewrites and the job file are made in an update folder beside
// the job, laid out as the job is, whose other entries are links to the
// job's own so that the writers find what they read. Nothing in the job
// changes until all of it is on the disk. Then a record of the steps that
// put the new entries in place (and remove the dropped ones) is written and
// synced: from that moment the save is done, and whoever finds the record
// (the steps themselves, or the next open or save after a crash) finishes
// it. The record goes last, so a job folder is always the last saved job or
// the new one, whole, once recovered.
//
// Writers in the update folder must replace files, never write into them:
// a rewritten folder begins as hard links of the job's files, and a file
// reached through a link to the job's entries is the job's own. Their syncs
// of what they write there are taken over by the commit.
class JobFolderUpdate {
public:
    // A trailing '/' on the target is ignored.
    explicit JobFolderUpdate(std::string target);
    // Removes an update folder that was not committed.
    ~JobFolderUpdate();

    JobFolderUpdate(const JobFolderUpdate&) = delete;
    JobFolderUpdate& operator=(const JobFolderUpdate&) = delete;

    // Recovers what an interrupted save left beside the target, then makes
    // the update folder: `rewritten` (paths below the target, '/' between
    // names, at most two names deep) become real folders, mirrors of the
    // target's where it has them; every other entry of the target and of
    // the rewritten folders' parents is a link to the target's, but those in
    // `unread` (entries no writer of this save reads, such as the pages
    // kept), which are left out. False, nothing left behind, when the target
    // is not a real folder or a path is not one this class accepts.
    bool Begin(const std::vector<std::string>& rewritten, const std::vector<std::string>& unread = {});

    // The folder the save writes into; empty before Begin and after Commit
    // or Abandon.
    const std::string& UpdateFolder() const { return update_; }

    // An entry below the target (a folder or a file) the commit removes,
    // unless it is a photo file a photo of the saved list names
    // (PhotoFileDrops), in a recovery too. Call before Commit.
    void Drop(const std::string& relative) { dropped_.push_back(relative); }

    // Where a writer puts the new content of files that lie below the target
    // in folders no save rewrites ("ImageContents"): the same names below
    // this folder, which lies inside the update folder. Empty before Begin.
    std::string PutFolder() const;
    // A file below the target (at least two names deep) whose new content
    // was written at the same place below PutFolder(); the commit puts it in
    // place. Call before Commit.
    void Put(const std::string& relative) { put_.push_back(relative); }

    enum class Outcome {
        kLanded,
        // A step this way of saving cannot carry: a name the record cannot
        // hold (a control character, too many folders deep), a link on the
        // way, or a folder on another file system (a mount point). Told
        // before anything is recorded: the target is as it was and the
        // update folder removed; the caller saves the whole folder instead.
        kCannotCarry,
        // A step failed: before the record the target is as it was and the
        // update folder removed; after it the record stays for the next
        // recovery to finish.
        kFailed,
    };
    // Checks every step with the rule Recover applies, puts what was written
    // on the disk, writes the record, and carries it out: the rewritten
    // folders, the files put and `jobFile` (a name directly in the folder)
    // take the place of the target's, the dropped entries go.
    Outcome Commit(const std::string& jobFile);
    // Removes the update folder; the target stays as it was.
    void Abandon();

    // Finishes the steps of a record left beside `target`, or removes an
    // update folder left without one. A record that names anything but
    // plain paths below the target (an absolute path, "..", a link on the
    // way) is reported and ignored, and none of its steps taken: no record a
    // commit writes is such a one. A step that now crosses to another mount
    // is finished on the mount of the job's entry, and one that would
    // change a mount point is left undone and noted (MountCrossingSteps). A
    // file a writer left half-written beside the job file is removed. False
    // when a step could not be taken (the record then stays).
    static bool Recover(const std::string& target);

private:
    // Writes the record and puts it on the disk; the save's commit point.
    bool WriteRecord(const std::string& text);

    std::string target_;
    std::string update_;
    std::vector<std::string> rewritten_;
    std::vector<std::string> dropped_;
    std::vector<std::string> put_;
    foldermirror::LinkedFiles linked_;
    // From Begin to Commit, the writers' syncs below the update folder wait
    // for the commit's own.
    std::unique_ptr<platform::DiskSync> deferredSyncs_;
    bool committed_ = false;
};
