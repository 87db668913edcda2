/*
 * Lets the user pick, for each transition type, an installed track or a music file, and listen to
 * it. One entry per type holds the choice; the widgets show only the entry of the selected row.
 * Selecting a row loads its entry into the widgets, and clicks, typing and browsing write straight
 * back into that entry, so there is no separate apply step. ValidateMusic and GetMusicChoice then
 * read the entries rather than the widgets. Play and stop drive one shared player, whose done
 * callback returns the two buttons to idle.
 */
#include "output/dialogs/cd/CFLPgCdBgm.h"

#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "output/MovieSupport.h"
#include "output/OutputStringIds.h"
#include "output/cd/CdSourcePath.h"
#include "output/dialogs/NameFilters.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The choices in the order of the radio buttons: the installed tracks
// A, B and C, then the user's own file.
constexpr int kCustomButton = 3;

}  // namespace

// Builds the widgets, fills the entries, shows the first one and only then connects the signals.
// With that order, setting the start state runs no handler, so the lines that select the row,
// check the radio button and enable the path box have to set up by hand what OnSelchangeTypeList
// does later.
CFLPgCdBgm::CFLPgCdBgm(FLQTMovieCtrl::PlaybackFactory playback, QWidget* parent)
    : QWidget(parent), chooseFile_(OpenCdFileDialog)
{
    auto* typeLabel = new QLabel(QStringLiteral("Overgang:"), this);
    typeList_ = new QListWidget(this);
    typeList_->setObjectName(QStringLiteral("1036"));

    auto* group = new QGroupBox(QStringLiteral(" Geselecteerde achtergrondmuziek "), this);
    choice_ = new QButtonGroup(this);
    const struct {
        int id;
        const char* text;
    } radios[] = {{1113, "Muziek-A"}, {1114, "Muziek-B"}, {1115, "Muziek-C"}, {1116, "Aangepast"}};
    auto* grid = new QGridLayout(group);
    // The button's id is its position, which is also the track index. checkedId() therefore
    // answers 0 to 2 for an installed track and 3 for the user's own file, and OnBuiltinMusic
    // stores the id as it is.
    for (int i = 0; i <= kCustomButton; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(radios[i].text), group);
        radio->setObjectName(QString::number(radios[i].id));
        choice_->addButton(radio, i);
        grid->addWidget(radio, i, 0, 1, 2);
    }
    path_ = new QLineEdit(group);
    path_->setObjectName(QStringLiteral("1118"));
    browse_ = new QPushButton(QStringLiteral("Bladeren..."), group);
    browse_->setObjectName(QStringLiteral("1120"));
    grid->addWidget(path_, kCustomButton + 1, 0);
    grid->addWidget(browse_, kCustomButton + 1, 1);

    play_ = new QPushButton(QStringLiteral("Afspelen"), this);
    play_->setObjectName(QStringLiteral("1117"));
    stop_ = new QPushButton(QStringLiteral("Stoppen"), this);
    stop_->setObjectName(QStringLiteral("1119"));
    // The player shows nothing: it only plays the music.
    auto* playerSpot = new QWidget(this);
    playerSpot->setObjectName(QStringLiteral("1349"));
    playerSpot->hide();
    player_ = new FLQTMovieCtrl(std::move(playback));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeLabel);
    layout->addWidget(typeList_);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // This must come before the lines below: setCurrentRow needs the list's rows, and
    // entries_.front() needs at least one entry.
    InitMusicInfos();
    typeList_->setCurrentRow(0);
    customShown_ = entries_.front()->custom;
    EnablePath(customShown_ != 0);
    choice_->button(customShown_ ? kCustomButton : entries_.front()->builtinIndex)->setChecked(true);
    player_->AttachToDialogItem(playerSpot);
    // Music that ends by itself gives no click, so this callback is what makes "Afspelen"
    // available again.
    player_->SetDoneCallback([this](int) { OnPlayDone(); }, 0);
    ShowPlaying(false);

    connect(typeList_, &QListWidget::currentRowChanged, this, &CFLPgCdBgm::OnSelchangeTypeList);
    for (int i = 0; i < kCustomButton; ++i)
        connect(choice_->button(i), &QAbstractButton::clicked, this, &CFLPgCdBgm::OnBuiltinMusic);
    connect(choice_->button(kCustomButton), &QAbstractButton::clicked, this, &CFLPgCdBgm::OnCustomMusic);
    connect(path_, &QLineEdit::textChanged, this, &CFLPgCdBgm::OnChangeMusicPath);
    connect(browse_, &QPushButton::clicked, this, &CFLPgCdBgm::OnBrowse);
    connect(play_, &QPushButton::clicked, this, &CFLPgCdBgm::OnPlay);
    connect(stop_, &QPushButton::clicked, this, &CFLPgCdBgm::OnStop);
}

