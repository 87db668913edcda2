#pragma once

#include "platform/files/SpecialFolders.h"

#include <QString>

#include <string>
#include <vector>

namespace platform {
class FileOpProgress;
}

// Flags of a file operation.
using FileOpFlags = unsigned;
inline constexpr FileOpFlags kFileOpSilent = 0x0004;             // no progress
inline constexpr FileOpFlags kFileOpRenameOnCollision = 0x0008;  // "name(1).ext" when taken
inline constexpr FileOpFlags kFileOpNoConfirmation = 0x0010;     // replace without asking
inline constexpr FileOpFlags kFileOpWantMappingHandle = 0x0020;  // report a renamed copy
inline constexpr FileOpFlags kFileOpNoConfirmMkdir = 0x0200;     // missing folders are always made
inline constexpr FileOpFlags kFileOpNoCopySecurityAttribs = 0x0800;
// The program's own copies: silent, replacing without asking, making missing
// folders, without the source's security attributes.
inline constexpr FileOpFlags kFileOpQuietCopy =
    kFileOpSilent | kFileOpNoConfirmation | kFileOpNoConfirmMkdir | kFileOpNoCopySecurityAttribs;

enum class FileOpFunction { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

// Runs one file operation: 0 on success, else the failure code of
// platform::ShellFiles. progress (may be NULL) shows it, without a title.
// mountsLeft (may be NULL) receives the mount points a delete or move left
// in place (platform::ShellFiles::kMountsLeft).
int ShellFileOperation(platform::FileOpProgress* progress, const char* from, const char* to,
                       FileOpFunction function, FileOpFlags flags);
int ShellFileOperation(platform::FileOpProgress* progress, const QString& title, const char* from,
                       const char* to, FileOpFunction function, FileOpFlags flags,
                       std::string* renamedTo, std::vector<std::string>* mountsLeft = nullptr);
int ShellMoveFile(platform::FileOpProgress* progress, const char* from, const char* to, FileOpFlags flags);
int ShellCopyFile(platform::FileOpProgress* progress, const char* from, const char* to, FileOpFlags flags);

// Deletes an existing file or folder tree without progress; false for NULL, a
// path that does not exist or a folder protected from deletion.
bool ShellDeleteFolder(const char* path);

// Copies the folder tree, skipping files whose copy in the target is not
// older than the source. False for NULL, a source that cannot be read or a
// target inside the source.
bool CopyFolderIfNewer(const char* from, const char* to);

// The path of a special folder and its length; -1 when there is none.
int GetShellFolderPath(platform::SpecialFolders::Folder folder, std::string* out);
