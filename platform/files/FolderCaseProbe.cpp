#include "platform/files/FolderCaseProbe.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::atomic<const FolderCaseProbe*> installed{nullptr};
std::atomic<unsigned> probesMade{0};

// The folder itself or the nearest one above it that is there.
fs::path ExistingFolder(fs::path folder)
{
    std::error_code ec;
    while (!folder.empty() && !fs::is_directory(folder, ec)) {
        const fs::path parent = folder.parent_path();
        if (parent == folder)
            return {};
        folder = parent;
    }
    return folder;
}

std::string UpperCase(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

bool FolderCaseProbe::IgnoresCase(const std::string& folder) const
{
    const fs::path existing = ExistingFolder(folder);
    if (existing.empty())
        return false;
    // Lower-case letters only, so that the upper-case spelling differs; a
    // name of our own that no user file takes, tried afresh while taken.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name =
            ".folimo-case-probe-" + std::to_string(::getpid()) + "-" + std::to_string(probesMade.fetch_add(1));
        const fs::path probe = existing / name;
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        ::close(fd);
        struct stat own {};
        struct stat other {};
        const bool one = ::lstat(probe.c_str(), &own) == 0
                         && ::lstat((existing / UpperCase(name)).c_str(), &other) == 0
                         && own.st_dev == other.st_dev && own.st_ino == other.st_ino;
        ::unlink(probe.c_str());
        return one;
    }
    return false;
}

const FolderCaseProbe& FolderCaseProbe::Current()
{
    static const FolderCaseProbe system;
    const FolderCaseProbe* probe = installed.load();
    return probe ? *probe : system;
}

void FolderCaseProbe::Install(const FolderCaseProbe* probe)
{
    installed.store(probe);
}

}  // namespace platform
