#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What the desktop's application files (freedesktop.org desktop entries)
// say about an installed program. Only the [Desktop Entry] group is read;
// nothing in a file is ever run.
class DesktopEntry {
public:
    // The first of these file names ("k3b.desktop") found in the desktop's
    // application folders (the user's data folder, then XDG_DATA_DIRS), as
    // an absolute path; empty when none is there.
    static QString Locate(const QStringList& fileNames);

    // The entry's display name for the language ("nl_NL", "nl", "C"):
    // Name[lang_COUNTRY@MODIFIER], Name[lang_COUNTRY], Name[lang@MODIFIER],
    // Name[lang], then Name. Empty when the file cannot be read, is larger
    // than any desktop file, has no [Desktop Entry] group or gives no name
    // there.
    static QString ReadName(const QString& path, const QString& language);
};

}  // namespace platform
