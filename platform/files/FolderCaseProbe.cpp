#include "platform/files/FolderCaseProbe.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Lower-case letters, so that the upper-case spelling differs; followed by
// the process id and a number, so that a name no user file takes tells
// whose it is.
constexpr std::string_view kProbePrefix = ".folimo-case-probe-";
// Names tried afresh while taken, before the question counts as one that
// cannot be asked.
constexpr int kProbeAttempts = 16;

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

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string name)
{
    for (char& c : name)
        c = AsciiUpper(c);
    return name;
}

bool Stands(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A file made here and nowhere else: a link or any entry of that name
// already there fails it.
int MakeExclusively(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Digits only, as a probe name writes a number.
bool ParseNumber(std::string_view digits, long long* value)
{
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *value);
    return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() && *value >= 0;
}

// The process id a probe name of the program's own carries, in either
// spelling; 0 for any other name.
pid_t ProbeOwner(std::string_view name)
{
    if (name.size() <= kProbePrefix.size())
        return 0;
    for (std::size_t at = 0; at < kProbePrefix.size(); ++at) {
        if (name[at] != kProbePrefix[at] && name[at] != AsciiUpper(kProbePrefix[at]))
            return 0;
    }
    const std::string_view rest = name.substr(kProbePrefix.size());
    const std::size_t dash = rest.find('-');
    long long pid = 0;
    long long number = 0;
    if (dash == std::string_view::npos || !ParseNumber(rest.substr(0, dash), &pid)
        || !ParseNumber(rest.substr(dash + 1), &number) || pid > INT_MAX)
        return 0;
    return static_cast<pid_t>(pid);
}

// The probe files a process that is gone left here (one killed between
// making and removing them). A probe of a running process is its own to
// remove, and anything but a regular file is no probe.
void RemoveLeftProbes(const fs::path& folder)
{
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = ProbeOwner(entry->d_name);
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        const fs::path probe = folder / entry->d_name;
        struct stat status {};
        if (::lstat(probe.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(probe.c_str());
    }
    ::closedir(entries);
}

}  // namespace

bool FolderCaseProbe::IgnoresCase(const std::string& folder) const
{
    const fs::path existing = ExistingFolder(folder);
    if (existing.empty())
        return true;
    RemoveLeftProbes(existing);
    for (int attempt = 0; attempt < kProbeAttempts; ++attempt) {
        const std::string name =
            std::string(kProbePrefix) + std::to_string(::getpid()) + "-" + std::to_string(probesMade.fetch_add(1));
        const fs::path probe = existing / name;
        const fs::path otherSpelling = existing / UpperCase(name);
        if (Stands(probe) || Stands(otherSpelling))
            continue;
        const int fd = MakeExclusively(probe);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return true;
        }
        ::close(fd);
        // EEXIST: the other spelling found this very file. Any other failure
        // leaves the question open.
        const int other = MakeExclusively(otherSpelling);
        if (other >= 0) {
            ::close(other);
            ::unlink(otherSpelling.c_str());
        }
        ::unlink(probe.c_str());
        return other < 0;
    }
    return true;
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
