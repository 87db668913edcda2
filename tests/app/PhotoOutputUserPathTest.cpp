// "&Video exporteren" and "&Op cd branden" in the photo selection window of
// the running editor: a job of three photos, one of them turned in the list;
// the movie exporter and the staged player CD get all three, the turned one
// upright.

#include "PhotoSelectionDriver.h"
#include "ViewFixture.h"

#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLFrmPhotoSelection.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/LibraryStringIds.h"
#include "library/selection/PhotoListCommandState.h"
#include "output/dialogs/CFLDlgExportToMovieSetting.h"
#include "output/dialogs/cd/CFLDlgCdWriting.h"
#include "output/dialogs/cd/CFLDlgWriteToCDSetting.h"
#include "output/dialogs/cd/CFLPgCdBgm.h"
#include "output/dialogs/cd/CFLPgCdMenuImage.h"
#include "output/dialogs/cd/CFLPgCdOption.h"
#include "output/movie/MovieExchangePaths.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"
#include "support/CdPlayerBrowser.h"
#include "support/ScriptedViewer.h"
#include "widgets/CFLDlgSaveProgress.h"
#include "widgets/FLCtrlButton.h"
#include "widgets/OkCancelButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace apptest {
namespace {

constexpr int kCommandOpenSelection = 32780;
constexpr int kRotateRightButton = 1287;

// Compares the whole text, the mnemonic's ampersand included, so the start button is found as
// "&Start" and not as "Start". The first match in findChildren order wins; without a match the
// result is null.
template <typename Widget>
Widget* WithText(const QWidget& parent, const QString& text)
{
    for (Widget* widget : parent.findChildren<Widget*>())
        if (widget->text() == text)
            return widget;
    return nullptr;
}

// Runs `step` on the next modal dialog of that class once it shows.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> step)
{
    // exec() of a modal dialog holds up its caller, so this is armed before the click that opens
    // the dialog, and the timer then fires from the dialog's own event loop. The timer has no
    // parent and lives until the dialog is found.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // The lambda keeps its own copy of `step`, since WhenShown returns long before the step runs.
    // What the step itself captured by reference must still be alive at that time.
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        // The cast gives null for a modal dialog of another class, so polling goes on past it
        // until the wanted one is the active one.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the step, because the step may run events itself and the timer would then
        // start it a second time.
        poll->stop();
        // Deleting the timer directly would destroy the lambda while it runs. Qt holds the
        // deferred deletion until control is back in the event loop that fired the timer, so
        // `step` lasts through the call below.
        poll->deleteLater();
        step(*dialog);
    });
    poll->start();
}

