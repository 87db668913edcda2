#include "storage/FolderMirror.h"

#include "platform/files/DiskSync.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace foldermirror {

namespace {

// A link is noted in `linked`: it is the saved file itself, already on the
// disk. A copy is a new file like any the save writes.
bool LinkOrCopyFile(const fs::path& from, const fs::path& to, LinkedFiles& linked)
{
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec) {
        if (const std::optional<platform::FileIdentity> identity = platform::IdentityOf(to.string()))
            linked.emplace(to.string(), *identity);
        return true;
    }
    // Another volume below the folder, a file system without links or a file
    // at its link limit: the mirror gets a copy instead.
    ec.clear();
    return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
}

}  // namespace

bool MirrorTree(const fs::path& from, const fs::path& to, LinkedFiles& linked, const std::vector<std::string>& leftOut)
{
    std::error_code walkError;
    for (fs::directory_iterator it(from, walkError), end; !walkError && it != end; it.increment(walkError)) {
        if (std::find(leftOut.begin(), leftOut.end(), it->path().filename().string()) != leftOut.end())
            continue;
        std::error_code ec;
        const fs::file_type type = it->symlink_status(ec).type();
        if (ec)
            return false;
        const fs::path target = to / it->path().filename();
        switch (type) {
        case fs::file_type::symlink:
            fs::copy_symlink(it->path(), target, ec);
            if (ec)
                return false;
            break;
        case fs::file_type::directory:
            if (!fs::create_directory(target, ec) || !MirrorTree(it->path(), target, linked))
                return false;
            break;
        case fs::file_type::regular:
            if (!LinkOrCopyFile(it->path(), target, linked))
                return false;
            break;
        default:
            // A pipe, socket or device cannot be carried over, and leaving it
            // out would lose it when the mirror takes the folder's place.
            return false;
        }
    }
    return !walkError;
}

bool SyncWrittenTree(const fs::path& folder, const LinkedFiles& linked, platform::DiskSync& sync)
{
    std::error_code walkError;
    for (fs::directory_iterator it(folder, walkError), end; !walkError && it != end; it.increment(walkError)) {
        std::error_code ec;
        const fs::file_type type = it->symlink_status(ec).type();
        if (ec)
            return false;
        const std::string path = it->path().string();
        if (type == fs::file_type::directory) {
            if (!SyncWrittenTree(it->path(), linked, sync))
                return false;
        } else if (type == fs::file_type::regular) {
            const auto link = linked.find(path);
            if (link != linked.end() && platform::IdentityOf(path) == link->second)
                continue;
            if (!sync.SyncFileData(path))
                return false;
        }
    }
    return !walkError && sync.SyncFolder(folder.string());
}

}  // namespace foldermirror
