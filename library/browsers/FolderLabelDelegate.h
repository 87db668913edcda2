#pragma once

#include <QStyledItemDelegate>

#include <functional>

// The in-place editor of a folder tree's labels. The text the user ends with
// Enter goes to the tree's handler, never into the item: the tree renames
// the folder first and changes the label only when that worked. Escape ends
// the edit without a call.
class FolderLabelDelegate : public QStyledItemDelegate {
public:
    using EndEdit = std::function<void(const QModelIndex& index, const QString& text)>;

    FolderLabelDelegate(EndEdit endEdit, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    EndEdit endEdit_;
};
