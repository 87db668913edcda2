/*
 * Collects the choices for a photo CD from four tab pages and builds the CD in a staging folder,
 * either to preview it in the desktop's viewer or to hand it on for burning. The constructor
 * resolves the photo paths once, and the two commands use that list and its total size. Both
 * commands follow the same order: remove the old staging folder, check the free space, read the
 * choices, then stage. Long work runs on a worker behind a progress window while the buttons are
 * disabled, and those disabled buttons also keep the dialog from being closed. Accepting the
 * dialog means the staged CD is ready.
 */
#include "output/dialogs/cd/CFLDlgWriteToCDSetting.h"

#include "common/BusyScope.h"
#include "common/StringIds.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "output/OutputStringIds.h"
#include "output/cd/CdWritingProgram.h"
#include "output/dialogs/cd/CFLPgCdBgm.h"
#include "output/dialogs/cd/CFLPgCdCustomLoadingImage.h"
#include "output/dialogs/cd/CFLPgCdMenuImage.h"
#include "output/dialogs/cd/CFLPgCdOption.h"
#include "platform/ProgressSink.h"
#include "platform/files/DesktopOpen.h"
#include "platform/files/Volumes.h"
#include "storage/StorageStringIds.h"
#include "widgets/CFLDlgAddFileProgress.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// 150 * 1024 * 1024 = 157,286,400 bytes, asked for on every preview and burn, whatever the number
// of photos.
constexpr std::uint64_t kPlayerSpace = 150ull * 1024 * 1024;

void ShowWithCount(int stringId, long long count)
{
    UserMessages::ShowWarningText(LoadString(static_cast<unsigned>(stringId)).arg(count));
}

void ShowWithPath(int stringId, const std::string& path)
{
    UserMessages::ShowWarningText(LoadString(static_cast<unsigned>(stringId)).arg(QString::fromStdString(path)));
}

}  // namespace

