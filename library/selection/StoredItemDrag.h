#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <vector>

class CFLJobFolderTreeCtrl;
class CFLThumbsListCtrl;
class QMimeData;
class QTreeWidgetItem;
class QWidget;

// Dragging the selected jobs or templates of a selection window's list onto
// a folder of the same window's tree. The drag's data names the window and
// the rows, so no other window or program takes it. The tree marks the
// folder under the pointer; owner items and folders that are not on disk
// are never targets. Ctrl copies, as the drop actions go.
class StoredItemDrag : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kMimeType = "application/x-folimo-stored-items";
    static constexpr int kDragPictureId = 421;
    static constexpr int kMoveCursorId = 427;
    static constexpr int kCopyCursorId = 428;
    static constexpr int kNoDropCursorId = 429;

    // Both are the window's and outlive this.
    StoredItemDrag(QWidget* window, CFLJobFolderTreeCtrl* tree, CFLThumbsListCtrl* list);

    // Runs the drag of the rows until it ends. True when it was dropped on a
    // folder: that folder, and whether the user copies.
    bool Run(const std::vector<int>& rows, QString* folder, bool* copy);

    // The drag's data for this window, and the rows it carries when it is
    // this window's.
    QMimeData* MakeData(const std::vector<int>& rows) const;
    bool ReadRows(const QMimeData* data, std::vector<int>* rows) const;

    // The folder item a drop at the tree's viewport point would go to; null
    // over nothing, an owner item or a folder not on disk.
    QTreeWidgetItem* TargetAt(const QPoint& viewportPos) const;
    // The item marked as the drop target now, or null.
    QTreeWidgetItem* MarkedTarget() const { return marked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mark(QTreeWidgetItem* item);

    QWidget* window_;
    CFLJobFolderTreeCtrl* tree_;
    QWidget* viewport_;
    CFLThumbsListCtrl* list_;
    QTreeWidgetItem* marked_ = nullptr;
    bool dropped_ = false;
    QString droppedFolder_;
    bool droppedCopy_ = false;
};
