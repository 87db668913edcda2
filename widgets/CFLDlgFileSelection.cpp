#include "widgets/CFLDlgFileSelection.h"

#include "common/StoredFolderTests.h"
#include "common/UserQuestions.h"
#include "widgets/CFLThumbnailButton.h"
#include "widgets/WidgetStringIds.h"
#include "widgets/WidgetsLog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first of the quoted names Qt writes for several files; the text itself
// for one name; empty when the closing quote is missing.
QString FirstChosenName(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'"'))
        return trimmed;
    const qsizetype close = trimmed.indexOf(u'"', 1);
    return close < 0 ? QString() : trimmed.mid(1, close - 1);
}

}  // namespace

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
    connect(copy, &QPushButton::clicked, this, &CFLDlgFileSelection::Copy);
    connect(moveButton_, &QPushButton::clicked, this, &CFLDlgFileSelection::Move);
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
    OnFolderChange(directory().absolutePath());
}

QStringList CFLDlgFileSelection::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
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

void CFLDlgFileSelection::SelectAll()
{
    if (QAbstractItemView* list = FileList()) {
        list->selectAll();
        list->setFocus();
    }
}

void CFLDlgFileSelection::Copy()
{
    moveSelected_ = false;
    QFileDialog::accept();
}

void CFLDlgFileSelection::Move()
{
    if (!UserQuestions::AskCautiousOkCancel(kStringMoveQuestion)) {
        if (QAbstractItemView* list = FileList())
            list->setFocus();
        return;
    }
    moveSelected_ = true;
    QFileDialog::accept();
}

void CFLDlgFileSelection::OnFolderChange(const QString& folder)
{
    if (QLineEdit* edit = FileNameEdit())
        edit->clear();
    moveButton_->setEnabled(folder.isEmpty() || !IsInJobOrTemplateFolder(QDir::cleanPath(folder).toStdString()));
}

void CFLDlgFileSelection::OnFileNameChange(const QString& text)
{
    preview_->SetEmpty();
    const QString name = FirstChosenName(text);
    if (name.isEmpty())
        return;
    preview_->SetImageFile(QDir::isAbsolutePath(name) ? name : directory().filePath(name));
}
