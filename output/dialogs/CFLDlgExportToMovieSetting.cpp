/*
 * Collects the settings for a slide-show movie, plays a sample of the chosen transition with its
 * music, and starts the export. The controls are built in the constructor, but the image paths and
 * option lists are loaded at the first show. Click handlers keep the radio choices in members,
 * while paths and list codes are read from the widgets when needed. Start validates the paths,
 * checks the space, asks about overwriting and runs the export; the dialog closes only if that run
 * succeeds. Both players are closed whenever the dialog ends.
 */
#include "output/dialogs/CFLDlgExportToMovieSetting.h"

#include "common/FileFolderHelpers.h"
#include "common/InstallFolders.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "common/WorkFolders.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "output/MovieSupport.h"
#include "output/dialogs/MovieExportRun.h"
#include "output/dialogs/MoviePathChooser.h"
#include "output/dialogs/NameFilters.h"
#include "output/movie/MovieNames.h"
#include "output/movie/MovieOptionTables.h"
#include "output/movie/MovieSettingsFile.h"
#include "output/movie/MovieSpaceCheck.h"
#include "output/movie/MovieStringIds.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr char kMovieKey[] = "ExportMovie";
constexpr char kExportFolderValue[] = "EXPORT_FOLDER";
constexpr char kMusicFolderValue[] = "BGM_FOLDER";
// The size of the preview, as the movies of the transitions are made.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 120;

QString Text(int id)
{
    return LoadString(static_cast<unsigned>(id));
}

QString MovieFolder()
{
    std::string folder;
    GetMovieFolder(&folder);
    return QString::fromStdString(folder);
}

QString Letter(int choice)
{
    // Maps 0 to A and 1 to B; every other value gives C. The letter becomes part of the names of
    // the music and preview files.
    return choice == 0 ? QStringLiteral("A") : choice == 1 ? QStringLiteral("B") : QStringLiteral("C");
}

QRadioButton* Radio(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    // Push buttons in a dialog are auto-default by nature, so Enter could press whichever has the
    // focus. Turning that off here leaves Enter to the Start button, which is made without this
    // helper.
    button->setAutoDefault(false);
    return button;
}

