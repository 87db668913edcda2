#include "app/shell/ClosingQuestionReport.h"
#include "platform/system/SingleInstance.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void Report(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

}  // namespace

// A copy of the editor that closes, with the windows a window manager sees
// of it, for the tests of a start made meanwhile: it takes the one-copy lock
// of NAME in FOLDER, reports "held" (or "refused") on its standard output
// and shows its main window maximised. A line "close" on its input starts a
// close as the editor's does: it stops answering, reports its windows to
// waiting starts, and asks whether to save. A line "save" answers that
// question: the main window is active again, as it is once a question
// goes, and the save's progress shows over it for as long as this program
// runs. It ends when its input closes.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!instance.TryAcquire() || !instance.IsHolder()) {
        Report("refused");
        return 1;
    }
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vlieger - Orbeck Folimo"));
    main.showMaximized();
    ClosingQuestionReport report(instance);
    QMessageBox question(QMessageBox::Question, QStringLiteral("Orbeck Folimo"),
                         QStringLiteral("Wilt u de gewijzigde taak opslaan?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &main);
    question.setWindowModality(Qt::ApplicationModal);
    std::unique_ptr<CFLDlgSaveProgress> progress;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            input.setEnabled(false);
            // Not quit(): that asks the windows first, and the save's
            // progress refuses to close.
            QCoreApplication::exit(0);
            return;
        }
        pending += QByteArray(buffer, static_cast<int>(read));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == "close") {
                instance.StopAnswering();
                report.Start();
                question.show();
            } else if (line == "save" && !progress) {
                question.hide();
                main.activateWindow();
                main.raise();
                progress = std::make_unique<CFLDlgSaveProgress>(&main);
                progress->CreateModeless(true);
                progress->SetText("Vlieger wordt opgeslagen...");
            }
        }
    });
    Report("held");
    const int code = app.exec();
    report.Stop();
    return code;
}
