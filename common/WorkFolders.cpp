/*
 * Finds and caches the user's work folder, tests whether a folder takes new files, and keeps a
 * numbered list of temporary job folders in the user's settings. AddJobTempFolder fills an entry;
 * CleanupJobTempFolders later deletes the listed folders and empties the entries it has dealt
 * with. Between the two stands IsOwnJobTempFolder, which measures a stored path against the
 * current work folder, so changing that folder also changes which entries count as the program's
 * own.
 */
#include "common/WorkFolders.h"

#include "common/CFLFilePath.h"
#include "common/CFLFolderPath.h"
#include "common/CFLShellFileOp.h"
#include "common/PathStrings.h"
#include "common/RegistryAccess.h"
#include "platform/files/SpecialFolders.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::RegHive;

namespace {

const char kPrefGeneral[] = "PrefGeneral";
const char kJobTmpFolder[] = "JobTmpFolder";
// New paths go to entries 0..99, the check before a clean-up looks at 0..9, and the clean-up
// itself walks 0..499. Entries are filled from the lowest free number, which is why a look at the
// first ten normally tells whether there is work.
constexpr int kFreeSlots = 100;
constexpr int kCountedSlots = 10;
constexpr int kCleanedSlots = 500;

struct WorkFolderCache {
    std::mutex mutex;
    std::string folder;
};

WorkFolderCache& Cache()
{
    static WorkFolderCache cache;
    return cache;
}

}  // namespace

bool GetWorkFolder(std::string* out)
{
    if (!out)
        return false;
    WorkFolderCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (cache.folder.empty()) {
        std::string folder;
        if (!ReadRegString(RegHive::User, RegKeyPath(kPrefGeneral), "WORK_FOLDER", &folder)
            || folder.empty()) {
            JoinPathStd(&folder,
                        platform::SpecialFolders::Path(platform::SpecialFolders::Folder::AppData),
                        "Orbeck/FOLIMO2/WORK");
        }
        cache.folder = folder;
    }
    *out = cache.folder;
    return !out->empty();
}

bool SetWorkFolder(const std::string& folder)
{
    // The cached folder is left as it is; ResetWorkFolderCache must follow if this run is to use
    // the new setting.
    return WriteRegString(RegHive::User, RegKeyPath(kPrefGeneral), "WORK_FOLDER", folder);
}

void ResetWorkFolderCache()
{
    WorkFolderCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.folder.clear();
}

int TestFolderWritable(const char* folder)
{
    if (!folder || !CFLFolderPath(folder).Exists())
        return 1;
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "aaa%03d.bbb", i);
        const CFLFilePath test(folder, name);
        if (::access(test.GetFullPath(), F_OK) == 0)
            continue;
        // O_EXCL makes the open fail when the name has appeared since the access check, so the
        // Remove below deletes a file made here and not someone else's.
        const int fd = ::open(test.GetFullPath(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return 3;
        ::close(fd);
        return test.Remove() ? 0 : 4;
    }
    return 2;
}

bool GetJobTempFolderEntry(const std::string& name, std::string* out)
{
    return ReadRegString(RegHive::User, RegKeyPath(kJobTmpFolder), name, out);
}

bool SetJobTempFolderEntry(const std::string& name, const std::string& path)
{
    return WriteRegString(RegHive::User, RegKeyPath(kJobTmpFolder), name, path);
}

bool FindFreeJobTempSlot(std::string* name)
{
    for (int i = 0; i < kFreeSlots; ++i) {
        std::string entry;
        // An empty text counts as free, because the clean-up releases an entry by writing an empty
        // string.
        if (!GetJobTempFolderEntry(std::to_string(i), &entry) || entry.empty()) {
            if (name)
                *name = std::to_string(i);
            return true;
        }
    }
    return false;
}

bool AddJobTempFolder(const std::string& path)
{
    std::string slot;
    if (!FindFreeJobTempSlot(&slot))
        slot.assign(1, '0');  // as StripToRoot: no false -Wrestrict
    return SetJobTempFolderEntry(slot, path);
}

int CountJobTempFolders()
{
    int count = 0;
    for (int i = 0; i < kCountedSlots; ++i) {
        std::string entry;
        if (GetJobTempFolderEntry(std::to_string(i), &entry) && !entry.empty())
            ++count;
    }
    return count;
}

bool IsOwnJobTempFolder(const std::string& path)
{
    std::string work;
    if (!GetWorkFolder(&work) || IsRelativePathStd(work) || IsRelativePathStd(path))
        return false;
    // With a slash at the end, symlink_status would look through a link at its target, and the
    // link test below would miss it. A lone "/" is kept.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const fs::path given(trimmed);
    for (const fs::path& part : given) {
        if (part == "..")
            return false;
    }
    std::error_code ec;
    // Links in the part of the path that exists are resolved, so a "Job" that is a link to
    // elsewhere falls outside the base. A folder that is already gone still gets an answer.
    const fs::path folder = fs::weakly_canonical(given, ec);
    if (ec || fs::is_symlink(fs::symlink_status(given, ec)))
        return false;
    const fs::path base = fs::weakly_canonical(work, ec);
    if (ec)
        return false;
    // With work folder "/w", the path "/w/Job/a1" gives "Job", "a1" and is accepted. "/w" gives
    // ".", "/w/Job" gives one part and "/w/Job/a1/b" gives three, so all of these are refused;
    // "/x" gives "..", "x" and fails on the first part.
    const fs::path relative = folder.lexically_relative(base);
    std::vector<std::string> parts;
    for (const fs::path& part : relative)
        parts.push_back(part.string());
    if (parts.size() == 1)
        return parts[0] == "V1_TempList";
    return parts.size() == 2 && parts[0] == "Job" && !parts[1].empty() && parts[1] != "."
           && parts[1] != "..";
}

int CleanupJobTempFolders()
{
    if (CountJobTempFolders() == 0)
        return 1;
    for (int i = 0; i < kCleanedSlots; ++i) {
        const std::string name = std::to_string(i);
        std::string path;
        if (!GetJobTempFolderEntry(name, &path) || path.empty())
            continue;
        // The order of the condition below matters: DeleteFolderTree is reached only after the
        // ownership test has passed. When the delete fails the entry stays, so a later clean-up
        // finds it again.
        std::error_code ec;
        // A value that is not one of our own folders is forgotten, never
        // deleted: a damaged or edited setting must not cost the user data.
        if (!IsOwnJobTempFolder(path) || !fs::exists(fs::symlink_status(path, ec))
            || DeleteFolderTree(path, nullptr))
            SetJobTempFolderEntry(name, std::string());
    }
    return 1;
}
