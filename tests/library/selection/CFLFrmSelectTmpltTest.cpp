/*
 * Drives the modal template window from inside its own event loop and compares what it reports
 * with the folders on disk. Each test presets a shared choice record, opens the window through
 * Run, acts on it in a callback, and checks the returned answer and the record afterwards. The
 * fixture redirects HOME, registers the storage services and writes one store template before the
 * window opens. The templates are real files, so deleting, moving and renaming are checked in the
 * list as well as in the file system.
 */
#include "library/selection/CFLFrmSelectTmplt.h"

#include "common/InstallFolders.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserQuestions.h"
#include "library/browsers/CFLTmpltThumbList.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"
#include "library/selection/CFLVwSelectTmpltList.h"
#include "library/selection/SelectionWindowPlacement.h"
#include "library/selection/StoredItemDrag.h"
#include "library/selection/TemplateChoice.h"
#include "model/FileWriteModes.h"
#include "platform/files/ShellFiles.h"
#include "platform/files/Trash.h"
#include "storage/XmlStorageServices.h"
#include "widgets/ChangeInfoDialog.h"

#include "../browsers/JobStoreFolder.h"
#include "storage/PreviousTreeFixture.h"
#include "support/CraftedInputs.h"
#include "support/UserServiceDoubles.h"
#include "support/WhenWindowShows.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The template window over a store in a home of the test's own and a
// previous version's template tree with one group, "Kerst".
class CFLFrmSelectTmpltTest : public previoustest::PreviousTreeFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the changes made here nest
        // inside its lifetime.
        PreviousTreeFixture::SetUp();
        savedHome_ = qgetenv("HOME");
        fs::create_directories(Path("home/Documents"));
        qputenv("HOME", QByteArray::fromStdString(Path("home")));
        CFLStorageServices::Register(&storage_);
        RecordRoot();
        // The group entry names a section, and that section lists the template. The first test
        // finds the result in the tree as Album, A4, Kerst with T3000001 in it.
        WriteIni("P/19", "[GROUPS]\r\nGROUP_1=Kerst\r\n[Kerst]\r\nNO_1=T3000001\r\n");
        crafted::previous::JobFileContents contents;
        contents.pages.push_back(QStringLiteral("PAGE1.FLD"));
        WriteTemplate("T3000001", contents);
        WriteMachineString(kRegRootPath, "SETTEMPLATE_FOLDER", Path("home/Documents/Folimo2/Template/Set Template"));
        // Fills store_, on which the following steps and the tests' path checks rest. A failure
        // here ends SetUp before anything is written to an empty path.
        ASSERT_TRUE(GetSetTemplateFolder(&store_));
        fs::create_directories(store_);
        // Creates Bruiloft.STF as a folder with Bruiloft.TOF inside. The list shows it without an
        // extension, as "Bruiloft".
        jobstore::WriteJob(store_, {"Bruiloft.STF", "Bruiloft.TOF"}, kJobWriteTemplate);
        owner_.resize(300, 200);
        owner_.show();
    }
    void TearDown() override
    {
        // A mover set by a test can hold references to that test's locals, so it is removed before
        // the next test could call it.
        platform::Trash::SetMover({});
        // The registered pointer refers to a member of this fixture and must be withdrawn before
        // the fixture is destroyed.
        CFLStorageServices::Register(nullptr);
        qputenv("HOME", savedHome_);
        PreviousTreeFixture::TearDown();
    }

    // Runs the window in `mode`; `user` acts in it once it shows, and the
    // window is closed afterwards if still open.
    int Run(int mode, const std::function<void(CFLFrmSelectTmplt&, CFLVwSelectTmpltList&)>& user)
    {
        // Becomes true only if the callback was reached. Without the check on it, a test whose
        // window never showed would skip its inner expectations unnoticed.
        bool ran = false;
        // Must be arranged before RunModal, which does not return until the window is finished.
        WhenWindowShows<CFLFrmSelectTmplt>(
            [user](CFLFrmSelectTmplt& window) { user(window, *static_cast<CFLVwSelectTmpltList*>(window.ListView())); },
            &ran);
        // Only the mode is set here, so values a test put in the other fields beforehand reach the
        // window unchanged.
        choice_.mode = mode;
        const int answer = (new CFLFrmSelectTmplt(&owner_, &choice_, nullptr))->RunModal();
        EXPECT_TRUE(ran);
        return answer;
    }

    // Takes the names in row order, so comparing the result with a list also checks the sorting.
    static QStringList Names(CFLJobThumbList& list)
    {
        QStringList names;
        for (int i = 0; i < list.Model().rowCount(); ++i)
            names << list.Model().GetText(i, 0);
        return names;
    }
    // Waits up to 20 seconds while events keep running. Matching names alone are not enough: the
    // scan must have ended too, or rows could still change under the test.
    static bool Shows(CFLJobThumbList& list, const QStringList& names)
    {
        return QTest::qWaitFor([&] { return Names(list) == names && !list.IsScanning(); }, 20000);
    }
    // Replaces any earlier selection with row 0. The list must already be filled, since an empty
    // model has no valid index for that row.
    static void SelectFirst(CFLJobThumbList& list)
    {
        list.selectionModel()->setCurrentIndex(list.Model().index(0), QItemSelectionModel::ClearAndSelect);
    }
    // Descends one level for each text in the path. A missing step, or a null parent, makes the
    // result null and the remaining steps fall through. With equal texts among siblings the last
    // one wins, and an empty path gives back the parent itself.
    static QTreeWidgetItem* Find(QTreeWidgetItem* parent, const QStringList& path)
    {
        QTreeWidgetItem* at = parent;
        for (const QString& text : path) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; at && i < at->childCount(); ++i) {
                if (at->child(i)->text(0) == text)
                    next = at->child(i);
            }
            at = next;
        }
        return at;
    }

    XmlStorageServices storage_;
    QWidget owner_;
    // The window receives the address of this record and reports the chosen template in it, so it
    // has to outlive RunModal.
    TemplateChoice choice_;
    std::string store_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;

