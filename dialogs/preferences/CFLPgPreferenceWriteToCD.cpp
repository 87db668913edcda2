/*
 * Chooses the program that burns CDs: an entry of the combo box, or a file the user browses to.
 * The handlers keep the choice in registeredPath_, othersPath_ and othersChosen_, and ShowPaths
 * puts the two paths on the labels. Load rebuilds the list and sets these members from the
 * settings. Validate checks the path in use and sets checkedApplication_ and storeWanted_; Store
 * acts on both, so it must follow Validate.
 */
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"

#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/UserMessages.h"
#include "dialogs/DialogStringIds.h"
#include "output/CCdrSoftList.h"
#include "output/OutputStringIds.h"
#include "platform/system/Processes.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kMaxProgramCharacters = 200;

QString PickProgram(QWidget* parent)
{
    // Cancelling gives an empty string, which OnBrowse takes as no choice.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("CD Writing Application setting"));
}

// The message of the first rule the program path breaks; 0 when it passes.
int CheckProgramPath(const std::string& path)
{
    if (path.empty())
        return kStringEnterPath;
    if (!IsValidFullPath(path.c_str()))
        return kStringInvalidPath;
    // toUcs4 counts whole code points, not the bytes of the UTF-8 string: an é takes two bytes but
    // counts once. Exactly 200 still passes.
    if (QString::fromStdString(path).toUcs4().size() > kMaxProgramCharacters)
        return kStringPathTooLong;
    // The path counts as missing only when both forms of the question are answered no.
    if (!PathExists(path.c_str(), true) && !PathExists(path.c_str(), false))
        return kStringPathMissing;
    // The program is started by this path: a folder or a data file would
    // only fail later, when the CD is written.
    if (!platform::Processes::IsExecutableFile(QString::fromStdString(path)))
        return kStringInvalidPath;
    return 0;
}