class PhotoOutputUserPathTest : public ViewFixture {
protected:
    // Argument recorders take the place of the two outside programs, the movie writer and the CD
    // burner. Only the movie folder is entered in the registry here; the CD test hands over
    // `burner_` through the preferences, as a user would.
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(MovieFolder()));
        ASSERT_TRUE(ArgumentRecorder::Write(MovieFolder() + QStringLiteral("/ReelWriter")));
        WriteMachineString("MOVIE_FOLDER", MovieFolder().toStdString());
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("bin"))));
        burner_ = QString::fromStdString(Path("bin/brander"));
        ASSERT_TRUE(ArgumentRecorder::Write(burner_));
    }
    // The exchange folder is asked for per user and not built from Path(), so it is removed by
    // hand, and the next test does not find the export of this one.
    void TearDown() override
    {
        MovieExchangePaths paths;
        if (MovieExchangePaths::ForThisUser(&paths))
            QDir(QString::fromStdString(paths.base)).removeRecursively();
        ViewFixture::TearDown();
    }

    // The space in the name makes this a program path that breaks when it is split at blanks.
    QString MovieFolder() const { return QString::fromStdString(Path("Movie Program")); }

    // A job of three landscape photos; the second `secondWidth` wide, and
    // three quarters as high.
    void StartWithThreePhotos(int secondWidth = 1200)
    {
        // A failed ASSERT in a called function only returns from that function, so the wrapper is
        // needed to stop here as well. The tests wrap their call of this method for the same
        // reason.
        ASSERT_NO_FATAL_FAILURE(StartWithJob());
        // The output buttons need the template data installed.
        WriteMachineDword(RegKeyPath("TEMPLATE DATA"), "Present", 1);
        ASSERT_TRUE(HasTemplateDataKey());
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("disk"))));
        const char* names[] = {"zomer.jpg", "herfst.jpg", "winter.jpg"};
        for (int i = 0; i < 3; ++i) {
            const std::string path = Path("disk") + "/" + names[i];
            // Only index 1, herfst.jpg, takes the given width: 1200 gives 1200 by 900, 4000 gives
            // 4000 by 3000 and 6000 gives 6000 by 4500. All are wider than high, so a photo that
            // is higher than wide later on must have been turned.
            const int width = i == 1 ? secondWidth : 1200;
            QImage image(width, width * 3 / 4, QImage::Format_RGB32);
            image.fill(QColor(60 * i, 100, 200 - 60 * i));
            ASSERT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            ASSERT_NE(database->ImportImage(path, 0, false), nullptr);
        }
    }

    // Opens the window from the File menu and turns the second photo with
    // its button, then `inWindow`; the window is closed afterwards.
    void InWindowWithATurnedPhoto(const std::function<void(CFLFrmPhotoSelection&)>& inWindow)
    {
        // The first function opens the window and the second runs while it is open. A fatal
        // failure inside `inWindow` leaves only that function, which is why the tests set flags
        // and check them after this call.
        InPhotoSelectionWindow([this] { return ChooseMenuItem(kCommandOpenSelection); },
                               [&](CFLFrmPhotoSelection& window) {
                                   CFLThumbsListCtrl* list = window.ListView()->GetListCtrl();
                                   // Whatever is selected at the start is dropped first, so the
                                   // button turns row 1 and no other photo.
                                   list->clearSelection();
                                   list->selectionModel()->select(list->model()->index(1, 0),
                                                                  QItemSelectionModel::Select);
                                   window.ListView()->Button(kRotateRightButton)->click();
                                   // The button only notes the turn: one image is pending and its
                                   // file is still to be turned. The outputs carry the turn out,
                                   // and the tests expect this count to be 0 afterwards.
                                   EXPECT_EQ(CFLFolderTreeDB::GetInstance()->CountPendingImages(1), 1);
                                   inWindow(window);
                               });
    }

    // Path of the recorder that stands for the burning program; the CD test also expects to find
    // it in the stored preferences.
    QString burner_;
};

TEST_F(PhotoOutputUserPathTest, TheMovieGetsTheThreePhotosTheTurnedOneUpright)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThreePhotos());
    const QString movie = QString::fromStdString(Path("films/Vakantie"));
    bool started = false;
    InWindowWithATurnedPhoto([&](CFLFrmPhotoSelection& window) {
        QPushButton* video = window.ListView()->PushButton(1095);
        // A simulated click on a disabled button does nothing, so a wrong button state is caught
        // here and not as a dialog that never comes.
        ASSERT_TRUE(video->isEnabled());
        // Armed before the click, which need not return while the dialog it opens is still up.
        WhenShown<CFLDlgExportToMovieSetting>([&](CFLDlgExportToMovieSetting& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("movieEdit")), movie);
            started = true;
            WithText<QPushButton>(dialog, QStringLiteral("&Start"))->click();
        });
        QTest::mouseClick(video, Qt::LeftButton);
    });
    // Without the start there is no program run to wait for below.
    ASSERT_TRUE(started);

    MovieExchangePaths paths;
    ASSERT_TRUE(MovieExchangePaths::ForThisUser(&paths));
    // The movie program is a process of its own, so its arguments may arrive some time after the
    // window has closed.
    const auto arguments = ArgumentRecorder::WaitForArguments(MovieFolder());
    ASSERT_TRUE(arguments);
    // The program gets exactly one argument, the path of the settings file; the photos are handed
    // over through the image folder.
    EXPECT_EQ(*arguments, QStringList{QString::fromStdString(paths.settingsFile)});
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(paths.settingsFile)));
    const QDir vga(QString::fromStdString(paths.imageFolder));
    const QStringList photos = vga.entryList(QDir::Files);
    ASSERT_EQ(photos.size(), 3);
    // The turned photo is recognised by its shape and not by its file name: 1200 by 900 becomes
    // 900 by 1200 and adds 1, while the two others add 0. A sum of 1 therefore means that one
    // photo was turned and the rest left as they were.
    int upright = 0;
    for (const QString& photo : photos) {
        QImageReader reader(vga.filePath(photo));
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << photo.toStdString();
        upright += reader.size().height() > reader.size().width() ? 1 : 0;
    }
    EXPECT_EQ(upright, 1);
    EXPECT_EQ(CFLFolderTreeDB::GetInstance()->CountPendingImages(1), 0);
}

