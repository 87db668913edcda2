#pragma once

#include <string>

namespace platform {

// Whether this user may make, rename and remove entries in the folder (write
// and search rights on it). False for a path that is not a folder.
bool CanChangeEntriesOf(const std::string& folder);

// Whether this user may rename or remove the entry from the folder that
// holds it: beyond the rights on that folder, a folder with the sticky bit
// (a shared one such as /tmp) lets only the owner of the entry or of the
// folder do it.
bool CanMoveEntryOutOfItsFolder(const std::string& entry);

// Whether this user can reach what lies below the path: true for a folder
// it may enter (search rights; reading its names is not needed) and for a
// path that leads to nothing or to a file (nothing lies below it); false for
// a folder it may not enter, or a path whose way it may not pass.
bool CanReachBelow(const std::string& path);

// Whether this user may change the entries of every folder below `folder`
// (not the folder itself), and read each one to find the folders below it.
// Links are neither followed nor entered. False when any folder cannot be
// opened or listed.
bool CanChangeEntriesOfEveryFolderBelow(const std::string& folder);

}  // namespace platform
