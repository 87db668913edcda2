#pragma once

#include <memory>

class CFLClipboard;
class CFLFolderTreeDB;
class CFLJobController;
class CFLWinJobMgr;
class CFolimoDoc;

// The editing session of the application: the job controller and the
// editor's clipboard, which outlive every window. The application makes it
// at start-up, before the main window, and ends it at exit, after the window
// is gone; whoever the application creates is handed the session or the
// piece of it that it needs.
//
// The job manager and the image database still belong to the document; the
// session lends them out from it (SetDocument) until they move in here.
class JobSession {
public:
    // Null when a job controller lives already: there is one per process.
    // Running out of memory throws std::bad_alloc.
    static std::unique_ptr<JobSession> Create();
    // Empties the clipboard while the controller, whose context its copies
    // work in, still lives; then ends the controller, then the clipboard.
    ~JobSession();

    JobSession(const JobSession&) = delete;
    JobSession& operator=(const JobSession&) = delete;

    CFLJobController& Controller() const { return *controller_; }
    CFLClipboard& Clipboard() const { return *clipboard_; }

    // The document whose job manager and image database the session lends
    // out (not owned); null once it is gone.
    void SetDocument(CFolimoDoc* document) { document_ = document; }
    // The document's; null without document, or when it has none.
    CFLWinJobMgr* GetJobMgr() const;
    CFLFolderTreeDB* GetImageDB() const;

private:
    JobSession(std::unique_ptr<CFLClipboard> clipboard, std::unique_ptr<CFLJobController> controller);

    // The controller holds the clipboard, so the clipboard is declared
    // first and goes last.
    std::unique_ptr<CFLClipboard> clipboard_;
    std::unique_ptr<CFLJobController> controller_;
    CFolimoDoc* document_ = nullptr;
};
