#pragma once

#include <memory>
#include <string>

class CFLFolderTreeDB;
class CFLFolderTreeDBManagerForWin;
class CFLWinJobMgr;
class CMainFrame;
class JobCommands;

// The single document of the main window. It holds no job data (the open job
// lives in the job controller) but owns the long-lived access objects the
// commands need: the job manager and the process-wide image database, which
// it releases with the photo library's other singletons when it goes.
class CFolimoDoc {
public:
    CFolimoDoc();
    ~CFolimoDoc();

    CFolimoDoc(const CFolimoDoc&) = delete;
    CFolimoDoc& operator=(const CFolimoDoc&) = delete;

    // The window whose recent-job list the document's jobs head.
    void SetMainFrame(CMainFrame* frame) { frame_ = frame; }
    // The commands that open the jobs given to the document; they register
    // themselves while they live.
    void SetJobCommands(JobCommands* jobCommands) { jobCommands_ = jobCommands; }

    // The image database, fetched again while it could not be had; NULL
    // then.
    CFLFolderTreeDB* GetImageDB();
    // Made on first use.
    CFLWinJobMgr* GetJobMgr();

    // Opens the job file through the job commands. A path that does not
    // exist, a folder or a file that cannot be read shows why the job cannot
    // be opened, as the commands do for a job they cannot open; every
    // refusal leaves the window as it was.
    bool OnOpenDocument(const std::string& path);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // The job the document stands for; with `addToRecent` it also heads the
    // main window's recent-job list.
    void SetPathName(const std::string& path, bool addToRecent);
    const std::string& GetPathName() const { return pathName_; }

private:
    // Hands the database the list lock, makes it the job manager's, and
    // points it at the work folder until a job gives it folders of its own.
    void AttachImageDB();

    CFLFolderTreeDB* imageDb_ = nullptr;
    std::unique_ptr<CFLWinJobMgr> jobMgr_;
    CMainFrame* frame_ = nullptr;
    JobCommands* jobCommands_ = nullptr;
    std::string pathName_;
    bool modified_ = false;
};

// The folder-tree database manager of the photo browsers, made on first
// use; deleted with the document.
CFLFolderTreeDBManagerForWin* GetFolderTreeDBManager();
// The job manager of the application's document; NULL without document.
CFLWinJobMgr* GetCurrentJobMgr();
