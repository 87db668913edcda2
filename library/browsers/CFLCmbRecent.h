#pragma once

#include "library/browsers/RecentFolderEntry.h"

#include <QComboBox>

#include <vector>

// A drop-down list of up to five recently used folders, newest first, then
// the fixed folders of its place. Each item's data is its folder's path. The
// list kind chooses the settings key and the fixed entries:
// 0 photo palette (Desktop, Documents, Pictures, "Deze computer"),
// 1 clipart palette, 2 page-template palette (the shipped and the user's
// page templates), 3 job selection, 4 template selection (the shipped and
// the user's set templates). The settings are written only by
// SaveRecentList.
class CFLCmbRecent : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kMaxRecent = 5;

    explicit CFLCmbRecent(QWidget* parent = nullptr);

    // Reads the recent folders of the kind and adds the fixed ones; item 0
    // is selected. Always 1.
    int InitList(int kind);
    // The selected item's folder; empty without selection.
    QString GetSelectedFolder() const;
    // Moves the folder (or puts it) at the top, keeping five; item 0 is
    // selected.
    void AddRecentFolder(int kind, const QString& path);
    // Removes recent entry `index` and leaves nothing selected; a fixed
    // entry's index does nothing.
    void DeleteEntry(int index);
    // Writes the recent folders under the kind's key: kinds 0 to 2 first
    // delete the key, 3 and 4 empty the five values. A list that was never
    // loaded writes nothing, so an owner that stopped early keeps the user's
    // folders, and neither does a list as it was last read or written.
    void SaveRecentList(int kind);
    // Forgets both lists; the items stay.
    void DeleteAllEntries();

    const std::vector<RecentFolderEntry>& RecentEntries() const { return recent_; }
    const std::vector<RecentFolderEntry>& FixedEntries() const { return fixed_; }

    // The last part of the path; the whole path when that is empty ("/").
    static QString DisplayText(const QString& path);

private:
    void AddFixedFolders(int kind);
    void AddTemplateFolders(int shippedString, int userString, bool shippedFound, const std::string& shipped,
                            const char* userSubfolder, bool createUserFolder);
    void AddShellFolders();
    void AddItem(const RecentFolderEntry& entry);
    void RememberStored(int kind);

    std::vector<RecentFolderEntry> recent_;
    std::vector<RecentFolderEntry> fixed_;
    bool loaded_ = false;
    // The recent paths as last read or written, and their kind.
    std::vector<QString> stored_;
    int storedKind_ = -1;
};
