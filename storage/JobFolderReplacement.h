#pragma once

#include <string>
#include <vector>

// An existing job folder that a new job of the same name is to replace. The
// old folder is moved aside under a name of its own beside the job (not the
// name a save moves a folder aside under: the new job's first save would put
// it back while the job is being made), so a crash while the new job is made
// leaves it where the next open of the job finds and puts it back. Only once
// the new job exists is the old folder removed; when it could not be made,
// what the attempt left is removed and the old folder put back.
class JobFolderReplacement {
public:
    explicit JobFolderReplacement(std::string jobFolder);
    // Puts the old folder back unless Finish was called.
    ~JobFolderReplacement();

    JobFolderReplacement(const JobFolderReplacement&) = delete;
    JobFolderReplacement& operator=(const JobFolderReplacement&) = delete;

    // False, the folder where it was, when it cannot be moved aside (a file
    // or link of that name, no rights, a name of its own not possible).
    bool MoveAside();
    // `created`: the old folder is removed; otherwise it takes the place of
    // whatever the attempt left. False when that could not be done (the old
    // folder then stays aside, for the next open to put back). A mount the
    // old folder held is never entered: it stays, with the folders that lead
    // to it, under a plain name beside the job (MountsLeft).
    bool Finish(bool created);
    // The mount points the removal of the old folder left, where they lie now.
    const std::vector<std::string>& MountsLeft() const { return mountsLeft_; }
    // Names those mount points to the user, where they lie now: with the
    // folder kept beside the new job, or in place where it could not be
    // renamed.
    void TellMountsLeft() const;

    // Puts a folder an interrupted replacement left aside back, when no job
    // took its place. Beside a job in its place (the new one, whole or not)
    // it is kept under a kept album's name (KeptAlbumNames), noted for the
    // open to name (JobFolderMends), so that it never blocks a later
    // replacement: nothing of the user's is removed. False when it could be
    // neither put back nor kept.
    static bool Recover(const std::string& jobFolder);

private:
    bool RemoveOldJob();

    std::string target_;
    std::string aside_;
    bool movedAside_ = false;
    std::vector<std::string> mountsLeft_;
    bool mountsMoved_ = false;
};
