#pragma once

#include "library/database/CFLFolderTreeDBManager.h"

#include <functional>
#include <utility>

class CFLAttrJob;

// The folder tests the manager asks, one place so tests can answer them
// (the suite runs as root, which writes into read-only folders).
struct FolderDBTests {
    std::function<bool(const char*)> isOnFixedDrive;
    std::function<bool(const char*)> isWritable;
    std::function<bool(const char*)> isInSystemFolder;
    std::function<bool(const char*)> isDriveOrServerRoot;
    std::function<bool(const char*)> isDesktopFolder;

    static FolderDBTests System();
};

// The manager on this system: PATH_MAX and NAME_MAX limits, the common
// folder tests, and the working copy of the job the document tells it is open.
class CFLFolderTreeDBManagerForWin : public CFLFolderTreeDBManager {
public:
    CFLFolderTreeDBManagerForWin();

    // Answers the open job, or null; asked each time, as jobs come and go.
    void SetOpenJob(std::function<const CFLAttrJob*()> openJob) { openJob_ = std::move(openJob); }
    void SetFolderTests(FolderDBTests tests) { tests_ = std::move(tests); }

protected:
    bool IsUsableFolder(const std::string& folder) override;
    bool HasThumbnailsRoom(const std::string& folder) override;
    bool IsRootFolder(const std::string& folder) override;
    bool GetWorkRoot(std::string* out) override;
    std::size_t GetMaxPath() const override;
    std::size_t GetMaxName() const override;
    void ListFolderFiles(const std::string& folder, std::vector<std::string>* files) override;

private:
    std::function<const CFLAttrJob*()> openJob_;
    FolderDBTests tests_;
};
