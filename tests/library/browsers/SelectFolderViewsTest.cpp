/*
 * Drives the two folder views as live widgets over a directory tree of the test's own, and checks
 * what they leave in three places: on disk, in the user settings and in the folderChanged signals.
 * The fixture moves HOME before a view is built, because the default job folder and the fallback
 * selection depend on it. Job views are filled by OnInitialUpdate and then SelectLastFolder, while
 * the template view's branch can be read straight after construction. Menu commands run through a
 * replaced menu runner, so no menu waits for input. The last test joins the folder view to the job
 * thumbnail list.
 */
#include "library/browsers/CFLJobThumbList.h"
#include "library/browsers/CFLTmpltFolderTreeCtrl.h"
#include "library/browsers/CFLVwSelectJobFolder.h"
#include "library/browsers/CFLVwSelectTmpltFolder.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "library/LibraryStringIds.h"
#include "library/thumbnails/ThumbnailCellCache.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "library/thumbnails/ThumbsLoaderFlags.h"
#include "storage/XmlStorageServices.h"

#include "JobStoreFolder.h"
#include "storage/PreviousTreeFixture.h"
#include "support/TreeItemTexts.h"
#include "support/UserServiceDoubles.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder views in a home of the test's own, with empty settings and, on
// request, a previous version's template tree.
class SelectFolderViewsTest : public previoustest::PreviousTreeFixture {
protected:
    // The old environment is saved before it is overwritten, and the new home must stand before a
    // test constructs its view. TearDown undoes this in reverse, with the base fixture last.
    void SetUp() override
    {
        PreviousTreeFixture::SetUp();
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        // Folimo2/Job below Documents is left unmade, so that the first test can see the view
        // create it.
        fs::create_directories(Path("home/Documents"));
        qputenv("HOME", QByteArray::fromStdString(Path("home")));
        // With this variable set, the data directory would be taken from it and lie outside the
        // test's home; unset, it falls back to a place below HOME.
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. Testing for null keeps the two apart, so a variable that was unset does not
        // come back as an empty one.
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        PreviousTreeFixture::TearDown();
    }

    // Builds the expected path without touching the disk, so a test that finds this folder there
    // knows that something else made it.
    QString JobFolder() const { return QString::fromStdString(Path("home/Documents/Folimo2/Job")); }

    static std::string Setting(const char* key, const char* name)
    {
        std::string value;
        ReadRegString(platform::RegHive::User, RegKeyPath(key), name, &value);
        return value;
    }
    // The job folder tests use kind 3. Index 0 is the latest folder: after "2023" is remembered in
    // the last test it stands at 0, and the job folder at 1.
    static std::string Recent(int kind, int index)
    {
        std::string value;
        LoadRecentFolder(kind, index, &value);
        return value;
    }

    // Right-clicks the item; the menu's entries come back as (text, enabled),
    // and the entry `choose` (a command id, 0 for none) is chosen.
    static std::vector<std::pair<int, bool>> RightClick(CFLVwSelectJobFolder& view, QTreeWidgetItem* item,
                                                        int choose = 0)
    {
        std::vector<std::pair<int, bool>> entries;
        // Stands in for running the menu: it notes the entries and returns the action as if the
        // user had picked it. Null means the menu was closed without a choice.
        view.SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                entries.emplace_back(action->data().toInt(), action->isEnabled());
                if (action->data().toInt() == choose)
                    chosen = action;
            }
            return chosen;
        });
        CFLJobFolderTreeCtrl* tree = view.GetTree();
        // The rectangle below is in viewport coordinates, so an item scrolled out of sight would
        // put the click outside the viewport.
        tree->scrollToItem(item);
        const QPoint pos = tree->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
        // sendEvent returns after the event is handled, so the menu has run and its command is
        // done by the time the entries are returned.
        QApplication::sendEvent(tree->viewport(), &event);
        return entries;
    }

    QByteArray savedHome_;
    QByteArray savedDataHome_;
};

TEST_F(SelectFolderViewsTest, TheFirstUseMakesTheDefaultJobFolderAndSelectsIt)
{
    CFLVwSelectJobFolder view;
    view.OnInitialUpdate();
    EXPECT_TRUE(fs::is_directory(JobFolder().toStdString()));
    EXPECT_EQ(Recent(3, 0), JobFolder().toStdString());
    EXPECT_EQ(Setting("SelectJob", "LastFolder"), JobFolder().toStdString());
    // The spy starts after OnInitialUpdate, so the single change counted below comes from
    // SelectLastFolder.
    QSignalSpy changes(&view, &CFLVwSelectJobFolder::folderChanged);
    view.SelectLastFolder();
    QString selected;
    // The return value is the length of the path; with no folder selected it is 0, as the test of
    // the missing recent folder checks.
    EXPECT_EQ(view.GetSelectedFolder(&selected), JobFolder().size());
    EXPECT_EQ(selected, JobFolder());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<const OldTemplateNode*>(), nullptr);
}

