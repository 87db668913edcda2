#pragma once

#include <QObject>
#include <QPersistentModelIndex>

#include <cstdint>

class CFLCtrlGroupTree;
class PhotoSelectionFrame;
class QDropEvent;
class QTreeWidgetItem;
class QWidget;
struct PhotoDragData;

// The group tree as the place photos are dragged to from the window's list.
// It takes only drags of the window's own list; it highlights a group while
// photos hang over it (not the root "Alle foto's", not the group the list
// shows), and a drop adds each dragged photo, lowest index first, to that
// group. The photos stay in the group they came from.
class GroupTreeDrop : public QObject {
public:
    // `window` is the mark the window puts in the drags of its list.
    GroupTreeDrop(CFLCtrlGroupTree* tree, PhotoSelectionFrame* frame, std::uint64_t window);

    // The group item now highlighted; null when none.
    QTreeWidgetItem* DropTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drag's photos when it comes from this window's list.
    bool IsOwnDrag(const QDropEvent& event, PhotoDragData* drag) const;
    // The group item under the point that may take photos; null when none.
    QTreeWidgetItem* TargetAt(const QPoint& viewportPos) const;
    void SetTarget(QTreeWidgetItem* item);
    bool OnDragMove(QDropEvent* event);
    bool OnDrop(QDropEvent* event);

    CFLCtrlGroupTree* tree_;
    QWidget* viewport_;
    PhotoSelectionFrame* frame_;
    std::uint64_t window_;
    QPersistentModelIndex target_;
};
