#pragma once

#include <string>

// A folder saved whole is exchanged with its staging copy and the old tree
// removed: a mount point in it would go with the old tree, and the file
// system mounted there would be emptied. Such a folder is never saved
// whole; its changes that leave the mount alone are saved in place
// (JobFolderUpdate), and the user is told which folder stands in the way.
class MountsInSavedFolder {
public:
    // The first mount point a whole save of `folder` would move: the folder
    // itself or one below it; empty when there is none (or no folder yet).
    static std::string FirstMountPoint(const std::string& folder);
    // True, after telling the user which folder is a mount, when `folder`
    // must not be saved whole.
    static bool RefuseWholeSave(const std::string& folder);
};
