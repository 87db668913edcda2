/*
 * Runs a save dialog built on Qt's file dialog, with a group for the customer name and the comment
 * added below it. The setters fill the fields and the folder shown; accept then asks the virtual
 * OnFileNameOK, which passes an extension and message ids to CheckChoice. CheckChoice copies the
 * controls into the members, tests them one after another and shows a message at the first rule
 * broken. The members are overwritten even when the choice is refused, so the getters give a
 * usable choice only after the dialog has closed with OK.
 */
#include "dialogs/CFLDlgSaveAsJob.h"

#include "common/PathStrings.h"
#include "common/StoredFolderTests.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "widgets/NameLimits.h"
#include "widgets/WidgetStringIds.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

// QTemporaryFile creates exclusively, so an existing file is never touched,
// and removes the probe again.
bool ProbeFolder(const QString& folder)
{
    // The full path in the template makes Qt create the probe in this folder and not in the
    // system's temporary folder.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".folimo-probe-XXXXXX")));
    return probe.open();
}

bool EndsInIgnoringCase(const std::string& path, const char* ending)
{
    return QString::fromStdString(path).endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// Returns 1, the value that keeps the dialog open, so that a failed test can show its message and
// leave in one statement.
int Refuse(int stringId)
{
    UserMessages::ShowWarning(stringId, nullptr);
    return 1;
}

}  // namespace

CFLDlgSaveAsJob::CFLDlgSaveAsJob(const std::string& initialPath, const QString& fileName,
                                 const QString& customerName, const QString& comment, QWidget* parent)
    : CFLDlgSaveAsJob(QStringLiteral("Taakinformatie"), initialPath, fileName, customerName, comment, parent)
{
}

// The edits must exist before the setters below run, because these write straight into them.
CFLDlgSaveAsJob::CFLDlgSaveAsJob(const QString& infoTitle, const std::string& initialPath,
                                 const QString& fileName, const QString& customerName, const QString& comment,
                                 QWidget* parent)
    : ExtendedFileDialog(parent),
      jobName_(fileName),
      probe_(ProbeFolder),
      childRows_(new QVBoxLayout),
      customerEdit_(new QLineEdit),
      commentEdit_(new QPlainTextEdit)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    HideFileTypeRow();

    auto* info = new QGroupBox(infoTitle);
    auto* form = new QFormLayout(info);
    form->addRow(QStringLiteral("Naam klant:"), customerEdit_);
    form->addRow(QStringLiteral("Opmerking:"), commentEdit_);
    // Tab moves on to the next control instead of putting a tab character in the comment.
    commentEdit_->setTabChangesFocus(true);
    childRows_->setContentsMargins(0, 0, 0, 0);
    childRows_->addWidget(info);
    auto* rows = new QWidget;
    rows->setLayout(childRows_);
    AddRow(rows);

    SetCustomerName(customerName);
    SetComment(comment);
    // While this constructor runs, the virtual IsContainerPath is the one of this class, also when
    // a derived dialog is being built. The starting path is therefore tested for ".JOB" in both
    // cases.
    SetPathName(initialPath);
    selectFile(fileName);
}

// path_ keeps the whole path and only the copy is shortened: "/jobs/Foto.JOB" shows "/jobs", while
// "/jobs" is shown itself.
void CFLDlgSaveAsJob::SetPathName(const std::string& path)
{
    path_ = path;
    std::string folder = path;
    if (IsContainerPath(path))
        RemoveFileSpec(folder);
    setDirectory(QString::fromStdString(folder));
}

void CFLDlgSaveAsJob::SetCustomerName(const QString& customerName)
{
    customerName_ = customerName;
    customerEdit_->setText(customerName);
}

void CFLDlgSaveAsJob::SetComment(const QString& comment)
{
    comment_ = comment;
    commentEdit_->setPlainText(comment);
}

// An empty folder counts as not writable and is not probed. The probe must hold a function, since
// calling an empty std::function throws.
bool CFLDlgSaveAsJob::CanWriteFolder() const
{
    const QString folder = directory().absolutePath();
    return !folder.isEmpty() && probe_(folder);
}

bool CFLDlgSaveAsJob::IsContainerPath(const std::string& path) const
{
    return EndsInIgnoringCase(path, ".JOB");
}

void CFLDlgSaveAsJob::accept()
{
    if (OnFileNameOK() == 0)
        QDialog::accept();
}

int CFLDlgSaveAsJob::OnFileNameOK()
{
    return CheckChoice({".JOB", kStringJobNameTooLong, kStringCannotUseFolder, kStringJobExists});
}

// Returns 1 without a message when no name is typed; the other refusals show one. Limits are
// inclusive, so a text of exactly the maximum length passes.
int CFLDlgSaveAsJob::CheckChoice(const Refusals& refusals)
{
    customerName_ = customerEdit_->text();
    comment_ = commentEdit_->toPlainText();
    // Qt answers the folder shown when no name is typed: that is no choice.
    const QLineEdit* nameEdit = FileNameEdit();
    const QStringList chosen = selectedFiles();
    if (!nameEdit || nameEdit->text().trimmed().isEmpty() || chosen.isEmpty())
        return 1;
    path_ = QDir::cleanPath(chosen.first()).toStdString();

    const QString fileName = QString::fromStdString(GetFileNamePartStd(path_));
    const QString extension = QString::fromLatin1(refusals.extension);
    const bool hasExtension = fileName.endsWith(extension, Qt::CaseInsensitive);
    // Only the dialog's own extension is taken off: with ".JOB", "Foto.job" gives the name "Foto",
    // but "Foto.STF" stays whole and its path will end in "Foto.STF.JOB".
    jobName_ = hasExtension ? fileName.chopped(extension.size()) : fileName;

    if (!CanWriteFolder())
        return Refuse(kStringCannotUseFolder);
    if (!IsValidFileNameW(jobName_.toStdU16String().c_str()))
        return Refuse(kStringInvalidCharacters);
    // Lengths count characters: accented names are as long as they look.
    if (comment_.size() > kMaxCommentLength)
        return Refuse(kStringCommentTooLong);
    if (customerName_.size() > kMaxNameLength)
        return Refuse(kStringCustomerNameTooLong);
    if (jobName_.size() > kMaxNameLength)
        return Refuse(refusals.nameTooLong);

    // The extension is written as the stores name their folders, on a file
    // system that keeps case.
    if (hasExtension)
        path_.resize(path_.size() - static_cast<std::size_t>(extension.size()));
    // The extension is plain ASCII, so its length in characters is also its length in the bytes of
    // path_. "/jobs/Foto.job" loses 4 bytes and becomes "/jobs/Foto.JOB".
    path_ += refusals.extension;
    if (IsInsideJobOrTemplateFolder(path_))
        return Refuse(refusals.insideStoredFolder);
    // Tested on the finished path, so typing "Foto" is refused when "Foto.JOB" is there. An
    // existing entry is not offered for overwriting.
    if (!DoesPathExistStd(path_))
        return 0;
    return Refuse(refusals.exists);
}
