#include "dialogs/CFLDlgCreateNewJob.h"

#include "common/CFLFolderPath.h"
#include "common/CFLShellFileOp.h"
#include "common/FileFolderHelpers.h"
#include "common/PathStrings.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/SizeHelpers.h"
#include "common/StdStringConversion.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "common/WorkFolders.h"
#include "dialogs/CFLDlgSelFolder.h"
#include "model/CFLAttrJob.h"
#include "model/CFLPaperInfoMgr.h"
#include "model/PageLimits.h"
#include "platform/Screen.h"
#include "platform/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kMaxNameLength = 32;
constexpr int kMaxFolderLength = 200;

constexpr int kStringFreeLayoutDescription = 138;
constexpr int kStringPathTooLong = 20005;
constexpr int kStringJobExists = 20051;
constexpr int kStringInvalidCharacters = 20053;
constexpr int kStringRootOrSystemFolder = 20057;
constexpr int kStringNoRights = 20062;
constexpr int kStringRemovableMedium = 20065;
constexpr int kStringEnterPath = 20075;
constexpr int kStringInvalidPath = 20076;
constexpr int kStringEnterName = 20078;

}  // namespace

CFLDlgCreateNewJob::CFLDlgCreateNewJob(QWidget* parent, CFLWinJobMgr* jobMgr, JobOwnerWindow* owner)
    : QDialog(parent), jobMgr_(jobMgr), owner_(owner)
{
    setWindowTitle(QStringLiteral("Nieuwe taak maken"));
    BuildLayout();
    FillPapers();

    std::string folder;
    LoadLastFolder(LastFolderKey(), &folder);
    if (folder.empty()) {
        const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
        if (!documents.empty() && CFLFolderPath(documents.c_str()).Exists())
            folder = documents + "/Folimo2/Job";
    }
    folderEdit_->setText(QString::fromStdString(folder));
}

CFLDlgCreateNewJob::~CFLDlgCreateNewJob() = default;

std::string CFLDlgCreateNewJob::LastFolderKey() { return RegKeyPath("CreateNewJob"); }

