/*
 * Translates flag-based file operations into calls of platform::ShellFiles. The move, copy and
 * delete helpers all end in the longer ShellFileOperation, which builds the options and picks the
 * call. CopyFolderIfNewer walks a tree itself and sends single entries through ShellCopyFile.
 */
#include "common/ShellFileOperations.h"

#include "common/FileFolderHelpers.h"
#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "platform/files/ShellFiles.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using platform::ShellFiles;

int ShellFileOperation(platform::FileOpProgress* progress, const char* from, const char* to,
                       FileOpFunction function, FileOpFlags flags)
{
    return ShellFileOperation(progress, QString(), from, to, function, flags, nullptr);
}

int ShellFileOperation(platform::FileOpProgress* progress, const QString& title, const char* from,
                       const char* to, FileOpFunction function, FileOpFlags flags,
                       std::string* renamedTo, std::vector<std::string>* mountsLeft)
{
    // Cleared up front, so the name stays empty unless a copy made with kFileOpWantMappingHandle
    // fills it.
    if (renamedTo)
        renamedTo->clear();
    ShellFiles::Options options;
    options.renameOnCollision = (flags & kFileOpRenameOnCollision) != 0;
    options.noConfirmation = (flags & kFileOpNoConfirmation) != 0;
    options.silent = (flags & kFileOpSilent) != 0;
    options.progress = progress;
    options.title = title;
    options.mountsLeft = mountsLeft;
    // A std::string must not be built from a null pointer; ShellDeleteFolder, for one, passes no
    // target.
    const std::string source = from ? from : "";
    const std::string target = to ? to : "";
    switch (function) {
    case FileOpFunction::Move:
        return ShellFiles::Move(source, target, options);
    case FileOpFunction::Copy:
        return ShellFiles::Copy(source, target, options,
                                flags & kFileOpWantMappingHandle ? renamedTo : nullptr);
    case FileOpFunction::Delete:
        return ShellFiles::Delete(source, options);
    case FileOpFunction::Rename:
        return ShellFiles::Rename(source, target, options);
    }
    // Reached only by a value cast to the enum that is none of the four functions.
    return ShellFiles::kInvalidArgument;
}

int ShellMoveFile(platform::FileOpProgress* progress, const char* from, const char* to, FileOpFlags flags)
{
    return ShellFileOperation(progress, from, to, FileOpFunction::Move, flags);
}

int ShellCopyFile(platform::FileOpProgress* progress, const char* from, const char* to, FileOpFlags flags)
{
    return ShellFileOperation(progress, from, to, FileOpFunction::Copy, flags);
}

bool ShellDeleteFolder(const char* path)
{
    // Checked first because the delete below runs without asking.
    if (!DoesPathExist(path) || IsProtectedFromDeletion(path))
        return false;
    return ShellFileOperation(nullptr, path, nullptr, FileOpFunction::Delete,
                              kFileOpSilent | kFileOpNoConfirmation)
           == ShellFiles::kOk;
}

bool CopyFolderIfNewer(const char* from, const char* to)
{
    if (!from || !to)
        return false;
    std::error_code ec;
    // A target inside the source would be copied into itself without end.
    const fs::path source = fs::weakly_canonical(from, ec);
    // The target's path relative to the source must start with "..". For source /a, target /c
    // gives "../c" and passes, while /a/b gives "b" and /a itself gives ".", and both are refused.
    // When the first call fails, the second is skipped so that it cannot clear ec. The test for an
    // empty path must come before begin() is dereferenced.
    const fs::path inSource = ec ? fs::path("..") : fs::weakly_canonical(to, ec).lexically_relative(source);
    if (ec || inSource.empty() || *inSource.begin() != "..")
        return false;
    fs::create_directories(to, ec);
    fs::directory_iterator it(from, ec);
    if (ec)
        return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        const std::string target = (fs::path(to) / it->path().filename()).string();
        const std::string entry = it->path().string();
        // symlink_status does not follow links, so a link to a folder is not descended into and
        // cannot lead the walk round in a circle.
        if (fs::is_directory(it->symlink_status(ec))) {
            if (!CopyFolderIfNewer(entry.c_str(), target.c_str()))
                return false;
            continue;
        }
        FlFileTime sourceTime;
        FlFileTime targetTime;
        // A missing target has no time to read, so the entry is copied. Equal times count as up to
        // date: source and target both at 10:00 are skipped, a source at 10:01 is copied.
        if (GetFileLastWriteTime(target, &targetTime) && GetFileLastWriteTime(entry, &sourceTime)
            && !(targetTime < sourceTime))
            continue;
        ShellCopyFile(nullptr, entry.c_str(), target.c_str(), kFileOpQuietCopy);
    }
    return true;
}

int GetShellFolderPath(platform::SpecialFolders::Folder folder, std::string* out)
{
    const std::string path = platform::SpecialFolders::Path(folder);
    if (path.empty())
        return -1;
    // A null out asks for the length alone; on -1 the output is left as it was.
    if (out)
        *out = path;
    return static_cast<int>(path.size());
}
