/*
 * Runs photo imports into a job's image database, mostly along the whole path from the list's
 * button through the file dialog and progress window to the refreshed list, and twice by handing
 * names straight to PhotoAddition. The button's click does not return until the import has ended,
 * so whatever must happen meanwhile is arranged beforehand: AtPosition arms a watcher on the
 * progress bar, then AddThroughDialog queues the dialog's answer and clicks. Both need the list
 * that MakeList builds. Results are read from the database's counts, the list's rows, the recorded
 * messages and the remembered folder.
 */
#include "common/BusyScope.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "library/ImageStoreFixture.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLVwPhotoSelectionList.h"
#include "library/selection/PhotoAddition.h"
#include "library/selection/PhotoListCommandState.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "library/selection/RecordingPhotoFrame.h"
#include "platform/images/ImageFileWriters.h"
#include "support/MarkedPicture.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLDlgAddFileProgress.h"
#include "widgets/CFLDlgFileSelection.h"
#include "widgets/FLCtrlButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares the full text, including the ampersand that marks the shortcut letter, so a caller
// passes "&Kopiëren" and not "Kopiëren". Null when no button carries the text.
QPushButton* ButtonOf(const QWidget& dialog, const char* text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    return nullptr;
}

// The shown view of the files once it lists `count` entries; the folder is
// read in the background.
QAbstractItemView* WaitForFiles(const QWidget& dialog, int count)
{
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        // Qt's file dialog keeps a list view and a tree view under these names and shows one at a
        // time; its other item views, such as the sidebar, are passed over.
        if (!view->isVisible() || (view->objectName() != "listView" && view->objectName() != "treeView"))
            continue;
        // Rows are counted below the view's root index, which is the folder shown, as the model
        // spans more than that folder. The wait keeps events running, so the background reader can
        // deliver its entries.
        const bool listed =
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= count; }, 10000);
        return listed ? view : nullptr;
    }
    return nullptr;
}

// Which files the dialog is answered with.
struct DialogAnswer {
    // Every file of the folder when empty.
    QStringList names;
    // The button's text as ButtonOf matches it; "&Verplaatsen" moves the files instead.
    const char* button = "&Kopiëren";
    // Filled in while the dialog is open.
    QString openedIn;
    // Stays false when an assertion ends the answering early, since such an assertion leaves only
    // the timer's lambda and not the test.
    bool answered = false;
};

}  // namespace

// A job's image database and the photo list over it; the pictures to add
// are made by the tests in a folder of their own.
class PhotoAdditionTest : public ImageStoreFixture {
protected:
    void SetUp() override
    {
        ImageStoreFixture::SetUp();
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        source_ = root_ / "camera";
        fs::create_directories(source_);
        frame_.database = &database_;
        // Overwrites the remembered folder, so that a value left under this key by an earlier test
        // cannot reach this one.
        SaveLastFolder(RegKeyPath("PhotoSelection"), std::string());
    }

    // Destroys the list, along with any watcher timer that AtPosition parented to it, while the
    // frame and the database are still there.
    void TearDown() override { list_.reset(); }

    // "jpeg" and "tiff" are pictures, "text" a file that only has the name.
    QString MakeFile(const std::string& name, const std::string& kind = "jpeg")
    {
        // The kind decides the content, whatever the extension says: "letter.jpg" of kind "text"
        // has a photo's name without a photo in it.
        const std::string path = (source_ / name).string();
        if (kind == "jpeg")
            EXPECT_TRUE(platform::WriteJpegFile(path, MarkedPicture(64, 48), 95, {}));
        else if (kind == "tiff")
            EXPECT_TRUE(platform::WriteTiffFile(path, MarkedPicture(64, 48), {}));
        else
            EXPECT_TRUE(testfiles::WriteFile(path, "not a picture"));
        return QString::fromStdString(path);
    }

