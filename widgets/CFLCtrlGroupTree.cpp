/*
 * Shows the photo groups and keeps the host window in step with the item the user picks. The
 * selection state is the pair state_ and current_, set through TakeItem both when the current item
 * changes and when a right press aims at an item; the press saves the old pair first. InitTree
 * must succeed before AddGroup, because groups hang under the root. A label edit ends in
 * EndLabelEdit, which changes the text only after the host has accepted and stored the name.
 */
#include "widgets/CFLCtrlGroupTree.h"

#include "common/StringTable.h"
#include "platform/gfx/CFLBitmap.h"
#include "widgets/CFLGroupTreeHost.h"
#include "widgets/GroupNameDelegate.h"
#include "widgets/WidgetStringIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// The spaces at both ends go; other characters stay as typed.
QString TrimSpaces(const QString& text)
{
    // Text of spaces only brings end down to 0, so start stays 0 and the result is empty. Tabs are
    // kept.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    qsizetype start = 0;
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start, end - start);
}

QIcon LoadIcon(int id)
{
    CFLBitmap picture;
    if (!picture.LoadTransparent(id))
        return QIcon();
    return QIcon(QPixmap::fromImage(picture.Image()));
}

// An invalid index also gives 0, the root's id, so callers that must tell the two apart test
// isValid() first.
int GroupIdOf(const QModelIndex& index)
{
    return index.data(CFLCtrlGroupTree::kGroupIdRole).toInt();
}

}  // namespace

CFLCtrlGroupTree::CFLCtrlGroupTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new GroupNameDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentItemChanged(current); });
}

int CFLCtrlGroupTree::InitTree()
{
    const QIcon rootIcon = LoadIcon(kRootIcon);
    const QIcon groupIcon = LoadIcon(kGroupIcon);
    // Both icons are checked before a member changes, so after a failure there is no root and
    // AddGroup answers null.
    if (rootIcon.isNull() || groupIcon.isNull())
        return 0;
    groupIcon_ = groupIcon;
    root_ = new QTreeWidgetItem(this, QStringList(LoadString(kStringAllPhotos)));
    root_->setIcon(0, rootIcon);
    root_->setData(0, kGroupIdRole, 0);
    return 1;
}

QTreeWidgetItem* CFLCtrlGroupTree::AddGroup(const QString& name, int groupId)
{
    if (!root_)
        return nullptr;
    auto* item = new QTreeWidgetItem(root_, QStringList(name.left(kMaxLabel)));
    item->setIcon(0, groupIcon_);
    item->setData(0, kGroupIdRole, groupId);
    // Tree items are not editable by default; the root is left that way.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    root_->setExpanded(true);
    scrollToItem(item, QAbstractItemView::PositionAtTop);
    return item;
}

int CFLCtrlGroupTree::RemoveSelectedGroup()
{
    QTreeWidgetItem* item = itemFromIndex(current_);
    // The id is read before the delete, which can change current_: removing the tree's current
    // item makes the view choose another, and OnCurrentItemChanged then takes that one.
    const int groupId = current_.isValid() ? GroupIdOf(current_) : 0;
    if (!item || groupId == 0)
        return 0;
    delete item;
    // The state no longer speaks of an item when the deleted one was not the
    // selected one (a right press aimed at it).
    if (!current_.isValid())
        TakeItem(QModelIndex());
    return groupId;
}

void CFLCtrlGroupTree::RestoreSelectionState()
{
    state_ = savedState_;
    current_ = savedCurrent_;
}

void CFLCtrlGroupTree::TakeItem(const QModelIndex& index)
{
    if (!index.isValid()) {
        state_ = 0;
        current_ = QPersistentModelIndex();
        return;
    }
    // A group gives 1, the root 1 | 2 = 3, and a place without an item 0.
    state_ = kStateItem | (GroupIdOf(index) == 0 ? kStateRoot : 0);
    current_ = index;
}

bool CFLCtrlGroupTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The root is "all photos", not a group with a name of its own.
    if (index.isValid() && GroupIdOf(index) == 0)
        return false;
    // Cleared for each new edit, or one cancelled edit would make EndLabelEdit refuse the later
    // ones.
    editCancelled_ = false;
    return QTreeWidget::edit(index, trigger, event);
}

bool CFLCtrlGroupTree::EndLabelEdit(const QModelIndex& index, const QString& text)
{
    QTreeWidgetItem* item = itemFromIndex(index);
    if (!item || editCancelled_ || !host_)
        return false;
    const QString name = TrimSpaces(text);
    if (!host_->ValidateGroupName(name))
        return false;
    // A failed rename keeps the old label: the tree shows what the database holds.
    if (!host_->RenameGroup(GroupIdOf(index), name))
        return false;
    item->setText(0, name);
    return true;
}

void CFLCtrlGroupTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // A right press only aims the context menu; the selection stays.
    savedState_ = state_;
    savedCurrent_ = current_;
    // The base class is not called, so the current item stays and the host is not told. A press
    // beside the items leaves the state at 0.
    TakeItem(indexAt(event->position().toPoint()));
}

// Swallowed, so a double click does not reach the base class, which would expand or collapse the
// root.
void CFLCtrlGroupTree::mouseDoubleClickEvent(QMouseEvent*) {}

void CFLCtrlGroupTree::keyPressEvent(QKeyEvent* event)
{
    // The host sees keys first; one it handles does not move the selection or start an edit.
    if (host_ && host_->HandleButtonKeys(event))
        return;
    QTreeWidget::keyPressEvent(event);
}

void CFLCtrlGroupTree::OnCurrentItemChanged(QTreeWidgetItem* current)
{
    const QModelIndex index = current ? indexFromItem(current) : QModelIndex();
    TakeItem(index);
    if (!host_)
        return;
    if (current) {
        const int groupId = GroupIdOf(index);
        // Nothing is reloaded when the host already has this group as its current one.
        if (groupId != host_->GetCurrentGroup()) {
            host_->SetCurrentGroup(groupId);
            if (!host_->ShowGroup(groupId))
                host_->DrawHintText(QString());
            host_->RefreshList();
        }
    }
    host_->UpdateGroupCommands();
}
