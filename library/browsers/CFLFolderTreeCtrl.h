#pragma once

#include "library/browsers/FolderTreeMedia.h"
#include "library/browsers/SubFolderProbe.h"

#include <QFileIconProvider>
#include <QIcon>
#include <QPersistentModelIndex>

#include <QString>
#include <QStringList>
#include <QTreeWidget>

// The folder tree wherever the user picks a folder on disk. Its top items are
// one given folder, or the desktop's places: the desktop folder, the home
// folder and the computer ("/"), whose first children are the mounted media.
// Children are read when an item is opened; every item but the computer
// carries its folder's path. Hidden (dot) folders and the image database's
// own folders are never shown.
class CFLFolderTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    // The selection signal's only code.
    static constexpr int kSelectionChanged = 2025;

    explicit CFLFolderTreeCtrl(QWidget* parent = nullptr);
    ~CFLFolderTreeCtrl() override;

    // Rebuilds the tree with the desktop folder, home and the computer as its
    // top items. False when not one of them can be read.
    bool SetDesktopRoot();
    // Rebuilds the tree with the folder as its only, opened root, labelled
    // with `label`, or the folder's last component when that is empty. Null
    // when the folder cannot be read.
    QTreeWidgetItem* SetRootFolder(const QString& folder, const QString& label = QString());
    // The item of a folder, filling and opening the tree on the way, scrolled
    // to the top; the selection stays. Null when the tree does not reach it.
    QTreeWidgetItem* SelectPath(const QString& path);
    // Selects a non-null item.
    void SelectFolderItem(QTreeWidgetItem* item);
    // The selected item's folder (wantPath) or its text, into `out` when
    // given; its length, or -1 when nothing is selected or the item has no
    // folder.
    int GetSelectedPath(QString* out, bool wantPath = true) const;
    // The item of a folder the tree can reach; null otherwise.
    QTreeWidgetItem* FindPathItem(const QString& path);
    // The top items of a desktop tree; null in a folder tree. `expand` opens
    // the item.
    QTreeWidgetItem* FindDesktopItem(bool expand);
    QTreeWidgetItem* FindMyComputerItem(bool expand);
    // The item of a mounted volume by its mount point; "/" answers the
    // computer item. Null when no such volume is shown.
    QTreeWidgetItem* FindDriveItem(const QString& root, bool expand);
    // The items of the user's documents and pictures folders, opening the way
    // to them; a documents folder that is home answers the home item. Null
    // when the folder is missing or the tree does not reach it.
    QTreeWidgetItem* FindMyDocumentsItem(bool expand);
    QTreeWidgetItem* FindMyPicturesItem(bool expand);
    // True for the items of the desktop, documents and pictures folders.
    static bool IsSpecialFolderItem(const QTreeWidgetItem* item);
    // Linux has no network neighbourhood in the tree: always null.
    QTreeWidgetItem* FindNetworkItem(bool expand);
    // Re-reads the opened folders below the item (null: every top item),
    // keeping the items whose folders still exist. False for an item without
    // a folder to read.
    bool RefreshItem(QTreeWidgetItem* item = nullptr);
    // The item's folder; empty for the computer item and owner items.
    static QString ItemPath(const QTreeWidgetItem* item);

    // Items the owning view puts into the tree itself, with data of its own.
    // The tree never reads, refreshes, renames or changes them; they go with
    // the tree. Below a folder they stand after its folders.
    static constexpr int kShellItem = 0;
    static constexpr int kOwnerItem = 1;
    // A new owner item at the end of the parent's children (null: at the top).
    QTreeWidgetItem* InsertOwnerItem(QTreeWidgetItem* parent, const QString& text, const QIcon& icon,
                                     const QVariant& ownerData);
    // kShellItem or kOwnerItem.
    static int ItemKind(const QTreeWidgetItem* item);
    // The data an owner item was inserted with; null for a shell item.
    static QVariant ItemOwnerData(const QTreeWidgetItem* item);

    // In-place renaming of folder labels (F2 or a click on the selected
    // item); off until the owner turns it on.
    void SetLabelEditing(bool on);
    // Renames the item's folder to `newPath` (in the same folder) and then
    // the item; 0, or -1 when the name is not one folder name or the rename
    // failed, and then nothing changed.
    int RenameItem(QTreeWidgetItem* item, const QString& newPath);

    // Where desktop trees made from now on learn the mounted media (tests
    // give their own list); an empty source gives back the system's.
    static void SetVolumeSource(platform::MountWatcher::VolumeSource source);

    // Four-character name endings (".PTF") whose folders are not shown,
    // compared ignoring case; owners add theirs before filling.
    QStringList excludedSuffixes;

