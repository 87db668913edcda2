#include "output/dialogs/ExportFileDialog.h"

#include "output/ExportNaming.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

ExportFileDialog::ExportFileDialog(const QString& folder, QFileDialog::Options extraOptions, QWidget* parent)
    : QFileDialog(parent, QString(), folder)
{
    // A native dialog cannot be a child widget, and the export asks about
    // every page's file itself.
    setOptions(extraOptions | QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
               | QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setWindowFlags(Qt::Widget);
}

QLineEdit* ExportFileDialog::NameField() const
{
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString ExportFileDialog::TypedName() const
{
    const QLineEdit* field = NameField();
    return field ? field->text() : QString();
}

int ExportFileDialog::SelectedFilterIndex() const
{
    const QString selected = selectedNameFilter();
    const QStringList filters = nameFilters();
    for (int i = 0; i < filters.size(); ++i) {
        if (filters[i] == selected || filters[i].left(filters[i].lastIndexOf(QStringLiteral(" ("))) == selected)
            return i;
    }
    return -1;
}

void ExportFileDialog::accept()
{
    const QString name = TypedName();
    // Nothing typed: the Save button is off, and Enter does nothing either.
    if (name.isEmpty())
        return;
    // A folder's name, or the whole path of a folder, opens that folder.
    if ((IsPlainExportName(name.toStdString()) || QDir::isAbsolutePath(name))
        && QFileInfo(directory().filePath(name)).isDir()) {
        QFileDialog::accept();
        return;
    }
    if (checkName_ && !checkName_())
        return;
    // The name was taken from the field as typed. QFileDialog's own accept
    // goes by its list's selection instead, which typing a whole path fills
    // with each folder on the way, and would open the first of them.
    QDialog::accept();
}
