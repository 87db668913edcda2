#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Decides which folder holds a photo folder's "FLThumbnails": the folder
// itself when it may be written and its "FLThumbnails" is absent or a real
// folder (never a link or a file someone else left there), else a mirror
// under "FLTreeDB" in the open job's working copy. Mirrors are remembered
// while the program runs, keyed by the folder's canonical path so a link and
// its target share one database.
class CFLFolderTreeDBManager {
public:
    CFLFolderTreeDBManager() = default;
    virtual ~CFLFolderTreeDBManager() = default;

    CFLFolderTreeDBManager(const CFLFolderTreeDBManager&) = delete;
    CFLFolderTreeDBManager& operator=(const CFLFolderTreeDBManager&) = delete;

    // The entry point: the folder that gets (or has) "FLThumbnails"; taken
    // under the manager's lock so two callers never make two mirrors.
    bool GetDatabaseFolder(const std::string& folder, std::string* out);

    bool FindDatabaseFolder(const std::string& folder, std::string* out);
    bool MakeTreeDBFolder(const std::string& folder, std::string* out);
    bool FitsPathLimit(const std::string& folder);
    void AddMapping(const std::string& folder, const std::string& databaseFolder);

protected:
    virtual bool IsUsableFolder(const std::string& folder) = 0;
    virtual bool HasThumbnailsRoom(const std::string& folder) = 0;
    // A volume's root or mount point: its mirror is named "root".
    virtual bool IsRootFolder(const std::string& folder) = 0;
    virtual bool GetWorkRoot(std::string* out) = 0;
    virtual std::size_t GetMaxPath() const = 0;
    virtual std::size_t GetMaxName() const = 0;
    virtual void ListFolderFiles(const std::string& folder, std::vector<std::string>* files) = 0;

private:
    bool IsNameTaken(const std::string& path) const;
    static std::string MapKey(const std::string& folder);

    std::mutex lock_;
    std::map<std::string, std::string> folderMap_;
};
