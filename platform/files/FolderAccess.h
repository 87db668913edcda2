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

}  // namespace platform
