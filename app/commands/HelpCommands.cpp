/*
 * Binds three commands to installed files through one table that pairs each id with a function
 * giving the path. The constructor walks the table to bind and the destructor walks it again to
 * unbind, so a new row needs no other change. The path is asked for anew at each check and each
 * opening.
 */
#include "app/commands/HelpCommands.h"

#include "app/AppStringIds.h"
#include "app/frame/CommandRouter.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/InstallFolders.h"
#include "platform/files/DesktopOpen.h"
#include "platform/system/Screen.h"

#include <QFileInfo>

#include <string>

namespace {

constexpr int kCommandHelpTopics = 32852;
constexpr int kCommandHelpReadme = 32853;
constexpr int kCommandHelpManual = 32854;

struct HelpFile {
    int id;
    void (*pathOf)(std::string*);
};
constexpr HelpFile kHelpFiles[] = {
    {kCommandHelpTopics, GetHelpIndexPath},
    {kCommandHelpReadme, GetReadmePath},
    {kCommandHelpManual, GetManualPath},
};

// An empty path counts as no file, and so does a folder of that name, since isFile() is false for
// it.
bool HelpFileExists(void (*pathOf)(std::string*))
{
    std::string path;
    pathOf(&path);
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

void OpenHelpFile(void (*pathOf)(std::string*))
{
    platform::WaitCursor wait;
    std::string path;
    pathOf(&path);
    // An empty path ends here without a message; only a named file that fails to open gets the
    // warning.
    if (path.empty() || platform::DesktopOpen::OpenFile(path))
        return;
    // A desktop without a program for the file starts nothing and says so
    // only on the terminal.
    UserMessages::ShowWarningText(LoadStringOr(kStringNoProgramForFile, "Het bestand %1 kan niet worden geopend.")
                                      .arg(QString::fromStdString(path)));
}

}  // namespace

HelpCommands::HelpCommands(CommandRouter& commands) : commands_(commands)
{
    for (const HelpFile& file : kHelpFiles) {
        // Copied out of the row so both lambdas hold the plain function pointer by value.
        const auto pathOf = file.pathOf;
        commands_.Bind(file.id, [pathOf] { OpenHelpFile(pathOf); }, [pathOf] { return HelpFileExists(pathOf); });
    }
}

HelpCommands::~HelpCommands()
{
    for (const HelpFile& file : kHelpFiles)
        commands_.Unbind(file.id);
}
