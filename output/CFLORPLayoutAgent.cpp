/*
 * Builds the program's path from a folder in the machine settings, then checks it or starts it; an
 * empty path stands for a program that is not registered.
 */
#include "output/CFLORPLayoutAgent.h"

#include "common/RegistryAccess.h"
#include "platform/system/Processes.h"

namespace {

constexpr char kLayoutProgramKey[] = "SOFTWARE\\Orbeck Quendal";
constexpr char kLayoutProgramFolderValue[] = "AppPath";
constexpr char kLayoutProgram[] = "ORPLayout.exe";

}  // namespace

void CFLORPLayoutAgent::GetProgramPath(std::string* out) const
{
    // Appended only after a successful read: otherwise a bare "/ORPLayout.exe" would pass the
    // empty test in Launch.
    if (ReadRegString(platform::RegHive::Machine, kLayoutProgramKey, kLayoutProgramFolderValue, out))
        *out += std::string("/") + kLayoutProgram;
}

bool CFLORPLayoutAgent::IsInstalled() const
{
    std::string path;
    GetProgramPath(&path);
    return platform::Processes::IsProgramFile(QString::fromStdString(path));
}

bool CFLORPLayoutAgent::Launch(const std::string& file) const
{
    std::string path;
    GetProgramPath(&path);
    if (path.empty())
        return false;
    QStringList arguments;
    if (!file.empty())
        arguments << QString::fromStdString(file);
    return platform::Processes::StartDetached(QString::fromStdString(path), arguments, nullptr);
}