// The folder part of a path: the text before its last '/'.
QString FolderOf(const QString& path)
{
    // "/films/trip.mov" gives "/films". A slash at position 0, as in "/trip.mov", or no slash at
    // all gives "/", so the result is never empty.
    const int slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

int SelectedCode(const QComboBox* list)
{
    // An empty list has no current row, and -1 then marks the missing choice; otherwise the code
    // is the one stored with the entry, not the row number.
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

}  // namespace

CFLDlgExportToMovieSetting::CFLDlgExportToMovieSetting(QWidget* parent, CFLFolderTreeDB* database, int groupId,
                                                       Services services)
    : QDialog(parent), database_(database), groupId_(groupId), services_(std::move(services))
{
    setWindowTitle(QStringLiteral("Instellingen exporteren videobestand"));
    // Only the widgets are made here; reading the database waits for the first showEvent.
    BuildControls();
}

CFLDlgExportToMovieSetting::~CFLDlgExportToMovieSetting() = default;

// Creates all controls, sets the radio buttons from the members and only then connects the
// signals. The object names identify the controls independently of their Dutch captions. Widgets
// and layouts are owned through their Qt parents, so nothing needs deleting.
void CFLDlgExportToMovieSetting::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* nameBox = new QGroupBox(QStringLiteral(" &Naam voor exporteren videobestand "), this);
    auto* nameRow = new QHBoxLayout(nameBox);
    movieEdit_ = new QLineEdit(nameBox);
    movieEdit_->setObjectName(QStringLiteral("movieEdit"));
    browseMovie_ = Button("&Bladeren...", "browseMovieButton", nameBox);
    nameRow->addWidget(movieEdit_, 1);
    nameRow->addWidget(browseMovie_);
    layout->addWidget(nameBox);

    auto* middle = new QHBoxLayout;
    auto* transitionBox = new QGroupBox(QStringLiteral(" Soort overgang "), this);
    auto* transitionColumn = new QVBoxLayout(transitionBox);
    // The position in the array is the value kept in transition_, so this order must agree with
    // Letter and with the three OnTransition handlers.
    transitionButtons_[0] = Radio("Eenvoud&ige kruisvervaging (type A)", "transitionA", transitionBox);
    transitionButtons_[1] = Radio("Langzaam, op &witbasis (type B)", "transitionB", transitionBox);
    transitionButtons_[2] = Radio("Ge&middeld, op zwartbasis (type C)", "transitionC", transitionBox);
    for (QRadioButton* button : transitionButtons_)
        transitionColumn->addWidget(button);
    // The description of the types has no text: it stays hidden.
    description_ = new QLabel(QStringLiteral("Deze overgangssoort is ..."), transitionBox);
    description_->setObjectName(QStringLiteral("descriptionLabel"));
    description_->hide();
    transitionColumn->addWidget(description_);
    transitionColumn->addWidget(new QLabel(QStringLiteral("Voorbeeld"), transitionBox));
    previewFrame_ = new QWidget(transitionBox);
    previewFrame_->setObjectName(QStringLiteral("previewFrame"));
    // A fixed size keeps the layout from stretching the frame the preview movie is shown in.
    previewFrame_->setFixedSize(kPreviewWidth, kPreviewHeight);
    transitionColumn->addWidget(previewFrame_);
    auto* previewButtons = new QHBoxLayout;
    play_ = Button("Afs&pelen", "playButton", transitionBox);
    stop_ = Button("S&toppen", "stopButton", transitionBox);
    previewButtons->addWidget(play_);
    previewButtons->addWidget(stop_);
    transitionColumn->addLayout(previewButtons);
    middle->addWidget(transitionBox);

    auto* rightColumn = new QVBoxLayout;
    auto* sortBox = new QGroupBox(QStringLiteral("Sorteren"), this);
    auto* sortColumn = new QVBoxLayout(sortBox);
    sortButtons_[0] = Radio("Op aanmaakdat&um", "sortByDate", sortBox);
    sortButtons_[1] = Radio("Op b&estandsnaam", "sortByName", sortBox);
    for (QRadioButton* button : sortButtons_)
        sortColumn->addWidget(button);
    rightColumn->addWidget(sortBox);

    auto* musicBox = new QGroupBox(QStringLiteral("Achtergrondmuziek"), this);
    auto* musicGrid = new QGridLayout(musicBox);
    // The array position is the value of presetMusic_; the custom button stays outside the array
    // because its choice is kept apart, in customMusic_.
    musicButtons_[0] = Radio("Muziek-&A", "musicA", musicBox);
    musicButtons_[1] = Radio("Mu&ziek-B", "musicB", musicBox);
    musicButtons_[2] = Radio("Muziek-&C", "musicC", musicBox);
    customMusicButton_ = Radio("Aan&gepast", "customMusic", musicBox);
    for (int i = 0; i < 3; ++i)
        musicGrid->addWidget(musicButtons_[i], 0, i);
    musicGrid->addWidget(customMusicButton_, 1, 0);
    musicEdit_ = new QLineEdit(musicBox);
    musicEdit_->setObjectName(QStringLiteral("musicEdit"));
    browseMusic_ = Button("Blade&ren...", "browseMusicButton", musicBox);
    musicGrid->addWidget(musicEdit_, 2, 0, 1, 2);
    musicGrid->addWidget(browseMusic_, 2, 2);
    // The music's own buttons and player are never shown: the preview plays
    // the music with the transition.
    playMusic_ = Button("Afspelen", "playMusicButton", musicBox);
    stopMusic_ = Button("Stoppen", "stopMusicButton", musicBox);
    musicFrame_ = new QWidget(musicBox);
    musicFrame_->setObjectName(QStringLiteral("musicFrame"));
    for (QWidget* hidden : {static_cast<QWidget*>(playMusic_), static_cast<QWidget*>(stopMusic_), musicFrame_}) {
        // Only the frame stays enabled, as the music player is attached to it later; the two
        // buttons are both disabled and hidden.
        hidden->setEnabled(hidden == musicFrame_);
        hidden->hide();
    }
    rightColumn->addWidget(musicBox);

    auto* formatBox = new QGroupBox(QStringLiteral("In&deling"), this);
    auto* formatGrid = new QGridLayout(formatBox);
    formats_ = new QComboBox(formatBox);
    formats_->setObjectName(QStringLiteral("formatList"));
    sizes_ = new QComboBox(formatBox);
    sizes_->setObjectName(QStringLiteral("sizeList"));
    qualities_ = new QComboBox(formatBox);
    qualities_->setObjectName(QStringLiteral("qualityList"));
    auto* sizeLabel = new QLabel(QStringLiteral("Gr&ootte:"), formatBox);
    sizeLabel->setBuddy(sizes_);
    auto* qualityLabel = new QLabel(QStringLiteral("&Kwaliteit:"), formatBox);
    qualityLabel->setBuddy(qualities_);
    formatGrid->addWidget(formats_, 0, 0, 1, 2);
    formatGrid->addWidget(sizeLabel, 1, 0);
    formatGrid->addWidget(sizes_, 1, 1);
    formatGrid->addWidget(qualityLabel, 2, 0);
    formatGrid->addWidget(qualities_, 2, 1);
    rightColumn->addWidget(formatBox);
    middle->addLayout(rightColumn);
    layout->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("startButton"));
    start_->setDefault(true);
    auto* cancel = Button("Annuleren", "cancelButton", this);
    buttons->addWidget(start_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The members' first values, shown by position.
    transitionButtons_[transition_]->setChecked(true);
    sortButtons_[sort_]->setChecked(true);
    musicButtons_[presetMusic_]->setChecked(true);
    // Puts the three presets and the custom button into one exclusive group, so choosing any of
    // them releases the others.
    auto* musicGroup = new QButtonGroup(this);
    for (QRadioButton* button : musicButtons_)
        musicGroup->addButton(button);
    musicGroup->addButton(customMusicButton_);

    connect(transitionButtons_[0], &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnTransitionA);
    connect(transitionButtons_[1], &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnTransitionB);
    connect(transitionButtons_[2], &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnTransitionC);
    connect(sortButtons_[0], &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnSortByDate);
    connect(sortButtons_[1], &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnSortByName);
    for (QRadioButton* button : musicButtons_)
        connect(button, &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnPresetMusic);
    connect(customMusicButton_, &QRadioButton::clicked, this, &CFLDlgExportToMovieSetting::OnCustomMusic);
    connect(browseMovie_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnBrowseOutput);
    connect(browseMusic_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnBrowseMusic);
    connect(play_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnPlayPreview);
    connect(stop_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnStopPreview);
    connect(stopMusic_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnStopMusic);
    // Unlike the radio buttons' clicked, this signal also comes from changes made in code, so
    // filling the format list can already run the handler.
    connect(formats_, &QComboBox::currentIndexChanged, this, &CFLDlgExportToMovieSetting::OnSelchangeFormat);
    connect(start_, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::OnStart);
    // Cancel goes through the overridden reject, which closes the players first.
    connect(cancel, &QPushButton::clicked, this, &CFLDlgExportToMovieSetting::reject);

    // Children of the dialog until they take their placeholders' places.
    preview_ = new FLQTMovieCtrl(services_.playback);
    music_ = new FLQTMovieCtrl(services_.playback);
    // Without a parent the players would be separate top-level windows; hiding them keeps them
    // from appearing in the dialog's corner before they are attached.
    for (FLQTMovieCtrl* control : {preview_, music_}) {
        control->setParent(this);
        control->hide();
    }
}

