#pragma once

#include <QStringList>

#include <string>

// The jobs opened last, newest first, kept in the user's settings under a
// key of their own as "File1" to "File<capacity>".
class RecentFileList {
public:
    RecentFileList(std::string key, int capacity);

    // Puts the path first (once; an older entry of it moves up) and drops
    // what no longer fits.
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Paths() const { return paths_; }

private:
    void Store() const;

    std::string key_;
    int capacity_;
    QStringList paths_;
};
