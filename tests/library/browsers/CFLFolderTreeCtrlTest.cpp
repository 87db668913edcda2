/*
 * Drives the folder tree against real folders in a temporary tree and compares its items,
 * selection and notices with what is on disk. Folders are read when an item is opened, while a
 * worker finds out separately which unopened items have subfolders and posts its answers to the
 * tree's event queue. Several tests therefore depend on when events are processed: an answer lands
 * during a wait or processEvents, and by then the tree may have been refreshed, rebuilt or
 * destroyed. Other groups point HOME at a folder of their own, mix in items that belong to the
 * tree's owner, or rename folders through the label editor.
 */
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/FolderTreeItemData.h"
#include "library/browsers/SubFolderProbe.h"

#include "support/TempTree.h"
#include "support/TreeItemTexts.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

TEST(FolderTreeCtrl, AFolderRootShowsItsFoldersSortedButNotHiddenOrDatabaseOnes)
{
    TempTree disk;
    for (const char* folder : {"Clipart/beta", "Clipart/Alpha/inner", "Clipart/.cache", "Clipart/FLThumbnails",
                               "Clipart/fltreedb", "Clipart/Gamma"})
        disk.Folder(folder);
    disk.File("Clipart/file.png");

    // The tree comes after the folders on disk, because SetRootFolder reads the first level during
    // the call.
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Clipart"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), QStringLiteral("Clipart"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(ChildTexts(root), (QStringList{"Alpha", "beta", "Gamma"}));
    // Every child shows its expand button at once; the worker takes it from
    // those without shown folders.
    EXPECT_EQ(Child(root, "beta")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // The wait runs the event loop, without which the worker's answer for "beta" would stay queued
    // and the button would stay.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Child(root, "beta")->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicator; }));
    EXPECT_EQ(Child(root, "Alpha")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // A second root replaces the first instead of joining it, so `root` and its children must not
    // be used from here on.
    EXPECT_EQ(tree.SetRootFolder(disk.QAt("Clipart"), QStringLiteral("Illustraties"))->text(0),
              QStringLiteral("Illustraties"));
    // A root that does not exist gives null and also leaves the tree empty; the earlier root is
    // not kept.
    EXPECT_EQ(tree.SetRootFolder(disk.QAt("missing")), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

// Plain ASCII names and names with accents are folded by different means;
// each row's order is the same with every collator backend.
TEST(FolderTreeCtrl, FolderNamesSortIgnoringCaseWithAndWithoutAccents)
{
    // Names that differ only in case still have a fixed order, the capital first: "beta" stands
    // before "BETA" in the input and after it in the result, so the input order does not decide
    // ties.
    const struct {
        QStringList names;
        QStringList sorted;
    } rows[] = {
        {{"beta", "Gamma", "alpha", "BETA"}, {"alpha", "BETA", "beta", "Gamma"}},
        {{"öl", "ärger", "Öl", "Ärger"}, {"Ärger", "ärger", "Öl", "öl"}},
    };
    for (const auto& row : rows) {
        // The sort works in place, so it gets a copy of the constant row.
        QStringList names = row.names;
        foldertree::SortFolderNames(&names);
        EXPECT_EQ(names, row.sorted);
    }
}

TEST(FolderTreeCtrl, ChildrenAreReadWhenTheItemIsOpened)
{
    TempTree disk;
    disk.Folder("Root/A/first");
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* a = Child(tree.SetRootFolder(disk.QAt("Root")), "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->childCount(), 0) << "nothing below an unopened item is read";

    // Made after the root was set, "second" can only show up if the folder is read at the moment
    // of opening.
    disk.Folder("Root/A/second");
    a->setExpanded(true);
    EXPECT_EQ(ChildTexts(a), (QStringList{"first", "second"}));
}

TEST(FolderTreeCtrl, HiddenEndingsAreComparedIgnoringCase)
{
    TempTree disk;
    // The dot is part of the ending: "PTF" and "NotPTF" stay because they do not end in ".PTF",
    // and "x.PTFS" stays because the ending is not at the end of the name.
    const struct {
        const char* name;
        bool shown;
    } rows[] = {
        {"Garden.PTF", false}, {"garden2.ptf", false}, {"Album.Stf", false}, {"PTF", true},
        {"NotPTF", true},      {"Photos", true},       {"x.PTFS", true},
    };
    for (const auto& row : rows)
        disk.Folder(std::string("Root/") + row.name);
    CFLFolderTreeCtrl tree;
    // The endings are set before the root, since they must already apply to the listing that
    // SetRootFolder makes.
    tree.excludedSuffixes = {QStringLiteral(".PTF"), QStringLiteral(".STF")};
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    ASSERT_NE(root, nullptr);
    for (const auto& row : rows)
        EXPECT_EQ(Child(root, row.name) != nullptr, row.shown) << row.name;
}

TEST(FolderTreeCtrl, SelectPathOpensTheWayWithoutSelectingAndSelectFolderItemSelects)
{
    TempTree disk;
    disk.Folder("Root/A/B/C");
    CFLFolderTreeCtrl tree;
    ASSERT_NE(tree.SetRootFolder(disk.QAt("Root")), nullptr);
    QSignalSpy notices(&tree, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);

    // The trailing slash is accepted and does not come back in the item's path. None of the items
    // on the way was open yet, so SelectPath has to read A and B before it can reach C.
    QTreeWidgetItem* c = tree.SelectPath(disk.QAt("Root/A/B/C/"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(c), disk.QAt("Root/A/B/C"));
    EXPECT_TRUE(c->parent()->isExpanded());
    EXPECT_TRUE(c->parent()->parent()->isExpanded());
    // With nothing selected the length is -1, which keeps it apart from an empty text; a null
    // pointer is allowed when the caller wants no text.
    EXPECT_EQ(tree.GetSelectedPath(nullptr), -1);
    EXPECT_EQ(notices.count(), 0);

    // A path that leads nowhere gives null, not the deepest folder that could still be reached:
    // for "Root/A/X" the answer is not A.
    for (const char* missing : {"Root/A/X", "Elsewhere", ""})
        EXPECT_EQ(tree.SelectPath(disk.QAt(missing)), nullptr) << missing;
    EXPECT_EQ(tree.SelectPath(QStringLiteral("relative/A")), nullptr);

    // Null is ignored: it neither sends a notice nor changes the selection.
    tree.SelectFolderItem(nullptr);
    EXPECT_EQ(notices.count(), 0);
    tree.SelectFolderItem(c);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front().front().toInt(), CFLFolderTreeCtrl::kSelectionChanged);
    QString path;
    // The return value is the length of the text handed out. With false as second argument that
    // text is the item's own label, so "C" gives 1.
    EXPECT_EQ(tree.GetSelectedPath(&path), disk.QAt("Root/A/B/C").size());
    EXPECT_EQ(path, disk.QAt("Root/A/B/C"));
    QString text;
    EXPECT_EQ(tree.GetSelectedPath(&text, false), 1);
    EXPECT_EQ(text, QStringLiteral("C"));
}

// This needs a file system that tells case apart, because "Fotos" and "fotos" have to exist side
// by side.
TEST(FolderTreeCtrl, PathComponentsInAnotherCaseAreFoundWhenOnlyOneFolderMatches)
{
    TempTree disk;
    for (const char* folder : {"Root/Fotos/2024", "Root/fotos/2023", "Root/Reizen/Italie", "Root/Deleted"})
        disk.Folder(folder);
    CFLFolderTreeCtrl tree;
    ASSERT_NE(tree.SetRootFolder(disk.QAt("Root")), nullptr);
    // Looking the folder up first makes sure its item exists, so the null expected later shows
    // that the refresh took the item away.
    ASSERT_NE(tree.FindPathItem(disk.QAt("Root/Deleted")), nullptr);
    fs::remove(disk.At("Root/Deleted"));
    tree.RefreshItem(nullptr);

    // An exact match wins, so "Fotos" and "fotos" each lead to their own folder. Otherwise a
    // single match ignoring case will do, judged per component: "REIZEN/italie" is settled in two
    // steps. "FOTOS" has two candidates and gives null, as the tree does not choose between them.
    const struct {
        const char* asked;
        const char* found;  // null: not found
    } rows[] = {
        {"Root/Fotos/2024", "Root/Fotos/2024"},
        {"Root/fotos/2023/", "Root/fotos/2023"},
        {"Root/REIZEN/italie", "Root/Reizen/Italie"},
        {"Root/FOTOS", nullptr},  // two folders match ignoring case, none exactly
        {"Root/Deleted", nullptr},
    };
    for (const auto& row : rows) {
        QTreeWidgetItem* item = tree.FindPathItem(disk.QAt(row.asked));
        if (!row.found) {
            EXPECT_EQ(item, nullptr) << row.asked;
            continue;
        }
        ASSERT_NE(item, nullptr) << row.asked;
        EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(item), disk.QAt(row.found)) << row.asked;
    }
}

TEST(FolderTreeCtrl, RefreshKeepsWhatExistsAndMovesAGoneSelectionUp)
{
    TempTree disk;
    for (const char* folder : {"Root/A/gone/deeper", "Root/A/kept", "Root/B"})
        disk.Folder(folder);
    CFLFolderTreeCtrl tree;
    tree.excludedSuffixes = {QStringLiteral(".PTF")};
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    QTreeWidgetItem* gone = tree.SelectPath(disk.QAt("Root/A/gone/deeper"));
    ASSERT_NE(gone, nullptr);
    tree.SelectFolderItem(gone);
    // These pointers are compared after the refresh to show that surviving items are kept and not
    // rebuilt. `gone` lies in the part that disappears and must not be used after it.
    QTreeWidgetItem* a = Child(root, "A");
    QTreeWidgetItem* kept = Child(a, "kept");
    QTreeWidgetItem* b = Child(root, "B");
    QSignalSpy notices(&tree, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);

    // One refresh has to deal with a vanished branch that holds the selection, a new folder, a new
    // folder with a hidden ending, and a first subfolder in B, which was never opened.
    fs::remove_all(disk.At("Root/A/gone"));
    disk.Folder("Root/A/new");
    disk.Folder("Root/A/Hidden.PTF");
    disk.Folder("Root/B/child");
    ASSERT_TRUE(tree.RefreshItem());

    EXPECT_EQ(ChildTexts(a), (QStringList{"kept", "new"})) << "refresh hides what the tree hides";
    EXPECT_EQ(Child(a, "kept"), kept) << "an item whose folder exists stays";
    EXPECT_EQ(Child(root, "B"), b);
    EXPECT_EQ(b->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "B has a child now";
    EXPECT_EQ(b->childCount(), 0) << "an item never opened is not read";
    QString path;
    ASSERT_GT(tree.GetSelectedPath(&path), 0);
    // The selection was "deeper", inside "gone". As both disappear, the search for a successor
    // starts at the level of "gone", where "kept" comes next.
    EXPECT_EQ(path, disk.QAt("Root/A/kept")) << "the next kept sibling takes the selection";
    EXPECT_EQ(notices.count(), 1) << "one notice for the refresh";

    // A selection with no kept sibling after it goes to its parent.
    tree.SelectFolderItem(Child(a, "new"));
    fs::remove_all(disk.At("Root/A/new"));
    // Given an item, the refresh covers that branch, which is enough to notice that "new" is gone.
    // "new" was the last child of A, so A itself is selected.
    ASSERT_TRUE(tree.RefreshItem(a));
    ASSERT_GT(tree.GetSelectedPath(&path), 0);
    EXPECT_EQ(path, disk.QAt("Root/A"));
}

TEST(FolderTreeCtrl, F5RefreshesTheTree)
{
    TempTree disk;
    disk.Folder("Root/A");
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    disk.Folder("Root/B");
    // The key event is sent straight to the widget, so the tree need not be shown or have the
    // focus.
    QTest::keyClick(&tree, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(root), (QStringList{"A", "B"}));
}

// The desktop tree's top items follow the user's home: the test's own, with
// the desktop folder the desktop uses without settings of its own.
class DesktopTree : public ::testing::Test {
protected:
    // HOME has to point at the test's folder before a tree asks for the desktop, so the tests in
    // this group build their tree in their own body and not as a member here.
    void SetUp() override
    {
        savedHome_ = qgetenv("HOME");
        disk_.Folder("home/Desktop/Op het bureau");
        disk_.Folder("home/Fotos/2024");
        disk_.Folder("outside/Albums");
        qputenv("HOME", QByteArray::fromStdString(disk_.At("home")));
    }
    // The environment belongs to the whole process; without this step later tests in the same run
    // would still see this home.
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
    }

    TempTree disk_;
    QByteArray savedHome_;
};

TEST_F(DesktopTree, TheTopItemsAreTheDesktopHomeAndTheComputer)
{
    CFLFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    // The order of the top items is fixed: 0 is the desktop, 1 the home folder and 2 the computer.
    // The other tests of this group count on these indexes.
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(tree.topLevelItem(0)), disk_.QAt("home/Desktop"));
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(tree.topLevelItem(1)), disk_.QAt("home"));
    EXPECT_EQ(tree.FindDesktopItem(false), tree.topLevelItem(0));
    QTreeWidgetItem* computer = tree.FindMyComputerItem(true);
    ASSERT_EQ(computer, tree.topLevelItem(2));
    EXPECT_EQ(computer->text(0), QStringLiteral("Deze computer"));
    EXPECT_TRUE(Child(computer, "tmp") || Child(computer, "usr")) << "it lists the folders of /";
    // There is no network item, and asking for one gives null even with true.
    EXPECT_EQ(tree.FindNetworkItem(true), nullptr);

    // The computer is a place, not a folder: choosing it gives no path.
    QSignalSpy notices(&tree, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);
    tree.SelectFolderItem(computer);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(tree.GetSelectedPath(nullptr), -1);
}

TEST_F(DesktopTree, PathsAreFoundBelowTheNearestTopItem)
{
    CFLFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    // The top items overlap: the desktop lies inside the home folder, and both lie below /, which
    // the computer item lists. The deepest top item that holds the path must win, so
    // "home/Desktop/Op het bureau" goes to 0 and not to 1 or 2, while "outside/Albums" is left for
    // the computer.
    const struct {
        std::string path;
        int top;
    } rows[] = {
        {disk_.At("home/Desktop/Op het bureau"), 0},
        {disk_.At("home/Desktop"), 0},
        {disk_.At("home/Fotos/2024"), 1},
        {disk_.At("outside/Albums"), 2},
    };
    for (const auto& row : rows) {
        QTreeWidgetItem* item = tree.SelectPath(QString::fromStdString(row.path));
        ASSERT_NE(item, nullptr) << row.path;
        EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(item), QString::fromStdString(row.path));
        QTreeWidgetItem* top = item;
        // Climbs to the item without a parent, which shows under which of the three the path was
        // found.
        while (top->parent())
            top = top->parent();
        EXPECT_EQ(tree.indexOfTopLevelItem(top), row.top) << row.path;
    }
    EXPECT_EQ(tree.SelectPath(disk_.QAt("outside/missing")), nullptr);
}

}  // namespace

