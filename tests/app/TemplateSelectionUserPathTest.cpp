/*
 * Drives the template window through the application's own menu commands and checks which
 * templates it offers and what job results from choosing one. SetUp prepares a redirected home, a
 * template store path and a small previous-version tree; the test then fills the store by saving a
 * job into it. Each round first arms a callback for the window, then issues the command that opens
 * it, and afterwards checks ran_ and the open job. The rounds build on each other: the saved
 * template feeds the first, and the job made in the second must survive the cancelled third.
 */
#include "AppFixture.h"
#include "TestHome.h"

#include "app/jobs/JobCommandIds.h"
#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgSaveAsJob.h"
#include "dialogs/CFLDlgSaveAsTemplate.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"
#include "library/selection/CFLFrmSelectTmplt.h"
#include "library/selection/CFLVwSelectTmpltList.h"
#include "storage/previous/PreviousVersionSettings.h"

#include "support/CraftedInputs.h"
#include "support/FileBytes.h"
#include "support/WhenWindowShows.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <filesystem>
#include <functional>
#include <optional>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The template window as the new-job dialog and Open template run it, over a
// set template the editor saved in the documents' template store and a
// previous version's template tree.
class TemplateSelectionUserPathTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        home_.emplace(Path("home"));
        // Documents() is asked only after home_ exists, so the store path is looked up with HOME
        // already pointing into the test's folder.
        store_ = TestHome::Documents() + "/Folimo2/Template/Set Template";
        WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", store_);
        WriteMachineString(kPreviousVersionKey, "TEMPLATE_FOLDER", Path("old"));
        // One group, "Kerst" (album, A4), with one template of two pages.
        ASSERT_TRUE(testfiles::WriteFile(Path("old") + "/P/19/TEMPLATE.INI",
                                         "[GROUPS]\r\nGROUP_1=Kerst\r\n[Kerst]\r\nNO_1=P19A\r\n"));
        crafted::previous::JobFileContents contents;
        contents.layout = {19, 0, 1, 1, 0, 0, 2100, 2970};
        contents.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("PAGE2.FLD")};
        // The folder carries the NO_1 value from TEMPLATE.INI, and P19A is also the name the list
        // is later expected to show.
        const std::string folder = Path("old") + "/P/19/P19A";
        ASSERT_TRUE(testfiles::WriteFile(folder + "/FOLIMO.JOF", crafted::previous::JobFile(contents).bytes.toStdString()));
        // Writes one page file for each name listed in the job file, so the two stay in step; the
        // new job is later expected to have these two pages.
        for (const QString& page : contents.pages)
            ASSERT_TRUE(testfiles::WriteFile(folder + "/" + page.toStdString(),
                                             crafted::previous::PageFile({}).bytes.toStdString()));
    }
    // Runs `user` in the template window once it shows; the window is closed
    // afterwards if still open.
    void WhenWindowOpens(std::function<void(CFLFrmSelectTmplt&, CFLVwSelectTmpltList&)> user)
    {
        // Cleared on every arming, so a true left by an earlier round cannot pass for this one.
        // Call this before the command that opens the window.
        ran_ = false;
        WhenWindowShows<CFLFrmSelectTmplt>(
            [user](CFLFrmSelectTmplt& window) { user(window, *static_cast<CFLVwSelectTmpltList*>(window.ListView())); },
            &ran_);
    }

    // File > new job from a set template, named `name`.
    void NewJobFromTemplate(const QString& name)
    {
        JobMenu()->SetNewJobDialogRunner([this, name](CFLDlgCreateNewJob& dialog) {
            dialog.SetJobType(CFLDlgCreateNewJob::kJobSetTemplate);
            dialog.SetJobName(name);
            dialog.SetFolder(QString::fromStdString(Jobs()));
            dialog.accept();
            // Reports the dialog's real result, so an accept() that did not go through is not
            // passed on as a success.
            return dialog.result() == QDialog::Accepted;
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    }

    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names << list.Model().GetText(i, 0);
        return names;
    }
    static bool Shows(CFLJobThumbList& list, const QStringList& names)
    {
        // Compares names in order as well as content, and also waits for scanning to end, so a
        // list that matches halfway through a scan is not accepted. Gives up with false after 20
        // seconds.
        return QTest::qWaitFor([&] { return Names(list) == names && !list.IsScanning(); }, 20000);
    }
    // The user clicks the item at the path below `from` in the tree.
    static bool ClickItem(CFLVwSelectTmpltFolder& folders, QTreeWidgetItem* from, const QStringList& path)
    {
        // Descends one level per text. With {"Album", "A4", "Kerst"}, a missing "A4" makes `at`
        // null and the next pass returns false; a missing last text is caught after the loop.
        // Among children with equal text the last one wins.
        QTreeWidgetItem* at = from;
        for (const QString& text : path) {
            if (!at)
                return false;
            // An item under a collapsed parent has no visible rectangle, so each level must be
            // open before the final click.
            at->setExpanded(true);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < at->childCount(); ++i) {
                if (at->child(i)->text(0) == text)
                    next = at->child(i);
            }
            at = next;
        }
        if (!at)
            return false;
        CFLJobFolderTreeCtrl* tree = folders.GetTree();
        // visualItemRect is in viewport coordinates, so the item is scrolled into view first;
        // otherwise the click could land outside the viewport.
        tree->scrollToItem(at);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(at).center());
        return true;
    }
    static void ChooseFirst(CFLVwSelectTmpltList& view)
    {
        // Takes row 0, so callers first wait with Shows until the list holds exactly the expected
        // template.
        CFLJobThumbList& list = *view.GetListCtrl();
        list.selectionModel()->setCurrentIndex(list.Model().index(0), QItemSelectionModel::ClearAndSelect);
        view.OkButton()->click();
    }

    std::string store_;
    bool ran_ = false;

