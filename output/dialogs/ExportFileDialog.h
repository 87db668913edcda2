#pragma once

#include <QFileDialog>

#include <functional>

class QLineEdit;

// The file part of the export dialog: Qt's own save dialog, shown as a child
// widget, which never asks about overwriting itself. A confirmed name first
// passes the owner's check; a refused one keeps the dialog open. A name of a
// folder in the current folder, or a folder's whole path, opens that folder,
// as in any save dialog.
class ExportFileDialog : public QFileDialog {
    Q_OBJECT

public:
    // True when the name is accepted.
    using NameCheck = std::function<bool()>;

    ExportFileDialog(const QString& folder, QFileDialog::Options extraOptions, QWidget* parent);

    void SetNameCheck(NameCheck check) { checkName_ = std::move(check); }
    // The name as typed in the name field.
    QString TypedName() const;
    QLineEdit* NameField() const;
    // 0-based in nameFilters(); -1 when none is chosen. The dialog shows
    // the filters without their patterns and may answer the text shown.
    int SelectedFilterIndex() const;

    void accept() override;

private:
    NameCheck checkName_;
};