// Fills the photo list at the end, so a new dialog is ready for its commands. Both folders and the
// volumes start with the system's own values.
CFLDlgWriteToCDSetting::CFLDlgWriteToCDSetting(CFLFolderTreeDB* database, int group, QWidget* parent,
                                               FLQTMovieCtrl::PlaybackFactory playback)
    : QDialog(parent),
      playerSource_(CdStaging::InstalledPlayerFolder()),
      stagingFolder_(CdStaging::StagingFolder()),
      volumes_(&platform::Volumes::System())
{
    setWindowTitle(QStringLiteral("Instellingen voor branden op cd"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("1343"));
    menuPage_ = new CFLPgCdMenuImage(tabs_);
    loadingPage_ = new CFLPgCdCustomLoadingImage(tabs_);
    musicPage_ = new CFLPgCdBgm(std::move(playback), tabs_);
    optionPage_ = new CFLPgCdOption(tabs_);
    tabs_->addTab(menuPage_, LoadString(kStringCdTabMenuImage));
    tabs_->addTab(loadingPage_, LoadString(kStringCdTabLoadingImage));
    tabs_->addTab(musicPage_, LoadString(kStringCdTabMusic));
    tabs_->addTab(optionPage_, LoadString(kStringCdTabOption));

    preview_ = new QPushButton(QStringLiteral("&Voorbeeld cd"), this);
    preview_->setObjectName(QStringLiteral("1100"));
    preview_->setAutoDefault(false);
    burn_ = new QPushButton(QStringLiteral("&Branden"), this);
    burn_->setObjectName(QStringLiteral("1"));
    burn_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    close_->setObjectName(QStringLiteral("2"));
    close_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(burn_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    connect(preview_, &QPushButton::clicked, this, &CFLDlgWriteToCDSetting::OnPreview);
    connect(burn_, &QPushButton::clicked, this, &CFLDlgWriteToCDSetting::OnBurn);
    connect(close_, &QPushButton::clicked, this, &CFLDlgWriteToCDSetting::OnClose);

    // Neither database nor group is kept as a member: the photos are read here, once.
    OnInitDialog(database, group);
}

CFLDlgWriteToCDSetting::~CFLDlgWriteToCDSetting() = default;

// Affects later commands only; a folder already staged under the old path is not moved or removed.
void CFLDlgWriteToCDSetting::SetStagingFolders(const std::string& playerSource, const std::string& stagingFolder)
{
    playerSource_ = playerSource;
    stagingFolder_ = stagingFolder;
}

void CFLDlgWriteToCDSetting::OnInitDialog(CFLFolderTreeDB* database, int group)
{
    totalSize_ = 0;
    std::vector<ImageInfoRecord*> records;
    // Without a database, or when the list cannot be read, the dialog still opens, with no photos
    // and a total of 0.
    if (!database || !database->GetImageList(&records, group))
        return;
    const CFLImageFileLocator locator(database);
    for (const ImageInfoRecord* record : records) {
        if (!record)
            continue;
        // The locator gets a fresh record holding just the path and the pending flag, and writes
        // its answer to a second one, so the database's record is not changed.
        ImageInfoRecord plain;
        plain.SetOriginalPath(record->originalPath.c_str());
        plain.pending = record->pending;
        ImageInfoRecord resolved;
        locator.ResolvePaths(plain, &resolved);
        AddPhotoPath(resolved.originalPath);
    }
}

void CFLDlgWriteToCDSetting::AddPhotoPath(const std::string& path)
{
    photoPaths_.push_back(path);
    // The database keeps a 32-bit size; the file itself tells the truth.
    const QFileInfo file(QString::fromStdString(path));
    // A missing file stays in the list but adds nothing to the total, so the size covers only
    // files that were there when the dialog opened.
    if (file.isFile())
        totalSize_ += static_cast<std::uint64_t>(file.size());
}

// The quiet counterpart of RemovePlayerStaging, for closing: a failure is returned but not shown.
// With no folder set there is nothing to remove, which counts as success.
bool CFLDlgWriteToCDSetting::ClearPlayerStaging()
{
    if (stagingFolder_.empty())
        return true;
    return CdStaging(playerSource_, stagingFolder_).RemoveStaging() == CdStaging::kStaged;
}

// Without a staging folder or volume information the answer is false, as if there were no space.
bool CFLDlgWriteToCDSetting::CheckWorkSpace(bool withOriginals) const
{
    if (stagingFolder_.empty() || !volumes_)
        return false;
    // absolutePath leaves off the last part, so this is the parent: "/work/cd" gives "/work". The
    // commands remove the staging folder before they measure, while the parent is where it will be
    // created.
    const std::string workFolder = QFileInfo(QString::fromStdString(stagingFolder_)).absolutePath().toStdString();
    const platform::VolumeFacts facts = volumes_->Volume(workFolder);
    // With 200 MB of originals, a burn that includes them needs 150 + 200 = 350 MB; a preview
    // needs 150 MB.
    const std::uint64_t needed = kPlayerSpace + (withOriginals ? totalSize_ : 0);
    return facts.valid && facts.freeBytes >= needed;
}

void CFLDlgWriteToCDSetting::EnableButtons(bool enable)
{
    preview_->setEnabled(enable);
    burn_->setEnabled(enable);
    close_->setEnabled(enable);
}

bool CFLDlgWriteToCDSetting::RemovePlayerStaging()
{
    if (stagingFolder_.empty())
        return true;
    const CdStaging::Result result = CdStaging(playerSource_, stagingFolder_).RemoveStaging();
    if (result != CdStaging::kStaged)
        ShowStagingFailure(result);
    return result == CdStaging::kStaged;
}

// Fills *input step by step and stops at the first problem, so after false its contents are
// incomplete and must not be staged.
bool CFLDlgWriteToCDSetting::ReadChoices(CdStagingInput* input)
{
    input->photos = photoPaths_;
    input->burnOriginals = optionPage_->BurnOriginals() != 0;
    input->originalsBytes = totalSize_;
    // The limits depend on the photos, the originals option and the total size, so those three are
    // filled in first.
    const CdStaging::Result limits = CdStaging::CheckLimits(*input);
    if (limits != CdStaging::kStaged) {
        ShowStagingFailure(limits);
        return false;
    }
    if (loadingPage_->IsCustomImage()) {
        bool valid = true;
        if (loadingPage_->GetPathText().isEmpty()) {
            UserMessages::ShowWarning(kStringEnterPath, nullptr);
            valid = false;
        } else {
            valid = loadingPage_->ValidatePath();
        }
        if (!valid) {
            // Index 1 is the loading image page, the second tab added in the constructor. Changing
            // the order of the tabs means changing this number, so that the user still lands on
            // the page to correct.
            tabs_->setCurrentIndex(1);
            return false;
        }
        input->loadingImage = loadingPage_->GetImagePath().toStdString();
    }
    if (!musicPage_->ValidateMusic())
        return false;
    input->skinFile = menuPage_->GetSelectedSkinFile().toStdString();
    for (int type = 0; type < 3; ++type) {
        // Starts as the type's own number, which holds unless GetMusicChoice writes another. The
        // custom path and the built-in index are both passed on.
        int builtin = type;
        input->music[type].customPath = musicPage_->GetMusicChoice(type, &builtin).toStdString();
        input->music[type].builtinIndex = builtin;
    }
    return true;
}

void CFLDlgWriteToCDSetting::ShowStagingFailure(CdStaging::Result result) const
{
    switch (result) {
    case CdStaging::kTooManyPhotos:
        UserMessages::ShowWarning(kStringCdTooManyPhotos, nullptr);
        break;
    case CdStaging::kOriginalsTooLarge:
        UserMessages::ShowWarning(kStringCdTooFull, nullptr);
        break;
    case CdStaging::kForeignFolder:
        ShowWithPath(kStringCdFolderNotOurs, stagingFolder_);
        break;
    case CdStaging::kOldFolderNotRemoved:
        ShowWithPath(kStringCdFolderNotRemoved, stagingFolder_);
        break;
    case CdStaging::kPlayerNotCopied:
        UserMessages::ShowWarning(kStringCdPlayerNotCopied, nullptr);
        break;
    case CdStaging::kMusicNotReplaced:
        UserMessages::ShowWarning(kStringCdMusicNotStaged, nullptr);
        break;
    // These get no message here. They are listed by name instead of falling under a default, so
    // that a compiler can warn when a new result is not handled.
    case CdStaging::kStaged:
    case CdStaging::kStopped:
    case CdStaging::kNameTooLong:
        break;
    }
}

// Disables the buttons and leaves them so, on success as well as failure. The callers enable them
// again, because OnBurn still has the originals to copy after this.
bool CFLDlgWriteToCDSetting::StagePlayerCd()
{
    CdStagingInput input;
    if (!ReadChoices(&input))
        return false;
    if (stagingFolder_.empty()) {
        UserMessages::ShowWarning(kStringNoWorkSpace, nullptr);
        return false;
    }
    EnableButtons(false);
    CdStaging staging(playerSource_, stagingFolder_);
    CdStaging::Result result;
    {
        // The inner block ends the busy state and the progress window before any result message is
        // shown.
        CFLDlgAddFileProgress progress(this);
        progress.setWindowTitle(windowTitle());
        progress.SetText(LoadString(kStringConverting).toStdString());
        // The photos are converted on a worker while the window answers; the
        // program is busy meanwhile, so no pane starts work of its own.
        const BusyScope busy;
        const bool shown = progress.CreateModeless(true);
        // Captures the window by reference, which holds because staging ends inside this block.
        const auto stopped = [&progress] { return progress.IsCancelled(); };
        if (shown) {
            result = static_cast<CdStaging::Result>(progress.RunOnWorker(
                [&](platform::ProgressSink& sink) { return static_cast<int>(staging.Stage(input, &sink, stopped)); }));
        } else {
            // Without a progress window the work is done on the calling thread, with no progress
            // reported.
            result = staging.Stage(input, nullptr, stopped);
        }
        progress.hide();
    }
    if (result != CdStaging::kStaged) {
        // A stop by the user passes through here too and shows nothing, as ShowStagingFailure is
        // silent for kStopped.
        ShowStagingFailure(result);
        return false;
    }
    // Photos left out do not fail the staging: the user is told how many and the command goes on.
    if (staging.NotConverted() > 0)
        ShowWithCount(kStringCdPhotosNotConverted, staging.NotConverted());
    return true;
}

// Returns the number of failures, 0 when all went well. OnBurn calls it after StagePlayerCd has
// built the folder the originals go into.
int CFLDlgWriteToCDSetting::CopyOriginals()
{
    const CdStaging staging(playerSource_, stagingFolder_);
    CFLDlgAddFileProgress progress(this);
    progress.setWindowTitle(windowTitle());
    progress.SetText(LoadString(kStringCopying).toStdString());
    // The originals may be many large files: copied on a worker while the
    // window answers, the program busy meanwhile.
    const BusyScope busy;
    if (!progress.CreateModeless(true))
        return staging.CopyOriginals(photoPaths_);
    const int failures =
        progress.RunOnWorker([&](platform::ProgressSink& sink) { return staging.CopyOriginals(photoPaths_, &sink); });
    progress.hide();
    return failures;
}

void CFLDlgWriteToCDSetting::OnPreview()
{
    // The old folder goes first, so that the space it took counts as free in the check that
    // follows.
    if (!RemovePlayerStaging())
        return;
    // False, because a preview does not copy the originals, even when the option to burn them is
    // on.
    if (!CheckWorkSpace(false)) {
        UserMessages::ShowWarning(kStringNoWorkSpace, nullptr);
        return;
    }
    if (!StagePlayerCd()) {
        EnableButtons(true);
        return;
    }
    // Set before the page is opened: from here on OnClose leaves the folder in place, even when
    // the page could not be shown.
    previewed_ = true;
    RunPlayerPreview();
}

void CFLDlgWriteToCDSetting::RunPlayerPreview()
{
    const std::string page = stagingFolder_ + "/index.html";
    // The file is checked first, so a missing start page ends in the same warning as a viewer that
    // did not open.
    const bool opened = QFileInfo(QString::fromStdString(page)).isFile() && platform::DesktopOpen::OpenFile(page);
    EnableButtons(true);
    if (!opened)
        UserMessages::ShowWarning(kStringCdPreviewNotOpened, nullptr);
}

void CFLDlgWriteToCDSetting::OnBurn()
{
    // Asked before anything is removed, so that without a burning program an earlier staged CD
    // stays as it is.
    if (UsableCdWritingProgram().empty()) {
        UserMessages::ShowWarning(kStringNoCdWritingProgram, nullptr);
        return;
    }
    if (!RemovePlayerStaging())
        return;
    // Read once, so the space check and the copying below follow the same answer.
    const bool originals = optionPage_->BurnOriginals() != 0;
    if (!CheckWorkSpace(originals)) {
        UserMessages::ShowWarning(kStringNoWorkSpace, nullptr);
        return;
    }
    if (!StagePlayerCd()) {
        EnableButtons(true);
        return;
    }
    if (originals) {
        const int failures = CopyOriginals();
        // Originals that could not be copied are reported, but the CD is still accepted for
        // burning.
        if (failures > 0)
            ShowWithCount(kStringCdOriginalsNotCopied, failures);
    }
    EnableButtons(true);
    accept();
}

void CFLDlgWriteToCDSetting::OnClose()
{
    // A browser may still show the preview from the staged folder; the next
    // CD command clears it.
    if (!previewed_)
        ClearPlayerStaging();
    // The base class is named on purpose: this class's own reject() calls OnClose, and the two
    // would call each other without end.
    QDialog::reject();
}

void CFLDlgWriteToCDSetting::reject()
{
    // Escape and the window's close button arrive here. While staging runs the close button is
    // disabled, and the request is ignored so that the dialog outlives the work that uses it.
    if (close_->isEnabled())
        OnClose();
}
