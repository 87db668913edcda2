#pragma once

#include "common/ShellFileOperations.h"

#include <string>
#include <vector>

namespace platform {
class FileOpProgress;
}

// A file operation with the program's progress titles, for the dialogs. The
// owner is the progress display of the window that asked; without one the
// main window's display (when registered) shows the operation.
class CFLShellFileOp {
public:
    // Flags 0: each operation's own defaults.
    explicit CFLShellFileOp(platform::FileOpProgress* owner);
    CFLShellFileOp(FileOpFlags flags, platform::FileOpProgress* owner);

    // Copies the source file or folder into the target folder (or to the
    // target path when no such folder exists). Defaults: rename on collision
    // and report the new name. *newName (may be NULL) receives the copy's path
    // when it was renamed, else is emptied.
    bool Copy(const char* target, const char* source, std::string* newName);
    // Deletes a file or folder tree. Defaults: no confirmation, no progress.
    // A mount point below is left in place, with what it holds, and goes to
    // *mountsLeft (may be NULL); the delete then answers false.
    bool Delete(const char* path, std::vector<std::string>* mountsLeft = nullptr);
    // Renames with the object's flags as they are; always shown by the main
    // window's display.
    bool Rename(const char* from, const char* to);

    // The user interface registers the main window's progress display.
    static void SetMainWindowProgress(platform::FileOpProgress* progress);

private:
    platform::FileOpProgress* Owner() const;

    FileOpFlags flags_ = 0;
    platform::FileOpProgress* owner_ = nullptr;
};

// The folder deletion and the copy that jobs and dialogs use, with the
// program's progress titles.

// Deletes an existing folder with everything in it, permanently; false,
// nothing touched, for a protected folder (IsProtectedFromDeletion) or a path
// that is no folder. A mount point below stays, with what it holds and the
// folders that lead to it, and goes to *mountsLeft (may be NULL).
bool DeleteFolderTree(const std::string& path, platform::FileOpProgress* owner,
                      std::vector<std::string>* mountsLeft = nullptr);
// Copies the file or folder tree into the folder `to` (renaming on
// collision); true when done.
bool ShellCopyFiles(const std::string& to, const std::string& from, platform::FileOpProgress* owner);
