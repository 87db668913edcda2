#pragma once

#include <QHash>
#include <QString>

namespace platform {

// Reads a string table file ("id<TAB>text" lines, '#' comments; "\n", "\t"
// and "\\" stand for a line break, a tab and a backslash, so that every entry
// stays on one line). The editor and the viewer library each compile their
// own table into themselves; a missing file gives an empty table.
QHash<unsigned, QString> ReadStringTable(const QString& file);

}  // namespace platform
