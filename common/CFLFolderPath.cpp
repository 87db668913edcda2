/*
 * Keeps a folder path in one normal form and asks the file system about it afresh on each call, so
 * no answer is remembered. Create and IsWritable both start from Exists.
 */
#include "common/CFLFolderPath.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

CFLFolderPath::CFLFolderPath(const char* path)
{
    SetPath(path);
}

std::string CFLFolderPath::Normalised(const char* path)
{
    std::string text = path ? path : "";
    if (text.empty())
        return text;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

void CFLFolderPath::SetPath(const char* path)
{
    path_ = Normalised(path);
}

bool CFLFolderPath::Exists() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_directory(fs::status(path_, ec));
}

bool CFLFolderPath::Create() const
{
    if (Exists())
        return true;
    const std::size_t slash = path_.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    // The recursion climbs until a folder exists: "/a/b" asks for "/a", then "/". The root is its
    // own parent, so comparing the paths stops an endless climb.
    const CFLFolderPath parent(path_.substr(0, slash == 0 ? 1 : slash).c_str());
    if (parent.path_ == path_ || !parent.Create())
        return false;
    std::error_code ec;
    fs::create_directory(path_, ec);
    // Asking again, instead of relying on create_directory's answer, also accepts a folder that
    // another process made in the meantime.
    return Exists();
}

bool CFLFolderPath::IsWritable() const
{
    if (!Exists())
        return false;
    const std::string test = (path_ == "/" ? "" : path_) + "/~e4.4";
    // O_EXCL: a file of that name that the user keeps there is never touched.
    const int fd = ::open(test.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    std::remove(test.c_str());
    return true;
}