private:
    QByteArray savedHome_;
};

TEST_F(CFLFrmSelectTmpltTest, APreviousVersionTemplateIsChosenByNameAndLeavesTheFoldersAlone)
{
    // Marker values that match no real template. They must come back untouched, because a
    // previous-version template is reported by name only.
    choice_.folder = "before";
    choice_.path = "before/x.TOF";
    const int answer = Run(0, [this](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Sjabloon selecteren"));
        auto* folders = static_cast<CFLVwSelectTmpltFolder*>(window.FolderView());
        QTreeWidgetItem* group = Find(folders->GetBranchItem(), {"Album", "A4", "Kerst"});
        // An ASSERT in this callback leaves only the callback. Run then closes the window and the
        // checks after it still execute.
        ASSERT_NE(group, nullptr);
        folders->GetTree()->setCurrentItem(group);
        CFLJobThumbList& list = *view.GetListCtrl();
        EXPECT_TRUE(Shows(list, {"T3000001"}));
        EXPECT_TRUE(view.ShowsOldTemplates());
        ASSERT_EQ(Names(list), QStringList{"T3000001"});
        SelectFirst(list);
        EXPECT_TRUE(view.OkButton()->isEnabled());
        EXPECT_FALSE(view.CatalogButton()->isEnabled());
        EXPECT_TRUE(view.InfoPane()->toPlainText().contains(QStringLiteral("Naam:\nT3000001")));
        EXPECT_TRUE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandSortName));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandSortDate));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectTmplt::kCommandDeleteTemplate));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectTmplt::kCommandTemplateViewer));
        EXPECT_FALSE(window.IsCommandEnabled(CFLFrmSelectTmplt::kCommandTemplateInformation));
        // Previous-version templates are neither dragged nor dropped onto.
        EXPECT_FALSE(window.DropOnFolder(QString::fromStdString(Path("home/Documents")), true));
        QTreeWidget* tree = folders->GetTree();
        // The row has to be in view, because an item outside it has no usable rectangle and a null
        // target there would prove nothing.
        tree->scrollToItem(folders->GetBranchItem());
        EXPECT_EQ(window.GetDrag()->TargetAt(tree->visualItemRect(folders->GetBranchItem()).center()), nullptr);
        EXPECT_EQ(window.GetDrag()->TargetAt(tree->visualItemRect(group).center()), nullptr);
        // Stands in for a double click on the row and ends the window with a choice, so it comes
        // last.
        emit list.doubleClicked(list.Model().index(0));
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(choice_.oldVersion, 1);
    EXPECT_EQ(choice_.name, "T3000001");
    EXPECT_EQ(choice_.folder, "before");
    EXPECT_EQ(choice_.path, "before/x.TOF");
    // The recent folders belong to templates of the store.
    std::string last;
    // Passes when the key is absent and also when it holds an empty value.
    EXPECT_FALSE(LoadLastFolder(SelectTemplateKey(), &last) && !last.empty());
    std::string recent;
    EXPECT_FALSE(LoadRecentFolder(4, 0, &recent) && !recent.empty());
}

