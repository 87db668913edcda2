#include "library/selection/CFLFrmSelectJob.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserQuestions.h"
#include "common/WindowPlacement.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLSplitterWnd.h"
#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/browsers/JobListStyleHost.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "library/selection/SelectionWindowPlacement.h"
#include "library/selection/StoredItemDrag.h"
#include "platform/files/Trash.h"
#include "storage/XmlStorageServices.h"
#include "platform/files/ShellFiles.h"
#include "widgets/CFLDlgProgressWithCancel.h"
#include "widgets/ChangeInfoDialog.h"

#include "../browsers/JobStoreFolder.h"
#include "storage/PreviousTreeFixture.h"
#include "support/TreeItemTexts.h"
#include "support/UserServiceDoubles.h"
#include "support/WhenWindowShows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QLineEdit>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the placement table: what was stored, the screens present now, and the rectangle and
// state that must come out. Stored edges are left, top, right and bottom, with right and bottom
// one past the end, while QRect takes a position and a size.
struct PlacementCase {
    const char* name;
    WindowPlacement stored;
    std::vector<platform::ScreenArea> screens;
    QRect normal;
    bool maximised;
};

// The first rectangle is the whole screen and the second its work area, here 40 pixels shorter at
// the bottom.
const platform::ScreenArea kFullHd{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const platform::ScreenArea kSmall{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728)};
// Its work area starts 30 pixels down, so a test on it also shows whether the top edge is taken
// over and not just the size.
const platform::ScreenArea kRightOfFullHd{QRect(1920, 0, 1280, 1024), QRect(1920, 30, 1280, 994)};

// A window as large as its whole screen gets the work area: 1024x768 on the small screen becomes
// 1024x728. The same size on the large screen matches no screen and is kept. A rectangle on no
// screen gives way to 1024x768 centred in the work area of 1920x1040: (1920-1024)/2 = 448 and
// (1040-768)/2 = 136.
const PlacementCase kCases[] = {
    {"ScreenSizedIsShrunkToTheWorkArea", {1, {0, 0, 1024, 768}}, {kSmall}, QRect(0, 0, 1024, 728), false},
    {"ScreenSizedOnTheSecondScreenTakesItsWorkArea", {1, {1920, 0, 3200, 1024}}, {kFullHd, kRightOfFullHd},
     QRect(1920, 30, 1280, 994), false},
    {"ADefaultSizeOnABigScreenIsKept", {1, {0, 0, 1024, 768}}, {kFullHd}, QRect(0, 0, 1024, 768), false},
    {"AnyOtherIsKept", {1, {100, 50, 1000, 750}}, {kFullHd}, QRect(100, 50, 900, 700), false},
    {"OnNoScreenIsTheDefaultCentred", {1, {-1200, 100, -300, 800}}, {kFullHd}, QRect(448, 136, 1024, 768), false},
    {"MaximisedComesBackMaximised", {3, {100, 50, 1000, 750}}, {kFullHd}, QRect(100, 50, 900, 700), true},
};

// GoogleTest finds this by its name and argument types, and then prints the row's name in a
// failure instead of the bytes of the struct.
void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

class SelectionWindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SelectionWindowPlacementTest, FitsTheStoredPlacementToTheScreens)
{
    const PlacementCase& row = GetParam();
    const ScreenPlacement placement = PlaceSelectionWindow(row.stored, row.screens);
    EXPECT_EQ(placement.normal, row.normal);
    EXPECT_EQ(placement.maximised, row.maximised);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SelectionWindowPlacementTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The job window over a job store in a home of the test's own, with empty
// settings; the test acts in the running window.
class CFLFrmSelectJobTest : public previoustest::PreviousTreeFixture {
protected:
    void SetUp() override
    {
        PreviousTreeFixture::SetUp();
        // Both variables belong to the whole process, so their old values are kept for TearDown to
        // put back.
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        fs::create_directories(Path("home/Documents"));
        qputenv("HOME", QByteArray::fromStdString(Path("home")));
        // By the XDG convention data then goes to a folder under HOME, which is now the test's
        // own.
        qunsetenv("XDG_DATA_HOME");
        CFLStorageServices::Register(&storage_);
        owner_.resize(300, 200);
        owner_.show();
    }
    void TearDown() override
    {
        // A test's mover may hold references to that test's local variables, so it must not
        // outlive the test.
        platform::Trash::SetMover({});
        CFLStorageServices::Register(nullptr);
        qputenv("HOME", savedHome_);
        // A null array means the variable was not set before, which is not the same as set to
        // nothing, so it is removed again and not written as empty.
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        PreviousTreeFixture::TearDown();
    }