TEST_F(SelectFolderViewsTest, WhereNeitherTheLastNorTheDefaultFolderIsThereHomeIsSelectedAndListed)
{
    // The last folder and the job store have gone since.
    ASSERT_TRUE(SaveLastFolder(RegKeyPath("SelectJob"), Path("home/Weg/Albums")));
    // OnInitialUpdate is not called here: on first use it makes the default job folder, and then
    // the fallback to home would not be reached.
    CFLVwSelectJobFolder view;
    QSignalSpy changes(&view, &CFLVwSelectJobFolder::folderChanged);
    view.SelectLastFolder();
    QString selected;
    view.GetSelectedFolder(&selected);
    EXPECT_EQ(selected.toStdString(), Path("home"));
    EXPECT_EQ(changes.size(), 1) << "the list hears of the folder the tree shows";
    EXPECT_EQ(view.GetTree()->SelectPath(QString::fromStdString(Path("home"))), view.GetTree()->currentItem());
}

TEST_F(SelectFolderViewsTest, AMissingRecentFolderIsRemovedWhenChosen)
{
    fs::create_directories(Path("home/Reizen"));
    ASSERT_TRUE(SaveRecentFolder(3, 0, Path("home/Reizen")));
    ASSERT_TRUE(SaveRecentFolder(3, 1, Path("home/Weg")));
    CFLVwSelectJobFolder view;
    view.OnInitialUpdate();
    // The missing folder is listed too. It is dropped when it is chosen, not when the list is
    // filled.
    ASSERT_EQ(view.GetCombo()->RecentEntries().size(), 2u);
    view.GetCombo()->setCurrentIndex(1);
    // Setting the index from code does not make QComboBox emit its activated signal, so the test
    // calls the handler itself.
    view.OnSelChangeCombo(1);
    ASSERT_EQ(view.GetCombo()->RecentEntries().size(), 1u);
    EXPECT_EQ(view.GetCombo()->currentIndex(), -1);
    QString selected;
    EXPECT_EQ(view.GetSelectedFolder(&selected), 0);

    view.GetCombo()->setCurrentIndex(0);
    view.OnSelChangeCombo(0);
    view.GetSelectedFolder(&selected);
    EXPECT_EQ(selected.toStdString(), Path("home/Reizen"));
    EXPECT_EQ(view.GetCombo()->RecentEntries().size(), 1u);
}

TEST_F(SelectFolderViewsTest, OnlyAChosenJobRemembersTheFolder)
{
    fs::create_directories(Path("home/Albums"));
    // The order matters because settings last from one round to the next. Were 1 to run first,
    // Albums would already be the latest recent folder, and the round with 2 could not tell
    // remembering from leaving alone.
    for (const int result : {2, 1}) {
        SCOPED_TRACE(result);
        ASSERT_TRUE(SaveLastFolder(RegKeyPath("SelectJob"), Path("home/Albums")));
        CFLVwSelectJobFolder view;
        view.OnInitialUpdate();
        const std::string before = Recent(3, 0);
        view.SelectLastFolder();
        // Overwrites the stored folder while the view still has Albums selected. Afterwards
        // "elders" proves that nothing was written, and Albums that RememberFolder wrote the
        // selection.
        ASSERT_TRUE(SaveLastFolder(RegKeyPath("SelectJob"), "elders"));
        view.RememberFolder(result);
        EXPECT_TRUE(view.GetCombo()->RecentEntries().empty());
        EXPECT_EQ(Setting("SelectJob", "LastFolder"), result == 1 ? Path("home/Albums") : "elders");
        EXPECT_EQ(Recent(3, 0), result == 1 ? Path("home/Albums") : before);
    }
}

TEST_F(SelectFolderViewsTest, TheBranchOfThePreviousVersionFollowsTheMode)
{
    // The constructor's argument sets the mode: 1 leaves the branch out, 0 adds it as the last
    // top-level item.
    CFLVwSelectTmpltFolder withoutBranch(1);
    EXPECT_EQ(withoutBranch.GetBranchItem(), nullptr);
    for (int i = 0; i < withoutBranch.GetTree()->topLevelItemCount(); ++i)
        EXPECT_NE(withoutBranch.GetTree()->topLevelItem(i)->text(0), "Ver.1 Template");

    // No previous version recorded: the six categories alone.
    CFLVwSelectTmpltFolder view(0);
    QTreeWidgetItem* branch = view.GetBranchItem();
    ASSERT_NE(branch, nullptr);
    CFLJobFolderTreeCtrl* tree = view.GetTree();
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1), branch);
    EXPECT_EQ(branch->text(0), "Ver.1 Template");
    EXPECT_EQ(ChildTexts(branch), (QStringList{"Album", "Vergroting", "Poster", "Kalender", "Index", "Cd-label"}));
    for (int i = 0; i < branch->childCount(); ++i)
        EXPECT_EQ(branch->child(i)->childCount(), 0);
}