// While the turns run before an output, what the user aims at the selection
// window (the output's button again, the turn button, a photo, Delete,
// select all) reaches nothing: the output starts once, the turned photo is
// turned once, and the list and the group keep their photos.
TEST_F(PhotoOutputUserPathTest, InputAimedAtTheWindowWhileTheTurnsRunChangesNothing)
{
    // Large enough that the turn outlasts the first turns of the event loop.
    ASSERT_NO_FATAL_FAILURE(StartWithThreePhotos(4000));
    // Declared outside the loop because the viewer maker is set once and keeps a reference to it;
    // each row sets it back to 0.
    int viewerRuns = 0;
    Frame()->SetViewerLibraryMaker([&viewerRuns] {
        return std::make_unique<ScriptedViewer>(
            [&viewerRuns](std::vector<FLVIEWER_ITEM>&, const FLVIEWER_PARAM&) { ++viewerRuns; });
    });
    // The title tells the progress window of the turns from any other window of the same class.
    const QString turning = LoadString(static_cast<unsigned>(kStringRotatingPhotos));
    const struct {
        const char* output;
        int button;
        bool movie;
    } rows[] = {{"Foto's weergeven", kViewerButton, false}, {"Video exporteren", 1095, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.output);
        viewerRuns = 0;
        int movieSettings = 0;
        bool aimed = false;
        InWindowWithATurnedPhoto([&](CFLFrmPhotoSelection& window) {
            CFLVwPhotoSelectionList& photos = *window.ListView();
            CFLThumbsListCtrl* list = photos.GetListCtrl();
            // The two lookups return different button classes, so both are brought to QWidget for
            // the clicks below.
            QWidget* const start = row.movie ? static_cast<QWidget*>(photos.PushButton(row.button))
                                             : static_cast<QWidget*>(photos.Button(row.button));
            // The user, once the turns have begun; and the movie settings,
            // answered the first time and refused any other.
            QTimer user;
            // The shortest useful interval, so that the input lands while the turn is still
            // running.
            user.setInterval(1);
            // One timer plays both parts of the user: it answers the movie settings whenever they
            // show, and it sends the stray input a single time. It has to run from a timer because
            // the click on the output button is still being handled then.
            QObject::connect(&user, &QTimer::timeout, [&] {
                if (auto* settings = qobject_cast<CFLDlgExportToMovieSetting*>(QApplication::activeModalWidget());
                    settings && settings->isVisible() && settings->property("answered").isNull()) {
                    // Marked before the typing and the click, since those can run events and let
                    // this timer fire again while the same dialog is showing. The mark sits on the
                    // dialog, so a second dialog is still counted.
                    settings->setProperty("answered", true);
                    if (++movieSettings > 1) {
                        // A second dialog means the output started twice. Refusing it ends its
                        // event loop, so the test fails on a count of 2 and does not hang. The
                        // cast reaches reject() through QDialog, where it is public.
                        static_cast<QDialog*>(settings)->reject();
                        return;
                    }
                    QTest::keyClicks(settings->findChild<QLineEdit*>(QStringLiteral("movieEdit")),
                                     QString::fromStdString(Path("films/Vakantie")));
                    WithText<QPushButton>(*settings, QStringLiteral("&Start"))->click();
                }
                if (aimed)
                    return;
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    // topLevelWidgets() also lists hidden windows, so the turns are noticed as
                    // soon as their progress window exists, even if it is not shown yet.
                    if (qobject_cast<CFLDlgSaveProgress*>(top) && top->windowTitle() == turning)
                        aimed = true;
                }
                if (!aimed)
                    return;
                // Each input would leave its own trace if it got through: a second viewer run or
                // settings dialog, another pending turn, or a photo gone from the list and the
                // group. `aimed` is already set, so events run by these clicks do not send the
                // input again.
                QTest::mouseClick(start, Qt::LeftButton);
                QTest::mouseClick(photos.Button(kRotateRightButton), Qt::LeftButton);
                // visualRect() is in viewport coordinates, so the click goes to the viewport and
                // not to the list itself.
                const QRect first = list->visualRect(list->model()->index(0, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
                QTest::keyClick(list, Qt::Key_Delete);
                QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
            });
            // Started before the click, because the turns run while that click is being handled.
            user.start();
            QTest::mouseClick(start, Qt::LeftButton);
            if (row.movie) {
                // The movie settings may come after the click has returned, so the event loop is
                // kept turning until the timer has met them, for at most a minute.
                ASSERT_TRUE(QTest::qWaitFor([&] { return movieSettings > 0; }, 60000));
            }
            user.stop();
            EXPECT_EQ(list->model()->rowCount(), 3);
        });
        EXPECT_TRUE(aimed) << "the input came after the turns";
        EXPECT_EQ(viewerRuns, row.movie ? 0 : 1);
        EXPECT_EQ(movieSettings, row.movie ? 1 : 0);
        EXPECT_TRUE(questions_.asked.empty());
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        // A click on the turn button that got through would have left a turn pending here.
        EXPECT_EQ(database->CountPendingImages(1), 0);
        ASSERT_EQ(database->GetImageCount(0), 3);
        // Turned right twice in all: the turn of each row, and no other.
        for (int i = 0; i < 3; ++i) {
            const QSize size = QImageReader(QString::fromStdString(database->GetOriginalPath(i, 0))).size();
            // Both rows work on the same job. The viewer row turns herfst.jpg from 4000 by 3000 to
            // 3000 by 4000, so it is upright; the movie row turns it again to 4000 by 3000, so no
            // photo is upright then.
            EXPECT_EQ(size.height() > size.width(), i == 1 && !row.movie) << i;
        }
    }
}

// A large turned photo takes seconds to turn before the viewer shows the
// photos: the wait shows as the busy cursor from its start and as the
// progress window once it lasts, the input still held; the viewer then
// opens once, under the plain cursor.
TEST_F(PhotoOutputUserPathTest, TheTurnsBeforeThePhotosShowShowTheirWait)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThreePhotos(6000));
    int viewerRuns = 0;
    // Starts as true so that the check at the end also fails when the viewer never runs.
    bool busyInViewer = true;
    Frame()->SetViewerLibraryMaker([&] {
        return std::make_unique<ScriptedViewer>([&](std::vector<FLVIEWER_ITEM>&, const FLVIEWER_PARAM&) {
            ++viewerRuns;
            busyInViewer = QApplication::overrideCursor() != nullptr;
        });
    });
    const QString turning = LoadString(static_cast<unsigned>(kStringRotatingPhotos));
    // Started right before the click; the times below are milliseconds since then.
    QElapsedTimer sinceClick;
    int polls = 0;
    int busyPolls = 0;
    // When the turns were first and last seen running, and when their
    // progress window first showed.
    qint64 firstPoll = -1;
    qint64 lastPoll = -1;
    qint64 shownAfter = -1;
    InWindowWithATurnedPhoto([&](CFLFrmPhotoSelection& window) {
        FLCtrlButton* start = window.ListView()->Button(kViewerButton);
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* progress = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // Found by class and title, hidden or not, so that the polls also cover the time
                // before the progress window is shown.
                if (qobject_cast<CFLDlgSaveProgress*>(top) && top->windowTitle() == turning)
                    progress = top;
            }
            if (!progress)
                return;
            ++polls;
            lastPoll = sinceClick.elapsed();
            if (firstPoll < 0)
                firstPoll = lastPoll;
            const QCursor* cursor = QApplication::overrideCursor();
            // Counted per poll and compared with `polls` at the end, so a single moment without
            // the wait cursor is enough to fail.
            busyPolls += cursor && cursor->shape() == Qt::WaitCursor ? 1 : 0;
            // Only the first time it is seen on screen is kept; -1 stands for never.
            if (progress->isVisible() && shownAfter < 0)
                shownAfter = sinceClick.elapsed();
            // A click on the same button meanwhile starts nothing.
            QTest::mouseClick(start, Qt::LeftButton);
        });
        user.start();
        sinceClick.start();
        QTest::mouseClick(start, Qt::LeftButton);
        user.stop();
    });
    // With no polls the next check would compare 0 with 0 and prove nothing.
    ASSERT_GT(polls, 0) << "the turns ended before the event loop turned";
    EXPECT_EQ(busyPolls, polls);
    EXPECT_EQ(viewerRuns, 1);
    EXPECT_FALSE(busyInViewer);
    // The progress comes after the moment a short wait gets (half a second,
    // which a coarse timer may end up to 5 % early), and surely when the
    // wait is long.
    if (shownAfter >= 0) {
        // Five percent off 500 ms gives 475, and 450 leaves some room below that. The clock starts
        // before the click, so the time measured is never shorter than the real delay.
        EXPECT_GE(shownAfter, 450);
    }
    // The progress window is demanded only if the turns were seen running for more than a second,
    // about twice its delay. On a fast machine a shorter turn may end without it.
    if (lastPoll - firstPoll > 1000) {
        EXPECT_GE(shownAfter, 0) << "turned for " << lastPoll - firstPoll << " ms with no progress window";
    }
    EXPECT_EQ(CFLFolderTreeDB::GetInstance()->CountPendingImages(1), 0);
}

