#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts the outside programs the editor hands its files to. A program is
// named by its absolute path and receives its arguments as a list, never
// through a shell, so blanks and quotes in an argument reach it unchanged.
class Processes {
public:
    // Starts the program in a session of its own, with this process's
    // environment and current folder; nobody waits for it. False when the
    // path is not absolute or the program could not be started. *pid (may be
    // NULL) receives the new process's id, 0 on failure.
    static bool StartDetached(const QString& program, const QStringList& arguments, qint64* pid);
    // The path is absolute and names an existing file, not a folder: an
    // installed program. A relative path would depend on the current folder.
    static bool IsProgramFile(const QString& program);
    // The path is absolute and names a regular file (a link to one counts)
    // that the user may execute.
    static bool IsExecutableFile(const QString& program);
    // The program of that bare name in the first folder of the search path
    // (PATH) that holds it as an executable file, as an absolute path; empty
    // when no folder does.
    static QString FindOnSearchPath(const QString& name);
    // The process of that id still runs; a process that ended but was not
    // yet reaped counts as ended.
    static bool IsRunning(qint64 pid);
};

}  // namespace platform
