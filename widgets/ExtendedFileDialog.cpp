/*
 * Adapts Qt's own file dialog by finding its inner widgets by type or object name, so derived
 * dialogs can add rows and hide parts. A part that is not found is logged and skipped.
 */
#include "widgets/ExtendedFileDialog.h"

#include "widgets/WidgetsLog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

void HideChild(QWidget* child, const char* name)
{
    if (child)
        child->hide();
    else
        qCWarning(lcWidgets) << "the file dialog has no" << name;
}

}  // namespace

ExtendedFileDialog::ExtendedFileDialog(QWidget* parent) : QFileDialog(parent)
{
    // A native dialog would have no Qt layout or children to work on.
    setOption(QFileDialog::DontUseNativeDialog);
}

void ExtendedFileDialog::AddRow(QWidget* row)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid) {
        qCWarning(lcWidgets) << "the file dialog has no grid layout";
        return;
    }
    // Rows count from 0, so rowCount() is the first free one; the row spans all columns.
    grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
}

void ExtendedFileDialog::HideFileTypeRow()
{
    HideChild(findChild<QLabel*>(QStringLiteral("fileTypeLabel")), "fileTypeLabel");
    HideChild(findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), "fileTypeCombo");
}

void ExtendedFileDialog::HideButtonBox()
{
    HideChild(findChild<QDialogButtonBox*>(), "button box");
}

QLineEdit* ExtendedFileDialog::FileNameEdit() const
{
    // Null when there is no such field.
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
