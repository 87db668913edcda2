/*
 * Edits the general preferences, with most of the work spent on the work folder. Load fills the
 * controls and remembers the stored folder, Validate checks the typed one and keeps its tidied
 * form, and Store saves that form with the three radio choices. Validate must therefore succeed
 * before Store runs, since Store does not read the folder from the edit. The folder chooser is a
 * replaceable function, and its answer goes through the same check as typed text.
 */
#include "dialogs/preferences/CFLPgPreferenceGeneral.h"

#include "common/CFLFolderPath.h"
#include "common/FileFolderHelpers.h"
#include "common/Preferences.h"
#include "common/UserMessages.h"
#include "common/WorkFolders.h"
#include "dialogs/CFLDlgSelFolder.h"
#include "dialogs/DialogStringIds.h"
#include "output/OutputStringIds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

constexpr int kMaxWorkFolderCharacters = 128;

// The folder's limit in characters. A line edit's own maximum counts UTF-16
// units: it would refuse a folder of 128 characters outside the basic plane,
// and cut a stored one short when it is shown.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int&) const override
    {
        // Invalid makes the line edit reject a typed or pasted change. An empty text is acceptable
        // here, so the user can clear the field; CheckWorkFolder refuses it later.
        return input.toUcs4().size() <= limit_ ? Acceptable : Invalid;
    }

private:
    int limit_;
};

std::string PickFolder(QWidget* parent, const std::string& initial)
{
    CFLDlgSelFolder dialog(parent, initial);
    // Cancelling gives an empty string, which OnBrowse takes as no choice.
    return dialog.exec() == QDialog::Accepted ? dialog.GetSelectedPath() : std::string();
}

}  // namespace

CFLPgPreferenceGeneral::CFLPgPreferenceGeneral(QWidget* parent)
    : CFLPreferencePage(parent)
    , folder_(new QLineEdit(this))
    , splash_(this, QStringLiteral(" Opstarten "), {1274, QStringLiteral("&Startdialoogvenster weergeven")},
              {1275, QStringLiteral("&Geen")})
    , autoRotate_(this, QStringLiteral(" Lay-outmethode van afbeelding "),
                  {1276, QStringLiteral("A&utomatisch draaien")}, {1277, QStringLiteral("&Niets")})
    , askEmptyGroup_(this,
                     QStringLiteral(" Waarschuwingsdialoogvenster voor lege afbeeldingsgroep bij maken nieuwe taak"),
                     {1176, QStringLiteral("&Weergeven")}, {1279, QStringLiteral("N&iet weergeven")})
    , chooseFolder_(PickFolder)
{
    folder_->setObjectName(QStringLiteral("1171"));
    folder_->setValidator(new CharacterLimit(kMaxWorkFolderCharacters, folder_));
    auto* browse = new QPushButton(QStringLiteral("&Bladeren..."), this);
    browse->setObjectName(QStringLiteral("1172"));
    auto* folderGroup = new QGroupBox(QStringLiteral(" &Tijdelijke map "), this);
    auto* folderRow = new QHBoxLayout(folderGroup);
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* group : {folderGroup, splash_.Group(), autoRotate_.Group(), askEmptyGroup_.Group()})
        layout->addWidget(group);
    layout->addStretch();

    // Qt emits textEdited for the user's typing but not for setText, so Load does not mark the
    // page and OnBrowse has to do so itself.
    connect(folder_, &QLineEdit::textEdited, this, &CFLPgPreferenceGeneral::MarkModified);
    connect(browse, &QPushButton::clicked, this, &CFLPgPreferenceGeneral::OnBrowse);
    for (const RadioPair* pair : {&splash_, &autoRotate_, &askEmptyGroup_})
        pair->OnClick(this, [this] { MarkModified(); });
}

void CFLPgPreferenceGeneral::Load()
{
    // Kept beside the edit so that Store can tell whether the folder differs from the one loaded.
    GetWorkFolder(&loadedFolder_);
    folder_->setText(QString::fromStdString(loadedFolder_));
    splash_.Select(GetDisplaySplash() != 0);
    autoRotate_.Select(GetAutoRotate() != 0);
    askEmptyGroup_.Select(GetDisplayEmptyGroupMessage() != 0);
    // Each load allows the restart notice once more.
    restartNoticeShown_ = false;
    ClearModified();
}

void CFLPgPreferenceGeneral::OnBrowse()
{
    const std::string current = folder_->text().toStdString();
    const std::string chosen = chooseFolder_(this, current);
    // Picking the folder already shown leaves the page unmodified.
    if (chosen.empty() || chosen == current)
        return;
    folder_->setText(QString::fromStdString(chosen));
    MarkModified();
}

int CFLPgPreferenceGeneral::CheckWorkFolder(std::string* folder)
{
    // "/photos/tmp//" becomes "/photos/tmp". The size test keeps a lone "/", which then goes
    // through the checks below like any other path.
    while (folder->size() > 1 && folder->back() == '/')
        folder->pop_back();
    if (folder->empty())
        return kStringEnterPath;
    // Taken after the trimming, because changing the string could invalidate the pointer.
    const char* path = folder->c_str();
    // The limit is the user's, in characters; a UTF-8 path holds more bytes.
    if (QString::fromStdString(*folder).toUcs4().size() > kMaxWorkFolderCharacters)
        return kStringWorkFolderPathTooLong;
    // The checks from here to the last one only judge the path. Creating a folder comes after
    // them, so a path refused by an earlier rule leaves nothing on the disk.
    if (!IsOnFixedDrive(path))
        return kStringRemovableMedium;
    if (IsDriveOrServerRoot(path) || IsInWindowsFolder(path))
        return kStringRootOrSystemFolder;
    if (!IsValidFullPath(path))
        return kStringInvalidPath;
    const CFLFolderPath checked(path);
    // An existing folder must pass the write test, where 0 means success; a missing one passes
    // when it can be created. Success therefore means the folder is there when Store saves its
    // path.
    const bool usable = checked.Exists() ? TestFolderWritable(path) == 0 : checked.Create();
    return usable ? 0 : kStringNoRights;
}

bool CFLPgPreferenceGeneral::Validate()
{
    // The check trims this copy, so after a refusal the edit still shows what the user typed.
    std::string folder = folder_->text().toStdString();
    const int message = CheckWorkFolder(&folder);
    if (message != 0) {
        UserMessages::ShowWarning(message, nullptr);
        folder_->setFocus();
        folder_->selectAll();
        return false;
    }
    // Handed over to Store; a failed check leaves the previous value in place.
    checkedFolder_ = folder;
    return true;
}

void CFLPgPreferenceGeneral::Store()
{
    SetWorkFolder(checkedFolder_);
    // Shows the path as saved, without the trailing slashes the user may have typed.
    folder_->setText(QString::fromStdString(checkedFolder_));
    // The comparison is with the folder from Load, which Store does not update. After a change
    // from /a to /b, a second Store would still see a difference, and the flag keeps the notice
    // from appearing again. Storing the loaded folder unchanged gives no notice.
    if (checkedFolder_ != loadedFolder_ && !restartNoticeShown_) {
        UserMessages::ShowPlain(kStringAtNextStart);
        restartNoticeShown_ = true;
    }
    // In each pair the first button stands for 1 and the second for 0, matching the nonzero tests
    // in Load.
    SetDisplaySplash(splash_.IsFirstChecked() ? 1 : 0);
    SetAutoRotate(autoRotate_.IsFirstChecked() ? 1 : 0);
    SetDisplayEmptyGroupMessage(askEmptyGroup_.IsFirstChecked() ? 1 : 0);
    ClearModified();
}
