#pragma once

#include "library/browsers/CFLFolderTreeCtrl.h"

#include <functional>

// The folder tree of the job browser. Folders that are themselves stored
// jobs or templates are never shown as folders, so nothing can be opened,
// made or dropped inside them; the user may change the other folders that
// are not the system's, the user's own places or the open job's.
class CFLJobFolderTreeCtrl : public CFLFolderTreeCtrl {
    Q_OBJECT

public:
    // Asks for a folder name, starting from `initial`; false for Cancel,
    // else the name in *name.
    using FolderNameRunner = std::function<bool(QWidget* owner, const QString& initial, QString* name)>;

    explicit CFLJobFolderTreeCtrl(QWidget* parent = nullptr);
    ~CFLJobFolderTreeCtrl() override;

    // True for an empty name and for one ending in ".STF", ".PTF", ".JPF" or
    // ".JOB", ignoring case.
    virtual bool IsContainerName(const QString& name) const;

    // The folder of the job open in the editor (its ".JOB" folder); empty when
    // none is open. Neither it nor any folder holding it may be changed.
    void SetOpenJobFolder(const QString& folder);
    // Whether the folder is the open job's or holds it at any depth; a folder
    // reached through a link is the folder it leads to.
    bool HoldsOpenJob(const QString& path) const;

    // Whether the item's folder may be renamed or deleted: not without a
    // folder, not the file system's top folders, the user's own places, a
    // mount point or a folder holding the open job, and only when this user
    // may take it out of its parent folder.
    bool CanRenameFolder(const QTreeWidgetItem* item) const;
    bool CanDeleteFolder(const QTreeWidgetItem* item) const;

    // The child folder of that name inserted under the parent at its sorted
    // place (or its item when there already); null when the parent's folder
    // holds no shown folder of that name.
    QTreeWidgetItem* InsertNamedChild(QTreeWidgetItem* parent, const QString& name);
    QTreeWidgetItem* InsertChildByName(QTreeWidgetItem* parent, const QString& name);

    // True for an item with a folder on disk.
    static bool IsFileSystemItem(const QTreeWidgetItem* item);
    // The item's folder into `out`; false when it has none.
    static bool GetItemFolderPath(const QTreeWidgetItem* item, QString* out);

    // The folder commands. Each asks the user (a name, or whether to delete),
    // changes the disk, and only then the tree; the changed folder ends up
    // selected. True when the disk was changed.
    bool NewFolder(QTreeWidgetItem* parent);
    bool RenameFolder(QTreeWidgetItem* item);
    // To the trash; a folder holding a mount, or one the trash cannot
    // take, after asking, for good (FolderDeletion).
    bool DeleteFolder(QTreeWidgetItem* item);

    // Takes the folder-name dialog's place (tests answer it); an empty
    // runner gives the dialog back.
    void SetFolderNameRunner(FolderNameRunner runner) { runFolderName_ = std::move(runner); }

protected:
    bool IsHiddenFolderName(const QString& name) const override;
    SubFolderProbe::HiddenName HiddenNameRule() const override;

private:
    bool MayChangeFolder(const QTreeWidgetItem* item) const;
    // Runs the name dialog until it gives a name the file system takes; false
    // for Cancel or an empty name. `initial` is the dialog's text.
    bool AskFolderName(const QString& initial, QString* name);

    QString openJobFolder_;
    FolderNameRunner runFolderName_;
};
