/*
 * Keeps a list of paths in memory, newest first, and mirrors it in numbered registry values. The
 * constructor reads the values once; Add and Remove change the list and write it back through
 * Store.
 */
#include "app/menus/RecentFileList.h"

#include "common/RegistryAccess.h"

#include <QFileInfo>

#include <utility>

using platform::RegHive;

namespace {

std::string ValueName(int index) { return "File" + std::to_string(index + 1); }

// One job reached by two spellings of its path is one entry.
QString Normalised(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

RecentFileList::RecentFileList(std::string key, int capacity)
    : key_(std::move(key)), capacity_(capacity)
{
    for (int i = 0; i < capacity_; ++i) {
        std::string path;
        // Missing, empty and repeated values are skipped, so the entries after a gap move up.
        if (ReadRegString(RegHive::User, key_, ValueName(i), &path) && !path.empty()
            && !paths_.contains(QString::fromStdString(path)))
            paths_.append(QString::fromStdString(path));
    }
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString entry = Normalised(path);
    // Taking the entry out before it is put in front keeps it unique.
    paths_.removeAll(entry);
    paths_.prepend(entry);
    while (paths_.size() > capacity_)
        paths_.removeLast();
    Store();
}

void RecentFileList::Remove(const QString& path)
{
    if (paths_.removeAll(Normalised(path)) > 0)
        Store();
}

void RecentFileList::Store() const
{
    // Slots past the end of the list are written too, so a shorter list overwrites what a longer
    // one left.
    for (int i = 0; i < capacity_; ++i)
        WriteRegString(RegHive::User, key_, ValueName(i), i < paths_.size() ? paths_[i].toStdString() : "");
}
