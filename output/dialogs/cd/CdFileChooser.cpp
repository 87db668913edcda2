#include "output/dialogs/cd/CdFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

void CdFileDialogStart(const QString& start, QString* folder, QString* file)
{
    folder->clear();
    file->clear();
    // A relative path would depend on the current folder.
    if (start.isEmpty() || QDir::isRelativePath(start))
        return;
    QFileInfo info(QDir::cleanPath(start));
    if (info.isFile()) {
        *folder = info.absolutePath();
        *file = info.fileName();
        return;
    }
    // A typed path may name a file not yet there or a folder since removed:
    // its nearest existing folder is the best place to look.
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return;
        info = QFileInfo(parent);
    }
    *folder = info.absoluteFilePath();
}

QString OpenCdFileDialog(QWidget* parent, const CdFileRequest& request)
{
    QString folder;
    QString file;
    CdFileDialogStart(request.start, &folder, &file);
    QFileDialog dialog(parent, request.title, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.nameFilters);
    if (!file.isEmpty())
        dialog.selectFile(file);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
