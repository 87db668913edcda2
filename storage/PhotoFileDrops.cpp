#include "storage/PhotoFileDrops.h"

#include "storage/JobImageDatabase.h"

std::set<std::string> PhotoFileDrops::NamedBySave(const std::string& target, const std::vector<std::string>& put,
                                                  const std::vector<std::string>& dropped)
{
    JobImageDatabase* database = JobImageDatabase::Get();
    if (!database || dropped.empty())
        return {};
    const std::vector<std::string> named = database->NamedPhotoFiles(target, put, dropped);
    return {named.begin(), named.end()};
}

std::set<std::string> PhotoFileDrops::NamedBySavedList(const std::string& target, const std::string& putFolder,
                                                       const std::vector<std::string>& put,
                                                       const std::vector<std::string>& dropped)
{
    const JobImageDatabase* database = JobImageDatabase::Get();
    if (!database || dropped.empty())
        return {};
    const std::vector<std::string> named = database->NamedPhotoFilesInSavedList(target, putFolder, put, dropped);
    return {named.begin(), named.end()};
}