void CFLDlgCreateNewJob::BuildLayout()
{
    auto* description = new QLabel(LoadString(kStringFreeLayoutDescription), this);
    description->setWordWrap(true);

    nameEdit_ = new QLineEdit(QStringLiteral("Untitled"), this);
    nameEdit_->setMaxLength(kMaxNameLength);
    // Not limited: a longer folder, typed or chosen, is refused on OK rather
    // than cut into another one.
    folderEdit_ = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("&Bladeren..."), this);
    connect(browse, &QPushButton::clicked, this, &CFLDlgCreateNewJob::BrowseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderEdit_, 1);
    folderRow->addWidget(browse);

    paperBox_ = new QComboBox(this);
    connect(paperBox_, &QComboBox::currentIndexChanged, this, &CFLDlgCreateNewJob::UpdatePageLimit);
    portraitButton_ = new QRadioButton(QStringLiteral("&Staand"), this);
    landscapeButton_ = new QRadioButton(QStringLiteral("&Liggend"), this);
    portraitButton_->setChecked(true);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(portraitButton_);
    orientationRow->addWidget(landscapeButton_);
    orientationRow->addStretch(1);
    pagesBox_ = new QSpinBox(this);
    pagesBox_->setMinimum(1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Naam:"), nameEdit_);
    form->addRow(QStringLiteral("&Map:"), folderRow);
    form->addRow(QStringLiteral("&Papier:"), paperBox_);
    form->addRow(QStringLiteral("Afdrukstand:"), orientationRow);
    form->addRow(QStringLiteral("P&agina's:"), pagesBox_);

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okButton_->setDefault(true);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFLDlgCreateNewJob::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFLDlgCreateNewJob::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CFLDlgCreateNewJob::FillPapers()
{
    if (const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance()) {
        for (const CFLPaperInfo& paper : papers->standardPapers)
            paperBox_->addItem(QString::fromStdString(paper.GetPaperName()));
    }
    // A job cannot be made without a paper.
    okButton_->setEnabled(paperBox_->count() > 0);
    UpdatePageLimit();
}

QString CFLDlgCreateNewJob::GetJobName() const { return nameEdit_->text(); }

void CFLDlgCreateNewJob::SetJobName(const QString& name) { nameEdit_->setText(name); }

QString CFLDlgCreateNewJob::GetFolder() const { return folderEdit_->text(); }

void CFLDlgCreateNewJob::SetFolder(const QString& folder) { folderEdit_->setText(folder); }

bool CFLDlgCreateNewJob::SelectPaper(const QString& name)
{
    const int index = paperBox_->findText(name);
    if (index < 0)
        return false;
    paperBox_->setCurrentIndex(index);
    return true;
}

void CFLDlgCreateNewJob::SetPortrait(bool portrait)
{
    (portrait ? portraitButton_ : landscapeButton_)->setChecked(true);
}

void CFLDlgCreateNewJob::SetPageCount(int count) { pagesBox_->setValue(count); }

int CFLDlgCreateNewJob::GetPageCount() const { return pagesBox_->value(); }

int CFLDlgCreateNewJob::GetPageLimit() const { return pagesBox_->maximum(); }

bool CFLDlgCreateNewJob::GetPaperInfo(JobPaperInfo* out) const
{
    const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    const int index = paperBox_->currentIndex();
    if (!papers || index < 0 || index >= static_cast<int>(papers->standardPapers.size()))
        return false;
    const CFLPaperInfo& paper = papers->standardPapers[static_cast<std::size_t>(index)];
    const std::int32_t shorter = std::min(paper.GetSizeX(), paper.GetSizeY()) * 10;
    const std::int32_t longer = std::max(paper.GetSizeX(), paper.GetSizeY()) * 10;
    const bool portrait = portraitButton_->isChecked();
    out->width = portrait ? shorter : longer;
    out->height = portrait ? longer : shorter;
    out->sizeName = paper.GetPaperName();
    out->orientation = portrait ? kPaperPortrait : kPaperLandscape;
    out->viewStyle = kViewSinglePage;
    out->unit = paper.GetUnitType();
    return true;
}

void CFLDlgCreateNewJob::UpdatePageLimit()
{
    int limit = PageLimits::LimitForPaperClass(0);
    const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    const int index = paperBox_->currentIndex();
    if (papers && index >= 0 && index < static_cast<int>(papers->standardPapers.size())) {
        const CFLPaperInfo& paper = papers->standardPapers[static_cast<std::size_t>(index)];
        const int sizeClass = GetPaperSizeClass(static_cast<unsigned>(std::max(paper.GetSizeX(), 0)),
                                                static_cast<unsigned>(std::max(paper.GetSizeY(), 0)));
        limit = PageLimits::LimitForPaperClass(sizeClass);
    }
    pagesBox_->setMaximum(limit);
}

void CFLDlgCreateNewJob::BrowseFolder()
{
    CFLDlgSelFolder folders(this, GetFolder().toStdString());
    if (folders.exec() == QDialog::Accepted)
        SetFolder(QString::fromStdString(folders.GetSelectedPath()));
}

void CFLDlgCreateNewJob::RefuseFolder(int stringId, bool selectText)
{
    UserMessages::ShowWarning(stringId, nullptr);
    folderEdit_->setFocus();
    if (selectText) {
        folderEdit_->selectAll();
        folderEdit_->setCursorPosition(static_cast<int>(folderEdit_->text().size()));
    }
}

void CFLDlgCreateNewJob::FocusName()
{
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

bool CFLDlgCreateNewJob::CheckFolder(const std::string& folder)
{
    if (folder.empty()) {
        RefuseFolder(kStringEnterPath, false);
        return false;
    }
    if (QString::fromStdString(folder).size() > kMaxFolderLength) {
        RefuseFolder(kStringPathTooLong, true);
        return false;
    }
    if (!IsOnFixedDrive(folder.c_str())) {
        RefuseFolder(kStringRemovableMedium, true);
        return false;
    }
    if (IsDriveOrServerRoot(folder.c_str()) || IsInWindowsFolder(folder.c_str())) {
        RefuseFolder(kStringRootOrSystemFolder, true);
        return false;
    }
    if (!IsValidFullPath(folder.c_str())) {
        RefuseFolder(kStringInvalidPath, true);
        return false;
    }
    const CFLFolderPath path(folder.c_str());
    const bool usable = path.Exists() ? TestFolderWritable(folder.c_str()) == 0 : path.Create();
    if (!usable) {
        RefuseFolder(kStringNoRights, true);
        return false;
    }
    return true;
}

void CFLDlgCreateNewJob::accept()
{
    if (!jobMgr_)
        return;
    const std::string name = GetJobName().toStdString();
    if (name.empty()) {
        UserMessages::ShowWarning(kStringEnterName, nullptr);
        FocusName();
        return;
    }
    const std::string folder = CFLFolderPath::Normalised(GetFolder().toStdString().c_str());
    if (!CheckFolder(folder))
        return;
    std::u16string wideName;
    ToWideString(&wideName, name);
    if (!IsValidFileNameW(wideName.c_str())) {
        UserMessages::ShowWarning(kStringInvalidCharacters, nullptr);
        FocusName();
        return;
    }

    const std::string jobFolder = folder + "/" + name + ".JOB";
    std::error_code ec;
    const bool replacing = std::filesystem::exists(jobFolder, ec);
    if (replacing && !UserQuestions::AskOkCancel(kStringJobExists)) {
        FocusName();
        return;
    }
    if (replacing && !DeleteFolderTree(jobFolder, nullptr))
        return;

    {
        platform::WaitCursor wait;
        created_ = CreateFreeLayoutJob(folder, name);
    }
    SaveLastFolder(LastFolderKey(), folder);
    QDialog::accept();
}

bool CFLDlgCreateNewJob::CreateFreeLayoutJob(const std::string& folder, const std::string& name)
{
    JobPaperInfo paper;
    if (!GetPaperInfo(&paper))
        return false;
    auto job = std::make_unique<CFLAttrJob>(folder.c_str(), name.c_str(), 0);
    if (!job->SetPaperInfo(&paper))
        return false;
    job->SetPageCount(GetPageCount());
    jobMgr_->SetOwnerWindow(owner_);
    return jobMgr_->CreateJob(std::move(job));
}