void CFLDlgExportToMovieSetting::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once. The flag keeps a second show from appending the image
    // paths and formats again and from resetting the choices. It is set before the call, so a show
    // event arriving during the setup does not start it anew.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// Completes the dialog in steps that can end early: without a database, or without images in the
// group, the lists stay empty and the code after the return does not run. The players are attached
// before either return, so StopPlaying and the preview handlers work on attached controls in every
// case. showEvent ignores the result.
bool CFLDlgExportToMovieSetting::OnInitDialog()
{
    preview_->AttachToDialogItem(previewFrame_);
    // The end of the preview drives the buttons and the music. The callback holds this dialog's
    // pointer, so the player must not outlive the dialog; being its child, it does not.
    preview_->SetDoneCallback([this](int) { OnPreviewDone(); }, 0);
    music_->AttachToDialogItem(musicFrame_);
    // The music's end needs no reaction: the preview alone decides when playing is over.
    music_->SetDoneCallback([](int) {}, 0);
    description_->setText(Text(205));
    if (!database_)
        return false;

    std::vector<ImageInfoRecord*> records;
    if (!database_->GetImageList(&records, groupId_) || records.empty())
        return true;
    const CFLImageFileLocator locator(database_);
    for (const ImageInfoRecord* record : records) {
        ImageInfoRecord resolved;
        // The resolved copy supplies the path, leaving the database's record unchanged. Paths are
        // kept in the order the database lists them; the sort choice is handed to the export
        // separately.
        locator.ResolvePaths(*record, &resolved);
        imagePaths_ << QString::fromStdString(resolved.originalPath);
    }

    movieEdit_->setMaxLength(kMaxPathText);
    musicEdit_->setMaxLength(kMaxPathText);
    // Matches the preset choice, in which the typed path is not used; OnCustomMusic enables both
    // controls again.
    musicEdit_->setEnabled(false);
    browseMusic_->setEnabled(false);
    play_->setEnabled(true);
    stop_->setEnabled(false);

    const CMovieOptionTables& tables = MovieOptionTables();
    // Entries are added in the order of the rules, because OnSelchangeFormat uses the row as the
    // index into MovieFormatRules. Sorting or filtering this list would pair a format with another
    // one's sizes and qualities.
    for (const MovieFormatRule& rule : MovieFormatRules)
        formats_->addItem(Text(tables.Format(rule.format)->stringId), rule.format);
    formats_->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when row 0 is already current, which
    // it is once the first entry has been added to an empty list.
    OnSelchangeFormat();
    return true;
}

