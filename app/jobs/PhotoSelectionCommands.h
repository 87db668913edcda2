#pragma once

#include "library/selection/PhotoSelectionHost.h"

class CFLJobController;
class CFolimoView;
class CMainFrame;
class JobSession;

// The photo selection window's place in the program: runs it for
// "&Geselecteerde foto's openen..." (32780, while a job is open), for the
// photo step of a new or opened job and for the new-job dialog, and answers
// what the window asks of the program. When the window changed photos the
// job's undo history goes, as the steps in it may name photos that are no
// longer where they were.
//
// Binds 32780, registers the window's runner and itself as the window's
// host while it lives.
class PhotoSelectionCommands : public PhotoSelectionHost {
public:
    static constexpr int kCommandOpenSelection = 32780;

    PhotoSelectionCommands(CMainFrame& frame, CFolimoView& view, JobSession& session);
    ~PhotoSelectionCommands() override;
    PhotoSelectionCommands(const PhotoSelectionCommands&) = delete;
    PhotoSelectionCommands& operator=(const PhotoSelectionCommands&) = delete;

    void OnOpenSelection();
    // Runs the window over `owner`: its answer (1 closed, -1 could not run).
    static int RunWindow(QWidget* owner);
    // Whether commands made from now on open the window for the photo step
    // of new and opened jobs and the new-job dialog's CD and movie work; on
    // unless a test that drives the program without a user turns it off.
    static void SetPhotoStepOpensWindow(bool opens);

    CFLFolderTreeDB* GetImageDB() override;
    QWidget* GetMainWindow() override;
    bool IsTemporaryJob() override;
    void CloseTemporaryJob() override;
    void PhotoSelectionClosed(bool modified) override;

private:
    CMainFrame& frame_;
    CFolimoView& view_;
    JobSession& session_;
    CFLJobController& controller_;
    bool registeredRunner_ = false;
};
