#pragma once

#include <QStyledItemDelegate>

class CFLCtrlGroupTree;

// The label editor of the group tree. Enter ends the edit and Escape (or
// Ctrl+Break) cancels it, and neither reaches the dialog around the tree;
// the typed name goes to the tree, which decides what the label shows.
class GroupNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GroupNameDelegate(CFLCtrlGroupTree* tree);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFLCtrlGroupTree* tree_;
};
