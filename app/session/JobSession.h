#pragma once

#include <memory>

class CFLClipboard;
class CFLFolderTreeDB;
class CFLFolderTreeDBManagerForWin;
class CFLJobController;
class CFLWinJobMgr;

// The editing session of the application: the job controller, the editor's
// clipboard, the job manager that opens and saves the controller's jobs, and
// the image database of the job's photos, all of which outlive every window.
// The application makes it at start-up, before the main window, and ends it
// at exit, after the window is gone; whoever the application creates is
// handed the session or the piece of it that it needs.
class JobSession {
public:
    // Null when a job controller lives already: there is one per process.
    // Running out of memory throws std::bad_alloc.
    static std::unique_ptr<JobSession> Create();
    // Empties the clipboard while the controller, whose context its copies
    // work in, still lives; then ends the job manager (while the image
    // database it was made with exists), the image database with the photo
    // library's other process objects, the controller and the clipboard.
    ~JobSession();

    JobSession(const JobSession&) = delete;
    JobSession& operator=(const JobSession&) = delete;

    CFLJobController& Controller() const { return *controller_; }
    CFLClipboard& Clipboard() const { return *clipboard_; }
    CFLWinJobMgr* GetJobMgr() const { return jobMgr_.get(); }
    // The photo library's image database, which its file locator and the job
    // manager's image services reach as well; asked for again while it could
    // not be had, NULL then.
    CFLFolderTreeDB* GetImageDB();
    // The folder-tree database manager of the photo browsers, made on first
    // use; its mirrors live in the working copy of the session's open job.
    CFLFolderTreeDBManagerForWin& FolderTreeDBManager();

private:
    JobSession(std::unique_ptr<CFLClipboard> clipboard, std::unique_ptr<CFLJobController> controller);

    // Makes the image database, hands it its file locator and registers it
    // as the job manager's image services; nothing when it cannot be made.
    void AttachImageDB();
    void ReleaseImageDB();

    // The controller holds the clipboard, so the clipboard is declared
    // first and goes last.
    std::unique_ptr<CFLClipboard> clipboard_;
    std::unique_ptr<CFLJobController> controller_;
    std::unique_ptr<CFLWinJobMgr> jobMgr_;
    // The library's process instance (CFLFolderTreeDB::GetInstance), made
    // and released by the session.
    CFLFolderTreeDB* imageDb_ = nullptr;
    std::unique_ptr<CFLFolderTreeDBManagerForWin> folderTreeDBManager_;
};
