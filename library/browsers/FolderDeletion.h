#pragma once

#include <string>

// Deletes a job's, a template's or an ordinary folder as the user asked, and
// tells the user whatever did not go as asked. Nothing that holds a mount
// goes to the trash, where the mount would move with its folder: the user is
// asked whether to delete the rest for good, the mounts staying with all
// they hold. A folder that is itself a mount point is refused whole. Where
// the trash cannot take the folder, nothing moves and the user is asked
// whether to delete it for good.
class FolderDeletion {
public:
    enum class Outcome {
        // Nothing of the folder is left.
        kGone,
        // Some of it went; the user was told what stays and where.
        kPartly,
        // Nothing went: the user said no, or was told why.
        kKept,
    };

    // To the trash where it can go there; else as the user answers.
    static Outcome ToTrash(const std::string& folder);
    // For good, without asking.
    static Outcome ForGood(const std::string& folder);

    // Tells the user that the folder is itself a mount point and is left
    // whole: what every removal or replacement of a job folder says of one.
    static void TellIsMountPoint(const std::string& folder);
};
