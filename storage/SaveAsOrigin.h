#pragma once

#include <string>

// Where the open job was before CopyJobForSaveAs pointed it at a new folder:
// what RevertSaveAs needs when the save that follows fails.
struct SaveAsOrigin {
    std::string jobFile;
    std::string jobFolder;
    std::string customerName;
    std::string comment;
    std::string newFolder;
    // The copy made the new folder, so nothing else is in it.
    bool newFolderMade = false;
};
