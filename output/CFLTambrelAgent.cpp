/*
 * Builds the proof program's path from the machine settings, starts it and keeps its process id.
 * That id is shared by all agents, so IsRunning needs no object and can be asked after the
 * launching agent is gone.
 */
#include "output/CFLTambrelAgent.h"

#include "common/RegistryAccess.h"
#include "platform/system/Processes.h"

#include <atomic>

namespace {

constexpr char kGalleyonKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\GalleyonEX.exe";
constexpr char kGalleyonFolderValue[] = "Path";
constexpr char kGalleyonProgram[] = "GalleyonEX.exe";

// The proof program started last, for the whole process: the agents
// themselves are built for one use and hold nothing.
std::atomic<qint64> launchedPid{0};

}  // namespace

void CFLTambrelAgent::GetProgramPath(std::string* out) const
{
    if (ReadRegString(platform::RegHive::Machine, kGalleyonKey, kGalleyonFolderValue, out))
        *out += std::string("/") + kGalleyonProgram;
}

bool CFLTambrelAgent::IsInstalled() const
{
    std::string path;
    GetProgramPath(&path);
    return platform::Processes::IsProgramFile(QString::fromStdString(path));
}

bool CFLTambrelAgent::Launch(const std::string& entryFile) const
{
    std::string path;
    GetProgramPath(&path);
    if (path.empty())
        return false;
    QStringList arguments;
    // Prefix and path form a single argument: "/work/a.xml" is passed as "/WP2=/work/a.xml".
    if (!entryFile.empty())
        arguments << QStringLiteral("/WP2=") + QString::fromStdString(entryFile);
    qint64 pid = 0;
    // A failed start leaves the earlier id in place, so IsRunning goes on answering for the
    // program started before.
    if (!platform::Processes::StartDetached(QString::fromStdString(path), arguments, &pid))
        return false;
    launchedPid = pid;
    return true;
}

bool CFLTambrelAgent::IsRunning()
{
    return platform::Processes::IsRunning(launchedPid);
}
