/*
 * Plays a user in the job selection window: browsing folders, sorting, renaming, moving, copying,
 * deleting and opening jobs. The steps are handed to WhenWindowOpens before the window is opened,
 * because the call that opens it returns only after it has closed; ran_ then tells whether they
 * were carried out. Jobs are made beforehand in a store inside a home of the test's own. Results
 * are checked in the window's list, on the disk, in the stored settings and in the job that is
 * open afterwards.
 */
#include "AppFixture.h"
#include "TestHome.h"

#include "app/shell/CFLDlgSplash.h"
#include "common/Preferences.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/browsers/JobListStyleHost.h"
#include "library/selection/CFLFrmSelectJob.h"
#include "library/selection/CFLVwSelectJobList.h"
#include "library/selection/SelectionWindowPlacement.h"
#include "support/TreeItemTexts.h"
#include "support/WhenWindowShows.h"
#include "widgets/CFLDlgChangeJobInfo.h"
#include "widgets/CFLThumbnailButton.h"
#include "widgets/OkCancelButtons.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidgetItem>

#include <filesystem>
#include <functional>
#include <optional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Tells LoadRecentFolder which list to read: the one where the folder used in this window is kept.
constexpr int kJobBrowserRecent = 3;

// The program's documents and trash in the test's own home, so the job store
// the window shows holds this test's jobs only.
class JobSelectionUserPathTest : public AppFixture {
protected:
    // The base comes first, and the home exists before the documents folder is asked for. The last
    // check stops a test before it stores or deletes jobs if that folder does not lie in the
    // test's home.
    void SetUp() override
    {
        AppFixture::SetUp();
        home_.emplace(Path("home"));
        documents_ = TestHome::Documents();
        ASSERT_EQ(documents_, Path("home/Documents"));
    }
    std::string JobStore() const { return documents_ + "/Folimo2/Job"; }

    // Runs `user` in the job selection window once it shows, then closes
    // it if the user left it open (a failed step must not leave the test
    // waiting on the window).
    void WhenWindowOpens(std::function<void(CFLFrmSelectJob&)> user)
    {
        // ran_ is not reset here; a test that opens the window twice must clear it in between.
        WhenWindowShows<CFLFrmSelectJob>(user, &ran_);
    }

    // The names from column 0 in the order of the rows, so comparing them also checks the sorting.
    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names << list.Model().GetText(i, 0);
        return names;
    }
    // Waits up to 20 seconds, since the list is filled by a scan that takes time. Names alone
    // would not do: while Feest is still to come, a list with only Reis would pass for complete.
    static bool Shows(CFLJobThumbList& list, const QStringList& names)
    {
        return QTest::qWaitFor([&] { return Names(list) == names && !list.IsScanning(); }, 20000);
    }
    static void Select(CFLJobThumbList& list, const QString& name)
    {
        const int row = static_cast<int>(Names(list).indexOf(name));
        // An unknown name gives row -1 and stops here.
        ASSERT_GE(row, 0);
        // Makes the row current and the only one selected, as a plain click does.
        list.selectionModel()->setCurrentIndex(list.Model().index(row), QItemSelectionModel::ClearAndSelect);
    }
    // Searches depth first, going into submenus, and answers null if no action carries the
    // command. An action without data counts as 0, so 0 cannot be looked up.
    static QAction* FindAction(QMenu& menu, int command)
    {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == command)
                return action;
            if (action->menu())
                if (QAction* inner = FindAction(*action->menu(), command))
                    return inner;
        }
        return nullptr;
    }
    // The user right-clicks the list and chooses the command.
    static void ChooseFromMenu(CFLFrmSelectJob& window, int command)
    {
        bool found = false;
        // Takes the place of showing the menu, which would wait for a real user. A command that is
        // missing or disabled leaves `found` false and fails the check at the end.
        window.SetMenuRunner([&](QMenu& menu, const QPoint&) {
            QAction* action = FindAction(menu, command);
            found = action && action->isEnabled();
            return action;
        });
        window.ShowContextMenu(QCursor::pos());
        // The runner refers to locals of this function, so it must not stay behind.
        window.SetMenuRunner({});
        EXPECT_TRUE(found) << command;
    }

    std::string documents_;
    bool ran_ = false;