CFLPgCdBgm::~CFLPgCdBgm() = default;

// Joins the CD folder, the player's fixed media folder and the track's file name; index 1 gives a
// path ending in MEDIAS/BGM_B.MP3. It does not look whether the file exists, which OnPlay does
// before playing.
QString CFLPgCdBgm::GetBuiltinMusicPath(int index)
{
    static const char* const kTracks[kTypeCount] = {"BGM_A.MP3", "BGM_B.MP3", "BGM_C.MP3"};
    std::string cdr;
    if (index < 0 || index >= kTypeCount || !GetCdrFolder(&cdr) || cdr.empty())
        return QString();
    return QDir(QString::fromStdString(cdr))
        .filePath(QStringLiteral("Player/System/LIBS/COMMON/MEDIAS/") + QString::fromLatin1(kTracks[index]));
}

// Gives each type its own letter's track to start with: type 0 gets track 0, type 1 track 1, type
// 2 track 2. The entry and the list row are added together, so a row number is also an index into
// entries_; Selected depends on that.
void CFLPgCdBgm::InitMusicInfos()
{
    static constexpr int kTypeNames[kTypeCount] = {kStringTransitionTypeA, kStringTransitionTypeB,
                                                   kStringTransitionTypeC};
    for (int i = 0; i < kTypeCount; ++i) {
        entries_.push_back(std::make_unique<CFLBgmInfo>(i, GetBuiltinMusicPath(i)));
        typeList_->addItem(LoadString(static_cast<unsigned>(kTypeNames[i])));
    }
}

// The list answers row -1 when nothing is selected, which the range check turns into null.
// Handlers test for that before they use the entry.
CFLBgmInfo* CFLPgCdBgm::Selected() const
{
    const int row = typeList_->currentRow();
    return row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(row)].get()
                                                               : nullptr;
}

void CFLPgCdBgm::EnablePath(bool on)
{
    path_->setEnabled(on);
    browse_->setEnabled(on);
}

void CFLPgCdBgm::ShowPlaying(bool playing)
{
    play_->setEnabled(!playing);
    stop_->setEnabled(playing);
}

// Shows the newly selected type's entry. setChecked does not emit clicked, so the radio handlers
// do not run and the entry's choice stays as it was. setText may emit textChanged, but the current
// row is already the new one, so OnChangeMusicPath only writes the same path back into the same
// entry.
void CFLPgCdBgm::OnSelchangeTypeList()
{
    CFLBgmInfo* entry = Selected();
    if (!entry)
        return;
    customShown_ = entry->custom;
    choice_->button(entry->custom ? kCustomButton : entry->builtinIndex)->setChecked(true);
    EnablePath(entry->custom != 0);
    path_->setText(entry->GetCustomPath());
}

// One handler serves the three installed tracks and finds the clicked one through checkedId(). The
// entry's custom path is left alone, so going back to "Aangepast" finds the earlier file again.
void CFLPgCdBgm::OnBuiltinMusic()
{
    CFLBgmInfo* entry = Selected();
    const int index = choice_->checkedId();
    if (!entry || index < 0 || index >= kCustomButton)
        return;
    customShown_ = 0;
    entry->custom = 0;
    EnablePath(false);
    entry->builtinIndex = index;
    // The index and the path must change together: GetMusicChoice hands out the index, while
    // OnPlay plays the path.
    entry->SetBuiltinPath(GetBuiltinMusicPath(index));
}