TEST_F(DesktopTree, TheDocumentsAndPicturesFoldersAreFoundAndKnownAsSpecial)
{
    CFLFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    EXPECT_EQ(tree.FindMyDocumentsItem(false), nullptr) << "no documents folder yet";

    disk_.Folder("home/Documents");
    disk_.Folder("home/Pictures/Vakantie");
    // The folders were made after the tree was built, so a refresh comes before the lookups.
    tree.RefreshItem(nullptr);
    QTreeWidgetItem* documents = tree.FindMyDocumentsItem(false);
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(documents), disk_.QAt("home/Documents"));
    // Asked for with true, the item comes back opened, which also fills in the child used further
    // down.
    QTreeWidgetItem* pictures = tree.FindMyPicturesItem(true);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(pictures), disk_.QAt("home/Pictures"));
    EXPECT_TRUE(pictures->isExpanded());

    EXPECT_TRUE(CFLFolderTreeCtrl::IsSpecialFolderItem(documents));
    EXPECT_TRUE(CFLFolderTreeCtrl::IsSpecialFolderItem(pictures));
    EXPECT_TRUE(CFLFolderTreeCtrl::IsSpecialFolderItem(tree.FindDesktopItem(false)));
    // Being special does not pass to what lies inside: "Vakantie" is an ordinary folder although
    // its parent is not. The home folder and the computer do not count either, and null is
    // answered with false.
    EXPECT_FALSE(CFLFolderTreeCtrl::IsSpecialFolderItem(pictures->child(0)));
    EXPECT_FALSE(CFLFolderTreeCtrl::IsSpecialFolderItem(tree.topLevelItem(1))) << "home";
    EXPECT_FALSE(CFLFolderTreeCtrl::IsSpecialFolderItem(tree.FindMyComputerItem(false)));
    EXPECT_FALSE(CFLFolderTreeCtrl::IsSpecialFolderItem(nullptr));
}

