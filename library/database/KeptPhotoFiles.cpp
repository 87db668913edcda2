/*
 * Keeps each path both as given and case-folded, so the folder is asked only when the folded form
 * alone matches.
 */
#include "library/database/KeptPhotoFiles.h"

#include "common/CaseBlindNames.h"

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
    return folders_.IgnoresCaseWhere(path);
}
