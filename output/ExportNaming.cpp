#include "output/ExportNaming.h"

#include "common/PathStrings.h"

#include <cstdio>

bool IsPlainExportName(const std::string& fileName)
{
    return !fileName.empty() && fileName != "." && fileName != ".."
           && fileName.find_first_of("/\\") == std::string::npos;
}

std::string MakeExportFilePath(const std::string& folder, const std::string& fileName, int page, bool jpeg)
{
    const std::string base = fileName.substr(0, fileName.rfind('.'));
    // A job has at most 30 pages, yet the field widens rather than cuts.
    char number[16];
    std::snprintf(number, sizeof number, "%02d", page);
    std::string path;
    JoinPathStd(&path, folder, base + number + (jpeg ? ".JPG" : ".TIF"));
    return path;
}