    // Follows from the HOME set above, so jobs written here are the ones the window finds in the
    // user's documents.
    std::string Jobs() const { return Path("home/Documents/Folimo2/Job"); }

    // Runs the window; `user` acts in it once it shows. The window is closed
    // afterwards if the user left it open. RunModal's answer.
    int Run(const std::function<void(CFLFrmSelectJob&)>& user, std::string* result)
    {
        return RunWindow(user, [this, result] { return new CFLFrmSelectJob(&owner_, result, nullptr); });
    }
    int RunWindow(const std::function<void(CFLFrmSelectJob&)>& user, const std::function<CFLFrmSelectJob*()>& make)
    {
        // The callback is armed before the window is made, because RunModal blocks until the
        // window closes. The flag catches a window that never showed: without it all checks inside
        // the callback would be skipped and the test would pass.
        bool ran = false;
        WhenWindowShows<CFLFrmSelectJob>(user, &ran);
        const int answer = make()->RunModal();
        EXPECT_TRUE(ran);
        return answer;
    }

    static CFLJobThumbList& List(CFLFrmSelectJob& window) { return *window.ListView()->GetListCtrl(); }
    // Gives the names in row order, so a comparison with it checks the sorting too.
    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names << list.Model().GetText(i, 0);
        return names;
    }
    // The list is filled while events run, so both conditions are waited for: the right names, and
    // the end of the scan. With the names alone a test could act while the list is still being
    // worked on. Gives false after 20 seconds.
    static bool Shows(CFLJobThumbList& list, const QStringList& names)
    {
        return QTest::qWaitFor([&] { return Names(list) == names && !list.IsScanning(); }, 20000);
    }
    // Each name is added to the selection, and the last one also becomes the current item. An
    // empty list of names just clears the selection. The names have to be in the list already, so
    // tests wait with Shows first.
    static void Select(CFLJobThumbList& list, const QStringList& names)
    {
        list.selectionModel()->clearSelection();
        for (const QString& name : names) {
            const QModelIndex index = list.Model().index(static_cast<int>(Names(list).indexOf(name)));
            list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
        }
    }

    XmlStorageServices storage_;
    QWidget owner_;
    fltest::RecordedMessages messages_;
    // Gives the answers in the order a test has set them and keeps the ids of the questions asked.
    fltest::ScriptedQuestions questions_;

private:
    QByteArray savedHome_;
    QByteArray savedDataHome_;
};

