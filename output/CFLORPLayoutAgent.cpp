#include "output/CFLORPLayoutAgent.h"

#include "common/RegistryAccess.h"
#include "platform/system/Processes.h"

namespace {

constexpr char kKey[] = "SOFTWARE\\Orbeck Quendal";
constexpr char kFolderValue[] = "AppPath";
constexpr char kProgramName[] = "ORPLayout.exe";

}  // namespace

void CFLORPLayoutAgent::GetProgramPath(std::string* out) const
{
    if (ReadRegString(platform::RegHive::Machine, kKey, kFolderValue, out))
        *out += std::string("/") + kProgramName;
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
