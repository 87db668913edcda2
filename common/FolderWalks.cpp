/*
 * Walks folder trees to add up sizes or collect paths, and wraps single-file queries and changes.
 * Both tree functions pass a callback to the recursive Walk, which decides what counts as a file
 * and when to stop. They add to what the caller's total or list already holds, so the caller must
 * initialise it and can combine several folders. Errors become 0 or false instead of exceptions
 * from the filesystem calls.
 */
#include "common/FolderWalks.h"

#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Calls onFile for every file below folder within the depth limit; false
// when the limit stops the walk or the folder cannot be read.
template <typename OnFile>
bool Walk(const fs::path& folder, int maxDepth, int depth, OnFile onFile)
{
    // A limit of 0 means none. With maxDepth 1 and depth 0 the folder itself is read, but its
    // subfolders, at depth 1, are not.
    if (maxDepth != 0 && depth + 1 > maxDepth)
        return false;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        // The entry's own status decides the descent, so links to folders are neither followed nor
        // reported and a link cycle cannot trap the walk. Links to files are reported, dangling
        // ones too.
        const fs::file_status own = it->symlink_status(ec);
        // The result is dropped: a subfolder that is too deep or unreadable is skipped, and the
        // walk goes on with its siblings.
        if (fs::is_directory(own))
            Walk(it->path(), maxDepth, depth + 1, onFile);
        else if (!fs::is_directory(it->status(ec)))
            onFile(it->path());
    }
    return true;
}

// 1601-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFrom1601ToUnix = 11644473600LL;
// One tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

std::uint64_t FileTimeToTicks(FlFileTime time)
{
    // Whole seconds and the rest apart: a file time far from now would
    // overflow the system clock's nanoseconds.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    // floor rounds towards the past, so the rest is never negative. 1.5 seconds before 1970 splits
    // into -2 seconds and 500 ms, which adds 5,000,000 ticks.
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(time - seconds);
    const std::int64_t unixSeconds = std::chrono::file_clock::to_sys(seconds).time_since_epoch().count();
    const std::int64_t since1601 = unixSeconds + kSecondsFrom1601ToUnix;
    // Times before 1601 have no unsigned form and give 0.
    if (since1601 < 0)
        return 0;
    return static_cast<std::uint64_t>(since1601) * kTicksPerSecond +
           static_cast<std::uint64_t>(rest.count() / 100);
}

int SumFolderFileSizes(const std::string& folder, std::uint64_t* total, int maxDepth, int depth)
{
    if (!total || folder.empty())
        return 0;
    const bool walked = Walk(folder, maxDepth, depth, [total](const fs::path& file) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        // A file whose size cannot be read, such as a dangling link, adds nothing.
        if (!ec)
            *total += size;
    });
    return walked ? 1 : 0;
}

int CollectFolderFiles(const std::string& folder, std::vector<std::string>* files, int maxDepth,
                       int depth, bool /*shortNames*/)
{
    if (!files)
        return 0;
    if (!folder.empty())
        Walk(folder, maxDepth, depth, [files](const fs::path& file) { files->push_back(file.string()); });
    // Counts the whole list, entries from before the call included. A walk cut short is not
    // reported.
    return static_cast<int>(files->size());
}

bool GetFileLastWriteTime(const std::string& path, FlFileTime* out)
{
    std::error_code ec;
    const FlFileTime time = fs::last_write_time(path, ec);
    if (ec || !out)
        return false;
    *out = time;
    return true;
}

std::uint32_t GetFileSizeLow(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Keeps the low 32 bits: 4 GiB plus 5 bytes gives 5. A result of 0 can also mean a failed
    // read.
    return ec ? 0 : static_cast<std::uint32_t>(size & 0xFFFFFFFFu);
}

std::uint64_t GetRegularFileSize(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return 0;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

bool RemoveFile(const char* path)
{
    std::error_code ec;
    // fs::remove would also delete an empty folder, so folders are refused first. A link to a
    // folder is not one by its own status, and only the link goes. A missing file gives false.
    return path && !fs::is_directory(fs::symlink_status(path, ec)) && fs::remove(path, ec) && !ec;
}

bool SetFileAttrs(const char* path, unsigned attributes)
{
    std::error_code ec;
    if (!path || !fs::exists(fs::status(path, ec)))
        return false;
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Only the read-only bit has an effect. Setting it takes write permission from owner, group
    // and others; clearing it gives write permission back to the owner alone, so the two calls are
    // not exact inverses.
    if (attributes & kFileAttributeReadOnly)
        fs::permissions(path, write, fs::perm_options::remove, ec);
    else
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}