TEST_F(CFLFrmSelectTmpltTest, AStoreTemplateIsDeletedOrChosenWithItsFolder)
{
    jobstore::WriteJob(store_, {"Kerst.STF", "Kerst.TOF"}, kJobWriteTemplate);
    std::vector<std::string> trashed;
    // Really removes the folder, so that the list and disk agree afterwards. A path that does not
    // exist removes 0 entries and is reported as a failure.
    platform::Trash::SetMover([&trashed](const std::string& path) {
        trashed.push_back(fs::path(path).filename().string());
        return fs::remove_all(path) > 0;
    });
    const int answer = Run(1, [this, &trashed](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        auto* folders = static_cast<CFLVwSelectTmpltFolder*>(window.FolderView());
        EXPECT_EQ(folders->GetBranchItem(), nullptr);
        CFLJobThumbList& list = *view.GetListCtrl();
        // Waits for the count only, and the row is then looked up by name, so the sort order does
        // not matter here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Names(list).size() == 2 && !list.IsScanning(); }, 20000));
        EXPECT_FALSE(view.ShowsOldTemplates());
        const int kerst = static_cast<int>(Names(list).indexOf("Kerst"));
        list.selectionModel()->setCurrentIndex(list.Model().index(kerst), QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(view.CatalogButton()->isEnabled());
        EXPECT_TRUE(window.IsCommandEnabled(CFLFrmSelectJob::kCommandSortDate));
        // Queued before the command, since the confirmation is asked while RunCommand is
        // executing.
        questions_.answers = {UserQuestions::kOk};
        window.RunCommand(CFLFrmSelectTmplt::kCommandDeleteTemplate);
        EXPECT_EQ(questions_.asked, std::vector<int>{20014});
        EXPECT_EQ(trashed, std::vector<std::string>{"Kerst.STF"});
        EXPECT_EQ(Names(list), QStringList{"Bruiloft"});
        SelectFirst(list);
        view.OkButton()->click();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(choice_.oldVersion, 0);
    EXPECT_EQ(choice_.folder, store_ + "/Bruiloft.STF");
    EXPECT_EQ(choice_.path, store_ + "/Bruiloft.STF/Bruiloft.TOF");
}

TEST_F(CFLFrmSelectTmpltTest, EachTemplateIsMovedOnItsOwnAndOneThatFailsStays)
{
    jobstore::WriteJob(store_, {"Doop.STF", "Doop.TOF"}, kJobWriteTemplate);
    jobstore::WriteJob(store_, {"Feest.STF", "Feest.TOF"}, kJobWriteTemplate);
    const std::string target = store_ + "/Ander";
    fs::create_directories(target);
    const int answer = Run(1, [&](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        CFLJobThumbList& list = *view.GetListCtrl();
        // Bruiloft, Doop and Feest make three. The empty target folder Ander also lies in the
        // store but is not listed as a template.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Names(list).size() == 3 && !list.IsScanning(); }, 20000));
        // The target on another volume, where Doop's copy breaks off.
        StoredJobFiles::Seams seams;
        // Any path starting with the target counts as volume 2, the rest as volume 1. Moving
        // store_/Feest.STF to store_/Ander thus goes from 1 to 2 and takes the copying route.
        seams.volumeOf = [target](const std::string& path) -> std::optional<std::uint64_t> {
            return path.rfind(target, 0) == 0 ? 2 : 1;
        };
        seams.copyTree = [](const std::string& from, const std::string& to) {
            // Fails before anything is written, and only for Doop; the other two are copied for
            // real.
            if (from.find("Doop.STF") != std::string::npos)
                return static_cast<int>(platform::ShellFiles::kIoError);
            return platform::ShellFiles::Copy(from, to, {}, nullptr);
        };
        window.SetFileSeams(seams);
        list.selectAll();
        EXPECT_TRUE(window.IsCommandEnabled(CFLFrmSelectTmplt::kCommandDeleteTemplate));
        // The drop reports success although one of the three templates stayed behind. The failure
        // shows up as a single message.
        EXPECT_TRUE(window.DropOnFolder(QString::fromStdString(target), false));
        EXPECT_EQ(Names(list), QStringList{"Doop"});
        EXPECT_TRUE(fs::is_regular_file(store_ + "/Doop.STF/Doop.TOF"));
        EXPECT_TRUE(fs::is_regular_file(target + "/Bruiloft.STF/Bruiloft.TOF"));
        EXPECT_TRUE(fs::is_regular_file(target + "/Feest.STF/Feest.TOF"));
        EXPECT_FALSE(fs::exists(target + "/Doop.STF"));
        EXPECT_FALSE(fs::exists(store_ + "/Feest.STF"));
        EXPECT_EQ(messages_.shown, std::vector<QString>{LoadString(61790)});
    });
    // No template was confirmed; the window was still open when the callback ended and was closed
    // by Run.
    EXPECT_EQ(answer, 2);
}

TEST_F(CFLFrmSelectTmpltTest, InformationRenamesAStoreTemplateWithItsFolderAndFile)
{
    const int answer = Run(1, [&](CFLFrmSelectTmplt& window, CFLVwSelectTmpltList& view) {
        CFLJobThumbList& list = *view.GetListCtrl();
        ASSERT_TRUE(Shows(list, {"Bruiloft"}));
        SelectFirst(list);
        ASSERT_TRUE(window.IsCommandEnabled(CFLFrmSelectTmplt::kCommandTemplateInformation));
        QString caption;
        // Takes the place of showing the dialog, so it must be set before the command runs.
        // Accepting the dialog makes the runner return true, which lets the new values be applied.
        window.SetInfoDialogRunner([&caption](ChangeInfoDialog& dialog) {
            caption = dialog.windowTitle();
            dialog.SetName(QStringLiteral("Huwelijk"));
            dialog.SetCustomerName(QStringLiteral("Jansen"));
            dialog.SetComment(QStringLiteral("Juni"));
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        window.RunCommand(CFLFrmSelectTmplt::kCommandTemplateInformation);
        EXPECT_EQ(caption, QStringLiteral("Sjablooninfo wijzigen"));
        EXPECT_EQ(Names(list), QStringList{"Huwelijk"});
        EXPECT_TRUE(fs::is_regular_file(store_ + "/Huwelijk.STF/Huwelijk.TOF"));
        EXPECT_FALSE(fs::exists(store_ + "/Bruiloft.STF"));
        const QString info = view.InfoPane()->toPlainText();
        EXPECT_TRUE(info.contains(QStringLiteral("Huwelijk"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Jansen"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Juni"))) << info.toStdString();
        EXPECT_TRUE(messages_.shown.empty());
        // Selects the renamed row explicitly, so that the choice below must carry the new folder
        // and file name.
        SelectFirst(list);
        view.OkButton()->click();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(choice_.path, store_ + "/Huwelijk.STF/Huwelijk.TOF");
}

}  // namespace