private:
    // Filled in SetUp and not on construction, because its folder lies under the one the base
    // fixture provides.
    std::optional<TestHome> home_;
};

TEST_F(JobSelectionUserPathTest, TheUserBrowsesDeletesAndOpensJobsInTheWindow)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Reis"), JobStore(), 3);
    SaveNewJob(QStringLiteral("Feest"), JobStore(), 2);
    SaveNewJob(QStringLiteral("Oud"), JobStore() + "/2023", 1);
    Quit();
    // Settings start empty apart from what saving wrote elsewhere.
    ASSERT_EQ(LoadListStyle(SelectJobKey(), -1), -1);

    ASSERT_TRUE(SetDisplaySplash(1));
    // Built by hand instead of through Start, so that the start dialog can be given a runner
    // before InitInstance shows it.
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    app_->SetStartDialogRunner([](CFLDlgSplash& dialog) {
        // The button closes the dialog with its own result, and that result leads InitInstance on
        // to the job selection window.
        dialog.GetSelectJobButton()->click();
        return dialog.result();
    });
    WhenWindowOpens([this](CFLFrmSelectJob& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Taak selecteren"));
        CFLJobThumbList& list = *window.ListView()->GetListCtrl();
        QString folder;
        window.FolderView()->GetSelectedFolder(&folder);
        EXPECT_EQ(folder.toStdString(), JobStore());
        // Oud lies in the subfolder 2023 and is not listed here.
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        // Both cells are the jobs' own first pages, not the placeholder.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (list.Model().GetState(0) & ThumbsListModel::kStateBuilt)
                && (list.Model().GetState(1) & ThumbsListModel::kStateBuilt);
        }, 20000));

        // Into "2023" and back.
        CFLJobFolderTreeCtrl* tree = window.FolderView()->GetTree();
        // The store is expanded first so that the item for 2023 is there to be clicked.
        QTreeWidgetItem* store = tree->SelectPath(QString::fromStdString(JobStore()));
        ASSERT_NE(store, nullptr);
        store->setExpanded(true);
        QTreeWidgetItem* year = Child(store, QStringLiteral("2023"));
        ASSERT_NE(year, nullptr);
        const auto click = [tree](QTreeWidgetItem* item) {
            // The rectangle is relative to the visible part of the tree, so an item scrolled out
            // of sight could not be hit.
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        };
        click(year);
        ASSERT_TRUE(Shows(list, {"Oud"}));
        click(store);
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));

        // Sorteren > Naam twice: the second reverses the first.
        ChooseFromMenu(window, CFLFrmSelectJob::kCommandSortName);
        // The first direction is left open; only the reversal by the second command is checked.
        const QStringList once = Names(list);
        ChooseFromMenu(window, CFLFrmSelectJob::kCommandSortName);
        QStringList reversed = once;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(Names(list), reversed);

        // Details, and a click on "Pagina's" orders by page count.
        window.findChild<QToolButton*>(QStringLiteral("viewTypeButton"))->click();
        EXPECT_FALSE(window.ListView()->IsIconView());
        QTreeView* details = window.ListView()->GetStyleHost()->GetDetailsView();
        EXPECT_TRUE(details->isVisible());
        EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("thumbSizeSlider"))->isVisible());
        // The header's signal is sent directly. Column 1 holds the page counts; Feest has 2 and
        // Reis 3, so there is no tie and the second click must give the exact reverse.
        emit details->header()->sectionClicked(1);
        const QStringList byPages = Names(list);
        emit details->header()->sectionClicked(1);
        QStringList pagesReversed = byPages;
        std::reverse(pagesReversed.begin(), pagesReversed.end());
        EXPECT_EQ(Names(list), pagesReversed);
        EXPECT_EQ(list.Model().GetText(static_cast<int>(Names(list).indexOf("Reis")), 1), QStringLiteral("3"));

        // Feest: its information and page; then to the trash.
        Select(list, QStringLiteral("Feest"));
        const QString info = window.ListView()->InfoPane()->toPlainText();
        EXPECT_TRUE(info.contains(QStringLiteral("Naam:\nFeest")));
        EXPECT_TRUE(info.contains(QStringLiteral("Gewijzigd:\n")));
        EXPECT_FALSE(info.contains(QStringLiteral("Pagina's")));
        // Two line ends in a row would mean that the date is empty.
        EXPECT_FALSE(info.contains(QStringLiteral("Gewijzigd:\n\n")));
        EXPECT_FALSE(window.ListView()->Preview()->IsEmpty());
        EXPECT_TRUE(window.ListView()->OkButton()->isEnabled());
        // The answer to question 20070, which the delete command asks before it moves the job.
        questions_.answers = {UserQuestions::kOk};
        ChooseFromMenu(window, CFLFrmSelectJob::kCommandDelete);
        EXPECT_EQ(questions_.asked, std::vector<int>{20070});
        // The job's folder is moved to the trash as a whole and is no longer in the store.
        EXPECT_TRUE(fs::is_directory(Path("home/.local/share/Trash/files/Feest.JOB")));
        EXPECT_FALSE(fs::exists(JobStore() + "/Feest.JOB"));
        EXPECT_EQ(Names(list), QStringList{"Reis"});

        Select(list, QStringLiteral("Reis"));
        window.ListView()->OkButton()->click();
    });
    // Returns after the window has closed, so the chosen job is already open below.
    ASSERT_TRUE(app_->InitInstance({}));
    ASSERT_TRUE(ran_);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Reis");
    EXPECT_EQ(OpenJob()->GetPageCount(), 3);
    EXPECT_TRUE(Frame()->windowTitle().startsWith(QStringLiteral("Reis - ")));
    std::string recent;
    std::string last;
    EXPECT_TRUE(LoadRecentFolder(kJobBrowserRecent, 0, &recent));
    // The folder shown last is kept, not 2023, which was only visited in between.
    EXPECT_EQ(recent, JobStore());
    EXPECT_TRUE(LoadLastFolder(SelectJobKey(), &last));
    EXPECT_EQ(last, JobStore());
    // This was -1, not stored, before the window opened. The switch to details stored 0, and the
    // second window starts with it.
    EXPECT_EQ(LoadListStyle(SelectJobKey(), -1), 0);

    // Again: details at once, Reis is the open job, Cancel changes nothing.
    ran_ = false;
    WhenWindowOpens([this](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = *window.ListView()->GetListCtrl();
        EXPECT_FALSE(window.ListView()->IsIconView());
        ASSERT_TRUE(Shows(list, {"Reis"}));
        // The open job is dimmed in the list, and while it is selected it can be neither deleted
        // nor changed.
        EXPECT_TRUE(list.Model().GetState(0) & ThumbsListModel::kStateDimmed);
        Select(list, QStringLiteral("Reis"));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandDelete));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandInformation));
        window.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_TRUE(ran_);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Reis");
    EXPECT_TRUE(fs::is_regular_file(JobStore() + "/Reis.JOB/Reis.JOF"));
    EXPECT_TRUE(LoadLastFolder(SelectJobKey(), &last));
    EXPECT_EQ(last, JobStore());
    EXPECT_EQ(LoadListStyle(SelectJobKey(), -1), 0);
}

