#pragma once

#include <string>

// Whether a job (or template) folder can be saved in place by this user. A
// save makes its staging folder in the folder's parent, exchanges the two
// and then removes the old tree, so it needs the right to change the parent,
// to move the folder out of it, and to empty every folder of the old tree.
// A folder that fails any of these is opened and shown read-only, and a save
// into it is refused before anything is written.
class JobFolderAccess {
public:
    // True for a folder that does not exist yet: the save makes it.
    static bool CanSaveInPlace(const std::string& folder);
};