    // Numbers the names from zero, so a count of 2 gives photo0.jpg and photo1.jpg; tests that
    // type names into the dialog rely on this.
    QStringList MakeJpegs(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i)
            files << MakeFile("photo" + std::to_string(i) + ".jpg");
        return files;
    }

    // When a loop calls this again, the new list is built before the assignment destroys the old
    // one, so for a moment both exist over the same frame.
    void MakeList()
    {
        list_ = std::make_unique<CFLVwPhotoSelectionList>(&frame_);
        list_->resize(800, 600);
        list_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list_.get()));
        ASSERT_TRUE(list_->OnInitialUpdate());
    }

    // Presses "Foto toevoegen" and answers the file dialog.
    void AddThroughDialog(DialogAnswer& answer)
    {
        // Queued before the click below, because the click blocks in the dialog's own event loop.
        // The timer fires inside that loop, when the dialog is the active modal widget.
        QTimer::singleShot(0, [&answer, this] {
            auto* dialog = qobject_cast<CFLDlgFileSelection*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before setDirectory replaces it, so it holds the folder the command itself
            // chose to open.
            answer.openedIn = dialog->directory().absolutePath();
            dialog->setDirectory(QString::fromStdString(source_.string()));
            if (answer.names.isEmpty()) {
                // Selecting all can take only entries the view has already read, so this waits for
                // as many rows as the folder has entries on disk.
                ASSERT_NE(WaitForFiles(*dialog, static_cast<int>(std::distance(fs::directory_iterator(source_),
                                                                                 fs::directory_iterator()))),
                          nullptr);
                ButtonOf(*dialog, "&Alles selecteren")->click();
            } else {
                // Several names go in as one string, each in quotes with a space between, like
                // "photo0.jpg" "photo1.jpg"; a single name goes in bare.
                QStringList quoted;
                for (const QString& name : answer.names)
                    quoted << u'"' + name + u'"';
                dialog->selectFile(answer.names.size() == 1 ? answer.names.front() : quoted.join(u' '));
            }
            answer.answered = true;
            ButtonOf(*dialog, answer.button)->click();
        });
        // Qt ignores click() on a disabled button, and then no dialog would open for the queued
        // answer.
        ASSERT_TRUE(list_->Button(kAddPhotoButton)->isEnabled());
        list_->Button(kAddPhotoButton)->click();
        EXPECT_TRUE(answer.answered);
    }

    // Runs `then` in the progress window's turn once its bar reaches
    // `position`.
    void AtPosition(int position, std::function<void(CFLDlgAddFileProgress&)> then)
    {
        // The progress window does not exist yet when a test calls this, so a timer without delay
        // keeps searching the top-level widgets until a visible one turns up. MakeList must come
        // first, as the list owns the timer.
        QTimer* watch = new QTimer(list_.get());
        QObject::connect(watch, &QTimer::timeout, [watch, position, then] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* progress = dynamic_cast<CFLDlgAddFileProgress*>(top);
                if (!progress || !progress->isVisible())
                    continue;
                // With the window as context object, the connection ends when the window is
                // destroyed.
                QObject::connect(progress->ProgressBar(), &QProgressBar::valueChanged, progress,
                                 [progress, position, then](int value) {
                                     // Needs the bar to land on exactly this value; a position it
                                     // skips or already holds gives no call.
                                     if (value == position)
                                         then(*progress);
                                 });
                watch->stop();
            }
        });
        watch->start(0);
    }

    std::string StoredLastFolder()
    {
        std::string stored;
        LoadLastFolder(RegKeyPath("PhotoSelection"), &stored);
        return stored;
    }

    fs::path source_;
    RecordingPhotoFrame frame_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    // Holds a pointer to frame_ and is therefore declared after it: members are destroyed in
    // reverse order.
    std::unique_ptr<CFLVwPhotoSelectionList> list_;
};

TEST_F(PhotoAdditionTest, ChosenPicturesJoinTheShownGroupAndTheListShowsThem)
{
    // The second pass starts from an emptied database and folder. Group 0 stands for all photos,
    // so with "Strand" shown the two counts differ in meaning: 4 in the whole database and the
    // same 4 in the group.
    for (const bool userGroup : {false, true}) {
        SCOPED_TRACE(userGroup ? "user group" : "all photos");
        ASSERT_TRUE(database_.ResetAll());
        fs::remove_all(source_);
        fs::create_directories(source_);
        frame_.currentGroup = userGroup ? database_.AddGroup("Strand") : 0;
        frame_.modified = false;
        MakeJpegs(3);
        MakeFile("scan.tif", "tiff");
        MakeList();
        DialogAnswer answer;
        AddThroughDialog(answer);
        EXPECT_EQ(database_.GetImageCount(0), 4);
        EXPECT_EQ(database_.GetImageCount(frame_.currentGroup), 4);
        EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), 4);
        EXPECT_TRUE(frame_.modified);
        EXPECT_TRUE(messages_.shown.empty());
        EXPECT_TRUE(list_->isEnabled());
        // Copies: the sources stay.
        EXPECT_EQ(std::distance(fs::directory_iterator(source_), fs::directory_iterator()), 4);
        // Four files were chosen, so their folder is remembered and not the path of one file.
        EXPECT_EQ(StoredLastFolder(), source_.string());
    }
}