TEST_F(JobSelectionUserPathTest, TheUserRenamesAJobThenMovesAndCopiesJobsIntoAnotherFolder)
{
    ASSERT_TRUE(Start());
    SaveNewJob(QStringLiteral("Reis"), JobStore(), 2);
    SaveNewJob(QStringLiteral("Feest"), JobStore(), 1);
    // The job left open lies elsewhere, so Reis and Feest may be changed.
    SaveNewJob(QStringLiteral("Oud"), JobStore() + "/2023", 1);

    WhenWindowOpens([this](CFLFrmSelectJob& window) {
        CFLJobThumbList& list = *window.ListView()->GetListCtrl();
        ASSERT_TRUE(Shows(list, {"Feest", "Reis"}));
        Select(list, QStringLiteral("Reis"));

        // "Informatie...": the user types the new name and the customer.
        bool typed = false;
        // Set up before the menu command, because the dialog opens and closes within that command.
        // `typed` becomes true at the very end, so a step that fails halfway is noticed as well.
        WhenWindowShows<CFLDlgChangeJobInfo>([&typed](CFLDlgChangeJobInfo& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Taakinfo wijzigen"));
            // The fields are told apart by their order in the dialog: the name first, then the
            // customer.
            const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
            ASSERT_GE(edits.size(), 2);
            EXPECT_EQ(edits[0]->text(), QStringLiteral("Reis"));
            // Selected first, so that the typing replaces the old text instead of adding to it.
            edits[0]->selectAll();
            QTest::keyClicks(edits[0], QStringLiteral("Reis 2024"));
            edits[1]->selectAll();
            QTest::keyClicks(edits[1], QStringLiteral("Jansen"));
            QPushButton* ok = dialog.findChild<OkCancelButtons*>()->Ok();
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
            typed = true;
        });
        ChooseFromMenu(window, CFLFrmSelectJob::kCommandInformation);
        EXPECT_TRUE(typed);
        EXPECT_EQ(Names(list), (QStringList{"Feest", "Reis 2024"}));
        // Read without selecting again: the renamed job is still the selected one.
        const QString info = window.ListView()->InfoPane()->toPlainText();
        EXPECT_TRUE(info.contains(QStringLiteral("Naam:\nReis 2024"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Jansen"))) << info.toStdString();
        // The folder and the job file in it both take the new name.
        EXPECT_TRUE(fs::is_regular_file(JobStore() + "/Reis 2024.JOB/Reis 2024.JOF"));
        EXPECT_FALSE(fs::exists(JobStore() + "/Reis.JOB"));

        // Dropped onto "2023": Reis 2024 moves, Feest with Ctrl is copied.
        const QString year = QString::fromStdString(JobStore() + "/2023");
        Select(list, QStringLiteral("Reis 2024"));
        // The second argument stands for the Ctrl key: false moves the job, true copies it.
        EXPECT_TRUE(window.DropOnFolder(year, false));
        EXPECT_EQ(Names(list), QStringList{"Feest"});
        Select(list, QStringLiteral("Feest"));
        EXPECT_TRUE(window.DropOnFolder(year, true));
        // The copy leaves the original in place, so the list does not change.
        EXPECT_EQ(Names(list), QStringList{"Feest"});
        EXPECT_TRUE(fs::is_regular_file(JobStore() + "/2023/Reis 2024.JOB/Reis 2024.JOF"));
        EXPECT_TRUE(fs::is_regular_file(JobStore() + "/2023/Feest.JOB/Feest.JOF"));
        EXPECT_TRUE(fs::is_regular_file(JobStore() + "/Feest.JOB/Feest.JOF"));
        EXPECT_FALSE(fs::exists(JobStore() + "/Reis 2024.JOB"));

        // Into "2023": both are listed there; OK opens Reis 2024.
        CFLJobFolderTreeCtrl* tree = window.FolderView()->GetTree();
        QTreeWidgetItem* store = tree->SelectPath(QString::fromStdString(JobStore()));
        ASSERT_NE(store, nullptr);
        store->setExpanded(true);
        QTreeWidgetItem* yearItem = Child(store, QStringLiteral("2023"));
        ASSERT_NE(yearItem, nullptr);
        tree->scrollToItem(yearItem);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(yearItem).center());
        // The two dropped jobs and Oud, which was there from the start.
        ASSERT_TRUE(Shows(list, {"Feest", "Oud", "Reis 2024"}));
        Select(list, QStringLiteral("Reis 2024"));
        window.ListView()->OkButton()->click();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenJob));
    EXPECT_TRUE(ran_);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Reis 2024");
    // The customer typed in the dialog was written to the job file and came along with the move.
    EXPECT_STREQ(OpenJob()->GetCustomerName(), "Jansen");
    // Reis was made with two pages, the other two jobs with one, so the count confirms which job
    // was opened.
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
}

}  // namespace
}  // namespace apptest
