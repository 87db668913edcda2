#pragma once

#include "app/shell/QtTranslations.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class CFLDlgSplash;
class ClosingQuestionReport;
class CFLFontTable;
class CFolimoDoc;
class CMainFrame;
class JobSession;
class MainWindowCommands;
class QWidget;

namespace platform {
class SingleInstance;
}

// The one application object of the editor: it decides whether the program
// may run, prepares the user's folders and settings, makes the job session,
// the document, the main window and its view, and starts or opens a job as
// the user chose; at the end it takes down what the start set up, the
// session after the window.
class CFolimoApp : public QObject {
    Q_OBJECT

public:
    // Runs the start dialog; QDialog::Accepted when one of its buttons ended
    // it.
    using StartDialogRunner = std::function<int(CFLDlgSplash& dialog)>;

    CFolimoApp();
    ~CFolimoApp() override;

    CFolimoApp(const CFolimoApp&) = delete;
    CFolimoApp& operator=(const CFolimoApp&) = delete;

    // The application object while one lives.
    static CFolimoApp* Current();

    // Where the one-copy-per-user lock lives; by default the user's runtime
    // folder. Set before InitInstance.
    void SetInstanceFolder(const QString& folder) { instanceFolder_ = folder; }
    // How long a start waits without a word for a copy that is closing
    // before it says that copy is still closing; tests shorten it.
    void SetClosingWait(int milliseconds) { closingWaitMs_ = milliseconds; }
    // How the start dialog is run; tests answer it in place of the user.
    void SetStartDialogRunner(StartDialogRunner runner) { runStartDialog_ = std::move(runner); }

    // The start-up, given the command line without the program's name; false
    // when the program must end (another copy runs, the installation is
    // incomplete, the user closed the start dialog).
    bool InitInstance(const QStringList& arguments);
    // Takes down what the start set up, after the main window is gone; the
    // program's exit code.
    int ExitInstance();

    // The job session: made by start-up before the main window, ended by
    // ExitInstance after it; NULL outside that time.
    JobSession* Session() const { return session_.get(); }
    // NULL before start-up made them and after the window is gone.
    CFolimoDoc* GetDocument() const { return document_.get(); }
    CMainFrame* GetMainFrame() const { return frame_.get(); }
    MainWindowCommands* GetCommands() const { return commands_.get(); }
    // The installed font families, read when the application object was
    // made.
    const CFLFontTable& GetFontTable() const { return *fontTable_; }

    // The CD slide-show player is not run by this program: never.
    static bool IsPlayerRunning() { return false; }
    static bool IsLayoutProgramAvailable();
    // True when the program started; the export command tells the user
    // when it did not.
    static bool LaunchLayoutProgram(const std::string& file);
    static bool LaunchProofProgram(const std::string& entryFile);
    // Brings a window of this program to the front, restored when it was
    // minimised; 0.
    static int ActivateWindow(QWidget* window);

    // "Folimo2" in the user's documents folder with its "Job", "Template"
    // (with "Set Template" and "Page Template") and "Movie" folders, each
    // made when missing; nothing when the documents folder does not exist.
    static void CreateUserFolders();
    static void CreateUserFoldersIn(const std::string& documents);
    // Deletes the proof program's "Gyex" folder in the work folder, unless
    // the proof program still reads its entry files there.
    static void CleanupProofWorkFolder();
    // The messages the program's windows send each other.
    static void RegisterAppMessages();
    // The export and print resolutions, each written with its default when
    // missing or 0.
    static void WriteOutputResolutionDefaults();

    void OnAppAbout();

private:
    // False when another copy runs; that copy has then been asked to come
    // forward, or the user told that it runs. A copy that is closing is
    // waited for: a few seconds without a word, then, or as soon as that copy
    // asks the user a question, with a box that says so beside that
    // question, until it has ended, its close was cancelled (it is asked
    // forward), or the user stops waiting.
    bool AcquireSingleInstance();
    // Another copy holds the lock; true when it has ended and this start
    // holds the lock instead.
    bool OutlastOtherCopy();
    // Tells the user a copy runs that does not answer; false.
    static bool SayOtherCopyRuns();
    void BringFrontWindowForward();
    // The window with its view and panes, and the commands bound on it.
    void CreateMainWindow();
    // The commands, the window with its view, then the document.
    void DestroyMainWindow();
    void OpenRecentJob(const QString& path);

    // Installed first, so even start-up's messages have Dutch buttons.
    QtTranslations qtTexts_;
    std::unique_ptr<platform::SingleInstance> instance_;
    // Works on the lock above, and goes before it.
    std::unique_ptr<ClosingQuestionReport> closingQuestion_;
    QString instanceFolder_;
    int closingWaitMs_ = 5000;
    StartDialogRunner runStartDialog_;
    std::unique_ptr<CFLFontTable> fontTable_;
    std::unique_ptr<JobSession> session_;
    std::unique_ptr<CFolimoDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    // Bound on the frame and working on its view: they go first.
    std::unique_ptr<MainWindowCommands> commands_;
};

// The start-up picture, shown until the main window exists; NULL when it
// cannot be made.
QWidget* ShowStartupPicture();
// Destroys the picture; NULL does nothing.
void DestroyStartupPicture(QWidget* window);
