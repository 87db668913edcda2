/*
 * Chooses where the database of a photo folder lives. The folder itself is taken when it is usable
 * and its thumbnails folder is free or already the program's own; otherwise a mirror folder below
 * the work root stands in. Mirrors are remembered in folderMap_, so the same photo folder gets the
 * same mirror again while the object lives. The public entry takes lock_, and the lookup behind it
 * relies on that lock being held because it reads and extends the map.
 */
#include "library/database/CFLFolderTreeDBManager.h"

#include "common/CFLFolderPath.h"
#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "library/database/WorkFolderPlace.h"

#include <QFileInfo>
#include <QString>

namespace {

constexpr const char* kThumbnailsName = "FLThumbnails";
constexpr const char* kTreeDBName = "FLTreeDB";
// A thumbnail's name is at worst its file's name with ".jpg" added.
constexpr std::size_t kThumbnailSuffixLength = 4;

// The root already ends in a slash: "/" and "a" give "/a", not "//a".
std::string Joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? folder + name : folder + "/" + name;
}

}  // namespace

bool CFLFolderTreeDBManager::GetDatabaseFolder(const std::string& folder, std::string* out)
{
    std::lock_guard<std::mutex> guard(lock_);
    return FindDatabaseFolder(folder, out);
}

// The folder itself is tested before the map, so one that was mirrored earlier is used directly as
// soon as it qualifies.
bool CFLFolderTreeDBManager::FindDatabaseFolder(const std::string& folder, std::string* out)
{
    if (!out || folder.empty())
        return false;
    const std::string normalised = CFLFolderPath::Normalised(folder.c_str());
    if (IsUsableFolder(normalised) && WorkFolderPlace::IsFreeOrOwn(Joined(normalised, kThumbnailsName))) {
        *out = normalised;
        return true;
    }
    const auto known = folderMap_.find(MapKey(normalised));
    if (known != folderMap_.end()) {
        *out = known->second;
        return true;
    }
    std::string made;
    if (!MakeTreeDBFolder(normalised, &made))
        return false;
    AddMapping(normalised, made);
    *out = made;
    return true;
}

// Only works out a path and creates nothing on disk. The root has no last name part, so it is
// called "root".
bool CFLFolderTreeDBManager::MakeTreeDBFolder(const std::string& folder, std::string* out)
{
    std::string root;
    if (!out || !GetWorkRoot(&root) || root.empty())
        return false;
    const std::string parent = Joined(CFLFolderPath::Normalised(root.c_str()), kTreeDBName);
    std::string name = IsRootPathStd(folder) || IsRootFolder(folder)
        ? std::string("root")
        : GetFileNamePartStd(folder);
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    std::string path = Joined(parent, name);
    // Folders of one name in different places get different mirrors: if "Trip" is taken, "Trip(1)"
    // is tried, then "Trip(2)".
    for (int number = 1; IsNameTaken(path); ++number)
        path = Joined(parent, name + "(" + std::to_string(number) + ")");
    *out = path;
    return true;
}

// Checks the files now in the folder against the name and path limits, in bytes. A name of 5 bytes
// counts as 9 with the suffix, and the path check adds 1 for the slash.
bool CFLFolderTreeDBManager::FitsPathLimit(const std::string& folder)
{
    if (!HasThumbnailsRoom(folder))
        return false;
    const std::string thumbnails = Joined(folder, kThumbnailsName);
    std::vector<std::string> files;
    ListFolderFiles(folder, &files);
    for (const std::string& file : files) {
        const std::string name = GetFileNamePartStd(file);
        if (name.empty())
            continue;
        if (name.size() + kThumbnailSuffixLength > GetMaxName()
            || thumbnails.size() + 1 + name.size() + kThumbnailSuffixLength > GetMaxPath())
            return false;
    }
    return true;
}

void CFLFolderTreeDBManager::AddMapping(const std::string& folder, const std::string& databaseFolder)
{
    folderMap_[MapKey(folder)] = databaseFolder;
}

bool CFLFolderTreeDBManager::IsNameTaken(const std::string& path) const
{
    if (PathExists(path.c_str(), false) || PathExists(path.c_str(), true))
        return true;
    // A mirror handed out earlier in this run is made on disk only by its first build.
    for (const auto& entry : folderMap_)
        if (entry.second == path)
            return true;
    return false;
}

std::string CFLFolderTreeDBManager::MapKey(const std::string& folder)
{
    // A link and its target are one folder; a folder that cannot be resolved keeps its text.
    const QString canonical = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical.toStdString();
}
