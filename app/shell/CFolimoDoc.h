#pragma once

#include <string>

class CFLFolderTreeDB;
class CFLWinJobMgr;
class CMainFrame;
class JobCommands;
class JobSession;

// The single document of the main window: the path of the job it stands for
// and its modified flag. It holds no job data (the open job lives in the job
// controller) and owns nothing: the job manager and the image database are
// the session's, which outlives it.
class CFolimoDoc {
public:
    explicit CFolimoDoc(JobSession& session);

    CFolimoDoc(const CFolimoDoc&) = delete;
    CFolimoDoc& operator=(const CFolimoDoc&) = delete;

    // The window whose recent-job list the document's jobs head.
    void SetMainFrame(CMainFrame* frame) { frame_ = frame; }
    // The commands that open the jobs given to the document; they register
    // themselves while they live.
    void SetJobCommands(JobCommands* jobCommands) { jobCommands_ = jobCommands; }

    // The session's.
    CFLFolderTreeDB* GetImageDB();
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
    JobSession& session_;
    CMainFrame* frame_ = nullptr;
    JobCommands* jobCommands_ = nullptr;
    std::string pathName_;
    bool modified_ = false;
};
