#pragma once

#include <QIcon>
#include <QPersistentModelIndex>
#include <QString>
#include <QTreeWidget>

class CFLGroupTreeHost;
class GroupNameDelegate;

// The photo groups of the photo selection window: a root "Alle foto's" with
// one child per group, whose item data is the group's id in the image
// database (the root's is 0). Editing a group's label renames the group; the
// label changes only when the database took the new name.
class CFLCtrlGroupTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kRootIcon = 201;
    static constexpr int kGroupIcon = 200;
    static constexpr int kGroupIdRole = Qt::UserRole;
    // Bits of the selection state.
    static constexpr int kStateItem = 1;
    static constexpr int kStateRoot = 2;
    // Characters a group label holds.
    static constexpr int kMaxLabel = 255;

    explicit CFLCtrlGroupTree(QWidget* parent = nullptr);

    // The window the tree reports to; without one the tree only shows.
    void SetHost(CFLGroupTreeHost* host) { host_ = host; }

    // The icons and the root; 0 when the icons cannot be had.
    int InitTree();
    QTreeWidgetItem* RootItem() const { return root_; }
    // A last child of the root, scrolled to the top of the view.
    QTreeWidgetItem* AddGroup(const QString& name, int groupId);
    // Deletes the item the selection state speaks of when it is a group and
    // answers its id; 0 otherwise.
    int RemoveSelectedGroup();
    int GetSelectionState() const { return state_; }
    // Takes back the state saved at the last right-button press (after a
    // context menu).
    void RestoreSelectionState();

    using QTreeWidget::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class GroupNameDelegate;

    // The end of a label edit with the typed text; true when the group was
    // renamed and the label shows its trimmed name.
    bool EndLabelEdit(const QModelIndex& index, const QString& text);
    void CancelLabelEdit() { editCancelled_ = true; }
    void TakeItem(const QModelIndex& index);
    void OnCurrentItemChanged(QTreeWidgetItem* current);

    CFLGroupTreeHost* host_ = nullptr;
    QTreeWidgetItem* root_ = nullptr;
    QIcon groupIcon_;
    int state_ = 0;
    int savedState_ = 0;
    // Persistent, so a deleted item is never reached through them.
    QPersistentModelIndex current_;
    QPersistentModelIndex savedCurrent_;
    bool editCancelled_ = false;
};
