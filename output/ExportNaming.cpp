/*
 * Splits what the user typed into folder and file name, and builds the numbered path of each
 * exported page.
 */
#include "output/ExportNaming.h"

#include "common/PathStrings.h"

#include <cstdio>
#include <filesystem>

bool IsPlainExportName(const std::string& fileName)
{
    return !fileName.empty() && fileName != "." && fileName != ".."
           && fileName.find_first_of("/\\") == std::string::npos;
}

bool ResolveExportName(const std::string& shownFolder, const std::string& typed, std::string* folder,
                       std::string* fileName)
{
    if (IsPlainExportName(typed)) {
        *folder = shownFolder;
        *fileName = typed;
        return true;
    }
    const std::filesystem::path path(typed);
    if (!path.is_absolute())
        return false;
    // Resolves dots before the split: "/a/b/../c.tif" gives "/a" and "c.tif". A trailing slash
    // leaves an empty name, which is refused below.
    const std::filesystem::path normal = path.lexically_normal();
    const std::string name = normal.filename().string();
    if (!IsPlainExportName(name))
        return false;
    *folder = normal.parent_path().string();
    *fileName = name;
    return true;
}

std::string MakeExportFilePath(const std::string& folder, const std::string& fileName, int page, bool jpeg)
{
    // Only the last extension goes: "trip.v2.jpg" as page 3 in JPEG becomes "trip.v203.JPG".
    // Without a dot the whole name is kept.
    const std::string base = fileName.substr(0, fileName.rfind('.'));
    // A job has at most 30 pages, yet the field widens rather than cuts.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", page);
    std::string path;
    JoinPathStd(&path, folder, base + number + (jpeg ? ".JPG" : ".TIF"));
    return path;
}
