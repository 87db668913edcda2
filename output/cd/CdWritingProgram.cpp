/*
 * Reads the preferred disc-burning program and lists what goes from a staged CD into it. An empty
 * string stands for no program throughout, so callers test one value whether nothing was chosen or
 * the choice cannot be run.
 */
#include "output/cd/CdWritingProgram.h"

#include "common/FileFolderHelpers.h"
#include "common/Preferences.h"
#include "output/cd/CdStaging.h"
#include "platform/system/Processes.h"

#include <QFileInfo>
#include <QString>

namespace {

constexpr const char* kSystemCdWriting = "XP CD-Writing Operation";

}  // namespace

std::string ChosenCdWritingProgram()
{
    std::string program;
    if (GetCdWriteUsed() == 0) {
        GetCdWriteApplication(&program);
        // The stored text may be this fixed name instead of a path; letter case is ignored in the
        // match, and clearing it turns it into no choice.
        if (QString::fromStdString(program).compare(QLatin1String(kSystemCdWriting), Qt::CaseInsensitive) == 0)
            program.clear();
    } else {
        GetCdWriteOthers(&program);
    }
    return program;
}

std::string UsableCdWritingProgram()
{
    const std::string program = ChosenCdWritingProgram();
    if (program.empty() || !platform::Processes::IsExecutableFile(QString::fromStdString(program)))
        return {};
    return program;
}

std::vector<std::string> CdDragList(const std::string& stagingFolder)
{
    std::vector<std::string> files;
    ListFolderFiles(stagingFolder, &files);
    std::vector<std::string> list;
    // The marker is matched by bare file name, as the listed entries are used as paths.
    for (const std::string& file : files) {
        if (GetFileNameOfPath(file) != CdStaging::kMarkerName)
            list.push_back(file);
    }
    list.push_back(stagingFolder + "/Play_MAC");
    list.push_back(stagingFolder + "/System");
    const std::string photos = stagingFolder + "/" + CdStaging::kPhotoFolder;
    // Only the photo folder depends on the user's choices, so only it is tested.
    if (QFileInfo(QString::fromStdString(photos)).isDir())
        list.push_back(photos);
    list.push_back(stagingFolder + "/" + CdStaging::kVgaFolder);
    return list;
}