TEST_F(CFLFrmSelectJobTest, CloseBoxAndCancelAnswer2AndKeepPlacementAndStyleButNoRecentFolder)
{
    jobstore::WriteJob(Jobs() + "/2023", "Oud");
    // Makes the window open on this folder, which is why its one job is in the list without a
    // folder being chosen.
    ASSERT_TRUE(SaveLastFolder(SelectJobKey(), Jobs() + "/2023"));
    ASSERT_TRUE(SaveRecentFolder(3, 0, Jobs() + "/2023"));
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "close box");
        // A value no job path could equal, so it shows whether the window wrote to the result at
        // all.
        std::string result = "untouched";
        const int answer = Run([cancel](CFLFrmSelectJob& window) {
            // The least size counts the frame, as a window manager does.
            EXPECT_EQ(window.minimumSize() + (window.frameGeometry().size() - window.size()), QSize(800, 600));
            EXPECT_EQ(window.Splitter()->sizes().size(), 2);
            window.resize(800, 600);
            // Asks for less than either pane may have, first on the left and then on the right;
            // the splitter must hold to the minimum each time.
            window.Splitter()->setSizes({10, 790});
            EXPECT_GE(window.Splitter()->sizes().value(0), CFLFrmSelectJob::kFolderPaneMinWidth);
            window.Splitter()->setSizes({790, 10});
            EXPECT_GE(window.Splitter()->sizes().value(1), CFLFrmSelectJob::kListPaneMinWidth);
            ASSERT_TRUE(Shows(List(window), {"Oud"}));
            // A job is selected when the window is left, so the answer 2 does not come from there
            // being nothing to choose.
            Select(List(window), {"Oud"});
            window.setGeometry(40, 30, 900, 650);
            window.ListView()->SetListStyle(0);
            if (cancel)
                window.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            else
                window.close();
        }, &result);
        EXPECT_EQ(answer, 2);
        EXPECT_EQ(result, "untouched");
        // The 1 is the fallback for a style that was never stored, so a 0 proves that the window
        // wrote it.
        EXPECT_EQ(LoadListStyle(SelectJobKey(), 1), 0);
        const WindowPlacement stored = LoadWindowPlacement(SelectJobKey(), kDefaultSelectionWindowRect);
        EXPECT_EQ(stored.rect.right - stored.rect.left, 900);
        EXPECT_EQ(stored.rect.bottom - stored.rect.top, 650);
        std::string last;
        std::string recent;
        ASSERT_TRUE(LoadLastFolder(SelectJobKey(), &last));
        EXPECT_EQ(last, Jobs() + "/2023");
        ASSERT_TRUE(LoadRecentFolder(3, 0, &recent));
        EXPECT_EQ(recent, Jobs() + "/2023");
        // Back to 1 for the second round, which would otherwise pass on the 0 left by the first.
        ASSERT_TRUE(SaveListStyle(SelectJobKey(), 1));
    }
}

TEST_F(CFLFrmSelectJobTest, TheOpenJobIsNeverDeletedAndAloneDisablesTheCommands)
{
    const std::string reis = jobstore::WriteJob(Jobs(), "Reis");
    jobstore::WriteJob(Jobs(), "Feest");
    std::vector<std::string> trashed;
    // Stands in for the trash: notes the folder's name and deletes it. remove_all gives the number
    // of entries removed, so anything above zero counts as success.
    platform::Trash::SetMover([&trashed](const std::string& path) {
        trashed.push_back(fs::path(path).filename().string());
        return fs::remove_all(path) > 0;
    });
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        // Makes Reis the open job for this list, though no editor has it open.
        list.SetOpenJobSource([reis] { return reis; });
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        // What the rows come to: sorting needs no selection, deleting and the viewer need at least
        // one job other than the open one, and information needs exactly one job, again not the
        // open one.
        struct Row {
            QStringList selected;
            bool deleteAndViewer;
            bool sort;
            bool information;
        } rows[] = {{{}, false, true, false},
                    {{"Reis"}, false, true, false},
                    {{"Feest"}, true, true, true},
                    {{"Feest", "Reis"}, true, true, false}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.selected.join(QStringLiteral(",")).toStdString());
            Select(list, row.selected);
            EXPECT_EQ(window.IsCommandEnabled(CFLFrmSelectJob::kCommandDelete), row.deleteAndViewer);
            EXPECT_EQ(window.IsCommandEnabled(CFLFrmSelectJob::kCommandViewer), row.deleteAndViewer);
            EXPECT_EQ(window.IsCommandEnabled(CFLFrmSelectJob::kCommandSortDate), row.sort);
            EXPECT_EQ(window.IsCommandEnabled(CFLFrmSelectJob::kCommandInformation), row.information);
        }
        // Two selected, the open job among them: only the other goes.
        EXPECT_FALSE(window.ListView()->OkButton()->isEnabled());
        // The last row of the table left both jobs selected, and the deletion works on that
        // selection. One answer is enough, as one question is expected for the whole deletion.
        questions_.answers = {UserQuestions::kOk};
        window.RunCommand(CFLFrmSelectJob::kCommandDelete);
        EXPECT_EQ(questions_.asked, std::vector<int>{20070});
        EXPECT_EQ(trashed, std::vector<std::string>{"Feest.JOB"});
        EXPECT_EQ(Names(list), QStringList{"Reis"});
        EXPECT_TRUE(fs::exists(reis));

        // Nor is it moved by a drop.
        fs::create_directories(Jobs() + "/2023");
        Select(list, {"Reis"});
        // Refused as a move; the checks below make sure that nothing was left in the target folder
        // either.
        EXPECT_FALSE(window.DropOnFolder(QString::fromStdString(Jobs() + "/2023"), false));
        EXPECT_TRUE(fs::exists(reis));
        EXPECT_FALSE(fs::exists(Jobs() + "/2023/Reis.JOB"));
    }, &result);
}

