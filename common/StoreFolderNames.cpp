#include "common/StoreFolderNames.h"

#include <filesystem>

void StoreFolderNames::SetListedToDrop(const std::vector<std::string>& names)
{
    // Asked again for every photo of a run, with a list no run changes.
    if (names == listedToDrop_)
        return;
    listedToDrop_ = names;
    // A name that left the list stays taken: a name counted taken for
    // nothing only costs a longer one.
    for (const std::string& name : names) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos || slash == 0 || name.find('/', slash + 1) != std::string::npos)
            continue;
        dropped_[CaseBlindNames::Folded(name.substr(0, slash))].Add(name.substr(slash + 1));
    }
}

bool StoreFolderNames::Holds(const std::string& folder, const std::string& storeFolder, const std::string& name)
{
    if (In(folder).Holds(name))
        return true;
    const auto dropped = dropped_.find(CaseBlindNames::Folded(storeFolder));
    return dropped != dropped_.end() && dropped->second.Holds(name);
}

void StoreFolderNames::Take(const std::string& folder, const std::string& name)
{
    In(folder).Add(name);
}

CaseBlindNames& StoreFolderNames::In(const std::string& folder)
{
    const std::string key = std::filesystem::path(folder).lexically_normal().string();
    const auto [entry, added] = folders_.try_emplace(key);
    if (added) {
        entry->second.AddFolderEntries(folder);
        ++foldersListed_;
    }
    return entry->second;
}