namespace {

// The worker's answers wait in the event queue until the test lets them in.
void AnswersQueued(CFLFolderTreeCtrl& tree)
{
    // WaitForIdle lets the worker finish without running this thread's event loop, so its answers
    // are posted but not yet applied. The ASSERT leaves just this helper; the calling test goes on
    // after it fails.
    auto* probe = tree.findChild<SubFolderProbe*>();
    ASSERT_NE(probe, nullptr);
    probe->WaitForIdle();
}

TEST(FolderTreeSubFolders, AnAnswerFromBeforeARefreshIsDropped)
{
    TempTree disk;
    disk.Folder("Root/Empty");
    disk.Folder("Root/Full/inner");
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    ASSERT_NE(root, nullptr);
    // The worker must have looked at "Empty" while it was still empty; otherwise no outdated
    // answer would be waiting and the test would prove nothing.
    AnswersQueued(tree);

    // "Empty" was found empty, but gets a folder before that answer lands.
    disk.Folder("Root/Empty/now");
    ASSERT_TRUE(tree.RefreshItem());
    AnswersQueued(tree);
    // Now the answers from before and after the refresh are delivered together. The old one for
    // "Empty" says there are no subfolders and would take the expand button away if it were
    // applied.
    QCoreApplication::processEvents();
    EXPECT_EQ(Child(root, "Empty")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(Child(root, "Full")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // A rebuild drops them too.
    fs::remove(disk.At("Root/Empty/now"));
    root = tree.SetRootFolder(disk.QAt("Root"));
    AnswersQueued(tree);
    disk.Folder("Root/Empty/again");
    // The rebuild replaces the items, so `root` is taken anew. The answer still queued belongs to
    // an item of the previous tree, although the path is the same.
    root = tree.SetRootFolder(disk.QAt("Root"));
    AnswersQueued(tree);
    QCoreApplication::processEvents();
    EXPECT_EQ(Child(root, "Empty")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST(FolderTreeSubFolders, AnItemReadMeanwhileKeepsWhatItRead)
{
    TempTree disk;
    disk.Folder("Root/Later");
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* later = Child(tree.SetRootFolder(disk.QAt("Root")), "Later");
    // The answer "no subfolders" is now queued for "Later", and opening the item reads the new
    // folder before that answer arrives.
    AnswersQueued(tree);
    disk.Folder("Root/Later/made");
    later->setExpanded(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildTexts(later), QStringList{"made"});
    EXPECT_EQ(later->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
}

TEST(FolderTreeSubFolders, ATreeGoingWhileTheWorkerReadsIsSafe)
{
    TempTree disk;
    // Two hundred folders give the worker enough to do that a tree is likely to be destroyed while
    // it is still reading.
    for (int i = 0; i < 200; ++i)
        disk.Folder("Root/F" + std::to_string(i) + "/inner");
    for (int round = 0; round < 3; ++round) {
        CFLFolderTreeCtrl tree;
        ASSERT_NE(tree.SetRootFolder(disk.QAt("Root")), nullptr);
    }
    // Anything still queued for the destroyed trees would be delivered here. There is nothing to
    // compare; the test passes by getting through this without a crash.
    QCoreApplication::processEvents();
}

}  // namespace

namespace {

TEST(FolderTreeOwnerItems, TheTreeLeavesOwnerItemsAlone)
{
    TempTree disk;
    disk.Folder("Root/A/inner");
    disk.Folder("Root/C");
    CFLFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    ASSERT_NE(root, nullptr);
    // A null parent puts the item at the top level, next to the root folder. The last argument is
    // a value of the owner's choice, a number or a text, which the tree hands back unchanged.
    QTreeWidgetItem* top = tree.InsertOwnerItem(nullptr, QStringLiteral("Ver.1 Template"), QIcon(), 7);
    QTreeWidgetItem* below = tree.InsertOwnerItem(root, QStringLiteral("Eigen"), QIcon(), QStringLiteral("x"));
    QTreeWidgetItem* inner = tree.InsertOwnerItem(top, QStringLiteral("Binnen"), QIcon(), 8);

    EXPECT_EQ(CFLFolderTreeCtrl::ItemKind(top), CFLFolderTreeCtrl::kOwnerItem);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemKind(root), CFLFolderTreeCtrl::kShellItem);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemOwnerData(top).toInt(), 7);
    EXPECT_EQ(CFLFolderTreeCtrl::ItemOwnerData(below).toString(), QStringLiteral("x"));
    // A folder item has no owner data and gives an invalid variant, just as an owner item has no
    // path and gives an empty one.
    EXPECT_FALSE(CFLFolderTreeCtrl::ItemOwnerData(root).isValid());
    EXPECT_TRUE(CFLFolderTreeCtrl::ItemPath(top).isEmpty());

    // Opening an owner item reads nothing into it.
    top->setExpanded(true);
    EXPECT_EQ(ChildTexts(top), QStringList{"Binnen"});

    // A refresh keeps them where they are and puts new folders before them.
    disk.Folder("Root/B");
    disk.Folder("Root/D");
    QTest::keyClick(&tree, Qt::Key_F5);
    EXPECT_EQ(ChildTexts(root), (QStringList{"A", "B", "C", "D", "Eigen"}));
    // The same item is still there, now at index 4 because "B" and "D" were sorted in among the
    // folders before it.
    EXPECT_EQ(root->child(4), below);
    EXPECT_EQ(top->child(0), inner);
    // The result tells whether there was a folder to refresh: true for the tree as a whole, false
    // for an owner item, which has nothing on disk.
    EXPECT_TRUE(tree.RefreshItem()) << "the folder items were refreshed";
    EXPECT_FALSE(tree.RefreshItem(top));

    // A folder opened after the owner put its item there lists before it.
    QTreeWidgetItem* a = Child(root, "A");
    // A was not opened yet. The owner's child must not make it look as if its folders had been
    // read, or "inner" would never appear.
    tree.InsertOwnerItem(a, QStringLiteral("Notitie"), QIcon(), 9);
    a->setExpanded(true);
    EXPECT_EQ(ChildTexts(a), (QStringList{"inner", "Notitie"}));

    // Chosen, an owner item sends the notice but names no folder.
    QSignalSpy notices(&tree, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);
    tree.SelectFolderItem(below);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(tree.GetSelectedPath(nullptr), -1);
}

}  // namespace

namespace {

// The user types into the label editor the tree opened on the item and ends
// with `key`.
void EditLabel(CFLFolderTreeCtrl& tree, QTreeWidgetItem* item, const QString& text, Qt::Key key)
{
    // The item must allow editing, so the owner has to turn label editing on first; otherwise no
    // editor opens and the check below fails.
    tree.editItem(item);
    const QList<QLineEdit*> editors = tree.findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 1) << "one label editor";
    // With the old name selected, the typed text replaces it instead of being added to it.
    editors.front()->selectAll();
    QTest::keyClicks(editors.front(), text);
    QTest::keyClick(editors.front(), key);
    // The editor hands its text over queued; then it goes for good before
    // the next edit looks for one.
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent explicitly. An editor
    // left over from this edit would make the next call count two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FolderTreeLabels, EnterRenamesTheFolderFirstAndEscapeDropsTheEdit)
{
    TempTree disk;
    disk.Folder("Root/Oud/binnen");
    disk.Folder("Root/Bezet");
    CFLFolderTreeCtrl tree;
    tree.show();
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Root"));
    QTreeWidgetItem* item = Child(root, "Oud");
    ASSERT_NE(item, nullptr);
    // Opening the item reads "binnen" before the rename, so the last checks also cover a child
    // that was already loaded.
    item->setExpanded(true);

    tree.editItem(item);
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr) << "off until the owner turns it on";

    tree.SetLabelEditing(true);
    EditLabel(tree, item, QStringLiteral("Weg"), Qt::Key_Escape);
    EXPECT_EQ(item->text(0), QStringLiteral("Oud"));
    EXPECT_TRUE(fs::exists(disk.At("Root/Oud")));

    // A refused name must leave three things as they were: the label, the path kept with the item
    // and the folder on disk.
    const struct {
        const char* typed;
        const char* why;
    } refused[] = {{"Bezet", "a sibling's name"}, {"binnen/x", "a path"}, {"..", "the parent"}};
    for (const auto& row : refused) {
        EditLabel(tree, item, QString::fromUtf8(row.typed), Qt::Key_Return);
        EXPECT_EQ(item->text(0), QStringLiteral("Oud")) << row.why;
        EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(item), disk.QAt("Root/Oud")) << row.why;
        EXPECT_TRUE(fs::exists(disk.At("Root/Oud/binnen"))) << row.why;
    }

    // The folder on disk and the label change together, and the item stays the same object. The
    // child keeps its item too, but its path now runs through "Nieuw", so lookups by the new path
    // find it.
    EditLabel(tree, item, QStringLiteral("Nieuw"), Qt::Key_Return);
    EXPECT_EQ(item->text(0), QStringLiteral("Nieuw"));
    EXPECT_TRUE(fs::exists(disk.At("Root/Nieuw/binnen")));
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(item), disk.QAt("Root/Nieuw"));
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(item->child(0)), disk.QAt("Root/Nieuw/binnen")) << "the paths below follow";
    EXPECT_EQ(tree.FindPathItem(disk.QAt("Root/Nieuw/binnen")), item->child(0));
}

}  // namespace

