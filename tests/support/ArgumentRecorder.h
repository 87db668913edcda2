#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <optional>

// A stand-in for an outside program: a shell script that writes how many
// arguments it got and each on its own line into "args.txt" beside itself.
// It is started by its path like any program, never through a command line.
class ArgumentRecorder {
public:
    // Writes the script at `path` (its folder must exist) and makes it
    // executable.
    static bool Write(const QString& path)
    {
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        script.write("#!/bin/sh\n"
                     "out=\"$(dirname \"$0\")/args.txt\"\n"
                     "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        script.close();
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString OutputFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("args.txt")); }

    // The arguments the script in `folder` received; nothing when it did not
    // run within `timeoutMs`.
    static std::optional<QStringList> WaitForArguments(const QString& folder, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        QFile out(OutputFile(folder));
        while (!out.exists()) {
            if (deadline.hasExpired())
                return std::nullopt;
            QThread::msleep(10);
        }
        if (!out.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList lines = QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        if (lines.isEmpty() || lines.takeFirst().toInt() != lines.size())
            return std::nullopt;
        return lines;
    }
};
