/*
 * Runs copies, deletions and renames through ShellFileOperation, adding a progress title, default
 * flags and a display, and turns its result 0 into true. The free functions at the end build a
 * temporary object with flags 0, so they work with the defaults.
 */
#include "common/CFLShellFileOp.h"

#include "common/FileFolderHelpers.h"
#include "common/StringIds.h"
#include "common/StringTable.h"

#include <filesystem>
#include <system_error>

namespace {

// Shared by all objects and not owned; it has to stay valid for as long as it is registered.
platform::FileOpProgress* g_mainWindowProgress = nullptr;

}  // namespace

CFLShellFileOp::CFLShellFileOp(platform::FileOpProgress* owner) : owner_(owner) {}

CFLShellFileOp::CFLShellFileOp(FileOpFlags flags, platform::FileOpProgress* owner)
    : flags_(flags), owner_(owner)
{
}

void CFLShellFileOp::SetMainWindowProgress(platform::FileOpProgress* progress)
{
    g_mainWindowProgress = progress;
}

platform::FileOpProgress* CFLShellFileOp::Owner() const
{
    // Looked up at each call, so a display registered after the object was made is still used.
    return owner_ ? owner_ : g_mainWindowProgress;
}

bool CFLShellFileOp::Copy(const char* target, const char* source, std::string* newName)
{
    // Flags given to the constructor replace the defaults entirely; they are not added to them.
    const FileOpFlags flags = flags_ ? flags_ : kFileOpWantMappingHandle | kFileOpRenameOnCollision;
    return ShellFileOperation(Owner(), LoadString(kStringCopying), source, target, FileOpFunction::Copy,
                              flags, newName)
           == 0;
}

bool CFLShellFileOp::Delete(const char* path, std::vector<std::string>* mountsLeft)
{
    if (!path || !*path)
        return false;
    const FileOpFlags flags = flags_ ? flags_ : kFileOpNoConfirmation | kFileOpSilent;
    return ShellFileOperation(Owner(), LoadString(kStringDeleting), path, nullptr,
                              FileOpFunction::Delete, flags, nullptr, mountsLeft)
           == 0;
}

bool CFLShellFileOp::Rename(const char* from, const char* to)
{
    return ShellFileOperation(g_mainWindowProgress, LoadString(kStringRenameFile), from, to,
                              FileOpFunction::Rename, flags_, nullptr)
           == 0;
}

bool DeleteFolderTree(const std::string& path, platform::FileOpProgress* owner,
                      std::vector<std::string>* mountsLeft)
{
    if (IsProtectedFromDeletion(path))
        return false;
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is refused like a plain file or
    // a missing path.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        return false;
    // Delete's defaults ask for no confirmation, so both checks have to come before it.
    return CFLShellFileOp(owner).Delete(path.c_str(), mountsLeft);
}

bool ShellCopyFiles(const std::string& to, const std::string& from, platform::FileOpProgress* owner)
{
    // Copy takes the target first, whereas ShellFileOperation takes the source first.
    return CFLShellFileOp(owner).Copy(to.c_str(), from.c_str(), nullptr);
}
