/*
 * Asks for a kind of job, a name and a folder, checks them, and has NewJobMaker make the job.
 * accept() does the checks and hands over to RunFreeLayout or RunSetTemplate, which gather further
 * answers in dialogs of their own and then go through MakeReplacing, where an existing job folder
 * is moved aside first; CD and movie work takes a shorter way through RunCdOrMovie. The dialog is
 * accepted in Finish, and a return before it leaves the input standing. Finish is also reached
 * when making a job failed, so created_ records the real outcome.
 */
#include "dialogs/CFLDlgCreateNewJob.h"

#include "common/CFLFolderPath.h"
#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/PathStrings.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StdStringConversion.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "common/WorkFolders.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "dialogs/CFLDlgSelFolder.h"
#include "dialogs/DialogStringIds.h"
#include "dialogs/NewJobMaker.h"
#include "dialogs/NewJobPanes.h"
#include "dialogs/PageSetupAnswer.h"
#include "library/browsers/FolderDeletion.h"
#include "library/selection/PhotoSelection.h"
#include "library/selection/TemplateChoice.h"
#include "library/selection/TemplateSelection.h"
#include "output/OutputStringIds.h"
#include "platform/files/MountIdentity.h"
#include "platform/system/Screen.h"
#include "platform/files/SpecialFolders.h"
#include "storage/CFLWinJobMgr.h"
#include "storage/JobFolderMends.h"
#include "storage/JobFolderReplacement.h"
#include "storage/previous/CPrintProduct.h"
#include "storage/previous/CTemplateManager.h"
#include "widgets/CFLDlgChangeJobInfo.h"
#include "widgets/NameLimits.h"
#include "widgets/WidgetStringIds.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

// Indexed by job type, as kindTexts and kindButtons_ in BuildLayout are; a new type needs an entry
// in each, in the same order.
constexpr int kStringDescriptions[] = {138, 139, 140};

// Reads the template's folder and job file before anything is made, so a
// template that cannot be read costs no job.
bool ReadPreviousTemplate(const std::string& entry, CPrintProduct* product)
{
    CTemplateManager templates;
    // The order counts: the job is read through the same manager only after it has found its
    // template folder.
    return templates.ReadTemplateFolder() == CTemplateManager::kRootFound
           && templates.ReadTemplateJob(entry, product) == CTemplateManager::kOk;
}

// The job manager's checks tell the user themselves; any other failure
// would otherwise go unseen.
void TellWhenNotMade(int result)
{
    if (result != kJobMgrOk && result != kJobMgrNoSaveSpace && result != kJobMgrNoWorkSpace)
        UserMessages::ShowWarning(kStringJobNotMade, "The job could not be made.");
}

}  // namespace

CFLDlgCreateNewJob::CFLDlgCreateNewJob(QWidget* parent, CFLJobController& controller, CFLWinJobMgr* jobMgr,
                                       JobOwnerWindow* owner, NewJobPanes* panes)
    : QDialog(parent), controller_(controller), jobMgr_(jobMgr), owner_(owner), panes_(panes),
      runPageSetup_([](CFLDlgFreeMount& setup) { return setup.exec() == QDialog::Accepted; })
{
    setWindowTitle(QStringLiteral("Nieuwe taak maken"));
    BuildLayout();

    std::string folder;
    LoadLastFolder(LastFolderKey(), &folder);
    // With no folder remembered, one below the user's documents is proposed. It need not exist
    // yet, as CheckFolder makes it on OK. Without a documents folder the field stays empty, and
    // the user has to fill it in.
    if (folder.empty()) {
        const std::string documents = platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
        if (!documents.empty() && CFLFolderPath(documents.c_str()).Exists())
            folder = documents + "/Folimo2/Job";
    }
    folderEdit_->setText(QString::fromStdString(folder));
    // CD and movie work needs the template data key, the photo selection and the photo group
    // output together. The button must be set here, as IsJobTypeOffered and so SetJobType go by
    // its enabled state.
    kindButtons_[kJobCdOrMovie]->setEnabled(HasTemplateDataKey() && HasPhotoSelection() && HasPhotoGroupOutput());
    ChooseJobType(kJobFreeLayout);
}

