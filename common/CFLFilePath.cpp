/*
 * Keeps a file path and its parts in step: both ways of setting a path end in Set, which rebuilds
 * the folder, name, extension and full path together.
 */
#include "common/CFLFilePath.h"

#include "common/CFLFolderPath.h"
#include "common/FolderWalks.h"

CFLFilePath::CFLFilePath(const char* folder, const char* name)
{
    Set(folder, name);
}

void CFLFilePath::Set(const char* folder, const char* name)
{
    folder_ = CFLFolderPath::Normalised(folder);
    name_ = name ? name : "";
    name_.erase(0, name_.find_first_not_of('/'));
    const std::size_t dot = name_.find_last_of('.');
    extension_ = dot == std::string::npos ? std::string() : name_.substr(dot + 1);
    if (folder_.empty())
        fullPath_ = name_;
    else
        fullPath_ = folder_ + (folder_.back() == '/' ? "" : "/") + name_;
}

void CFLFilePath::SetFullPath(const char* path)
{
    const std::string text = path ? path : "";
    const std::size_t slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return;
    // For "/a.txt" the slash is at 0 and the folder must be "/", since an empty folder would make
    // the path a bare name.
    const std::string folder = slash == 0 ? std::string("/") : text.substr(0, slash);
    Set(folder.c_str(), text.c_str() + slash + 1);
}

bool CFLFilePath::Remove() const
{
    return RemoveFile(fullPath_.c_str());
}