// Refills the size and quality lists with what the chosen format permits, keeping the earlier
// choice where it is still offered. Both lists go through the same loop; a member pointer selects
// the table that supplies their texts.
void CFLDlgExportToMovieSetting::OnSelchangeFormat()
{
    const int row = formats_->currentIndex();
    // The row is -1 while the list is empty, and would be no valid index into the rules.
    if (row < 0 || row >= static_cast<int>(MovieFormatRules.size()))
        return;
    const CMovieOptionTables& tables = MovieOptionTables();
    struct ListFill {
        QComboBox* list;
        int mask;
        const CMovieOptionTables::Option* (CMovieOptionTables::*option)(int) const;
    };
    const ListFill fills[] = {
        {sizes_, MovieFormatRules[static_cast<std::size_t>(row)].sizeMask, &CMovieOptionTables::Size},
        {qualities_, MovieFormatRules[static_cast<std::size_t>(row)].qualityMask, &CMovieOptionTables::Quality},
    };
    for (const ListFill& fill : fills) {
        // Must be read before clear(), which empties the current text.
        const QString remembered = fill.list->currentText();
        fill.list->clear();
        for (const int code : kMovieOptionCodes) {
            // The masks are tested bit by bit: a mask of 6 lets codes 2 and 4 through but not 1.
            // Entries appear in the order of kMovieOptionCodes.
            if (fill.mask & code)
                fill.list->addItem(Text((tables.*fill.option)(code)->stringId), code);
        }
        // A format that permits no entry leaves its list empty and disabled, and SelectedCode then
        // answers -1 for it.
        fill.list->setEnabled(fill.list->count() > 0);
        // The remembered text again, found from the top by its start, as
        // the list's own search does; else the first entry.
        int again = -1;
        for (int i = 0; i < fill.list->count() && !remembered.isEmpty(); ++i) {
            if (fill.list->itemText(i).startsWith(remembered, Qt::CaseInsensitive)) {
                again = i;
                break;
            }
        }
        // If the remembered text is found in row 2, row 2 is chosen; if it is gone, row 0; an
        // empty list gets -1.
        fill.list->setCurrentIndex(again >= 0 ? again : (fill.list->count() > 0 ? 0 : -1));
    }
}

void CFLDlgExportToMovieSetting::OnTransitionA()
{
    description_->setText(Text(205));
    transition_ = 0;
}