TEST_F(PhotoOutputUserPathTest, WithoutAProgramTheCdPreferencesComeFirstThenTheCdIsStagedAndWritten)
{
    // The check of the played CD at the end needs the browser, so its absence is reported before
    // the long staging work.
    if (cdplayer::BrowserPath().isEmpty())
        FAIL() << cdplayer::MissingBrowserMessage().toStdString();
    ASSERT_NO_FATAL_FAILURE(StartWithThreePhotos());
    std::string sys;
    ASSERT_TRUE(GetSysFolder(&sys));
    WriteMachineString("CDR_FOLDER", sys + "/CDR");
    // With no program in use and an empty application name, the CD button has nothing to write
    // with, and the preferences come up first.
    ASSERT_TRUE(SetCdWriteUsed(0));
    ASSERT_TRUE(SetCdWriteApplication(""));

    // Stays -1 if the sheet never shows, which no real page count can be.
    int preferencePages = -1;
    bool burned = false;
    bool windowsHiddenWhileWriting = false;
    bool selectionOnTopAfter = false;
    InWindowWithATurnedPhoto([&](CFLFrmPhotoSelection& window) {
        ASSERT_TRUE(window.ListView()->PushButton(1096)->isEnabled());
        // The dialogs come one after the other, so each step arms the next one. A step that is not
        // reached leaves `burned` false, and the wait at the end reports it.
        WhenShown<CFLPreferenceSheet>([&](CFLPreferenceSheet& sheet) {
            preferencePages = sheet.Tabs()->count();
            // Set before button 1172 is clicked, so that the choice of program is answered with
            // `burner_` without a file dialog.
            sheet.WriteToCd()->SetProgramChooser([this](QWidget*) { return burner_; });
            sheet.WriteToCd()->findChild<QRadioButton*>(QStringLiteral("1331"))->click();
            sheet.WriteToCd()->findChild<QPushButton*>(QStringLiteral("1172"))->click();
            QTest::mouseClick(sheet.findChild<OkCancelButtons*>()->Ok(), Qt::LeftButton);
            // Arming this after the click on OK is in time: the poll can only fire once this step
            // has returned to the event loop, and its first ticks pass while the sheet is still
            // the modal dialog.
            WhenShown<CFLDlgWriteToCDSetting>([&](CFLDlgWriteToCDSetting& settings) {
                settings.MenuPage()->SelectSkinByName(QStringLiteral("Standard"));
                // The pages are visited in order, as a user would go through them; nothing is set
                // on page 1.
                settings.Tabs()->setCurrentIndex(1);
                settings.Tabs()->setCurrentIndex(2);
                settings.MusicPage()->findChild<QListWidget*>(QStringLiteral("1036"))->setCurrentRow(0);
                settings.MusicPage()->findChild<QRadioButton*>(QStringLiteral("1114"))->click();
                settings.Tabs()->setCurrentIndex(3);
                settings.OptionPage()->findChild<QRadioButton*>(QStringLiteral("1340"))->click();
                WhenShown<CFLDlgCdWriting>([&](CFLDlgCdWriting& writing) {
                    // Both the selection window and the main window have to be out of sight while
                    // the writing dialog is up.
                    windowsHiddenWhileWriting = !window.isVisible() && !Frame()->isVisible();
                    QTest::mouseClick(writing.findChild<QPushButton*>(QStringLiteral("1354")), Qt::LeftButton);
                    // Put off to the next turn of the event loop, so that the visibility is read
                    // after the click has been handled. `burned` is set last because the wait
                    // below ends on it and the window is closed after that.
                    QTimer::singleShot(0, [&] {
                        selectionOnTopAfter = window.isVisible() && Frame()->isVisible();
                        burned = true;
                    });
                });
                QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
            });
        });
        QTest::mouseClick(window.ListView()->PushButton(1096), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return burned; }, 60000));
    });
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(preferencePages, 1);
    EXPECT_TRUE(windowsHiddenWhileWriting);
    EXPECT_TRUE(selectionOnTopAfter);
    std::string others;
    // OK in the preferences must have stored the chosen program, not just used it for this one CD.
    ASSERT_TRUE(GetCdWriteOthers(&others));
    EXPECT_EQ(QString::fromStdString(others), burner_);

    // The staged CD plays the three photos in order, the turned one upright.
    const QDir staged(QString::fromStdString(Path("work/Player")));
    // The staged files keep the base names of the imports, so here the turned photo is checked by
    // name: index 1, herfst, has to be the upright one.
    const QStringList pictures{QStringLiteral("VGA/zomer.JPG"), QStringLiteral("VGA/herfst.JPG"),
                               QStringLiteral("VGA/winter.JPG")};
    for (int i = 0; i < 3; ++i) {
        const QSize size = QImageReader(staged.filePath(pictures[i])).size();
        EXPECT_EQ(size.height() > size.width(), i == 1) << pictures[i].toStdString();
    }
    const QString played = cdplayer::PlayedDocument(staged.path(), QStringLiteral("A"), 3);
    // Comparing the whole list checks the number, the order and the spelling of the played
    // pictures at once.
    EXPECT_EQ(cdplayer::ShownPictures(played), pictures) << played.toStdString();
}

}  // namespace
}  // namespace apptest
