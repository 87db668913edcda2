#include "storage/JobFolderMends.h"

#include "common/UserMessages.h"
#include "storage/JobFolderPaths.h"
#include "storage/StorageStringIds.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMostKeptNames = 999;

struct Noted {
    bool putBack = false;
    std::vector<std::string> kept;
};

std::mutex notedLock;
std::map<std::string, Noted>& NotedMends()
{
    static std::map<std::string, Noted> noted;
    return noted;
}

bool IsFree(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

Noted Take(const std::string& target)
{
    const std::lock_guard<std::mutex> lock(notedLock);
    auto found = NotedMends().find(JobFolderKey(target));
    if (found == NotedMends().end())
        return {};
    Noted noted = std::move(found->second);
    NotedMends().erase(found);
    return noted;
}

}  // namespace

void JobFolderMends::NotePutBack(const std::string& target)
{
    const std::lock_guard<std::mutex> lock(notedLock);
    NotedMends()[JobFolderKey(target)].putBack = true;
}

std::string JobFolderMends::SetAside(const std::string& folder, const std::string& target, const std::string& kind)
{
    const std::string base = JobFolderKey(target) + ".kept-" + kind;
    for (int number = 1; number <= kMostKeptNames; ++number) {
        const std::string name = number == 1 ? base : base + "-" + std::to_string(number);
        if (!IsFree(name))
            continue;
        std::error_code ec;
        fs::rename(folder, name, ec);
        return ec ? std::string() : name;
    }
    return {};
}

bool JobFolderMends::Keep(const std::string& folder, const std::string& target, const std::string& kind)
{
    const std::string kept = SetAside(folder, target, kind);
    if (kept.empty())
        return false;
    const std::lock_guard<std::mutex> lock(notedLock);
    NotedMends()[JobFolderKey(target)].kept.push_back(kept);
    return true;
}

void JobFolderMends::Report(const std::string& target)
{
    const Noted noted = Take(target);
    if (noted.putBack)
        UserMessages::ShowWarning(kStringJobPutBack,
                                  "A save of this job was interrupted. The job was put back as it was last saved.");
    if (!noted.kept.empty())
        UserMessages::ShowWarningNaming(
            kStringSaveFoldersKept,
            "A save of this job was interrupted, and another job folder now stands in the job's place; that folder "
            "was opened. The job as it was last saved and the interrupted save were kept here:\n%1\nYou can choose "
            "which to keep.",
            noted.kept);
}