TEST_F(CFLFrmSelectJobTest, WhenTheTrashRefusesTheUserIsAskedBeforeTheJobGoesForGood)
{
    jobstore::WriteJob(Jobs(), "Feest");
    // Every attempt fails, as on a disk that has no trash.
    platform::Trash::SetMover([](const std::string&) { return false; });
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest"}));
        Select(list, {"Feest"});
        // One answer for each question: yes to deleting, then no to deleting for good once the
        // trash has refused. The job must then still be on disk and in the list.
        questions_.answers = {UserQuestions::kOk, UserQuestions::kCancel};
        window.RunCommand(CFLFrmSelectJob::kCommandDelete);
        EXPECT_EQ(questions_.asked, (std::vector<int>{20070, 38143}));
        EXPECT_TRUE(fs::is_directory(Jobs() + "/Feest.JOB"));
        EXPECT_EQ(Names(list), QStringList{"Feest"});

        // The record of questions grows over the whole test, so it is emptied before the second
        // attempt is compared.
        questions_.asked.clear();
        questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
        window.RunCommand(CFLFrmSelectJob::kCommandDelete);
        EXPECT_EQ(questions_.asked, (std::vector<int>{20070, 38143}));
        EXPECT_FALSE(fs::exists(Jobs() + "/Feest.JOB"));
        EXPECT_TRUE(Names(list).isEmpty());
    }, &result);
}

TEST_F(CFLFrmSelectJobTest, TheDetailsViewLeavesPagesAndFormatToItsColumns)
{
    jobstore::WriteJob(Jobs(), "Reis", QColor(200, 30, 30), 3);
    std::string result;
    const int answer = Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Reis"}));
        Select(list, {"Reis"});
        QTextEdit* pane = window.ListView()->InfoPane();
        const QStringList lines = {"Naam:", "Pagina's:", "Formaat:", "Gewijzigd:", "Naam klant:",
                                   "Hoeveelheid afbeeldingen:", "Opmerking:"};
        // Keeps only those lines of the pane that are labels, in the order shown, so the values
        // between them do not matter to the comparison.
        const auto labels = [pane, &lines] {
            QStringList shown;
            for (const QString& line : pane->toPlainText().split('\n'))
                if (lines.contains(line))
                    shown << line;
            return shown;
        };
        EXPECT_EQ(labels(), lines);
        // The value stands on the line below its label; 3 is the number of pages the job was
        // written with.
        EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Pagina's:\n3")));
        // The button switches between the two views, so the second click below brings the first
        // view back, and the two labels with it.
        window.findChild<QToolButton*>(QStringLiteral("viewTypeButton"))->click();
        QStringList details = lines;
        details.removeAll(QStringLiteral("Pagina's:"));
        details.removeAll(QStringLiteral("Formaat:"));
        EXPECT_EQ(labels(), details);
        window.findChild<QToolButton*>(QStringLiteral("viewTypeButton"))->click();
        EXPECT_EQ(labels(), lines);
        // A double click chooses the job.
        emit list.doubleClicked(list.Model().index(0));
    }, &result);
    EXPECT_EQ(answer, 1);
    // The answer is the job file inside the job's folder, not the folder.
    EXPECT_EQ(result, Jobs() + "/Reis.JOB/Reis.JOF");
}

