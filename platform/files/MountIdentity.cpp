#include "platform/files/MountIdentity.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::atomic<MountIdentity*> installed{nullptr};

struct MountTableEntry {
    std::uint64_t id = 0;
    std::string point;
};

// The mount table writes a space, tab, line end or backslash in a path as
// a backslash and three octal digits.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                text += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

// The process's mounts in the order they were made: a later mount of one
// path lies over an earlier one.
std::vector<MountTableEntry> ReadMountTable()
{
    std::vector<MountTableEntry> table;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MountTableEntry entry;
        std::string parent;
        std::string device;
        std::string root;
        std::string point;
        if (fields >> entry.id >> parent >> device >> root >> point) {
            entry.point = Unescaped(point);
            table.push_back(std::move(entry));
        }
    }
    return table;
}

// The real path of the entry, a link as the last name not followed.
std::string RealPathOfEntry(const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return {};
    const fs::path parent = fs::weakly_canonical(absolute.parent_path(), ec);
    if (ec)
        return {};
    const fs::path name = absolute.filename();
    return (name.empty() || name == "." ? parent : parent / name).lexically_normal().string();
}

bool IsBelowOrAt(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The id of the mount the table says holds the path; 0 when none does.
std::uint64_t MountIdFromTable(const std::string& path)
{
    const std::string real = RealPathOfEntry(path);
    std::uint64_t id = 0;
    std::size_t longest = 0;
    for (const MountTableEntry& entry : ReadMountTable()) {
        if (IsBelowOrAt(real, entry.point) && entry.point.size() >= longest) {
            longest = entry.point.size();
            id = entry.id;
        }
    }
    return id;
}

}  // namespace

std::optional<MountOfEntry> MountIdentity::MountOf(const std::string& path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &status) == 0) {
        MountOfEntry mount{makedev(status.stx_dev_major, status.stx_dev_minor), 0};
        mount.mount = (status.stx_mask & STATX_MNT_ID) != 0 ? status.stx_mnt_id : MountIdFromTable(path);
        return mount;
    }
    // A system without statx still has the device and the mount table.
    struct stat plain {};
    if (errno != ENOSYS || ::lstat(path.c_str(), &plain) != 0)
        return std::nullopt;
    return MountOfEntry{static_cast<std::uint64_t>(plain.st_dev), MountIdFromTable(path)};
}

std::vector<std::string> MountIdentity::MountPointsBelow(const std::string& folder)
{
    std::error_code ec;
    const std::string real = fs::weakly_canonical(fs::absolute(folder, ec), ec).lexically_normal().string();
    std::vector<std::string> points;
    if (ec || real.empty())
        return points;
    for (const MountTableEntry& entry : ReadMountTable()) {
        if (entry.point != real && IsBelowOrAt(entry.point, real)
            && std::find(points.begin(), points.end(), entry.point) == points.end())
            points.push_back(entry.point);
    }
    return points;
}

bool MountIdentity::OnOneMount(const std::string& a, const std::string& b)
{
    const std::optional<MountOfEntry> first = MountOf(a);
    const std::optional<MountOfEntry> second = MountOf(b);
    return first && second && *first == *second;
}

bool MountIdentity::IsMountPoint(const std::string& folder)
{
    std::error_code ec;
    fs::path path = fs::absolute(folder, ec).lexically_normal();
    if (!ec && !path.has_filename())
        path = path.parent_path();
    if (ec || path == path.root_path())
        return false;
    // The parent with "." after it is the folder its links lead to: a job
    // folder in a linked documents folder lies where the link leads.
    return !OnOneMount(path.string(), (path.parent_path() / ".").string());
}

MountIdentity& MountIdentity::Current()
{
    static MountIdentity system;
    MountIdentity* identity = installed.load();
    return identity ? *identity : system;
}

void MountIdentity::Install(MountIdentity* identity)
{
    installed.store(identity);
}

}  // namespace platform
