/*
 * Lets the user pick files to copy or move, with a preview beside the file list. The copy and move
 * buttons and the dialog's own accept() all lead to Finish, which gets the paths from NamedFiles
 * and stores them with the copy or move choice before closing. NamedFiles decides between the
 * list's selection and the text of the name field. Changes of folder and of that text arrive by
 * signal and update the move button and the preview.
 */
#include "widgets/CFLDlgFileSelection.h"

#include "common/StoredFolderTests.h"
#include "common/UserQuestions.h"
#include "widgets/CFLThumbnailButton.h"
#include "widgets/FileNameFieldText.h"
#include "widgets/WidgetStringIds.h"
#include "widgets/WidgetsLog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFLDlgFileSelection::CFLDlgFileSelection(const QString& filter, QWidget* parent)
    : ExtendedFileDialog(parent), preview_(new CFLThumbnailButton), moveButton_(nullptr)
{
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilters(NameFilters(filter));
    HideButtonBox();

    preview_->SetWaitCursorMode(true);
    auto* previewBox = new QGroupBox(QStringLiteral("Voorbeeld"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    auto* selectAll = new QPushButton(QStringLiteral("&Alles selecteren"));
    auto* copy = new QPushButton(QStringLiteral("&Kopiëren"));
    moveButton_ = new QPushButton(QStringLiteral("&Verplaatsen"));
    auto* cancel = new QPushButton(QStringLiteral("Annuleren"));
    copy->setDefault(true);
    connect(selectAll, &QPushButton::clicked, this, &CFLDlgFileSelection::SelectAll);
    connect(copy, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(moveButton_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cancel, &QPushButton::clicked, this, &CFLDlgFileSelection::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {selectAll, copy, moveButton_, cancel})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(previewBox);
    rowLayout->addStretch();
    rowLayout->addLayout(buttons);
    AddRow(row);

    // setDirectory() and the user's navigation both change the model's root;
    // directoryEntered() is emitted only for the user's.
    if (auto* model = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
        connect(model, &QFileSystemModel::rootPathChanged, this, &CFLDlgFileSelection::OnFolderChange);
    else
        qCWarning(lcWidgets) << "the file dialog has no file system model";
    if (QLineEdit* edit = FileNameEdit())
        connect(edit, &QLineEdit::textChanged, this, &CFLDlgFileSelection::OnFileNameChange);
    // The signal above reports later changes only, so the opening folder is handled by hand.
    OnFolderChange(directory().absolutePath());
}

QStringList CFLDlgFileSelection::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Labels and patterns alternate, and an empty label ends the list: "Photos|*.jpg;*.png||"
    // gives the single filter "Photos (*.jpg *.png)". A last label without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    }
    return filters;
}

QAbstractItemView* CFLDlgFileSelection::FileList() const
{
    // The list and detail views share one selection; only one is shown.
    return findChild<QAbstractItemView*>(viewMode() == QFileDialog::Detail ? QStringLiteral("treeView")
                                                                            : QStringLiteral("listView"));
}

// QFileDialog calls this itself, for instance when a file is activated in the list, and such a
// choice counts as copying.
void CFLDlgFileSelection::accept()
{
    Finish(false);
}

CFLDlgFileSelection::ListSelection CFLDlgFileSelection::Selected() const
{
    ListSelection selection;
    const QAbstractItemView* list = FileList();
    if (!list || !list->selectionModel())
        return selection;
    // One index per row, in the first column, so the extra columns of the detail view do not
    // repeat a file.
    for (const QModelIndex& row : list->selectionModel()->selectedRows()) {
        const QString path = row.data(QFileSystemModel::FilePathRole).toString();
        if (path.isEmpty())
            continue;
        if (QFileInfo(path).isDir()) {
            selection.folders << path;
        } else {
            selection.files << path;
            // The shown names are kept beside the paths so that NamedFiles can rebuild the text
            // the field would hold for this selection.
            selection.names << row.data().toString();
        }
    }
    return selection;
}

QStringList CFLDlgFileSelection::NamedFiles() const
{
    const ListSelection selection = Selected();
    const QLineEdit* edit = FileNameEdit();
    const QString text = edit ? edit->text() : QString();
    // Picked in the list, the files are taken from the selection: the quoted
    // form the field shows them in cannot carry every name. The field also
    // stays empty when the selection changed while it had the focus.
    if (text.trimmed().isEmpty() || text == FileNameFieldText::Join(selection.names)) {
        // A folder counts only when it is selected alone, for Finish to open. Beside files it is
        // left out, and two folders without files give an empty list, on which Finish does
        // nothing.
        if (selection.files.isEmpty() && selection.folders.size() == 1)
            return selection.folders;
        return selection.files;
    }
    return TypedFiles(text);
}

QStringList CFLDlgFileSelection::TypedFiles(const QString& text) const
{
    // A name with quotes of its own may look like several.
    const QString whole = TypedPath(text);
    // Empty text would resolve to the current folder, which exists, so blank text must not pass
    // this test.
    if (!text.trimmed().isEmpty() && QFileInfo::exists(whole))
        return {whole};
    QStringList files;
    // These paths are not checked for existence.
    for (const QString& name : FileNameFieldText::Split(text))
        files << TypedPath(name);
    return files;
}

QString CFLDlgFileSelection::TypedPath(const QString& name) const
{
    // "~/Photos" becomes the home folder plus "/Photos". A name such as "~old" is an ordinary one
    // in the current folder.
    if (name == u'~' || name.startsWith(QStringLiteral("~/")))
        return QDir::cleanPath(QDir::homePath() + name.mid(1));
    // An absolute name is kept as it is; a relative one is taken from the folder on show, and
    // cleanPath resolves any ".." in it.
    return QDir::cleanPath(directory().absoluteFilePath(name));
}

void CFLDlgFileSelection::SelectAll()
{
    if (QAbstractItemView* list = FileList()) {
        // First the focus: the dialog writes the selected names into the
        // name field only while the field does not have it.
        list->setFocus();
        list->selectAll();
    }
}

void CFLDlgFileSelection::Finish(bool move)
{
    const QStringList files = NamedFiles();
    if (files.isEmpty())
        return;
    // A single folder is entered and the dialog stays open, whichever button was pressed.
    if (files.size() == 1 && QFileInfo(files.front()).isDir()) {
        setDirectory(files.front());
        return;
    }
    // The question comes before the members are written, so a refusal leaves moveSelected_ and
    // chosen_ as they were.
    if (move && !UserQuestions::AskCautiousOkCancel(kStringMoveQuestion)) {
        if (QAbstractItemView* list = FileList())
            list->setFocus();
        return;
    }
    moveSelected_ = move;
    chosen_ = files;
    // Past QFileDialog's own check, which refuses a name that is no file and
    // reads the selection back from the quoted text.
    QDialog::accept();
}

void CFLDlgFileSelection::OnFolderChange(const QString& folder)
{
    // Names in the field are relative to the folder, so the old ones would point to the wrong
    // place. Clearing a filled field also runs OnFileNameChange, which empties the preview.
    if (QLineEdit* edit = FileNameEdit())
        edit->clear();
    // Moving is disabled inside job and template folders; an empty path skips that test and leaves
    // it enabled.
    moveButton_->setEnabled(folder.isEmpty() || !IsInJobOrTemplateFolder(QDir::cleanPath(folder).toStdString()));
}

void CFLDlgFileSelection::OnFileNameChange(const QString& text)
{
    // Emptied first, so no old picture remains when the text names nothing. Of several files the
    // first is shown, and while the user types the path may not exist yet.
    preview_->SetEmpty();
    const QStringList files = TypedFiles(text);
    if (!files.isEmpty())
        preview_->SetImageFile(files.front());
}