TEST_F(PhotoAdditionTest, RefusedAndMissingFilesAreCountedOnceAndTheOthersAdded)
{
    const QStringList files{MakeFile("good.jpg"), MakeFile("letter.jpg", "text"),
                            QString::fromStdString((source_ / "gone.jpg").string()), MakeFile("other.jpg")};
    CFLDlgAddFileProgress window;
    ASSERT_TRUE(window.CreateModeless(true));
    // Of the four names, letter.jpg holds no picture and gone.jpg does not exist, which gives 2
    // imported and 2 failed, reported in a single message.
    const PhotoAddition::Outcome outcome = PhotoAddition(database_, 0, false).Run(files, window);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_FALSE(outcome.storeFailed);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().startsWith(QStringLiteral("Er zijn 2 afbeeldingen gevonden")))
        << messages_.shown.front().toStdString();
    EXPECT_EQ(database_.GetImageCount(0), 2);
    // The bar's range counts the names handed in, so the two that fail are part of it.
    EXPECT_EQ(window.ProgressBar()->maximum(), 4);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kopiëren"));
    EXPECT_EQ(window.Text(), QStringLiteral("Bezig met kopiëren..."));
}

// Names typed among the photos that are no photo file: one of nothing, a
// folder and a pipe (never opened: reading it would hold the import for
// good). The message names each with its reason; the photos come in.
TEST_F(PhotoAdditionTest, NamesThatAreNoFileAreNamedWithTheirReasonAndThePhotosAdded)
{
    const std::string folder = (source_ / "vorig jaar").string();
    fs::create_directories(folder);
    const std::string pipe = (source_ / "pijp.jpg").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const QStringList files{MakeFile("good.jpg"), QString::fromStdString(folder), QString::fromStdString(pipe),
                            QString::fromStdString((source_ / "weg.jpg").string()), MakeFile("other.jpg")};
    CFLDlgAddFileProgress window;
    ASSERT_TRUE(window.CreateModeless(true));
    const PhotoAddition::Outcome outcome = PhotoAddition(database_, 0, false).Run(files, window);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.failed, 3);
    EXPECT_EQ(database_.GetImageCount(0), 2);
    ASSERT_EQ(messages_.shown.size(), 1u);
    // Comparing whole lines checks that each name stands with its own reason; the order of the
    // lines is left open.
    const QStringList lines = messages_.shown.front().split(QLatin1Char('\n'));
    const QString notAFile = LoadString(20136);
    // The expected lines are built from this same text, so an empty one would make the comparison
    // below say nothing about the reason.
    ASSERT_FALSE(notAFile.isEmpty());
    const QStringList named{QStringLiteral("vorig jaar (%1)").arg(notAFile),
                            QStringLiteral("pijp.jpg (%1)").arg(notAFile),
                            QStringLiteral("weg.jpg (%1)").arg(LoadString(20134))};
    for (const QString& line : named)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << messages_.shown.front().toStdString();
}

TEST_F(PhotoAdditionTest, AWorkingCopyThatTakesNoFileStopsWithTheMemoryMessage)
{
    MakeJpegs(3);
    MakeList();
    // After the first photo the working copy's photo folder becomes a file.
    AtPosition(1, [this](CFLDlgAddFileProgress&) {
        // A plain file at the folder's path keeps anything from being created beneath it, so the
        // second of the three photos cannot be stored.
        fs::remove_all(pending_);
        ASSERT_TRUE(testfiles::WriteFile(pending_, "in the way"));
    });
    DialogAnswer answer;
    AddThroughDialog(answer);
    // The whole vector is compared: one message in all, not one for each photo still to come.
    EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(20071)});
    EXPECT_EQ(database_.GetImageCount(0), 1);
    EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), 1);
    EXPECT_TRUE(list_->isEnabled());
}