TEST_F(CFLFrmSelectJobTest, ARightClickSelectsTheJobUnderThePointerThenShowsTheWindowsMenu)
{
    jobstore::WriteJob(Jobs(), "Reis");
    jobstore::WriteJob(Jobs(), "Feest");
    std::string result;
    Run([](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        // The other job is selected first, so the right click has to move the selection and not
        // merely keep it.
        Select(list, {"Feest"});
        const QPoint at = list.visualRect(list.Model().index(1)).center();
        QStringList offered;
        bool deleteEnabled = false;
        QPoint shownAt;
        // Takes the place of showing the menu, which would wait for a user. It notes what was
        // offered and where.
        window.SetMenuRunner([&](QMenu& menu, const QPoint& screenPos) {
            shownAt = screenPos;
            for (QAction* action : menu.actions()) {
                offered << action->text();
                if (action->data().toInt() == CFLFrmSelectJob::kCommandDelete)
                    deleteEnabled = action->isEnabled();
            }
            // No action chosen, as when the user closes the menu without a choice.
            return static_cast<QAction*>(nullptr);
        });
        // A press made by QTest brings no context menu event with it, so that event is sent by
        // hand between press and release.
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);
        QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(offered, (QStringList{"&Taak verwijderen", "&Sorteren", "T&aken weergeven...", "&Informatie..."}));
        // The runner is given a screen position, while the click was made in the coordinates of
        // the viewport.
        EXPECT_EQ(shownAt, list.viewport()->mapToGlobal(at));
        EXPECT_EQ(List(window).GetSelectedRecord(), List(window).GetRecord(1));
        EXPECT_TRUE(deleteEnabled);
    }, &result);
}

TEST_F(CFLFrmSelectJobTest, ADropMovesOnlyTheFirstSelectedJobAndCtrlCopies)
{
    jobstore::WriteJob(Jobs(), "Feest");
    jobstore::WriteJob(Jobs(), "Reis");
    fs::create_directories(Jobs() + "/2023");
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        Select(list, {"Feest", "Reis"});
        // False means without Ctrl, so a move. Feest comes first in the list and is the one that
        // goes; Reis stays although it is selected too.
        EXPECT_TRUE(window.DropOnFolder(QString::fromStdString(Jobs() + "/2023"), false));
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/2023/Feest.JOB/Feest.JOF"));
        EXPECT_FALSE(fs::exists(Jobs() + "/Feest.JOB"));
        EXPECT_TRUE(fs::exists(Jobs() + "/Reis.JOB"));
        EXPECT_EQ(Names(list), QStringList{"Reis"});
        // List and tree must both take input again once the move has been made.
        EXPECT_TRUE(list.isEnabled());
        EXPECT_TRUE(window.FolderView()->GetTree()->isEnabled());

        // With Ctrl a copy: the list keeps its item.
        Select(list, {"Reis"});
        // The same folder takes the copy, next to the job moved there before.
        EXPECT_TRUE(window.DropOnFolder(QString::fromStdString(Jobs() + "/2023"), true));
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/2023/Reis.JOB/Reis.JOF"));
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/Reis.JOB/Reis.JOF"));
        EXPECT_EQ(Names(list), QStringList{"Reis"});
        EXPECT_TRUE(messages_.shown.empty());

        // Into a folder inside the job: refused, and the user is told.
        fs::create_directories(Jobs() + "/Reis.JOB/Binnen");
        // A folder cannot be moved into itself, so the job must stay in the list and one message
        // must be shown.
        EXPECT_FALSE(window.DropOnFolder(QString::fromStdString(Jobs() + "/Reis.JOB/Binnen"), false));
        EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(61790)});
        EXPECT_EQ(Names(list), QStringList{"Reis"});
    }, &result);
}

