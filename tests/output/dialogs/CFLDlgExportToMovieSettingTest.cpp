/*
 * Drives the movie export dialog through its widgets, found by object name, and judges it by what
 * a user or the disk would show: message numbers, questions asked, focus, list contents, files and
 * the exporter process. The usual path is to import photos, show the dialog, fill in fields, press
 * a button and then look at the recorded results. Photos are imported before the dialog is shown,
 * and scripted answers for questions and choosers are set before the click that needs them.
 * Messages, questions, choosers and players are recorded in fixture members, which the tests share
 * by name.
 */
#include "output/dialogs/MovieDialogFixture.h"

#include "output/movie/MovieStringIds.h"
#include "support/FakeVolumes.h"
#include "support/PermissionTests.h"
#include "widgets/CFLDlgProgressWithCancel.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

namespace {

using movietest::MovieDialogFixture;

// Adds the small user steps the tests have in common. The dialog and the recorders for messages,
// questions, choosers and players come from the fixture.
class MovieDialogTest : public MovieDialogFixture {
protected:
    // Texts come back in display order, so comparing them also fixes the positions that tests
    // later pass to setCurrentIndex. A box without entries gives an empty list.
    QStringList Items(const char* list) const
    {
        QStringList items;
        auto* box = Control<QComboBox>(list);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Sends key events as a user would, so the length limit of the field applies while typing. The
    // field is cleared first because typed keys add to the text already there; an empty path
    // therefore leaves an empty field.
    void TypeMovie(const QString& path)
    {
        auto* edit = Control<QLineEdit>("movieEdit");
        edit->clear();
        QTest::keyClicks(edit, path);
    }
    // The field is not cleared here, so a second call on the same dialog would add to the first
    // path.
    void ChooseOwnMusic(const QString& path)
    {
        Control<QRadioButton>("customMusic")->click();
        QTest::keyClicks(Control<QLineEdit>("musicEdit"), path);
    }
    // Makes a one-byte file together with its missing parent folders and returns its full path.
    // The content is no real movie or sound, so it only serves code that looks at the file's
    // presence or name.
    QString MakeFile(const char* relative)
    {
        const QString path = Q(Temp(relative));
        // EXPECT and not ASSERT, because the fatal checks of GoogleTest only compile in functions
        // that return void.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }
    // click() runs the connected slots before it returns, so tests can look at the outcome on the
    // next line. A disabled button ignores it.
    void Start() { Control<QPushButton>("startButton")->click(); }
};

// An empty list in a row stands for a valid path, so one column gives both the expected messages
// and the expected return value.
TEST_F(MovieDialogTest, TheMoviePathIsChecked)
{
    ImportPhotos(1);
    Show();
    const QString base = Q(Temp());
    struct Row {
        const char* what;
        QString path;
        std::vector<int> shown;
    };
    // The long path is exactly 200 characters: with a base of 30, that is 30 + 1 for the slash +
    // 169 letters. The base itself must stay shorter than 199 characters for this to work.
    const Row rows[] = {
        {"empty", QString(), {20075}},
        {"relative", QStringLiteral("film.avi"), {20076}},
        {"held in memory", QStringLiteral("/dev/shm/film.avi"), {20065}},
        {"200 characters", base + "/" + QString(199 - base.size(), u'f'), {}},
        {"in a folder still to be made", base + "/nieuw/map/film.avi", {}},
    };
    for (const Row& row : rows) {
        // Messages pile up in the recorder, so each row starts with an empty one.
        messages_.shown.clear();
        TypeMovie(row.path);
        EXPECT_EQ(dialog_->ValidateOutputPath(), row.shown.empty()) << row.what;
        EXPECT_EQ(ShownIds(), row.shown) << row.what;
    }
    // Accepting the last row goes with making its missing folders, not just with allowing them.
    EXPECT_TRUE(QFileInfo(base + "/nieuw/map").isDir());
    // The 201st character does not go in.
    TypeMovie(base + "/" + QString(200 - base.size(), u'f'));
    EXPECT_EQ(Control<QLineEdit>("movieEdit")->text().size(), 200);
}

TEST_F(MovieDialogTest, ARefusedPathGetsTheFocusWithItsTextSelected)
{
    ImportPhotos(1);
    Show();
    TypeMovie(QStringLiteral("film.avi"));
    // Moves the focus away from the field that was just typed in; otherwise the focus check below
    // would pass without the dialog doing anything.
    Control<QPushButton>("browseMovieButton")->setFocus();
    EXPECT_FALSE(dialog_->ValidateOutputPath());
    EXPECT_TRUE(Control<QLineEdit>("movieEdit")->hasFocus());
    EXPECT_EQ(Control<QLineEdit>("movieEdit")->selectedText(), QStringLiteral("film.avi"));
}

// The own music path is only judged once the custom music button is chosen. The first check runs
// before that and passes with the field left alone.
TEST_F(MovieDialogTest, OwnMusicIsChecked)
{
    ImportPhotos(1);
    Show();
    EXPECT_TRUE(dialog_->ValidateMusicPath());  // preset music
    // The upper case ending is deliberate: the last row expects this file to be accepted.
    const QString music = MakeFile("music/Lied.WAV");
    struct Row {
        const char* what;
        QString path;
        std::vector<int> shown;
    };
    const Row rows[] = {
        {"empty", QString(), {20075}},
        {"relative", QStringLiteral("Lied.WAV"), {20076}},
        {"missing", Q(Temp("music/Weg.mp3")), {20010}},
        {"present", music, {}},
    };
    Control<QRadioButton>("customMusic")->click();
    for (const Row& row : rows) {
        messages_.shown.clear();
        Control<QLineEdit>("musicEdit")->setText(row.path);
        EXPECT_EQ(dialog_->ValidateMusicPath(), row.shown.empty()) << row.what;
        EXPECT_EQ(ShownIds(), row.shown) << row.what;
    }
}

// A suite name of its own lets a test filter pick or leave out the test that depends on file
// rights.
class MovieDialogPermissionTest : public MovieDialogTest {};

TEST_F(MovieDialogPermissionTest, AFolderWithoutWriteRightsIsRefused)
{
    // Root may write whatever the permission bits say, so the refusal could not be seen there.
    SKIP_WHEN_ROOT();
    ImportPhotos(1);
    Show();
    const std::filesystem::path locked = Temp("locked");
    std::filesystem::create_directories(locked);
    // A named object lives until the end of the test. An unnamed temporary would be gone before
    // the dialog checks the folder.
    const testfiles::WriteRightsTaken rights({locked}, false);
    TypeMovie(Q(locked.string()) + "/film.avi");
    EXPECT_FALSE(dialog_->ValidateOutputPath());
    EXPECT_EQ(ShownIds(), std::vector<int>{20062});
}

// Formats are chosen by position: 0 and 1 are QuickTime compressed and uncompressed, 2 and 3 the
// same for AVI. Changing the format refills the other lists but keeps a choice that still exists.
TEST_F(MovieDialogTest, TheFormatDecidesTheSizesAndQualities)
{
    ImportPhotos(1);
    Show();
    EXPECT_EQ(Items("formatList"),
              (QStringList{"QuickTime-film (gecomprimeerd MPEG-4/U_Law2:1)", "QuickTime-film (ongecomprimeerd)",
                           "AVI-film (gecomprimeerd Cinepak/U_Law2:1)", "AVI-film (ongecomprimeerd)"}));
    EXPECT_EQ(Items("sizeList"), (QStringList{"640 x 480 pixels", "800 x 450 pixels", "320 x 240 pixels"}));
    EXPECT_EQ(Items("qualityList"), (QStringList{"Hoog (groot)", "Standaard (normaal)", "Laag (klein)"}));

    auto* formats = Control<QComboBox>("formatList");
    auto* sizes = Control<QComboBox>("sizeList");
    auto* qualities = Control<QComboBox>("qualityList");
    // Picks the lowest quality first, so that a list falling back to its first entry after the
    // format change would be noticed.
    qualities->setCurrentIndex(2);
    formats->setCurrentIndex(2);
    EXPECT_EQ(Items("sizeList"), QStringList{"320 x 240 pixels"});
    EXPECT_EQ(qualities->currentText(), QStringLiteral("Laag (klein)"));
    // The size is kept by its text, not its position: 320 x 240 was entry 0 of the one-entry list
    // and is entry 2 of the three-entry list.
    formats->setCurrentIndex(0);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("320 x 240 pixels"));

    // An uncompressed format has no quality to choose, so that list is empty and disabled while
    // the sizes stay usable.
    formats->setCurrentIndex(1);
    EXPECT_EQ(qualities->count(), 0);
    EXPECT_FALSE(qualities->isEnabled());
    EXPECT_TRUE(sizes->isEnabled());
}

TEST_F(MovieDialogTest, AGroupWithoutPhotosOffersNoFormats)
{
    Show();
    EXPECT_EQ(Control<QComboBox>("formatList")->count(), 0);
    EXPECT_EQ(dialog_->ImageCount(), 0);
}

TEST_F(MovieDialogTest, ThePhotosOfTheGroupAreKnownByTheirFiles)
{
    ImportPhotos(2);
    Show();
    ASSERT_EQ(dialog_->ImageCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(QFileInfo(dialog_->GetImagePath(i)).isFile()) << dialog_->GetImagePath(i).toStdString();
}

// The preview movie does exist here, which leaves the missing music as the reason that nothing
// plays.
TEST_F(MovieDialogTest, MissingOwnMusicPlaysNothing)
{
    ImportPhotos(1);
    MakeFile("Movie Program/LIBS/PREVIEW/TYPE_A.MOV");
    Show();
    ChooseOwnMusic(Q(Temp("music/Weg.mp3")));
    Control<QPushButton>("playButton")->click();
    EXPECT_EQ(ShownIds(), std::vector<int>{20010});
    // Players may have been made before the refusal, so each one is asked whether it plays. With
    // no players the loop passes as well.
    for (const FakeMoviePlayback* player : players_.made)
        EXPECT_FALSE(player->playing);
    EXPECT_TRUE(Control<QPushButton>("playButton")->isEnabled());
}

// Transition and music are chosen independently, here B and C, so a mix-up of the two choices
// would give a wrong path.
TEST_F(MovieDialogTest, ThePreviewPlaysWithTheMusicUntilItsEnd)
{
    ImportPhotos(1);
    const QString movie = MakeFile("Movie Program/LIBS/PREVIEW/TYPE_B.MOV");
    const QString music = MakeFile("Movie Program/LIBS/BGM/DEFAULT/BGM_C.MP3");
    Show();
    Control<QRadioButton>("transitionB")->click();
    Control<QRadioButton>("musicC")->click();
    EXPECT_EQ(dialog_->GetPreviewMoviePath(), movie);
    EXPECT_EQ(dialog_->GetMusicPath(), music);
    Control<QPushButton>("playButton")->click();
    FakeMoviePlayback* preview = players_.Playing(movie);
    FakeMoviePlayback* background = players_.Playing(music);
    // Fatal checks, since both pointers are used below and a null one would crash the test.
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(Control<QPushButton>("playButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("stopButton")->isEnabled());

    // The end of the preview movie, not of the music, ends playback: the background music stops
    // with it and the buttons change back.
    preview->ReachEnd();
    EXPECT_TRUE(Control<QPushButton>("playButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("stopButton")->isEnabled());
    EXPECT_FALSE(background->playing);
}

// Both files are present, so only the stopped movie support holds playback back. It does so
// silently: no player is made and no message appears.
TEST_F(MovieDialogTest, WithoutMoviePlayingThePreviewDoesNothing)
{
    ImportPhotos(1);
    MakeFile("Movie Program/LIBS/PREVIEW/TYPE_A.MOV");
    MakeFile("Movie Program/LIBS/BGM/DEFAULT/BGM_A.MP3");
    StopQuickTime();
    Show();
    Control<QPushButton>("playButton")->click();
    EXPECT_TRUE(players_.made.empty());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MovieDialogTest, TheMovieFolderIsStoredOnlyAfterAValidChoice)
{
    ImportPhotos(1);
    Show();
    // Reads the setting afresh on each call. The string starts empty, so an empty result means
    // that no folder was stored.
    const auto stored = [] {
        std::string folder;
        ReadUserString(RegKeyPath("ExportMovie"), "EXPORT_FOLDER", &folder);
        return folder;
    };
    chooser_.answers = {QStringLiteral("/dev/shm/film.avi")};
    Control<QPushButton>("browseMovieButton")->click();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(ShownIds(), std::vector<int>{20065});
    // Nothing typed and nothing stored: the documents folder's own folder.
    EXPECT_TRUE(chooser_.folders.front().endsWith(QStringLiteral("/Folimo2/Movie")));
    EXPECT_EQ(chooser_.titles.front(), QStringLiteral("Naam voor exporteren videobestand"));

    // Only the folder part is stored: choosing films/Zomer.mov stores films, while the edit field
    // gets the full path.
    const QString chosen = Q(Temp("films/Zomer.mov"));
    chooser_.answers = {chosen};
    Control<QPushButton>("browseMovieButton")->click();
    EXPECT_EQ(stored(), Temp("films"));
    EXPECT_EQ(Control<QLineEdit>("movieEdit")->text(), chosen);
}

TEST_F(MovieDialogTest, TheMusicChooserOffersBothLetterCases)
{
    ImportPhotos(1);
    Show();
    Control<QRadioButton>("customMusic")->click();
    const QString music = MakeFile("music/Lied.mp3");
    chooser_.answers = {music};
    Control<QPushButton>("browseMusicButton")->click();
    ASSERT_EQ(chooser_.lastFilters.size(), 1);
    // File names on Linux differ by letter case, so each type needs both spellings. All four
    // patterns must sit in the one filter entry, or the user would have to switch filters.
    for (const char* pattern : {"*.MP3", "*.mp3", "*.WAV", "*.wav"})
        EXPECT_TRUE(chooser_.lastFilters.front().contains(QString::fromUtf8(pattern))) << pattern;
    std::string folder;
    ReadUserString(RegKeyPath("ExportMovie"), "BGM_FOLDER", &folder);
    EXPECT_EQ(folder, Temp("music"));
}

TEST_F(MovieDialogTest, CancelOnTooLittleSpaceStartsNothing)
{
    ImportPhotos(3);
    FakeVolumes volumes;
    // The single volume is mounted at the root, so it covers the movie path wherever the temporary
    // folder lies. Its 1024 is too little for three photos.
    volumes.Add("/", "ext4", "/dev/a", 1024);
    Show(0, &volumes);
    TypeMovie(Q(Temp("films/film")));
    questions_.answers = {fltest::ScriptedQuestions::kCancel};
    Start();
    EXPECT_EQ(questions_.asked, std::vector<int>{20069});
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(ExchangeEntries().isEmpty());
}

// Both rounds use the same open dialog: a cancelled question must leave it usable for another
// start.
TEST_F(MovieDialogTest, AnExistingMovieIsReplacedOnlyWhenTheUserSaysSo)
{
    ImportPhotos(1);
    const QString existing = MakeFile("films/film.MOV");
    Show();
    TypeMovie(existing);
    questions_.answers = {fltest::ScriptedQuestions::kCancel};
    Start();
    EXPECT_EQ(questions_.asked, std::vector<int>{20043});
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(ExchangeEntries().isEmpty());

    questions_.answers = {fltest::ScriptedQuestions::kOk};
    Start();
    EXPECT_FALSE(dialog_->isVisible());
    // The exporter is a separate process, so a closed dialog does not yet prove that it ran. The
    // test waits until its arguments have been recorded.
    EXPECT_TRUE(ArgumentRecorder::WaitForArguments(MovieFolder()));
}

TEST_F(MovieDialogTest, AMissingExporterChangesNothingOnDisk)
{
    ImportPhotos(1);
    ASSERT_TRUE(QFile::remove(Exporter()));
    // Leftovers of an earlier export are laid out first, to show that a start without an exporter
    // does not clear them away.
    ASSERT_TRUE(QDir().mkpath(Q(paths_.imageFolder)));
    QFile old(Q(paths_.settingsFile));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    Show();
    TypeMovie(Q(Temp("films/film")));
    Start();
    EXPECT_EQ(ShownIds(), std::vector<int>{38262});
    QStringList entries = ExchangeEntries();
    // Sorting makes the comparison independent of the listing order. It is case sensitive, which
    // puts VGA before export.ini.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"VGA", "export.ini"}));
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(MovieDialogTest, StoppingTheConversionLeavesNothingAndStartsNothing)
{
    ImportPhotos(3);
    Show();
    TypeMovie(Q(Temp("films/film")));
    // The stop button, pressed as soon as the progress window shows.
    QTimer stopper;
    // Start() does not return until the conversion ends, so the cancel has to come from a timer
    // that fires while events are handled. With an interval of 0 it looks again on every round
    // until the progress window is visible.
    QObject::connect(&stopper, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<CFLDlgProgressWithCancel*>(window); progress && progress->isVisible())
                progress->OnCancel();
        }
    });
    stopper.start(0);
    // Compared with the value from before, so an earlier start in the same run does not matter.
    const std::int64_t started = MovieExporter::StartedProcess();
    Start();
    stopper.stop();
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.imageFolder)));
    EXPECT_FALSE(QFileInfo::exists(Q(paths_.settingsFile)));
    EXPECT_EQ(MovieExporter::StartedProcess(), started);
}

TEST_F(MovieDialogTest, AnExporterThatDoesNotStartIsReportedAndItsFilesRemoved)
{
    ImportPhotos(1);
    QFile broken(Exporter());
    // Truncating an existing file keeps its permission bits, so the start fails on the content and
    // not on missing rights to run it.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of ELF is one.
    broken.write("\x7f" "ELF broken");
    broken.close();
    Show();
    TypeMovie(Q(Temp("films/film")));
    Start();
    EXPECT_EQ(ShownIds(), std::vector<int>{38261});
    EXPECT_TRUE(messages_.shown.front().contains(Exporter()));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(ExchangeEntries().isEmpty());
}

TEST_F(MovieDialogTest, ASecondStartWhileTheExporterRunsIsRefused)
{
    ImportPhotos(2);
    QFile waiting(Exporter());
    ASSERT_TRUE(waiting.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The script keeps running until a file named go appears beside it, which holds the exporter
    // busy through the second start.
    waiting.write("#!/bin/sh\nwhile [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done\n");
    waiting.close();
    Show();
    TypeMovie(Q(Temp("films/film")));
    Start();
    ASSERT_FALSE(dialog_->isVisible());
    // Without a busy exporter the second half would prove nothing, so the test stops here if it
    // has already ended.
    ASSERT_TRUE(MovieExporter::IsBusy());
    const QStringList photos = QDir(Q(paths_.imageFolder)).entryList(QDir::Files);
    EXPECT_EQ(photos.size(), 2);

    Show();
    TypeMovie(Q(Temp("films/film2")));
    Start();
    EXPECT_EQ(ShownIds(), std::vector<int>{38263});
    EXPECT_TRUE(dialog_->isVisible());
    // The refused start must not touch the photos and settings of the export still running; the
    // names are compared, not just their number.
    EXPECT_EQ(QDir(Q(paths_.imageFolder)).entryList(QDir::Files), photos);
    EXPECT_TRUE(QFileInfo::exists(Q(paths_.settingsFile)));
}

TEST_F(MovieDialogTest, UnconvertiblePhotosAreCountedBeforeTheStart)
{
    ImportPhotos(3);
    Show();
    // One photo goes missing after the list was read.
    ASSERT_TRUE(QFile::remove(dialog_->GetImagePath(1)));
    TypeMovie(Q(Temp("films/film")));
    Start();
    EXPECT_EQ(ShownIds(), std::vector<int>{38264});
    // The message ends with the number of failed photos. The export still goes on with the other
    // two.
    EXPECT_TRUE(messages_.shown.front().endsWith(QStringLiteral(": 1")));
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(QDir(Q(paths_.imageFolder)).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(ArgumentRecorder::WaitForArguments(MovieFolder()));
}

}  // namespace
