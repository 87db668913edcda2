#pragma once

#include "view/CFLViewServices.h"

#include <QWidget>

#include <functional>
#include <string>

class CFLDlgCreateNewJob;
class CFolimoDoc;
class CMainFrame;

// The editing view: the page of the open job, and the job commands of the
// File menu. It does not draw pages yet: it answers the engine's requests
// for a window as a view that has nothing to draw with.
class CFolimoView : public QWidget, public CFLViewServices {
    Q_OBJECT

public:
    // Runs the new-job dialog; true when it ended with OK.
    using NewJobDialogRunner = std::function<bool(CFLDlgCreateNewJob& dialog)>;
    // The job file the user chose; empty when the choice was cancelled.
    using JobFileChooser = std::function<std::string(QWidget* parent)>;

    // Registers itself with the frame and binds the job commands there.
    explicit CFolimoView(CMainFrame* frame);
    ~CFolimoView() override;

    // The shared save-changes question, string `stringId` with Yes, No and
    // Cancel: *answer receives the answer (No without asking when there is
    // no modified job). 1 when the caller may go on, 0 when it must stop:
    // after Cancel, or when Yes could not save the job.
    int AskSaveChanges(int stringId, int* answer);
    // The question before the program closes; 1 when it may close.
    int QueryCloseJob();

    void OnNewJob();
    void OnOpenJob();
    // Mode 0 lets the user choose the job file, mode 1 opens `path`; 1 when
    // a job was opened.
    int OpenJob(int mode, const char* path);
    void OnSave();
    // Whether Save is offered: a job is open and has changes.
    bool CanSave() const;

    // "<job name> - Orbeck Folimo" while a job is open, else the program's
    // name.
    void UpdateWindowTitle();
    // The editing mode of the controller: 1 edit, 4, 8, 16 and 32 the shapes
    // drawn next.
    void SetEditMode(int mode);
    // The page mapping and the view adapter for the current job.
    void SetUpViewProxy();

    // Whether the last new-job dialog was confirmed or the last job
    // selection chose a job.
    bool IsNewOpenConfirmed() const { return newOpenConfirmed_; }

    // The dialogs the job commands run; tests answer them in place of the
    // user.
    void SetNewJobDialogRunner(NewJobDialogRunner runner) { runNewJobDialog_ = std::move(runner); }
    void SetJobFileChooser(JobFileChooser chooser) { chooseJobFile_ = std::move(chooser); }

    // CFLViewServices: the view has no drawing surface yet.
    bool ResetZoom() override;
    void RefreshPhotoPaletteMarks() override;
    gfx::Dc* GetWindowDc() override;
    void ReleaseWindowDc(gfx::Dc* dc) override;
    void OnPrepareDC(gfx::Dc* dc) override;
    QRegion GetUpdateRegion() const override;
    void InvalidateWindow(bool erase) override;
    void UpdateWindowNow() override;
    int GetLogPixelsX() const override;
    bool IsEscapeKeyDown() const override;
    int SavePageImage(int pageIndex, int kind, const std::string& path, int width, int height,
                      bool outputQuality, int resolution, const FlSize* pieceSize,
                      platform::ProgressSink* progress, bool cropMarks) override;

private:
    void BindCommands();
    // Saves the open job through the job manager with the main window as
    // owner; a failure is shown and leaves the job modified. True when
    // saved.
    bool SaveOpenJob();
    // The job file of the open job heads the recent-job list and becomes
    // the document's path.
    void RecordJobFile();

    CMainFrame* frame_;
    NewJobDialogRunner runNewJobDialog_;
    JobFileChooser chooseJobFile_;
    bool newOpenConfirmed_ = false;
};

// Switches the main window's title back to the program's name.
void ResetMainWindowTitle();