void CFLDlgExportToMovieSetting::OnTransitionB()
{
    description_->setText(Text(206));
    transition_ = 1;
}

void CFLDlgExportToMovieSetting::OnTransitionC()
{
    description_->setText(Text(207));
    transition_ = 2;
}

void CFLDlgExportToMovieSetting::OnSortByDate()
{
    sort_ = 0;
}

void CFLDlgExportToMovieSetting::OnSortByName()
{
    sort_ = 1;
}

void CFLDlgExportToMovieSetting::OnPresetMusic()
{
    // The typed path stays in the field, only disabled, so it is there again when the custom
    // choice returns.
    customMusic_ = 0;
    // One handler serves all three buttons, so the checked one is looked up instead of being
    // passed in.
    for (int i = 0; i < 3; ++i) {
        if (musicButtons_[i]->isChecked())
            presetMusic_ = i;
    }
    musicEdit_->setEnabled(false);
    browseMusic_->setEnabled(false);
}

void CFLDlgExportToMovieSetting::OnCustomMusic()
{
    customMusic_ = 1;
    musicEdit_->setEnabled(true);
    browseMusic_->setEnabled(true);
}

// Shows the warning and, if asked, selects the whole text so that typing replaces it. The result
// is always false, so the validators can return it directly.
bool CFLDlgExportToMovieSetting::Refuse(int stringId, QLineEdit* edit, bool focus)
{
    UserMessages::ShowWarning(stringId, nullptr);
    if (focus) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

// Tests the cheap properties of the text first and touches the disk last. Passing has a side
// effect: a missing folder is created. The extension is not considered here, as OnStart adds it
// later.
bool CFLDlgExportToMovieSetting::ValidateOutputPath()
{
    const QString path = movieEdit_->text();
    if (path.isEmpty())
        return Refuse(kStringEnterPath, movieEdit_, false);
    // Counts UTF-16 units, like the field's own maximum length. That maximum is set in
    // OnInitDialog only after images were found, so this test also covers a dialog without images.
    if (path.size() > kMaxPathText)
        return Refuse(kStringPathTooLong, movieEdit_, true);
    // Kept in a named variable because both calls below use a pointer into its data; a pointer
    // from a temporary would be dangling after the statement.
    const QByteArray bytes = path.toUtf8();
    if (!IsValidFullPath(bytes.constData()))
        return Refuse(kStringInvalidPath, movieEdit_, true);
    if (!IsOnFixedDrive(bytes.constData()))
        return Refuse(kStringRemovableMedium, movieEdit_, true);
    const QString folder = FolderOf(path);
    // An existing folder is tested for writing, where 0 means success; a missing one is created
    // with all its parents. Either failure counts as lacking rights.
    const bool usable = QFileInfo(folder).isDir() ? TestFolderWritable(folder.toUtf8().constData()) == 0
                                                  : QDir().mkpath(folder);
    if (!usable)
        return Refuse(kStringNoRights, movieEdit_, true);
    return true;
}

bool CFLDlgExportToMovieSetting::ValidateMusicPath()
{
    // A preset has no typed path to test; whether its file exists is checked in StartMusicPreview.
    if (customMusic_ == 0)
        return true;
    const QString path = musicEdit_->text();
    if (path.isEmpty())
        return Refuse(kStringEnterPath, musicEdit_, false);
    if (path.size() > kMaxPathText)
        return Refuse(kStringPathTooLong, musicEdit_, true);
    if (!IsValidFullPath(path.toUtf8().constData()))
        return Refuse(kStringInvalidPath, musicEdit_, true);
    // The music is read, not written, so the file itself must exist, unlike the movie's, for which
    // the folder is enough.
    if (!QFileInfo(path).isFile())
        return Refuse(kStringPathMissing, musicEdit_, true);
    return true;
}

QString CFLDlgExportToMovieSetting::GetMusicPath() const
{
    if (customMusic_ != 0)
        return musicEdit_->text();
    // With presetMusic_ at 1 the path ends in "/LIBS/BGM/DEFAULT/BGM_B.MP3".
    return MovieFolder() + QStringLiteral("/LIBS/BGM/DEFAULT/BGM_") + Letter(presetMusic_) + QStringLiteral(".MP3");
}

QString CFLDlgExportToMovieSetting::GetPreviewMoviePath() const
{
    // With transition_ at 2 the path ends in "/LIBS/PREVIEW/TYPE_C.MOV".
    return MovieFolder() + QStringLiteral("/LIBS/PREVIEW/TYPE_") + Letter(transition_) + QStringLiteral(".MOV");
}

QString CFLDlgExportToMovieSetting::GetImagePath(int index) const
{
    // value() answers an empty string for an index outside the list, where operator[] would
    // require a valid one.
    return imagePaths_.value(index);
}

bool CFLDlgExportToMovieSetting::StartMusicPreview()
{
    // The player is asked first, so nothing about the path is reported when it has not been
    // started; that case ends without a message.
    if (!IsQuickTimeStarted() || !ValidateMusicPath())
        return false;
    const QString path = GetMusicPath();
    // For a custom file this repeats the validator's test, but for a preset it is the only one.
    if (!QFileInfo(path).isFile()) {
        UserMessages::ShowWarning(kStringPathMissing, nullptr);
        return false;
    }
    // A file that cannot be opened does not change the result: true means that the path was
    // usable, and the transition is then played without sound.
    if (music_->OpenMovie(path, false, false))
        music_->Play(true);
    return true;
}

void CFLDlgExportToMovieSetting::OnPlayPreview()
{
    // The music comes first because its path may be the user's own; if it is refused, the
    // transition does not start either.
    if (!StartMusicPreview())
        return;
    const QString path = GetPreviewMoviePath();
    if (!QFileInfo(path).isFile()) {
        UserMessages::ShowWarning(kStringPathMissing, nullptr);
        return;
    }
    if (preview_->OpenMovie(path, false, true))
        preview_->Play(true);
    // Play and Stop are enabled in turn, so a running preview cannot be started a second time.
    // OnStopPreview and OnPreviewDone switch them back.
    play_->setEnabled(false);
    stop_->setEnabled(true);
}

void CFLDlgExportToMovieSetting::OnStopPreview()
{
    preview_->Stop(false);
    play_->setEnabled(true);
    stop_->setEnabled(false);
    music_->Stop(true);
}

// The counterpart of OnStopPreview for a movie that ran to its end: the preview needs no stopping,
// but the music may be longer and would play on.
void CFLDlgExportToMovieSetting::OnPreviewDone()
{
    play_->setEnabled(true);
    stop_->setEnabled(false);
    music_->Stop(true);
}

void CFLDlgExportToMovieSetting::OnStopMusic()
{
    music_->Stop(true);
}

// Closes the movies instead of only stopping them, as the dialog is about to end.
void CFLDlgExportToMovieSetting::StopPlaying()
{
    preview_->CloseMovie();
    music_->CloseMovie();
}

void CFLDlgExportToMovieSetting::reject()
{
    // Escape and the window's close button also arrive here through QDialog, so the players are
    // closed on those ways out as well.
    StopPlaying();
    QDialog::reject();
}

void CFLDlgExportToMovieSetting::OnBrowseOutput()
{
    QString folder = movieEdit_->text();
    // A path already in the field is the starting point. Otherwise the last folder used is taken,
    // and failing that "Folimo2/Movie" under the user's documents.
    if (folder.isEmpty()) {
        std::string stored;
        if (ReadUserString(RegKeyPath(kMovieKey), kExportFolderValue, &stored) && !stored.empty()) {
            folder = QString::fromStdString(stored);
        } else {
            const std::string documents =
                platform::SpecialFolders::Path(platform::SpecialFolders::Folder::Documents);
            folder = QString::fromStdString(documents) + QStringLiteral("/Folimo2/Movie");
        }
        // Only a remembered or default folder is created, so that the chooser has an existing
        // place to open; text from the field is passed on as it is.
        QDir().mkpath(folder);
    }
    // A chooser supplied with the services takes precedence over the ordinary file dialogs.
    MoviePathChooser& chooser = services_.chooser ? *services_.chooser : MoviePathChooser::FileDialogs();
    const QString chosen =
        chooser.ChooseMovieFile(this, Text(kStringMovieFileTitle), folder, NameFiltersFromTable(Text(kStringAllFilesFilter)));
    if (chosen.isEmpty())
        return;
    // Set before the check because ValidateOutputPath reads the field. A refused path therefore
    // stays visible for correction, but its folder is not remembered.
    movieEdit_->setText(chosen);
    if (ValidateOutputPath())
        WriteUserString(RegKeyPath(kMovieKey), kExportFolderValue, FolderOf(chosen).toStdString());
}

void CFLDlgExportToMovieSetting::OnBrowseMusic()
{
    QString folder = musicEdit_->text();
    if (folder.isEmpty()) {
        std::string stored;
        // No default folder is made up here: with nothing stored, the chooser gets an empty
        // folder.
        ReadUserString(RegKeyPath(kMovieKey), kMusicFolderValue, &stored);
        folder = QString::fromStdString(stored);
    }
    MoviePathChooser& chooser = services_.chooser ? *services_.chooser : MoviePathChooser::FileDialogs();
    const QString chosen = chooser.ChooseMusicFile(this, folder, NameFiltersFromTable(Text(kStringMusicFilter)));
    if (chosen.isEmpty())
        return;
    musicEdit_->setText(chosen);
    // The browse button is enabled only for custom music, so the validator really tests the chosen
    // file and does not return early for a preset.
    if (ValidateMusicPath())
        WriteUserString(RegKeyPath(kMovieKey), kMusicFolderValue, FolderOf(chosen).toStdString());
}

bool CFLDlgExportToMovieSetting::CheckMovieSpace(const QString& outputPath, int imageCount)
{
    std::string work;
    GetWorkFolder(&work);
    // Codes of empty lists go in as -1.
    const MovieSpaceRequest request{outputPath.toStdString(), work, imageCount, SelectedCode(formats_),
                                    SelectedCode(sizes_), SelectedCode(qualities_)};
    const MovieSpaceMessages messages{[](int id) { UserMessages::ShowWarning(id, nullptr); },
                                      [](int id) { return UserQuestions::AskOkCancel(id); }};
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    return ::CheckMovieSpace(request, services_.volumes ? *services_.volumes : platform::Volumes::System(), messages);
}

MovieExportChoice CFLDlgExportToMovieSetting::Choice(const QString& movieFile) const
{
    MovieExportChoice choice;
    choice.transition = transition_;
    choice.sort = sort_;
    choice.customMusic = customMusic_ != 0;
    choice.presetMusic = presetMusic_;
    // Filled from the field even for a preset, so a reader of the choice must look at customMusic
    // before using this path.
    choice.musicPath = musicEdit_->text().toStdString();
    choice.movieFile = movieFile.toStdString();
    choice.format = SelectedCode(formats_);
    choice.size = SelectedCode(sizes_);
    choice.quality = SelectedCode(qualities_);
    return choice;
}

void CFLDlgExportToMovieSetting::OnStart()
{
    // Validated again even after browsing, since both fields can be edited by hand. The music is
    // not looked at until the output path has passed, so one warning appears at a time.
    if (!ValidateOutputPath() || !ValidateMusicPath())
        return;
    // From here on the completed name is used, not the field's text, so that the space check, the
    // overwrite question and the export all mean the same file.
    const QString movieFile =
        QString::fromStdString(MovieFileWithExtension(movieEdit_->text().toStdString(), SelectedCode(formats_)));
    if (movieFile.isEmpty())
        return;
    // A busy exporter ends the start without a message from here, and before the user is asked
    // anything.
    if (MovieExportRun::IsExporterBusy())
        return;
    if (!CheckMovieSpace(movieFile, ImageCount()))
        return;
    // Asked last, so the user is not asked to give up an existing file for an export that the
    // earlier checks would have stopped.
    if (QFileInfo::exists(movieFile) && !UserQuestions::AskOkCancel(kStringFileExists))
        return;
    std::vector<std::string> sources;
    for (const QString& path : imagePaths_)
        sources.push_back(path.toStdString());
    // A run that does not succeed leaves the dialog open with its settings, ready for another try.
    if (!MovieExportRun(this).Run(sources, Choice(movieFile)))
        return;
    // accept() does not pass through reject, so the players have to be closed here too.
    StopPlaying();
    accept();
}
