/*
 * Passes the text of a finished line edit to the handler given at construction and leaves the
 * model untouched.
 */
#include "library/browsers/FolderLabelDelegate.h"

#include <QLineEdit>

FolderLabelDelegate::FolderLabelDelegate(EndEdit endEdit, QObject* parent)
    : QStyledItemDelegate(parent), endEdit_(std::move(endEdit))
{
}

void FolderLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        endEdit_(index, line->text());
}
