#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the CD settings pages ask of an open-file dialog.
struct CdFileRequest {
    QString title;
    // A folder to start in, or a file to start beside, chosen.
    QString start;
    QStringList nameFilters;
};

// The file the user picks; empty when the choice was cancelled. Tests answer
// in place of the dialog.
using CdFileChooser = std::function<QString(QWidget* parent, const CdFileRequest& request)>;

// The open-file dialog for an existing file. A start that names a file opens
// its folder with the file chosen; one that names nothing existing opens its
// nearest existing folder.
QString OpenCdFileDialog(QWidget* parent, const CdFileRequest& request);

// The folder the dialog opens and the file it chooses there (empty for
// none) for that start.
void CdFileDialogStart(const QString& start, QString* folder, QString* file);
