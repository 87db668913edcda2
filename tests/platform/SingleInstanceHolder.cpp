#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void Report(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

}  // namespace

// Another running copy for the single-instance tests: takes the lock of
// NAME in FOLDER, reports "held" or "refused" and each activation request on
// its standard output, and ends cleanly when its standard input closes. A
// line "close" on its input starts a close that takes half a second: it
// stops answering, reports "closing", and ends. A line "busy-close" first
// reports "busy" and keeps its event loop from running for half a second,
// so that a request made meanwhile is still unanswered when it closes.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!instance.TryAcquire()) {
        Report("refused");
        return 1;
    }
    QObject::connect(&instance, &platform::SingleInstance::ActivateRequested, [] { Report("activated"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&app, &instance] {
        char buffer[64];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            app.quit();
        } else if (const QByteArray line(buffer, static_cast<int>(read)); line.contains("close")) {
            if (line.startsWith("busy")) {
                Report("busy");
                ::usleep(500 * 1000);
            }
            instance.StopAnswering();
            Report("closing");
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
        }
    });
    Report("held");
    return app.exec();
}
