/*
 * Turns names stored in a page file into paths, in the page folder or the shape folder. Both ways
 * go through ResolveIn, which tests the name before it joins it to the folder, so a name with a
 * folder part is never joined.
 */
#include "storage/items/ItemFileNames.h"

#include "common/InstallFolders.h"
#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "storage/CFLXMLJobPageReader.h"

#include <filesystem>
#include <system_error>

namespace {

bool ResolveIn(const std::string& folder, const std::string& stored, std::string* path)
{
    return IsBareFileName(stored) && StoredPathToNative(folder, stored, path);
}

}  // namespace

bool GetPageFolderOf(const char* pageFile, std::string* folder)
{
    if (!pageFile)
        return false;
    *folder = pageFile;
    RemoveFileSpec(*folder);
    return true;
}

bool IsBareFileName(const std::string& stored)
{
    // The length 3 is needed: without it the string would end at the NUL, which would then be
    // missing from the set.
    return !stored.empty() && stored != "." && stored != ".."
        && stored.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

bool ResolvePageFileName(const CFLXMLJobPageReader* reader, const std::string& stored,
                         std::string* path)
{
    std::string folder;
    return reader && reader->GetPageFolder(&folder) && ResolveIn(folder, stored, path);
}

bool ResolveCutOutFileName(const std::string& stored, std::string* path)
{
    std::string folder;
    std::string shape;
    if (!GetShapeDbFolder(&folder) || !ResolveIn(folder, stored, &shape))
        return false;
    // With an error code the check does not throw on a file system error; the shape then counts as
    // missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(shape, error))
        return false;
    *path = shape;
    return true;
}
