#pragma once

#include <QString>

#include <functional>
#include <string>

class CFLDlgCreateNewJob;
class CFLDlgSaveAsJob;
class CFLJobController;
class CFolimoDoc;
class CFolimoView;
class CMainFrame;
class JobSession;
class QWidget;

// The File menu's job commands: new job, open, open template, save, save as
// and save as template, and the save question before a job is replaced or
// the program closes. Each is a thin driver of the dialogs, the session's
// job manager and the controller, after which the view, the title and the
// panes show what the controller holds.
//
// Binds its ids on the frame's router, answers the frame's close question
// and opens the document's jobs while it lives.
class JobCommands {
public:
    // Runs the new-job dialog; true when it ended with OK.
    using NewJobDialogRunner = std::function<bool(CFLDlgCreateNewJob& dialog)>;
    // The job file the user chose; empty when the choice was cancelled.
    using JobFileChooser = std::function<std::string(QWidget* parent)>;
    // Runs a Save as or Save as template dialog; true when it ended with OK.
    using SaveAsDialogRunner = std::function<bool(CFLDlgSaveAsJob& dialog)>;

    // The jobs are `session`'s, opened and saved through its job manager;
    // `document` keeps their path.
    JobCommands(CMainFrame& frame, CFolimoView& view, CFolimoDoc& document, JobSession& session);
    ~JobCommands();
    JobCommands(const JobCommands&) = delete;
    JobCommands& operator=(const JobCommands&) = delete;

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
    // Replaces the open job's pages by a set template; its folder, name and
    // photos stay.
    void OnOpenTemplate();
    void OnSave();
    // Whether Save is offered: a job is open and has changes.
    bool CanSave() const;
    void OnSaveAs();
    void OnSaveAsTemplate();

    // "<job name> - Orbeck Folimo" while a job is open, else the program's
    // name.
    void UpdateWindowTitle();

    // Whether the last new-job dialog was confirmed or the last job
    // selection chose a job.
    bool IsNewOpenConfirmed() const { return newOpenConfirmed_; }
    // The last Save as dialog's answer: 1 OK, 2 Cancel (also before any).
    int GetLastSaveAsAnswer() const { return lastSaveAsAnswer_; }

    // The dialogs the commands run; tests answer them in place of the user.
    void SetNewJobDialogRunner(NewJobDialogRunner runner) { runNewJobDialog_ = std::move(runner); }
    void SetJobFileChooser(JobFileChooser chooser) { chooseJobFile_ = std::move(chooser); }
    void SetSaveAsDialogRunner(SaveAsDialogRunner runner) { runSaveAsDialog_ = std::move(runner); }

private:
    // The text being typed becomes part of the page before a command saves
    // or replaces it.
    void EndTextEditing();
    // The view, title and panes follow the job the controller holds now (or
    // its absence); the mapping is rebuilt before the page list is filled.
    void ShowControllerJob();
    // The photo step after a new job was made: points the image database at
    // the job when it has no folder yet, then offers the photo selection.
    void SelectPhotosForJob();
    // A failed Open template: the old job opened again from its file, when
    // the failure came after it was closed.
    void ReopenJob(const std::string& jobFile);
    // Saves the open job through the job manager with the main window as
    // owner; a failure is shown and leaves the job modified. A job this user
    // cannot save in its folder is not staged: with `offerSaveAs` the user is
    // offered Save as instead. True when saved.
    bool SaveOpenJob(bool offerSaveAs = true);
    // The Save as dialog and the save it asks for; true when saved.
    bool SaveUnderNewName();
    // The save of a Save as that goes to a new folder; false (the job put
    // back) when it failed.
    bool SaveAsNewJob(const std::string& chosenPath, const QString& jobName, const QString& customerName,
                      const QString& comment);
    // The job file of the open job heads the recent-job list and becomes
    // the document's path.
    void RecordJobFile();

    CMainFrame& frame_;
    CFolimoView& view_;
    CFolimoDoc& document_;
    JobSession& session_;
    CFLJobController& controller_;
    NewJobDialogRunner runNewJobDialog_;
    JobFileChooser chooseJobFile_;
    SaveAsDialogRunner runSaveAsDialog_;
    bool newOpenConfirmed_ = false;
    int lastSaveAsAnswer_ = 2;
};
