#pragma once

#include "library/browsers/CFLCmbRecent.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/OldTemplateNode.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QMenu;
class QAction;


// The left pane of the job selection window: the recent job folders above
// the folder tree of the whole desktop, a menu to make, delete and rename
// folders, and the folder last chosen kept in the settings (key SelectJob).
// Every change of the tree's folder goes out as folderChanged. The template
// view (CFLVwSelectTmpltFolder) is the same pane over the template store.
class CFLVwSelectJobFolder : public QWidget {
    Q_OBJECT

public:
    // The folder menu's commands.
    static constexpr int kCommandNewFolder = 33002;
    static constexpr int kCommandRenameFolder = 33004;
    static constexpr int kCommandDeleteFolder = 33005;

    // Shows the menu at a screen point and answers the action chosen (null
    // for none); tests answer it themselves.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;

    explicit CFLVwSelectJobFolder(QWidget* parent = nullptr);
    ~CFLVwSelectJobFolder() override;

    // Fills the recent list; the job view makes Documents/Folimo2/Job the
    // first recent folder and the last folder when there is none yet.
    virtual void OnInitialUpdate();
    // Selects the last folder; where it is gone, the default folders in
    // turn, and last of all the home folder, so that the tree always shows a
    // folder selected and the list lists it. The tree opens only on the way
    // to a folder that exists.
    void SelectLastFolder();
    // With result 1 the tree's folder becomes the first recent folder and
    // the last folder; in every case the combo forgets its lists.
    void RememberFolder(int result);
    // The tree's folder into `out` (empty when its item has none); its length.
    int GetSelectedFolder(QString* out) const;
    CFLJobFolderTreeCtrl* GetTree() const { return tree_; }
    CFLCmbRecent* GetCombo() const { return combo_; }

    // A recent folder chosen in the combo: selected in the tree when it
    // exists, else taken out of the list.
    void OnSelChangeCombo(int index);
    // The folder menu for the item at that point of the tree's viewport; the
    // selection stays.
    void OnRClickTree(const QPoint& pos);
    void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

signals:
    // The tree's folder changed: null for a folder on disk, else the node of
    // the previous version's branch (owned by the view).
    void folderChanged(const OldTemplateNode* node);

protected:
    // The template view's parts: its tree, its recent-list kind and key.
    CFLVwSelectJobFolder(QWidget* parent, CFLJobFolderTreeCtrl* tree, int recentKind, const char* settingsKey);

    // The node of the tree's current item, or null for a folder on disk.
    virtual const OldTemplateNode* CurrentNode() const { return nullptr; }
    // The folders to start in without a last folder, the first that exists
    // wins.
    virtual QStringList DefaultFolders() const;
    int RecentKind() const { return recentKind_; }
    std::string SettingsKey() const;
    // Documents/Folimo2/Job; empty without a documents folder.
    static QString DefaultJobFolder();

private:
    void OnFolderTreeMsg(int code);
    // Which commands the item allows: new, rename, delete.
    struct Permissions {
        bool create = false;
        bool rename = false;
        bool remove = false;
    };
    static Permissions PermissionsOf(const CFLJobFolderTreeCtrl& tree, const QTreeWidgetItem* item);
    // A folder command on the item right-clicked, when the item allows it.
    void RunCommand(int command);

    CFLCmbRecent* combo_;
    CFLJobFolderTreeCtrl* tree_;
    int recentKind_;
    const char* settingsKey_;
    // The item under the pointer at the last right click; only used while
    // its menu is open.
    QTreeWidgetItem* rightClicked_ = nullptr;
    MenuRunner runMenu_;
};
