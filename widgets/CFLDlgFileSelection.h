#pragma once

#include "widgets/ExtendedFileDialog.h"

class CFLThumbnailButton;
class QAbstractItemView;
class QPushButton;

// The open dialog for adding photos to a group: several files, a preview of
// the first one chosen, and Copy or Move in place of OK. Move is offered
// only outside stored jobs and templates, whose photos the job owns already.
// The chosen files are the ones selected in the list, whatever their names
// hold, or the names the user typed in the name field; a typed name that is
// no file still closes the dialog, so that the caller can name it with its
// reason next to the files it did add.
class CFLDlgFileSelection : public ExtendedFileDialog {
    Q_OBJECT
public:
    // `filter` in the string table's form ("text|patterns|...||").
    CFLDlgFileSelection(const QString& filter, QWidget* parent = nullptr);

    // Whether the photos are to be moved rather than copied.
    bool IsMoveSelected() const { return moveSelected_; }
    // After the dialog was accepted: the chosen files as whole paths, in the
    // order they were selected or typed. Typed names need not exist.
    const QStringList& ChosenFiles() const { return chosen_; }

    // Qt's own ways to accept (a double-click on a file, Enter) copy.
    void accept() override;

    // Turns the string table's filter form into Qt's name filters.
    static QStringList NameFilters(const QString& filter);

private:
    // The view of the files that is shown.
    QAbstractItemView* FileList() const;
    // What is selected in the list: the files with their shown names, and
    // the folders apart.
    struct ListSelection {
        QStringList files;
        QStringList names;
        QStringList folders;
    };
    ListSelection Selected() const;
    // The files the selection or the name field stand for: the field shows
    // the selection's names unless the user typed in it.
    QStringList NamedFiles() const;
    // The whole paths of the names in the field's text.
    QStringList TypedFiles(const QString& text) const;
    QString TypedPath(const QString& name) const;
    void SelectAll();
    // Copy (false) or Move (true): a single folder is entered instead.
    void Finish(bool move);
    void OnFolderChange(const QString& folder);
    void OnFileNameChange(const QString& text);

    CFLThumbnailButton* preview_;
    QPushButton* moveButton_;
    bool moveSelected_ = false;
    QStringList chosen_;
};
