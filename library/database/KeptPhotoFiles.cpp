#include "library/database/KeptPhotoFiles.h"

#include "common/CaseBlindNames.h"
#include "platform/files/FolderCaseProbe.h"

#include <filesystem>

void KeptPhotoFiles::Add(const std::string& path)
{
    paths_.insert(path);
    folded_.insert(CaseBlindNames::Folded(path));
}

bool KeptPhotoFiles::Holds(const std::string& path)
{
    if (paths_.count(path) != 0)
        return true;
    if (folded_.count(CaseBlindNames::Folded(path)) == 0)
        return false;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const auto known = ignoresCase_.find(folder);
    if (known != ignoresCase_.end())
        return known->second;
    const bool ignores = platform::FolderCaseProbe::Current().IgnoresCase(folder);
    ignoresCase_.emplace(folder, ignores);
    return ignores;
}
