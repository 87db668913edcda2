// Writing a photo group to CD: a disc-burning program chosen under
// Voorkeuren > "Cd branden", the write-to-CD settings opened on the job's
// group as the photo list's command opens them, the choices made on the
// four pages and "&Branden" pressed; then the CD writing window starts the
// program. The staged CD on disk plays in a real browser.

#include "ViewFixture.h"

#include "app/commands/PreferenceCommands.h"
#include "common/BusyScope.h"
#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "dialogs/preferences/CFLPgPreferenceWriteToCD.h"
#include "dialogs/preferences/CFLPreferenceSheet.h"
#include "library/database/CFLFolderTreeDB.h"
#include "output/dialogs/cd/CFLDlgCdWriting.h"
#include "output/dialogs/cd/CFLDlgWriteToCDSetting.h"
#include "output/dialogs/cd/CFLPgCdBgm.h"
#include "output/dialogs/cd/CFLPgCdCustomLoadingImage.h"
#include "output/dialogs/cd/CFLPgCdMenuImage.h"
#include "output/dialogs/cd/CFLPgCdOption.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"
#include "support/CdPlayerBrowser.h"
#include "support/FakeMoviePlayback.h"
#include "support/FileBytes.h"
#include "support/ScopedEnvironment.h"
#include "widgets/CFLDlgAddFileProgress.h"
#include "widgets/OkCancelButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace apptest {
namespace {

constexpr int kCommandPreferences = 32788;

class CdBurningUserPathTest : public ViewFixture {
protected:
    // The base set-up comes first because the folders are made under Path(). Only k3b gets a
    // desktop file here; brasero is a bare program on the PATH, which gives the list a second
    // entry to move away from.
    void SetUp() override
    {
        ViewFixture::SetUp();
        const QString bin = QString::fromStdString(Path("bin"));
        const QString applications = QString::fromStdString(Path("share/applications"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QDir().mkpath(applications));
        burner_ = bin + QStringLiteral("/k3b");
        ASSERT_TRUE(ArgumentRecorder::Write(burner_));
        ASSERT_TRUE(ArgumentRecorder::Write(bin + QStringLiteral("/brasero")));
        QFile desktop(applications + QStringLiteral("/org.kde.k3b.desktop"));
        ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
        desktop.write("[Desktop Entry]\nType=Application\nName=K3b Schijfbrander\nExec=k3b %U\n");
        desktop.close();
        // The temporary bin stands first, so its k3b is found before one installed on the machine.
        // The two XDG variables keep desktop files of the real user and system out of the list.
        environment_.Set("PATH", bin + QStringLiteral(":/usr/bin:/bin"));
        environment_.Set("XDG_DATA_HOME", QString::fromStdString(Path("home-share")));
        environment_.Set("XDG_DATA_DIRS", QString::fromStdString(Path("share")));
    }

    // Voorkeuren... > "Cd branden": the burning program, then OK.
    void ChooseBurner()
    {
        // Counts how often the sheet was really opened. Without it, a menu command that did
        // nothing would leave the checks inside the runner unrun and unnoticed.
        int showings = 0;
        // The runner has to be in place before the menu item is chosen, since it is called from
        // within that command.
        Commands()->Preferences().SetPreferenceSheetRunner([&showings](CFLPreferenceSheet& sheet) {
            ++showings;
            sheet.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            QTest::mouseClick(sheet.Tabs()->tabBar(), Qt::LeftButton, {}, sheet.Tabs()->tabBar()->tabRect(2).center());
            auto* list = sheet.WriteToCd()->findChild<QComboBox*>(QStringLiteral("1176"));
            ASSERT_NE(list, nullptr);
            list->setFocus();
            // One step down in the closed list moves the choice to the next entry, which needs the
            // keyboard focus set just before. The text is checked before OK so that a changed
            // order of the list shows up here and not as a wrong stored path.
            QTest::keyClick(list, Qt::Key_Down);
            ASSERT_EQ(list->currentText(), QStringLiteral("K3b Schijfbrander"));
            QTest::mouseClick(sheet.findChild<OkCancelButtons*>()->Ok(), Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandPreferences));
        ASSERT_EQ(showings, 1);
        std::string stored;
        ASSERT_TRUE(GetCdWriteApplication(&stored));
        // What is stored is the full path of the program, not the desktop name shown in the list.
        ASSERT_EQ(stored, burner_.toStdString());
    }

    // Three photos of the job in a group of their own; its id.
    int GroupOfThreePhotos()
    {
        CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
        // The checks here are EXPECT and not ASSERT, because ASSERT returns without a value and
        // this method has to return the group's id.
        EXPECT_NE(database, nullptr);
        std::filesystem::create_directories(Path("disk"));
        const char* names[] = {"zomer.jpg", "herfst.jpg", "winter.jpg"};
        for (int i = 0; i < 3; ++i) {
            const std::string path = Path("disk") + "/" + names[i];
            QImage image(1200, 900, QImage::Format_RGB32);
            // Each photo gets its own colour: (0, 100, 200), (60, 100, 140) and (120, 100, 80).
            image.fill(QColor(60 * i, 100, 200 - 60 * i));
            EXPECT_TRUE(platform::WriteJpegFile(path, image, 90, {}));
            EXPECT_NE(database->ImportImage(path, 0, false), nullptr);
        }
        const int group = database->AddGroup("Reis");
        // The photos go in by index 0, 1, 2, so the group has the order of the names above. The
        // test relies on that order when it compares the pictures played.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(database->AddImageToGroup(0, i, group));
        return group;
    }

    // A member and not a local of SetUp, so that the changed variables last for the whole test
    // body.
    ScopedEnvironment environment_;
    // Full path of the recording program. Its folder is also where the test waits for the recorded
    // arguments.
    QString burner_;
    // The settings dialog gets a factory that calls into this member, so it has to outlive the
    // dialog, which is a local of the test.
    FakeMoviePlaybacks playbacks_;
};

TEST_F(CdBurningUserPathTest, TheGroupIsStagedAsAPlayerCdAndTheBurningProgramStarts)
{
    // A machine without a browser fails the test at once, before any work, instead of skipping it.
    if (cdplayer::BrowserPath().isEmpty())
        FAIL() << cdplayer::MissingBrowserMessage().toStdString();
    ASSERT_NO_FATAL_FAILURE(StartWithJob());
    std::string sys;
    ASSERT_TRUE(GetSysFolder(&sys));
    // Has to be set before the dialog stages anything; the music comparison near the end reads its
    // source file from the folder GetCdrFolder gives.
    WriteMachineString("CDR_FOLDER", sys + "/CDR");
    // An ASSERT that fails inside the helper only leaves the helper. This wrapper makes the test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(ChooseBurner());
    const int group = GroupOfThreePhotos();
    // Higher than the 480 pixels allowed for the staged CUSTOM.JPG, so the staging has to shrink
    // it.
    QImage loading(1000, 1000, QImage::Format_RGB32);
    loading.fill(Qt::yellow);
    ASSERT_TRUE(platform::WriteJpegFile(Path("disk/laden.jpg"), loading, 90, {}));

    // What the photo list's command does before the dialog runs.
    CFLDlgWriteToCDSetting settings(CFLFolderTreeDB::GetInstance(), group, Frame(),
                                    [this] { return playbacks_.Make(); });
    ASSERT_EQ(settings.GetPhotoCount(), 3);
    settings.ClearPlayerStaging();
    ASSERT_TRUE(settings.CheckWorkSpace(false));

    // Queued before exec(), which blocks until the dialog closes. The captured references stay
    // valid because the locals live on past that call.
    QTimer::singleShot(0, [&] {
        settings.MenuPage()->SelectSkinByName(QStringLiteral("Standard"));
        ASSERT_TRUE(settings.MenuPage()->GetSelectedSkinFile().endsWith(QStringLiteral("Standard/MENUSKIN.CST")));

        settings.Tabs()->setCurrentIndex(1);
        settings.LoadingImagePage()->findChild<QRadioButton*>(QStringLiteral("1106"))->click();
        auto* path = settings.LoadingImagePage()->findChild<QLineEdit*>(QStringLiteral("1107"));
        path->setFocus();
        QTest::keyClicks(path, QString::fromStdString(Path("disk/laden.jpg")));

        settings.Tabs()->setCurrentIndex(2);
        auto* types = settings.MusicPage()->findChild<QListWidget*>(QStringLiteral("1036"));
        types->setCurrentRow(0);
        settings.MusicPage()->findChild<QRadioButton*>(QStringLiteral("1114"))->click();

        settings.Tabs()->setCurrentIndex(3);
        settings.OptionPage()->findChild<QRadioButton*>(QStringLiteral("1340"))->click();

        // This click accepts the dialog and so ends the exec() below.
        QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    // The photos are converted, and their originals copied, each under a
    // progress window that shows while the program is busy.
    struct ProgressWatch : QObject {
        QStringList shownWhileBusy;
        QStringList shownIdle;
        // Installed on the application, the filter sees the events of every object, so it catches
        // progress windows that the test has no pointer to. The text is noted at the moment of
        // showing, in the list that fits the busy state just then.
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (auto* progress = dynamic_cast<CFLDlgAddFileProgress*>(object); progress && event->type() == QEvent::Show)
                (BusyScope::IsBusy() ? shownWhileBusy : shownIdle) << progress->Text();
            // False lets each event go on to its receiver; the filter only watches.
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    ASSERT_EQ(settings.exec(), QDialog::Accepted);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(messages_.shown.empty());
    // The whole list is compared, so the order counts, and a third window or a repeated one would
    // fail too.
    EXPECT_EQ(watch.shownWhileBusy,
              (QStringList{QStringLiteral("Bezig met converteren..."), QStringLiteral("Bezig met kopiëren...")}));
    EXPECT_TRUE(watch.shownIdle.isEmpty()) << watch.shownIdle.join(u'|').toStdString();
    EXPECT_FALSE(BusyScope::IsBusy());

    // Step 8: the CD writing window over everything, the program started.
    CFLDlgCdWriting writing(Frame());
    ASSERT_TRUE(writing.OnInitDialog());
    // Noted from inside the event loop, because the window is no longer visible once exec() has
    // returned.
    bool onTop = false;
    QTimer::singleShot(0, [&] {
        onTop = writing.isVisible() && writing.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(writing.findChild<QPushButton*>(QStringLiteral("1354")), Qt::LeftButton);
    });
    // The button clicked by the timer closes the window with Rejected, which is the expected end
    // here and does not mean that the burning failed.
    EXPECT_EQ(writing.exec(), QDialog::Rejected);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(writing.ShowsColouredIcon());
    // The program runs as a process of its own and may record its arguments later than the window
    // closes, hence the wait.
    const auto arguments = ArgumentRecorder::WaitForArguments(QFileInfo(burner_).absolutePath());
    ASSERT_TRUE(arguments.has_value());
    // The desktop file says "k3b %U". The empty list shows that the field code is not handed on as
    // an argument.
    EXPECT_TRUE(arguments->isEmpty());

    // The staged CD in the work folder.
    const QDir staged(QString::fromStdString(Path("work/Player")));
    // The staged names keep the base name and get the extension in capitals: zomer.jpg becomes
    // VGA/zomer.JPG. The list is also the expected playing order.
    const QStringList pictures{QStringLiteral("VGA/zomer.JPG"), QStringLiteral("VGA/herfst.JPG"),
                               QStringLiteral("VGA/winter.JPG")};
    for (const QString& picture : pictures) {
        // The reader takes the size from the file without decoding the picture. A missing file
        // gives an invalid size of height -1 and fails the check. The photos were 900 high, so 480
        // shows they were scaled.
        const QSize size = QImageReader(staged.filePath(picture)).size();
        EXPECT_EQ(size.height(), 480) << picture.toStdString();
    }
    EXPECT_EQ(QDir(staged.filePath(QStringLiteral("PHOTO"))).entryList(QDir::Files).size(), 3);
    std::string cdr;
    ASSERT_TRUE(GetCdrFolder(&cdr));
    // The chosen music is BGM_B in the source folder but is staged under the name BGM_A.MP3, the
    // name that the played document refers to.
    EXPECT_EQ(testfiles::ReadFile(staged.filePath(QStringLiteral("System/LIBS/COMMON/MEDIAS/BGM_A.MP3")).toStdString()),
              testfiles::ReadFile(cdr + "/Player/System/LIBS/COMMON/MEDIAS/BGM_B.MP3"));
    EXPECT_LE(QImageReader(staged.filePath(QStringLiteral("System/LIBS/COMMON/MEDIAS/CUSTOM.JPG"))).size().height(), 480);
    EXPECT_TRUE(QFileInfo(staged.filePath(QStringLiteral("index.html"))).isFile());

    // And it plays.
    const QString played = cdplayer::PlayedDocument(staged.path(), QStringLiteral("A"), 3);
    EXPECT_EQ(cdplayer::ShownPictures(played), pictures) << played.toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("data-track=\"System/LIBS/COMMON/MEDIAS/BGM_A.MP3\"")));
    const QImage menu = cdplayer::MenuScreenshot(staged.path());
    ASSERT_FALSE(menu.isNull());
    // A pixel near the top left corner, compared exactly: red 30, green 42, blue 58.
    EXPECT_EQ(menu.pixel(5, 5), qRgb(0x1e, 0x2a, 0x3a));
}

}  // namespace
}  // namespace apptest