CFLDlgCreateNewJob::~CFLDlgCreateNewJob() = default;

std::string CFLDlgCreateNewJob::LastFolderKey() { return RegKeyPath("CreateNewJob"); }

void CFLDlgCreateNewJob::BuildLayout()
{
    auto* kinds = new QGroupBox(QStringLiteral("T&ype"), this);
    auto* kindsLayout = new QVBoxLayout(kinds);
    const QString kindTexts[] = {QStringLiteral("&Freemount gebruiken"), QStringLiteral("Se&tsjabloon gebruiken"),
                                 QStringLiteral("Op &cd branden / Videobestand exporteren")};
    for (int type = kJobFreeLayout; type <= kJobCdOrMovie; ++type) {
        kindButtons_[type] = new QRadioButton(kindTexts[type], kinds);
        // The type is captured by value, since the loop variable moves on. The clicked signal
        // comes from the user and not from setChecked, so ChooseJobType can check the button
        // without being called again.
        connect(kindButtons_[type], &QRadioButton::clicked, this, [this, type] { ChooseJobType(type); });
        kindsLayout->addWidget(kindButtons_[type]);
    }
    description_ = new QLabel(kinds);
    description_->setWordWrap(true);
    kindsLayout->addWidget(description_);

    nameEdit_ = new QLineEdit(QStringLiteral("Untitled"), this);
    nameEdit_->setMaxLength(kMaxNameLength);
    infoButton_ = new QPushButton(QStringLiteral("&Info..."), this);
    connect(infoButton_, &QPushButton::clicked, this, &CFLDlgCreateNewJob::EditInfo);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Naam:"), this));
    nameRow->addWidget(nameEdit_, 1);
    nameRow->addWidget(infoButton_);

    auto* folderBox = new QGroupBox(QStringLiteral("&Map"), this);
    // Not limited: a longer folder, typed or chosen, is refused on OK rather
    // than cut into another one.
    folderEdit_ = new QLineEdit(folderBox);
    browseButton_ = new QPushButton(QStringLiteral("&Bladeren..."), folderBox);
    connect(browseButton_, &QPushButton::clicked, this, &CFLDlgCreateNewJob::BrowseFolder);
    auto* folderRow = new QHBoxLayout(folderBox);
    folderRow->addWidget(folderEdit_, 1);
    folderRow->addWidget(browseButton_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    // accept is the override below, so OK runs all the checks before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CFLDlgCreateNewJob::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFLDlgCreateNewJob::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addLayout(nameRow);
    layout->addWidget(folderBox);
    layout->addWidget(buttons);
}

bool CFLDlgCreateNewJob::IsJobTypeOffered(int type) const
{
    // The range is tested first, because the type is then used as an index.
    return type >= kJobFreeLayout && type <= kJobCdOrMovie && kindButtons_[type]->isEnabled();
}

void CFLDlgCreateNewJob::SetJobType(int type)
{
    // A type that is out of range or disabled is ignored, and the earlier choice stands.
    if (IsJobTypeOffered(type))
        ChooseJobType(type);
}

// Does not check the type, which indexes two arrays: callers pass a constant, a button's own type
// or one that IsJobTypeOffered has passed. It sets the button as well, so a call from code and a
// click end in the same state.
void CFLDlgCreateNewJob::ChooseJobType(int type)
{
    jobType_ = type;
    kindButtons_[type]->setChecked(true);
    description_->setText(LoadString(kStringDescriptions[type]));
    // CD and movie work has a name and a place of its own.
    const bool named = type != kJobCdOrMovie;
    for (QWidget* control : {static_cast<QWidget*>(nameEdit_), static_cast<QWidget*>(infoButton_),
                             static_cast<QWidget*>(folderEdit_), static_cast<QWidget*>(browseButton_)})
        control->setEnabled(named);
}

QString CFLDlgCreateNewJob::GetDescription() const { return description_->text(); }

QString CFLDlgCreateNewJob::GetJobName() const { return nameEdit_->text(); }

void CFLDlgCreateNewJob::SetJobName(const QString& name) { nameEdit_->setText(name); }

QString CFLDlgCreateNewJob::GetFolder() const { return folderEdit_->text(); }

void CFLDlgCreateNewJob::SetFolder(const QString& folder) { folderEdit_->setText(folder); }

// Lets the user edit the name, customer and comment together. The folder is handed over but not
// read back. After Cancel nothing changes; otherwise the name returns to its field, while customer
// and comment wait in members until a job is made with them.
void CFLDlgCreateNewJob::EditInfo()
{
    CFLDlgChangeJobInfo info(0, this);
    info.SetNewJobMode(true);
    info.SetFolder(GetFolder().toStdString());
    info.SetName(GetJobName());
    info.SetCustomerName(customerName_);
    info.SetComment(comment_);
    if (info.exec() != QDialog::Accepted)
        return;
    SetJobName(info.GetName());
    customerName_ = info.GetCustomerName();
    comment_ = info.GetComment();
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

// Tests the folder in steps, each with its own message, and stops at the first that fails. The
// tests of the path come before the one that touches the disk for writing, so a refused place gets
// no test file and no new folder.
bool CFLDlgCreateNewJob::CheckFolder(const std::string& folder)
{
    if (folder.empty()) {
        RefuseFolder(kStringEnterPath, false);
        return false;
    }
    if (QString::fromStdString(folder).size() > kMaxTypedPathLength) {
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
    // An existing folder is tried with a test file, and a missing one is created. A folder created
    // here stays, even when the user cancels a later step.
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
    // Normalised once, so the checks, the job's path and the remembered folder all work with the
    // same text.
    const std::string folder = CFLFolderPath::Normalised(GetFolder().toStdString().c_str());
    // Leaves before the name and folder checks: those fields are disabled for this type, and the
    // job gets the fixed name kCdJobName.
    if (jobType_ == kJobCdOrMovie) {
        RunCdOrMovie(folder);
        return;
    }
    const std::string name = GetJobName().toStdString();
    if (name.empty()) {
        UserMessages::ShowWarning(kStringEnterName, nullptr);
        FocusName();
        return;
    }
    if (!CheckFolder(folder))
        return;
    std::u16string wideName;
    ToWideString(&wideName, name);
    // Must pass before the job's path is put together, because the name becomes a part of it.
    if (!IsValidFileNameW(wideName.c_str())) {
        UserMessages::ShowWarning(kStringInvalidCharacters, nullptr);
        FocusName();
        return;
    }

    // Folder "/data/jobs" and name "Zomer" give "/data/jobs/Zomer.JOB". RunFreeLayout and
    // RunSetTemplate build the same path again for MakeReplacing, so a change here must be made
    // there too.
    const std::string jobFolder = folder + "/" + name + ".JOB";
    std::error_code ec;
    // With the error code passed, a failed look does not throw but counts as no existing job.
    const bool replacing = std::filesystem::exists(jobFolder, ec);
    // This just gets the user's consent. The old job stays in place until MakeReplacing, so
    // cancelling the page setup or the template choice costs nothing.
    if (replacing && !UserQuestions::AskOkCancel(kStringJobExistsOverwrite)) {
        FocusName();
        return;
    }
    if (jobType_ == kJobFreeLayout)
        RunFreeLayout(folder, name, replacing);
    else
        RunSetTemplate(folder, name, replacing);
}

bool CFLDlgCreateNewJob::RunFreeLayout(const std::string& folder, const std::string& name, bool replacing)
{
    PageSetupAnswer setup;
    {
        // The answers are copied out and the setup dialog is destroyed at the end of this block,
        // before the job is made. runPageSetup_ calls exec() by default; when it gives false, the
        // new-job dialog stays open for another try.
        CFLDlgFreeMount freeMount(this);
        if (!runPageSetup_(freeMount))
            return false;
        freeMount.GetPaperInfo(&setup.paper);
        setup.pageCount = freeMount.GetPageCount();
        freeMount.GetBackgroundInfo(&setup.background);
    }
    NewJobMaker maker(controller_, jobMgr_, owner_, parentWidget());
    const NewJobMaker::Identity job{folder, name, customerName_.toStdString(), comment_.toStdString()};
    if (!MakeReplacing(folder + "/" + name + ".JOB", replacing, [&] { return maker.MakeFreeLayout(job, setup); }))
        return false;
    Finish(folder);
    return true;
}

bool CFLDlgCreateNewJob::RunSetTemplate(const std::string& folder, const std::string& name, bool replacing)
{
    TemplateChoice choice;
    choice.mode = 0;
    // A result other than 1 means no template was chosen, and the new-job dialog stays open.
    if (RunTemplateSelection(this, &choice, &controller_) != 1)
        return false;
    CPrintProduct previous;
    // Read before MakeReplacing, so an unreadable template leaves an existing job where it is.
    if (choice.oldVersion == 1 && !ReadPreviousTemplate(choice.name, &previous)) {
        UserMessages::ShowWarning(kStringPreviousUnreadable, "The template of the previous version cannot be read.");
        return false;
    }
    NewJobMaker maker(controller_, jobMgr_, owner_, parentWidget());
    const NewJobMaker::Identity job{folder, name, customerName_.toStdString(), comment_.toStdString()};
    // Both kinds of template are wrapped in one call, so the replacing around them is written
    // once. The captures by reference hold because MakeReplacing runs it before returning.
    const auto make = [&] {
        return choice.oldVersion == 1 ? maker.MakeFromPreviousTemplate(job, previous)
                                      : maker.MakeFromSetTemplate(job, choice.folder);
    };
    if (!MakeReplacing(folder + "/" + name + ".JOB", replacing, make))
        return false;
    Finish(folder);
    return true;
}

// Runs make() with any existing job moved out of the way. False means the old job could not be
// moved and nothing was tried. True means make() was run, whether or not it succeeded: the outcome
// is in created_, and the callers go on to Finish in either case.
bool CFLDlgCreateNewJob::MakeReplacing(const std::string& jobFolder, bool replacing, const std::function<int()>& make)
{
    JobFolderReplacement old(jobFolder);
    // For a new job MoveAside is not called, and the matching Finish below is skipped as well.
    if (replacing && !old.MoveAside()) {
        // A job folder that is a file system of its own cannot be moved, and
        // no program the user could close holds it: said as its delete says it.
        if (platform::MountIdentity::Current().IsMountPoint(jobFolder))
            FolderDeletion::TellIsMountPoint(jobFolder);
        else
            UserMessages::ShowWarning(kStringCannotMoveAside, "The existing job cannot be replaced.");
        return false;
    }
    int result = kJobMgrCreateFailed;
    {
        // The wait cursor lasts for this block only, so it is gone before any of the messages
        // below appear.
        platform::WaitCursor wait;
        result = make();
    }
    created_ = result == kJobMgrOk;
    if (replacing) {
        // Comes after make(), because the replacement has to be told whether the new job stands
        // before it can settle what happens to the old one.
        old.Finish(created_);
        old.TellMountsLeft();
    }
    TellWhenNotMade(result);
    // Folders a crash left beside a job of this name that the program could
    // not take for its own were kept on the way; they are named now, in the
    // words of what became of the new job.
    JobFolderMends::Report(jobFolder, created_ ? JobFolderMends::Occasion::kNewJob
                                               : JobFolderMends::Occasion::kNewJobNotMade);
    return true;
}

// Clears the panes, makes an empty job under the fixed name and then opens the photo selection,
// which therefore starts with that job already made. A failure or a cancelled selection returns
// false and leaves this dialog open.
bool CFLDlgCreateNewJob::RunCdOrMovie(const std::string& folder)
{
    if (panes_)
        panes_->ShowNoJob();
    NewJobMaker maker(controller_, jobMgr_, owner_, parentWidget());
    const NewJobMaker::Identity job{folder, NewJobMaker::kCdJobName, customerName_.toStdString(),
                                    comment_.toStdString()};
    if (maker.MakeEmpty(job) != kJobMgrOk)
        return false;
    const int chosen = RunPhotoSelection(this);
    // Done before the answer is looked at, so the title is reset after a cancelled selection too.
    if (panes_)
        panes_->ResetTitle();
    if (chosen != 1)
        return false;
    Finish(folder);
    return true;
}

// The one place where this dialog is accepted. The folder is remembered here and not in accept(),
// so one that was typed but abandoned is not proposed next time.
void CFLDlgCreateNewJob::Finish(const std::string& folder)
{
    SaveLastFolder(LastFolderKey(), folder);
    QDialog::accept();
}
