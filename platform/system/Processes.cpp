#include "platform/system/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>

namespace platform {

bool Processes::StartDetached(const QString& program, const QStringList& arguments, qint64* pid)
{
    if (pid)
        *pid = 0;
    // A bare name would be looked up along PATH: only the program the
    // settings name may start.
    if (!QDir::isAbsolutePath(program))
        return false;
    qint64 started = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &started))
        return false;
    if (pid)
        *pid = started;
    return true;
}

bool Processes::IsProgramFile(const QString& program)
{
    const QFileInfo info(program);
    return QDir::isAbsolutePath(program) && info.exists() && !info.isDir();
}

bool Processes::IsExecutableFile(const QString& program)
{
    const QFileInfo info(program);
    return QDir::isAbsolutePath(program) && info.isFile() && info.isExecutable();
}

QString Processes::FindOnSearchPath(const QString& name)
{
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QString path = qEnvironmentVariable("PATH");
    for (const QString& folder : path.split(u':', Qt::SkipEmptyParts)) {
        // A relative entry would depend on the current folder.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).absoluteFilePath(name);
        if (IsExecutableFile(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

bool Processes::IsRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A detached program's parent is whoever adopts orphans, and in a
    // container that may never reap it: an ended program lingers as a zombie.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state follows the command name, which is in parentheses and may
    // itself hold blanks and parentheses.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || end + 2 >= line.size() || line.at(end + 2) != 'Z';
}

}  // namespace platform
