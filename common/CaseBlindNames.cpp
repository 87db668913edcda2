#include "common/CaseBlindNames.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>

void CaseBlindNames::AddFolderEntries(const std::string& folder)
{
    if (folder.empty())
        return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        Add(it->path().filename().string());
}

void CaseBlindNames::Add(const std::string& name)
{
    folded_.insert(Folded(name));
}

bool CaseBlindNames::Holds(const std::string& name) const
{
    return !folded_.empty() && folded_.count(Folded(name)) != 0;
}

std::string CaseBlindNames::Folded(const std::string& name)
{
    // A photo folder holds thousands of names, nearly all plain ASCII, whose
    // folding is their lower case; only the others go through Unicode's.
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string lower = name;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }
    return QString::fromStdString(name).toCaseFolded().toStdString();
}