TEST_F(PhotoAdditionTest, StoppingKeepsThePhotosAddedSoFar)
{
    const struct {
        const char* how;
        std::function<void(CFLDlgAddFileProgress&)> stop;
    } rows[] = {
        {"Stoppen", [](CFLDlgAddFileProgress& window) { window.StopButton()->click(); }},
        {"Escape", [](CFLDlgAddFileProgress& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    // Made once for both rows, since copying leaves the sources in place. Stopping at 2 of 10 must
    // leave exactly 2 in the database and in the list.
    MakeJpegs(10);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        ASSERT_TRUE(database_.ResetAll());
        MakeList();
        AtPosition(2, row.stop);
        DialogAnswer answer;
        AddThroughDialog(answer);
        EXPECT_EQ(database_.GetImageCount(0), 2);
        EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), 2);
        EXPECT_TRUE(messages_.shown.empty());
        // No progress window is left behind.
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(dynamic_cast<CFLDlgAddFileProgress*>(top), nullptr);
    }
}

// The photos are imported on a worker while the interface keeps running: a
// pane's timer fires half-way, finds the program busy, and the import ends
// as it would without it.
TEST_F(PhotoAdditionTest, APaneTimerFiringDuringTheImportFindsTheProgramBusy)
{
    MakeJpegs(6);
    MakeList();
    int ticks = 0;
    bool busyAtTick = false;
    AtPosition(2, [&](CFLDlgAddFileProgress&) {
        // Queued instead of run directly, so that it fires from the event loop as a pane's timer
        // would, and not inside the bar's own update.
        QTimer::singleShot(0, [&] {
            ++ticks;
            busyAtTick = BusyScope::IsBusy();
        });
    });
    // Together with the check after the import, this shows that the busy state seen at the tick
    // belongs to the import.
    EXPECT_FALSE(BusyScope::IsBusy());
    DialogAnswer answer;
    AddThroughDialog(answer);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(busyAtTick);
    EXPECT_FALSE(BusyScope::IsBusy());
    EXPECT_EQ(database_.GetImageCount(0), 6);
    EXPECT_EQ(list_->GetListCtrl()->model()->rowCount(), 6);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PhotoAdditionTest, OneFileIsRememberedByItsPathAndSeveralByTheirFolder)
{
    MakeJpegs(2);
    MakeList();
    DialogAnswer one;
    one.names = {"photo0.jpg"};
    AddThroughDialog(one);
    EXPECT_EQ(StoredLastFolder(), (source_ / "photo0.jpg").string());

    DialogAnswer several;
    several.names = {"photo0.jpg", "photo1.jpg"};
    AddThroughDialog(several);
    // The stored file opened its folder.
    EXPECT_EQ(several.openedIn, QString::fromStdString(source_.string()));
    EXPECT_EQ(StoredLastFolder(), source_.string());
    // One from the first round and two from the second: photo0.jpg was added twice and counts
    // twice.
    EXPECT_EQ(database_.GetImageCount(0), 3);
}

// A moved photo's source goes only with a save that committed its copy; a
// job closed unsaved, like the temporary job of CD and movie work that is
// never saved, keeps it.
TEST_F(PhotoAdditionTest, AMovedSourceStaysUntilTheJobIsSaved)
{
    const struct {
        const char* button;
        bool save;
        bool sourceStays;
    } rows[] = {
        {"&Kopiëren", true, true},
        {"&Kopiëren", false, true},
        {"&Verplaatsen", true, false},
        {"&Verplaatsen", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.save ? " saved" : " closed unsaved"));
        ASSERT_TRUE(database_.ResetAll());
        // Made anew for each row, because the row that moves and saves deletes it.
        const QString source = MakeFile("move.jpg");
        MakeList();
        // Set before the dialog opens, for a question asked while adding; cleared afterwards so
        // that an unused answer does not linger.
        questions_.answers = {UserQuestions::kOk};
        DialogAnswer answer;
        answer.names = {"move.jpg"};
        answer.button = row.button;
        AddThroughDialog(answer);
        questions_.answers.clear();
        ASSERT_EQ(database_.GetImageCount(0), 1);
        // Until the job is saved, the source is there either way.
        EXPECT_TRUE(QFileInfo::exists(source));
        list_.reset();
        if (row.save) {
            // The order matters: the copies are committed and the job saved before the sources are
            // deleted, and a failed assertion ends the test with the source still there. The
            // copying row makes the same calls and must keep its file.
            ASSERT_TRUE(database_.CommitPendingImages());
            ASSERT_TRUE(database_.Save());
            database_.DeleteMovedSources();
        } else {
            // Plays the job closed unsaved: the database is emptied without DeleteMovedSources,
            // and the source stays even after "&Verplaatsen".
            database_.ClearAll();
        }
        EXPECT_EQ(QFileInfo::exists(source), row.sourceStays);
    }
}
