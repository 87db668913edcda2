#include "PageSetupAsUser.h"

#include "app/frame/CMainFrame.h"
#include "app/jobs/PhotoSelectionCommands.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/CFolimoDoc.h"
#include "app/shell/ProgramServices.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "platform/system/Registry.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <signal.h>
#include <unistd.h>

// A copy of the editor that makes one new job, for the tests that kill it
// at each of its calls: a process of its own, so that nothing of the test
// program's threads (a lock one of them held) comes into it.
//
//   new_job_copy SETTINGS RUN FOLDER NAME
//
// It starts over the settings in SETTINGS (user.json, machine.json) with its
// one-copy lock in RUN, stops itself once it runs (a tracer counts its calls
// from there), then makes Nieuwe taak NAME, one A4 page, in FOLDER as the
// menu's dialog does, and ends.
int main(int argc, char* argv[])
{
    // A copy that hangs is ended.
    ::alarm(120);
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 5)
        return 2;
    const QString settings = QString::fromLocal8Bit(argv[1]);
    platform::Registry::OpenDefault(settings + QStringLiteral("/user.json"), settings + QStringLiteral("/machine.json"));
    ProgramServices services;
    // No box waits for a user: messages go to the log, questions are
    // cancelled.
    UserMessages::Register(nullptr);
    UserQuestions::Register(nullptr);
    PhotoSelectionCommands::SetPhotoStepOpensWindow(false);

    CFolimoApp folimo;
    folimo.SetInstanceFolder(QString::fromLocal8Bit(argv[2]));
    if (!folimo.InitInstance({}))
        std::_Exit(3);
    ::raise(SIGSTOP);
    {
        // Without an owner window the job is made and saved on this thread,
        // the one a tracer follows.
        CMainFrame* frame = folimo.GetMainFrame();
        CFLDlgCreateNewJob dialog(frame, folimo.Session()->Controller(), folimo.GetDocument()->GetJobMgr(), nullptr,
                                  frame);
        dialog.SetPageSetupRunner([](CFLDlgFreeMount& setup) {
            return apptest::AnswerPageSetupAsUser(setup, "A4", true, 1);
        });
        dialog.SetJobName(QString::fromLocal8Bit(argv[4]));
        dialog.SetFolder(QString::fromLocal8Bit(argv[3]));
        dialog.accept();
    }
    folimo.ExitInstance();
    // The leak check at exit traces the process itself, which it cannot
    // while a tracer follows it.
    std::_Exit(0);
}