// The installed track's index stays in the entry, and GetMusicChoice still reports it next to the
// user's file. The path is not checked yet, as it may still have to be typed or browsed.
void CFLPgCdBgm::OnCustomMusic()
{
    CFLBgmInfo* entry = Selected();
    if (!entry)
        return;
    customShown_ = 1;
    entry->custom = 1;
    EnablePath(true);
}

void CFLPgCdBgm::OnChangeMusicPath()
{
    if (CFLBgmInfo* entry = Selected())
        entry->SetCustomPath(path_->text());
}

void CFLPgCdBgm::OnBrowse()
{
    CFLBgmInfo* entry = Selected();
    if (!entry)
        return;
    // Before a file of the user's own is given, the installed track is the
    // one place known to hold music.
    const QString start =
        entry->custom && !entry->GetCustomPath().isEmpty() ? entry->GetCustomPath() : entry->GetBuiltinPath();
    const QString chosen =
        chooseFile_(this, {QString(), start, NameFiltersFromTable(LoadString(kStringMusicFileTypes))});
    // An empty answer means that no file was chosen; the entry and the box keep what they had.
    if (chosen.isEmpty())
        return;
    entry->SetCustomPath(chosen);
    path_->setText(chosen);
}

// The empty path is caught first so that it gets its own message, asking for a path. Other text
// goes to the rules for CD source files.
int CFLPgCdBgm::CheckPath(const QString& path)
{
    if (path.isEmpty())
        return kStringEnterPath;
    return CheckCdSourcePath(path);
}

// Types set to an installed track are passed over, even when an unusable custom path is still
// stored with them. The loop stops at the first failure, so at most one warning appears per call.
bool CFLPgCdBgm::ValidateMusic()
{
    for (const auto& entry : entries_) {
        if (!entry->custom)
            continue;
        const int message = CheckPath(entry->GetCustomPath());
        if (message != 0) {
            UserMessages::ShowWarning(message, nullptr);
            return false;
        }
    }
    return true;
}

// With type 1 set to the user's file and track 1 stored, the answer is that file and *builtinIndex
// is 1. After a click on "Muziek-C" the answer is empty and the index 2. A type outside the list
// gives an empty path and index 0. builtinIndex may be null when only the path is wanted.
QString CFLPgCdBgm::GetMusicChoice(int type, int* builtinIndex) const
{
    if (type < 0 || type >= static_cast<int>(entries_.size())) {
        if (builtinIndex)
            *builtinIndex = 0;
        return QString();
    }
    const CFLBgmInfo& entry = *entries_[static_cast<std::size_t>(type)];
    if (builtinIndex)
        *builtinIndex = entry.builtinIndex;
    return entry.custom ? entry.GetCustomPath() : QString();
}

void CFLPgCdBgm::OnPlay()
{
    CFLBgmInfo* entry = Selected();
    if (!IsQuickTimeStarted() || !entry)
        return;
    if (entry->custom && !ValidateMusic())
        return;
    const QString path = entry->custom ? entry->GetCustomPath() : entry->GetBuiltinPath();
    // Installed tracks do not pass through ValidateMusic, so this is where an empty path, as
    // without an installed player, or a missing file is told.
    if (path.isEmpty() || !PathExists(path.toStdString().c_str(), true)) {
        UserMessages::ShowWarning(kStringPathMissing, nullptr);
        return;
    }
    // A file the player cannot open leaves the page idle rather than
    // waiting for an end that never comes.
    if (!player_->OpenMovie(path, false, false))
        return;
    player_->Play(true);
    ShowPlaying(true);
}

// Stops the player and resets the buttons directly, without relying on the done callback.
void CFLPgCdBgm::OnStop()
{
    player_->Stop(true);
    ShowPlaying(false);
}

// The music has already ended here, so only the buttons change and the player is not stopped
// again.
void CFLPgCdBgm::OnPlayDone() { ShowPlaying(false); }
