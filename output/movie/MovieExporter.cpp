/*
 * Hands a movie over to the outside exporter through files on disk and starts it detached, keeping
 * its process id for the whole program, so all MovieExporter objects share one busy state.
 * PrepareExchange comes before the photos are converted, WriteSettingsAndStart after them. Neither
 * asks IsBusy, so that is up to the caller.
 */
#include "output/movie/MovieExporter.h"

#include "common/CFLShellFileOp.h"
#include "output/movie/MovieSettingsFile.h"
#include "platform/system/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

std::atomic<std::int64_t> startedPid{0};

QString Q(const std::string& path)
{
    return QString::fromStdString(path);
}

}  // namespace

bool MovieExporter::IsBusy()
{
    const std::int64_t pid = startedPid;
    return pid != 0 && platform::Processes::IsRunning(pid);
}

std::int64_t MovieExporter::StartedProcess()
{
    return startedPid;
}

bool MovieExporter::IsInstalled() const
{
    return platform::Processes::IsExecutableFile(Q(paths_.exporter));
}

bool MovieExporter::PrepareExchange() const
{
    Discard();
    // Discard reports nothing, so what is left on disk shows whether it worked; photos left behind
    // would end up among the new ones.
    if (QFileInfo::exists(Q(paths_.settingsFile)) || QFileInfo::exists(Q(paths_.imageFolder)))
        return false;
    return QDir().mkpath(Q(paths_.imageFolder));
}

void MovieExporter::Discard() const
{
    QFile::remove(Q(paths_.settingsFile));
    if (QFileInfo(Q(paths_.imageFolder)).isDir())
        DeleteFolderTree(paths_.imageFolder, nullptr);
}

MovieExporter::StartResult MovieExporter::WriteSettingsAndStart(const MovieExportChoice& choice) const
{
    if (!QDir().mkpath(Q(paths_.tempFolder)) || !MovieSettingsFile(choice, paths_).Write(paths_.settingsFile)) {
        Discard();
        return kSettingsNotWritten;
    }
    qint64 pid = 0;
    if (!platform::Processes::StartDetached(Q(paths_.exporter), {Q(paths_.settingsFile)}, &pid)) {
        Discard();
        return kNotStarted;
    }
    // Set only after a start that worked, so a failed one keeps the earlier id.
    startedPid = pid;
    return kStarted;
}