namespace {

TEST(FolderTreeNotices, KeyboardMouseAndSelectFolderItemSendOneNoticeEachAndDestructionNone)
{
    TempTree disk;
    for (const char* folder : {"Root/A", "Root/B", "Root/C"})
        disk.Folder(folder);
    // The tree is held by pointer so that it can be destroyed while the spy still counts.
    auto tree = std::make_unique<CFLFolderTreeCtrl>();
    // The click further down needs a real size and a visible row, because the position of C is
    // taken from the laid-out view.
    tree->resize(300, 300);
    tree->show();
    QTreeWidgetItem* root = tree->SetRootFolder(disk.QAt("Root"));
    ASSERT_NE(root, nullptr);
    QSignalSpy notices(tree.get(), &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);

    tree->SelectFolderItem(Child(root, "A"));
    EXPECT_EQ(notices.count(), 1);
    QTest::keyClick(tree.get(), Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), Child(root, "B"));
    EXPECT_EQ(notices.count(), 2);
    const QRect c = tree->visualItemRect(Child(root, "C"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, c.center());
    EXPECT_EQ(tree->currentItem(), Child(root, "C"));
    EXPECT_EQ(notices.count(), 3);

    // Destroying the items must not be reported as a change of selection, so the count stays at 3.
    tree.reset();
    EXPECT_EQ(notices.count(), 3);
}

}  // namespace
