#pragma once

#include <string>
#include <vector>

namespace platform {

// The folders the desktop gives a program: the user's data, documents and
// desktop folders (XDG, through QStandardPaths), and where the program's own
// shipped files live.
class SpecialFolders {
public:
    enum class Folder {
        AppData,     // per-user application data (XDG data home)
        Documents,
        Desktop,
        Pictures,
        CdBurnArea,  // a staging folder for CD burning: Linux desktops have none
    };

    // The folder's path without a trailing separator; empty when the desktop
    // gives none. Nothing is created.
    static std::string Path(Folder folder);

    // The install folder: FOLIMO_INSTALL_DIR when set, the build tree's copy
    // of the resources when the program runs from its build tree, else
    // <prefix>/share/folimo beside the program.
    static std::string InstallFolder();

    // The folders of the operating system itself, which the program never
    // deletes from.
    static const std::vector<std::string>& SystemFolders();
};

}  // namespace platform