// A copy runs on a worker while its progress window shows, so a long copy
// onto a slow disk neither freezes the program nor hides how far it is.
TEST_F(CFLFrmSelectJobTest, ACopyRunsOnAWorkerWhileItsProgressWindowShows)
{
    jobstore::WriteJob(Jobs(), "Feest");
    fs::create_directories(Jobs() + "/2023");
    // Set on the interface thread and read on the worker, the other the reverse way, so both are
    // atomic.
    std::atomic<bool> windowSeen{false};
    std::atomic<bool> onWorker{false};
    // Taken on the thread that runs the window's loop, to compare with the thread the copy runs
    // on.
    const std::thread::id interfaceThread = std::this_thread::get_id();
    StoredJobFiles::Seams seams;
    seams.copyTree = [&](const std::string& from, const std::string& to) {
        onWorker = std::this_thread::get_id() != interfaceThread;
        // Held until the interface thread has seen the window; a copy made on
        // that thread would wait here in vain, and fail the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!windowSeen && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // With an error code the copy reports a failure as a value and does not throw out of the
        // worker.
        std::error_code ec;
        fs::copy(from, to, fs::copy_options::recursive, ec);
        return ec ? platform::ShellFiles::kIoError : platform::ShellFiles::kOk;
    };
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Runs on the interface thread, so it can look at widgets; the worker only reads the flag.
        // The title tells this progress window from any other.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = dynamic_cast<CFLDlgProgressWithCancel*>(widget);
            if (progress && progress->isVisible() && progress->windowTitle() == LoadString(333))
                windowSeen = true;
        }
    });
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest"}));
        Select(list, {"Feest"});
        window.SetFileSeams(seams);
        // The timer can only fire if DropOnFolder lets events run while the copy is made, and this
        // is what keeps the program responsive. It is stopped straight after, as it is of no use
        // outside the drop.
        watch.start();
        EXPECT_TRUE(window.DropOnFolder(QString::fromStdString(Jobs() + "/2023"), true));
        watch.stop();
        EXPECT_TRUE(windowSeen);
        EXPECT_TRUE(onWorker);
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/2023/Feest.JOB/Feest.JOF"));
        EXPECT_TRUE(messages_.shown.empty());
    }, &result);
}

TEST_F(CFLFrmSelectJobTest, TheTreeMarksOnlyFoldersAndTakesOnlyThisWindowsDrag)
{
    jobstore::WriteJob(Jobs(), "Feest");
    fs::create_directories(Jobs() + "/2023");
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest"}));
        StoredItemDrag& drag = *window.GetDrag();
        CFLJobFolderTreeCtrl* tree = window.FolderView()->GetTree();
        QTreeWidgetItem* store = tree->SelectPath(QString::fromStdString(Jobs()));
        ASSERT_NE(store, nullptr);
        // Opens the folder so that the items below it are there to be found.
        store->setExpanded(true);
        QTreeWidgetItem* year = Child(store, QStringLiteral("2023"));
        ASSERT_NE(year, nullptr);
        // The rectangle of an item is in viewport coordinates, so the item has to be scrolled into
        // view before the point on it is taken.
        tree->scrollToItem(year);
        const QPoint at = tree->visualItemRect(year).center();
        EXPECT_EQ(drag.TargetAt(at), year);
        // No folder under the pointer below the last item.
        EXPECT_EQ(drag.TargetAt(QPoint(5, tree->viewport()->height() + 50)), nullptr);

        // Data made by the window's own drag object for the job in row 0. The caller owns it, and
        // the events below only borrow it.
        std::unique_ptr<QMimeData> ours(drag.MakeData({0}));
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, ours.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, ours.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        // The folder under the pointer is marked while the drag hangs over it.
        EXPECT_EQ(drag.MarkedTarget(), year);

        // Another window's drag (or any other data) is not taken.
        QWidget stranger;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Made by hand under the same MIME type, but with the address of another widget in front.
        // The type alone must not be enough for the tree to take a drag.
        out << static_cast<quint64>(reinterpret_cast<quintptr>(&stranger)) << quint32(1) << qint32(0);
        auto theirs = std::make_unique<QMimeData>();
        theirs->setData(QString::fromLatin1(StoredItemDrag::kMimeType), bytes);
        std::vector<int> rows;
        EXPECT_FALSE(drag.ReadRows(theirs.get(), &rows));
        QDragMoveEvent foreign(at, Qt::CopyAction | Qt::MoveAction, theirs.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &foreign);
        // This move goes to the same point as the accepted one, so only the data can be the reason
        // for the refusal.
        EXPECT_FALSE(foreign.isAccepted());

        // The drop itself is this window's work, the marking ends.
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, ours.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The marking is shown only during a drag, so no folder may stay marked after the drop.
        EXPECT_EQ(drag.MarkedTarget(), nullptr);
        EXPECT_TRUE(drag.ReadRows(ours.get(), &rows));
        EXPECT_EQ(rows, std::vector<int>{0});
    }, &result);
}

