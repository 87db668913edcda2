/*
 * Splits a path at its last '/' and rebuilds it from the cleaned parts; the disk calls work on
 * that rebuilt path and report errors as false, not by throwing.
 */
#include "storage/previous/CPathParts.h"

#include <filesystem>
#include <system_error>
#include <utility>

CPathParts::CPathParts(const std::string& fullPath)
{
    const std::size_t slash = fullPath.rfind('/');
    if (slash == std::string::npos)
        Set({}, fullPath);
    else
        Set(fullPath.substr(0, slash + 1), fullPath.substr(slash + 1));
}

CPathParts::CPathParts(const std::string& folder, const std::string& name)
{
    Set(folder, name);
}

void CPathParts::Set(std::string folder, std::string name)
{
    // Stops at one character so that the root "/" survives; "/a//" becomes "/a".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const std::size_t first = name.find_first_not_of('/');
    name.erase(0, first == std::string::npos ? name.size() : first);
    // Only the last dot counts: "a.tar.gz" gives "gz", and a name that ends in a dot gives an
    // empty extension.
    const std::size_t dot = name.rfind('.');
    extension_ = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    folder_ = std::move(folder);
    name_ = std::move(name);
}

std::string CPathParts::GetFullPath() const
{
    if (folder_ == "/")
        return folder_ + name_;
    return folder_ + "/" + name_;
}

bool CPathParts::Exists() const
{
    std::error_code error;
    return std::filesystem::exists(GetFullPath(), error);
}

bool CPathParts::Remove() const
{
    std::error_code error;
    // Also false for a file that was not there.
    return std::filesystem::remove(GetFullPath(), error) && !error;
}