private:
    // Optional because it is built in SetUp rather than with the fixture; its destructor puts the
    // environment variables back when the fixture is destroyed.
    std::optional<TestHome> home_;
};

TEST_F(TemplateSelectionUserPathTest, NewJobsComeFromStoreAndPreviousTemplatesAndOpenTemplateShowsNoBranch)
{
    // The editor saves a job of two pages as the set template "Bruiloft".
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Basis"), false, 2);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    // A fatal assertion in a helper only leaves that helper, so the wrapper is needed to stop the
    // test here.
    ASSERT_NO_FATAL_FAILURE(SaveAsSetTemplate(QStringLiteral("Bruiloft"), store_));

    // A new job from the store's template.
    WhenWindowOpens([this](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Sjabloon selecteren"));
        auto& folders = static_cast<CFLVwSelectTmpltFolder&>(*window.FolderView());
        ASSERT_NE(folders.GetBranchItem(), nullptr);
        EXPECT_EQ(folders.GetBranchItem()->text(0), QStringLiteral("Ver.1 Template"));
        QString shown;
        folders.GetSelectedFolder(&shown);
        EXPECT_EQ(shown.toStdString(), store_);
        // A failed ASSERT leaves only this callback: nothing is chosen, and the helper closes the
        // window.
        ASSERT_TRUE(Shows(*view.GetListCtrl(), {"Bruiloft"}));
        ChooseFirst(view);
    });
    NewJobFromTemplate(QStringLiteral("Feest"));
    // Without this check, a window that never opened would skip the callback's expectations
    // unnoticed.
    EXPECT_TRUE(ran_);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Feest");
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    EXPECT_TRUE(fs::is_regular_file(JobFile("Feest")));

    // Again, from the previous version's template.
    WhenWindowOpens([](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        auto& folders = static_cast<CFLVwSelectTmpltFolder&>(*window.FolderView());
        // The walk starts at the previous version's branch, so the store's own folders cannot
        // match; "Kerst" is the group written to TEMPLATE.INI.
        ASSERT_TRUE(ClickItem(folders, folders.GetBranchItem(), {"Album", "A4", "Kerst"}));
        ASSERT_TRUE(Shows(*view.GetListCtrl(), {"P19A"}));
        ChooseFirst(view);
    });
    // Set before the command, so that a question raised while it runs already finds its answer.
    questions_.answers = {UserQuestions::kOk};
    NewJobFromTemplate(QStringLiteral("Oud"));
    EXPECT_TRUE(ran_);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Oud");
    EXPECT_EQ(OpenJob()->GetPageCount(), 2);
    ASSERT_NE(OpenJob()->GetPaperInfo(), nullptr);
    EXPECT_EQ(OpenJob()->GetPaperInfo()->sizeName, "A4");
    EXPECT_TRUE(fs::is_regular_file(JobFile("Oud")));

    // Open template offers the store only; Cancel leaves the job as it is.
    WhenWindowOpens([](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        EXPECT_EQ(static_cast<CFLVwSelectTmpltFolder&>(*window.FolderView()).GetBranchItem(), nullptr);
        EXPECT_TRUE(Shows(*view.GetListCtrl(), {"Bruiloft"}));
        window.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(ChooseMenuItem(kCommandOpenTemplate));
    EXPECT_TRUE(ran_);
    // Still the job from the second round, which shows that cancelling replaced nothing.
    EXPECT_STREQ(OpenJob()->GetJobName(), "Oud");
}

}  // namespace
}  // namespace apptest
