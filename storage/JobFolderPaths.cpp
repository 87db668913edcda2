/*
 * Joins a job's folder or working copy with stored names through StoredPathToNative, and reduces
 * folder paths to comparable keys.
 */
#include "storage/JobFolderPaths.h"

#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"

#include <filesystem>
#include <system_error>

bool MakeJobFolderPath(const CFLAttrJob* job, std::string* out, const char* name)
{
    if (!out)
        return false;
    const char* folder = job ? job->GetJobFolder() : nullptr;
    if (!folder || !*folder)
        return false;
    if (!name || !*name) {
        *out = folder;
        return true;
    }
    return StoredPathToNative(folder, name, out);
}

bool MakeWorkFolderPath(const CFLAttrJob* job, std::string* out, const char* name)
{
    const char* folder = job ? job->GetWorkFolder() : nullptr;
    if (!out || !folder || !*folder)
        return false;
    if (!name || !*name) {
        *out = folder;
        return true;
    }
    return StoredPathToNative(folder, name, out);
}

bool JobFileExists(const char* path)
{
    if (!path || !*path)
        return false;
    // With an error code the query does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string JobFolderKey(const std::string& folder)
{
    // Works on the text alone, so a folder reached through a link gets a different key.
    std::string key = std::filesystem::path(folder).lexically_normal().string();
    // Normalising turns "a/b/." into "a/b/", whose slash goes here; the size check keeps "/"
    // whole.
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}
