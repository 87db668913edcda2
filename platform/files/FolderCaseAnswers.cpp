/*
 * Caches each probe's answer by folder, so a later change in the folder goes unnoticed.
 */
#include "platform/files/FolderCaseAnswers.h"

#include "platform/files/FolderCaseProbe.h"

#include <filesystem>

namespace platform {

bool FolderCaseAnswers::IgnoresCase(const std::string& folder)
{
    // Compared as text: "/a" and "/a/" are probed separately.
    const auto known = answers_.find(folder);
    if (known != answers_.end())
        return known->second;
    const bool ignores = FolderCaseProbe::Current().IgnoresCase(folder);
    answers_.emplace(folder, ignores);
    return ignores;
}

bool FolderCaseAnswers::IgnoresCaseWhere(const std::string& path)
{
    // A bare name yields an empty folder string.
    return IgnoresCase(std::filesystem::path(path).parent_path().string());
}

}  // namespace platform