TEST_F(SelectFolderViewsTest, BranchItemsSendTheirNodesAndAllowNoFolderCommand)
{
    RecordRoot();
    // The files are written before the view is built, since the branch is read without a further
    // update. P/19 becomes Album, A4 with two groups; R/22 becomes Poster, Groot Formaat with one.
    WriteIni("P/19", "[GROUPS]\r\nGROUP_1=Bruiloft\r\nGROUP_2=Kerst\r\n");
    WriteIni("R/22", "[GROUPS]\r\nGROUP_1=Groot\r\n");
    CFLVwSelectTmpltFolder view(0);
    view.resize(400, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTreeWidgetItem* branch = view.GetBranchItem();
    ASSERT_NE(branch, nullptr);
    QTreeWidgetItem* album = Child(branch, "Album");
    ASSERT_EQ(ChildTexts(album), QStringList{"A4"});
    QTreeWidgetItem* a4 = Child(album, "A4");
    EXPECT_EQ(ChildTexts(a4), (QStringList{"Bruiloft", "Kerst"}));
    EXPECT_EQ(ChildTexts(Child(branch, "Poster")), QStringList{"Groot Formaat"});
    EXPECT_EQ(Child(branch, "Vergroting")->childCount(), 0);

    // Fields that do not apply to a level stay 0 or empty. Categories count from 1 in branch
    // order, so Poster, the third, is 3; its group "Groot" from R/22 gives category 3, paper group
    // 22.
    const struct {
        QTreeWidgetItem* item;
        OldTemplateNode node;
    } rows[] = {
        {album, {OldTemplateNode::kCategory, 1, 0, ""}},
        {a4, {OldTemplateNode::kPaperGroup, 1, 19, ""}},
        {Child(a4, "Kerst"), {OldTemplateNode::kTemplateGroup, 1, 19, "Kerst"}},
        {Child(Child(Child(branch, "Poster"), "Groot Formaat"), "Groot"), {OldTemplateNode::kTemplateGroup, 3, 22, "Groot"}},
    };
    CFLJobFolderTreeCtrl* tree = view.GetTree();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item->text(0).toStdString());
        QSignalSpy changes(&view, &CFLVwSelectJobFolder::folderChanged);
        tree->setCurrentItem(row.item);
        ASSERT_EQ(changes.size(), 1);
        const auto* node = changes[0][0].value<const OldTemplateNode*>();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->level, row.node.level);
        EXPECT_EQ(node->category, row.node.category);
        EXPECT_EQ(node->paperGroup, row.node.paperGroup);
        EXPECT_EQ(node->groupName, row.node.groupName);

        // The three entries keep their place in the menu and are disabled, since a branch item has
        // no folder on disk to act on.
        const std::vector<std::pair<int, bool>> greyed = {{CFLVwSelectJobFolder::kCommandNewFolder, false},
                                                          {CFLVwSelectJobFolder::kCommandDeleteFolder, false},
                                                          {CFLVwSelectJobFolder::kCommandRenameFolder, false}};
        EXPECT_EQ(RightClick(view, row.item), greyed);
        EXPECT_EQ(tree->currentItem(), row.item) << "the selection stays";
    }
    // A folder on disk sends no node.
    fs::create_directories(Path("home/Sjablonen"));
    // The directory was made after the tree was built, and SelectPath must still find it.
    QTreeWidgetItem* folder = tree->SelectPath(QString::fromStdString(Path("home/Sjablonen")));
    ASSERT_NE(folder, nullptr);
    // Created after SelectPath, so the one change counted is that of SelectFolderItem, even if the
    // item was current already.
    QSignalSpy changes(&view, &CFLVwSelectJobFolder::folderChanged);
    tree->SelectFolderItem(folder);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<const OldTemplateNode*>(), nullptr);
    const auto entries = RightClick(view, folder);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].second) << "a folder may be made inside";
}