signals:
    // Every change of the selected item, with kSelectionChanged; the new
    // selection is in place when it arrives.
    void FL_FolderTreeCtrlMsg(int code);

protected:
    // Inserts the shown sub-folders of the item's folder, sorted.
    virtual void InsertChildFolders(QTreeWidgetItem* parent);
    // Folders of this name are never shown: every path that reads folders
    // from disk (open, refresh, insert by name, the expand button) asks here.
    virtual bool IsHiddenFolderName(const QString& name) const;
    // The same rule as a copy the sub-folder worker can use after the tree
    // is gone; a tree that changes IsHiddenFolderName changes this too.
    virtual SubFolderProbe::HiddenName HiddenNameRule() const;
    // Inserts the shown sub-folder `name` of the parent's folder at its
    // sorted place, or answers its item when it is there already. An exact
    // name wins; otherwise a single folder matching it ignoring case is taken.
    // Null when no shown folder matches.
    QTreeWidgetItem* InsertSortedChild(QTreeWidgetItem* parent, const QString& name);
    // Reads the item's children once.
    void FillChildren(QTreeWidgetItem* item);
    // Deletes the item with everything below it; a parent left without
    // children loses its expand button. When the selection was inside it,
    // the next sibling or else the parent is selected with one notice
    // (selectSuccessor), or nothing stays selected and no notice is sent.
    void RemoveFolderItem(QTreeWidgetItem* item, bool selectSuccessor);
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // Folders whose expand button waits for the worker's answer are handed
    // to it together when the outermost operation that made them ends.
    class ProbeBatch;

    QStringList ChildFolderNames(const QString& folder) const;
    // A folder's item with its expand button until the worker tells that
    // it holds no shown folder.
    QTreeWidgetItem* MakeFolderItem(const QString& path, const QString& label);
    void QueueProbe(const QString& folder);
    void FlushProbes();
    void OnProbed(std::uint64_t generation, const QString& folder, bool hasSubFolders);
    QTreeWidgetItem* ProbedItem(const QString& folder);
    QTreeWidgetItem* ShownItem(QTreeWidgetItem* item, const QString& path) const;
    void RefreshChildren(QTreeWidgetItem* item);
    void InsertVolumeItems(QTreeWidgetItem* computer);
    void OnDeviceChange();
    QTreeWidgetItem* FindSpecialItem(const QString& path, bool expand);
    QTreeWidgetItem* FindPathBelow(QTreeWidgetItem* item, const QString& relative);
    void Clear();
    void OnSelectionChanged();

    void EndLabelEdit(QTreeWidgetItem* item, const QString& text);

    bool suppressSelectionNotice_ = false;
    bool labelEditing_ = false;
    // Watches the mount table from the first desktop root on.
    FolderTreeMedia* media_ = nullptr;
    SubFolderProbe* probe_ = nullptr;
    // Raised by every rebuild and refresh: the worker's older answers may
    // describe folders as they were before.
    std::uint64_t generation_ = 0;
    QStringList probeQueue_;
    // The item of the last answer: the answers come in the order the items
    // were made, so its next sibling is the first one to try.
    QPersistentModelIndex lastProbed_;
    int probeBatchDepth_ = 0;
    // One icon object per kind of item.
    QIcon folderIcon_;
    QIcon desktopIcon_;
    QIcon computerIcon_;
};
