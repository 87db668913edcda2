#pragma once

#include "widgets/ExtendedFileDialog.h"

class CFLThumbnailButton;
class QAbstractItemView;
class QPushButton;

// The open dialog for adding photos to a group: several files, a preview of
// the first one chosen, and Copy or Move in place of OK. Move is offered
// only outside stored jobs and templates, whose photos the job owns already.
class CFLDlgFileSelection : public ExtendedFileDialog {
    Q_OBJECT
public:
    // `filter` in the string table's form ("text|patterns|...||").
    CFLDlgFileSelection(const QString& filter, QWidget* parent = nullptr);

    // Whether the photos are to be moved rather than copied.
    bool IsMoveSelected() const { return moveSelected_; }

    // Turns the string table's filter form into Qt's name filters.
    static QStringList NameFilters(const QString& filter);

private:
    // The view of the files that is shown.
    QAbstractItemView* FileList() const;
    void SelectAll();
    void Copy();
    void Move();
    void OnFolderChange(const QString& folder);
    void OnFileNameChange(const QString& text);

    CFLThumbnailButton* preview_;
    QPushButton* moveButton_;
    bool moveSelected_ = false;
};