// The user's way through the job window's two halves, as the window will
// hold them: the folder view beside the job list.
TEST_F(SelectFolderViewsTest, UserPicksFoldersAndChangesThemThroughTheMenu)
{
    // Registered by address, so it must outlive the widgets that use it; the last line of the test
    // clears the registration before this object goes.
    XmlStorageServices storage;
    CFLStorageServices::Register(&storage);
    fltest::RecordedMessages messages;
    fltest::ScriptedQuestions questions;
    const std::string jobs = JobFolder().toStdString();
    // Each job has its own colour, so a pixel of a thumbnail tells which job it was built from.
    jobstore::WriteJob(jobs, "Reis", QColor(220, 20, 20));
    jobstore::WriteJob(jobs, "Feest", QColor(20, 20, 220));
    jobstore::WriteJob(jobs + "/2023", "Oud", QColor(20, 220, 20));

    // Scheduler and cache stand outside the inner block: the list holds pointers to both and must
    // be destroyed before them.
    ThumbnailScheduler scheduler(2);
    ThumbnailCellCache cache;
    {
        QSplitter window;
        auto* view = new CFLVwSelectJobFolder(&window);
        auto* list = new CFLJobThumbList(&window);
        list->SetThumbnailScheduler(&scheduler);
        list->SetCellCache(&cache);
        // Connected before the first selection, so the list gets its first folder through the
        // signal, like the later ones.
        QObject::connect(view, &CFLVwSelectJobFolder::folderChanged, list, [&](const OldTemplateNode*) {
            QString folder;
            view->GetSelectedFolder(&folder);
            list->SetFolder(folder);
        });
        // Names are used up in the order of the menu steps: "Archief" for the new folder, "Archief
        // 2" for the rename. A further request returns false, as if cancelled.
        std::deque<QString> names{"Archief", "Archief 2"};
        view->GetTree()->SetFolderNameRunner([&](QWidget*, const QString&, QString* name) {
            if (names.empty())
                return false;
            *name = names.front();
            names.pop_front();
            return true;
        });
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        view->OnInitialUpdate();
        view->SelectLastFolder();
        // The flag alone could still be that of the previous folder, and the texts alone could
        // come before the pictures. Waiting for both, with the scan ended, makes the pixel checks
        // below sound.
        const auto shown = [&](const QStringList& expected) {
            return QTest::qWaitFor([&] {
                QStringList texts;
                for (int i = 0; i < list->Model().rowCount(); ++i)
                    texts << list->Model().GetText(i, 0);
                return texts == expected && !list->IsScanning()
                    && (list->GetLoaderFlags() & ThumbsLoaderFlags::kAllBuilt);
            }, 20000);
        };
        ASSERT_TRUE(shown({"Feest", "Reis"}));
        const auto middle = [&](int index) {
            return list->Model().data(list->Model().index(index), Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(32, 32);
        };
        // Names come sorted, so index 0 is Feest, painted with blue 220, although Reis was written
        // first. The limit of 180 leaves room for loss in scaling and coding.
        EXPECT_GT(middle(0).blue(), 180);
        EXPECT_GT(middle(1).red(), 180);

        // The user clicks "2023" in the tree.
        CFLJobFolderTreeCtrl* tree = view->GetTree();
        QTreeWidgetItem* jobItem = tree->SelectPath(JobFolder());
        ASSERT_NE(jobItem, nullptr);
        // A child of a collapsed item has an empty rectangle, so there would be nothing to click.
        jobItem->setExpanded(true);
        QTreeWidgetItem* year = Child(jobItem, "2023");
        ASSERT_NE(year, nullptr);
        tree->scrollToItem(year);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(year).center());
        ASSERT_TRUE(shown({"Oud"}));
        EXPECT_GT(middle(0).green(), 180);

        // Through the folder menu: a new folder, renamed, then deleted.
        RightClick(*view, jobItem, CFLVwSelectJobFolder::kCommandNewFolder);
        EXPECT_TRUE(fs::is_directory(jobs + "/Archief"));
        QTreeWidgetItem* archive = Child(jobItem, "Archief");
        ASSERT_NE(archive, nullptr);
        RightClick(*view, archive, CFLVwSelectJobFolder::kCommandRenameFolder);
        EXPECT_FALSE(fs::exists(jobs + "/Archief"));
        EXPECT_TRUE(fs::is_directory(jobs + "/Archief 2"));
        // The answer must be in place before the menu runs, because the question is asked during
        // the RightClick call.
        questions.answers = {UserQuestions::kOk};
        RightClick(*view, Child(jobItem, "Archief 2"), CFLVwSelectJobFolder::kCommandDeleteFolder);
        EXPECT_FALSE(fs::exists(jobs + "/Archief 2"));
        // One question in total: neither making nor renaming the folder asked anything.
        EXPECT_EQ(questions.asked, std::vector<int>{kStringDeleteFolderQuestion});
        EXPECT_EQ(Child(jobItem, "Archief 2"), nullptr);

        // Choosing a job in "2023" remembers that folder.
        tree->SelectFolderItem(Child(jobItem, "2023"));
        view->RememberFolder(1);
    }
    EXPECT_EQ(Recent(3, 0), jobs + "/2023");
    // The job folder, recorded by OnInitialUpdate, has moved down one place to make room for
    // "2023".
    EXPECT_EQ(Recent(3, 1), jobs);
    EXPECT_EQ(Setting("SelectJob", "LastFolder"), jobs + "/2023");
    CFLStorageServices::Register(nullptr);
}

}  // namespace
