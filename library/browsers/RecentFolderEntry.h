#pragma once

#include <QString>

// An entry of a recent-folder list: the text shown and the folder's path
// (empty for "Deze computer").
struct RecentFolderEntry {
    QString displayText;
    QString path;
};