TEST_F(CFLFrmSelectJobTest, InformationRenamesTheJobAndRefillsItsItemOrTellsWhyNot)
{
    jobstore::WriteJob(Jobs(), "Reis");
    jobstore::WriteJob(Jobs(), "Feest");
    std::string result;
    Run([&](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = List(window);
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        Select(list, {"Reis"});
        QString caption;
        QWidget* parent = nullptr;
        // Fills in the dialog without showing it, after noting what the window had put there.
        // Returning true tells the window that the user confirmed.
        window.SetInfoDialogRunner([&](ChangeInfoDialog& dialog) {
            caption = dialog.windowTitle();
            parent = dialog.parentWidget();
            // The name field is the first line edit of the dialog and starts with the job's
            // present name.
            EXPECT_EQ(dialog.findChildren<QLineEdit*>().value(0)->text(), QStringLiteral("Reis"));
            dialog.SetName(QStringLiteral("Reis 2024"));
            dialog.SetCustomerName(QStringLiteral("Jansen"));
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        window.RunCommand(CFLFrmSelectJob::kCommandInformation);
        EXPECT_EQ(caption, QStringLiteral("Taakinfo wijzigen"));
        EXPECT_EQ(parent, &window);
        // The name stands in the folder and in the job file within it, so renaming has to change
        // both.
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/Reis 2024.JOB/Reis 2024.JOF"));
        EXPECT_FALSE(fs::exists(Jobs() + "/Reis.JOB"));
        EXPECT_EQ(Names(list), (QStringList{"Feest", "Reis 2024"}));
        // The renamed job is still the selected one, so the pane must show its new details without
        // a new selection.
        const QString info = window.ListView()->InfoPane()->toPlainText();
        EXPECT_TRUE(info.contains(QStringLiteral("Reis 2024"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Jansen"))) << info.toStdString();
        EXPECT_TRUE(messages_.shown.empty());

        // Onto Feest's name: nothing changes, and the user hears why.
        Select(list, {"Reis 2024"});
        // Replaces the first runner and asks for a name that another job in the same folder
        // already has.
        window.SetInfoDialogRunner([](ChangeInfoDialog& dialog) {
            dialog.SetName(QStringLiteral("Feest"));
            dialog.accept();
            return true;
        });
        window.RunCommand(CFLFrmSelectJob::kCommandInformation);
        EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(61791)});
        EXPECT_EQ(Names(list), (QStringList{"Feest", "Reis 2024"}));
        EXPECT_TRUE(fs::is_regular_file(Jobs() + "/Reis 2024.JOB/Reis 2024.JOF"));
        // The record in memory must keep the old name too; otherwise list and disk would no longer
        // agree after the refusal.
        EXPECT_STREQ(list.GetRecord(1)->GetJobName(), "Reis 2024");
    }, &result);
}

}  // namespace
