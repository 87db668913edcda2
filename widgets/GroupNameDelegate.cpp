/*
 * Takes the keys that end a label edit and hands the outcome to the group tree. Enter reaches
 * EndLabelEdit through commitData and setModelData, while Escape calls CancelLabelEdit directly.
 */
#include "widgets/GroupNameDelegate.h"

#include "widgets/CFLCtrlGroupTree.h"

#include <QKeyEvent>
#include <QLineEdit>

GroupNameDelegate::GroupNameDelegate(CFLCtrlGroupTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

void GroupNameDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // The model is not written here; the tree receives the index and the typed text.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        tree_->EndLabelEdit(index, line->text());
}

bool GroupNameDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Break can arrive as either key code.
    const bool ctrlBreak = key->modifiers().testFlag(Qt::ControlModifier)
                           && (key->key() == Qt::Key_Pause || key->key() == Qt::Key_Cancel);
    if (key->key() == Qt::Key_Escape || ctrlBreak) {
        tree_->CancelLabelEdit();
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Commit comes before close, because the text is read from the editor while it is still
        // open.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