QLabel* NewPathLabel(int id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

CFLPgPreferenceWriteToCD::CFLPgPreferenceWriteToCD(QWidget* parent)
    : CFLPreferencePage(parent), chooseProgram_(PickProgram)
{
    auto* group = new QGroupBox(QStringLiteral(" Toepassing voor branden cd "), this);
    registeredRadio_ = new QRadioButton(QStringLiteral("Ge&registreerde toepassing"), group);
    registeredRadio_->setObjectName(QStringLiteral("1330"));
    othersRadio_ = new QRadioButton(QStringLiteral("&Overige"), group);
    othersRadio_->setObjectName(QStringLiteral("1331"));
    list_ = new QComboBox(group);
    list_->setObjectName(QStringLiteral("1176"));
    auto* browse = new QPushButton(QStringLiteral("&Bladeren..."), group);
    browse->setObjectName(QStringLiteral("1172"));
    registeredLabel_ = NewPathLabel(1332, group);
    othersNameLabel_ = NewPathLabel(1050, group);
    othersPathLabel_ = NewPathLabel(1333, group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(registeredRadio_, 0, 0);
    grid->addWidget(list_, 0, 1);
    grid->addWidget(registeredLabel_, 1, 1);
    grid->addWidget(othersRadio_, 2, 0);
    grid->addWidget(browse, 2, 1);
    grid->addWidget(othersNameLabel_, 3, 1);
    grid->addWidget(othersPathLabel_, 4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();

    connect(registeredRadio_, &QRadioButton::clicked, this, [this] { OnChoice(false); });
    connect(othersRadio_, &QRadioButton::clicked, this, [this] { OnChoice(true); });
    connect(list_, &QComboBox::currentIndexChanged, this, &CFLPgPreferenceWriteToCD::OnListSelection);
    connect(browse, &QPushButton::clicked, this, &CFLPgPreferenceWriteToCD::OnBrowse);
}

// Defined here, where CCdrSoftList is a complete type, because the unique_ptr has to delete it.
CFLPgPreferenceWriteToCD::~CFLPgPreferenceWriteToCD() = default;

void CFLPgPreferenceWriteToCD::Load()
{
    // Programs installed or removed since the last showing count.
    programs_ = std::make_unique<CCdrSoftList>();
    hasDesktopBurning_ = HasCdBurnArea();
    // currentIndexChanged also fires for changes made in code. Unblocked, refilling the list would
    // run OnListSelection, which overwrites registeredPath_ and marks the page modified.
    const QSignalBlocker block(list_);
    list_->clear();
    // The desktop entry must come first: ProgramAt and Validate both take combo index 0 for it.
    if (hasDesktopBurning_)
        list_->addItem(QString::fromLatin1(kDesktopBurning));
    for (int i = 0; i < programs_->GetCount(); ++i)
        list_->addItem(QString::fromStdString(programs_->GetAt(i)->name));

    std::string stored;
    GetCdWriteApplication(&stored);
    // Without a match the first entry is selected, or none (-1) in an empty list. A stored
    // kDesktopBurning matches no program path and so falls back to index 0, which is the desktop
    // entry when there is one.
    int selected = list_->count() > 0 ? 0 : -1;
    for (int i = 0; i < list_->count() && !stored.empty(); ++i) {
        if (ProgramAt(i) == stored) {
            selected = i;
            break;
        }
    }
    list_->setCurrentIndex(selected);

    const bool hasList = list_->count() > 0;
    // With an empty list only the other program is left to choose, whatever the settings say.
    othersChosen_ = !hasList || GetCdWriteUsed() != 0;
    (othersChosen_ ? othersRadio_ : registeredRadio_)->setChecked(true);
    registeredRadio_->setEnabled(hasList);
    list_->setEnabled(hasList);

    GetCdWriteOthers(&othersPath_);
    // Set by hand, because the blocked signal did not reach OnListSelection.
    registeredPath_ = ProgramAt(selected);
    ShowPaths();
    ClearModified();
}

std::string CFLPgPreferenceWriteToCD::ProgramAt(int comboIndex) const
{
    // With the desktop entry present, combo index 2 is program 1 and index 0 becomes -1, for which
    // GetAt has to answer null.
    const int entry = hasDesktopBurning_ ? comboIndex - 1 : comboIndex;
    const CDRSOFT_INFO* info = programs_ ? programs_->GetAt(entry) : nullptr;
    return info ? info->programPath : std::string();
}

void CFLPgPreferenceWriteToCD::ShowPaths()
{
    registeredLabel_->setText(QString::fromStdString(registeredPath_));
    othersNameLabel_->setText(QString::fromStdString(GetFileNameOfPath(othersPath_)));
    othersPathLabel_->setText(QString::fromStdString(othersPath_));
}

void CFLPgPreferenceWriteToCD::OnChoice(bool others)
{
    // A click on the button that is already checked also sends clicked; it changes nothing and
    // must not mark the page modified.
    if (others == othersChosen_)
        return;
    othersChosen_ = others;
    MarkModified();
}

// Neither a list selection nor OnBrowse switches the radio buttons. The new path is only
// remembered, and othersChosen_ still decides which one is used.
void CFLPgPreferenceWriteToCD::OnListSelection()
{
    registeredPath_ = ProgramAt(list_->currentIndex());
    ShowPaths();
    MarkModified();
}

void CFLPgPreferenceWriteToCD::OnBrowse()
{
    const QString chosen = chooseProgram_(this);
    if (chosen.isEmpty())
        return;
    othersPath_ = chosen.toStdString();
    ShowPaths();
    MarkModified();
}

bool CFLPgPreferenceWriteToCD::Validate()
{
    // A stored program deleted since must not hold up an OK given for
    // another page; the page keeps what is stored until the user touches it.
    storeWanted_ = IsModified();
    if (!storeWanted_)
        return true;
    // When the other program is chosen this path is kept without a check, so that the list's
    // selection is stored beside it.
    checkedApplication_ = registeredPath_;
    int message = 0;
    if (othersChosen_) {
        // Nothing detected and nothing given: there is no choice to keep.
        if (list_->count() == 0 && othersPath_.empty()) {
            storeWanted_ = false;
            return true;
        }
        // If the list has entries, an empty path ends here with the message that asks for one.
        message = CheckProgramPath(othersPath_);
    } else if (hasDesktopBurning_ && list_->currentIndex() == 0) {
        // The desktop entry has no program path, so its fixed name is stored and the path check,
        // which refuses an empty path, is passed over.
        checkedApplication_ = kDesktopBurning;
    } else {
        message = CheckProgramPath(registeredPath_);
    }
    if (message == 0)
        return true;
    UserMessages::ShowWarning(message, nullptr);
    (othersChosen_ ? static_cast<QWidget*>(othersRadio_) : list_)->setFocus();
    return false;
}

void CFLPgPreferenceWriteToCD::Store()
{
    // Both paths and the choice between them are written together, so the next Load can show the
    // unused one as well.
    if (storeWanted_) {
        SetCdWriteApplication(checkedApplication_);
        SetCdWriteOthers(othersPath_);
        SetCdWriteUsed(othersChosen_ ? 1 : 0);
    }
    ClearModified();
}
