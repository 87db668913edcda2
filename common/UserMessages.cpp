/*
 * Passes messages to the registered UserMessages, or to the log when there is none. The static
 * functions first build the text on the calling thread; OnInterfaceThread then runs the virtual
 * box function on the application's thread.
 */
#include "common/UserMessages.h"

#include "common/CommonLog.h"
#include "common/StringTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

namespace {

// A box belongs to the user-interface thread: work on a worker that has
// something to tell waits there until the box is closed.
template <typename Show>
void OnInterfaceThread(const Show& show)
{
    QCoreApplication* application = QCoreApplication::instance();
    // On the application's own thread the call must be direct, since a blocking queued call to the
    // current thread would deadlock.
    if (!application || application->thread() == QThread::currentThread())
        show();
    else
        QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
}

}  // namespace

void UserMessages::ShowWarning(int stringId, const char* fallback)
{
    ShowWarningText(stringId > 0 ? LoadStringOr(static_cast<unsigned>(stringId), fallback)
                                 : QString::fromUtf8(fallback ? fallback : ""));
}

void UserMessages::ShowWarningText(const QString& text)
{
    // Capturing text by reference works because OnInterfaceThread returns only after the box
    // function has run.
    if (UserMessages* messages = Get())
        OnInterfaceThread([messages, &text] { messages->ShowWarningBox(text); });
    else
        qCWarning(lcCommon) << "message" << text;
}

void UserMessages::ShowWarningNaming(int stringId, const char* fallback, const std::vector<std::string>& paths)
{
    QStringList lines;
    for (const std::string& path : paths)
        lines << QString::fromStdString(path);
    // The paths are joined before arg runs, so a "%1" inside a file name is not itself replaced.
    ShowWarningText(LoadStringOr(static_cast<unsigned>(stringId), fallback).arg(lines.join(QLatin1Char('\n'))));
}

void UserMessages::ShowPlain(int stringId)
{
    // There is no fallback here: an unknown number shows or logs an empty text.
    const QString text = LoadString(static_cast<unsigned>(stringId));
    if (UserMessages* messages = Get())
        OnInterfaceThread([messages, &text] { messages->ShowPlainBox(text); });
    else
        qCWarning(lcCommon) << "message" << text;
}
