#pragma once

#include <string>

// The marks by which a recovery tells what a whole-folder save
// (JobFolderStaging) left beside a job from anything else there. Each save
// has a token of its own. Its staging folder carries the save's mark, with
// that token, from its first moment; the mark goes with the folder into the
// job's place. Just before the swap the save writes the same token into the
// old folder, which it then moves out of the job's place (to the staging
// folder's name by an exchange, or aside by two renames).
//
// An old folder is the save's to remove only beside the job folder whose
// mark carries its token: a copy of a job put back by hand carries no mark,
// or the mark of another save (it was taken while that save ended), or an
// earlier version's mark without a token, and beside it the old folder is
// kept. A mark is read only from a plain file and only up to a small size;
// anything else of that name counts as no mark.
//
// The folders given are real folders (their own names not links): a mark
// is never followed as a link, but a folder that is one would be.
class SaveMarks {
public:
    // A new token, 16 random bytes in hex.
    static std::string NewToken();

    static std::string OwnSaveMarkIn(const std::string& folder);
    static std::string OldFolderMarkIn(const std::string& folder);

    // Makes the mark in a new staging folder; false when it cannot be made
    // as a plain file of its own.
    static bool MarkStaging(const std::string& staging, const std::string& token);
    // Whether a plain file of the mark's name is in the folder, whatever it
    // holds: a staging folder an earlier version began carries one without
    // a token, and one stopped as its mark was being made an empty one.
    static bool HasOwnSaveMark(const std::string& folder);

    // Writes the token into the folder the save is about to move out of
    // the job's place, on the disk with its name before the move. A mark
    // left there by an earlier attempt is replaced.
    static bool MarkOldFolder(const std::string& folder, const std::string& token);
    // Whether `old` carries the token of the mark in `target`, a real folder.
    static bool IsOldFolderOf(const std::string& old, const std::string& target);
    // Whether `folder` carries an old folder's token, of whichever save.
    static bool IsAnOldFolder(const std::string& folder);

    // Removes the mark of that name in `folder` where it is a plain file or
    // a link (a link is never followed); false when one stays.
    static bool RemoveOwnSaveMark(const std::string& folder);
    static bool RemoveOldFolderMark(const std::string& folder);

    // Whether `name` is one of the marks' names.
    static bool IsMarkName(const std::string& name);
};
