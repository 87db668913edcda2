/*
 * Drives the group pane against a real image database in a temporary folder, while the frame and
 * the photo list around the pane are fakes that log what reaches them. A test normally fills the
 * database first and then builds the pane, because the tree does not follow changes made to the
 * database directly. It then acts through the tree, a button, a menu command or a handler, and
 * compares tree labels, database groups, the frame's current group and the list's log. Dialogs and
 * menus run their own event loops, so their answers are queued on a timer before the action that
 * opens them.
 */
#include "library/selection/CFLVwPhotoSelectionGroup.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/database/GroupRecord.h"
#include "library/database/ImageInfoRecord.h"
#include "library/selection/GroupCommandState.h"
#include "library/selection/PhotoListPane.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgGroupName.h"
#include "widgets/FLButtonHoverTracker.h"
#include "widgets/FLCtrlButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Records what the group pane asks of the photo list.
class FakeListPane : public PhotoListPane {
public:
    // Answers whatever the test has put in showsSomething. False makes the pane ask for the hint
    // text, as the row for an empty group in the selection test shows.
    bool ShowGroup(int groupId) override
    {
        calls.push_back("show " + std::to_string(groupId));
        return showsSomething;
    }
    void DrawHintText(const QString&) override { calls.push_back("hint"); }
    void Refresh(int index) override { calls.push_back("refresh " + std::to_string(index)); }
    // The key is logged but reported as not taken, so no button of the list ever claims it.
    bool HandleButtonKeys(QKeyEvent* event) override
    {
        calls.push_back("key " + std::to_string(event->key()));
        return false;
    }
    bool CanAddPhotos() const override { return canAddPhotos; }
    void OnAddPhoto() override { calls.push_back("add photo"); }

    bool showsSomething = true;
    bool canAddPhotos = false;
    // Holds the calls in order as short texts such as "show 1001" or "refresh -1". Building a pane
    // or selecting an item can add entries, so tests clear it right before the step they measure.
    std::vector<std::string> calls;
};

// Gives the pane its surroundings as plain public fields, so a test can set the state the pane
// reads and inspect what the pane wrote back.
class FakeFrame : public PhotoSelectionFrame {
public:
    CFLFolderTreeDB* GetImageDB() override { return database; }
    int GetCurrentGroup() const override { return currentGroup; }
    void SetCurrentGroup(int groupId) override { currentGroup = groupId; }
    void SetModified() override { modified = true; }
    PhotoListPane* GetListPane() override { return &list; }
    void ShowImageInfo(int) override {}

    // Not owned. The fixture points it at its own database, and the reload test points it at a
    // second one before building another pane.
    CFLFolderTreeDB* database = nullptr;
    // Zero stands for all photos, which is what selecting the root item gives; other values are
    // group ids.
    int currentGroup = 0;
    // The pane can only raise this flag, so a test that checks for no change has to lower it
    // itself first.
    bool modified = false;
    FakeListPane list;
};

// Answers the next group-name dialog: types the text and presses OK, or
// cancels without a text.
void AnswerNameDialog(std::optional<QString> text)
{
    // The zero timer fires inside the modal dialog's own event loop, so this has to be called
    // before the action that opens the dialog. If no dialog opens, the timer still fires at the
    // next event processing and fails the test.
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<CFLDlgGroupName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no group-name dialog";
        if (!text) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>()->setText(*text);
        dialog->accept();
        // A dialog that does not accept the name stays open after accept(). Rejecting it ends its
        // event loop; otherwise the test would hang instead of failing.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog refused " << text->toStdString();
            dialog->reject();
        }
    });
}

// Picks the command from the next context menu when it is enabled, else
// closes the menu; tells whether it was enabled.
void ChooseFromMenu(int command, bool* enabled)
{
    *enabled = false;
    // Fires inside the menu's event loop, so it too is queued before the menu opens. The flag is
    // written through a pointer at that moment, and the caller's variable has to live until then.
    QTimer::singleShot(0, [command, enabled] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu";
        for (QAction* action : menu->actions()) {
            // Each menu action carries its command number as data, so the search does not depend
            // on the item's text.
            if (action->data().toInt() == command && action->isEnabled()) {
                *enabled = true;
                menu->setActiveAction(action);
            }
        }
        // Return triggers the action just made active. Escape closes the menu without a command,
        // which lets the code waiting on the menu go on.
        QTest::keyClick(menu, *enabled ? Qt::Key_Return : Qt::Key_Escape);
    });
}

// A job folder with two photos in an image database of its own, and the
// pane over it in a frame of fakes. Group ids count up from 1000, one per
// group made, so the order of the ids is the order of creation.
class PhotoSelectionGroupTest : public ::testing::Test {
protected:
    // The folders are set before the database is reset, and the two photos are added last so that
    // the reset cannot take them away. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        jobFolder_ = (dir_.path() + QStringLiteral("/Album.JOB")).toStdString();
        ASSERT_TRUE(database_.SetImageContentsFolder(jobFolder_));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder((dir_.path() + QStringLiteral("/work/Album.JOB")).toStdString()));
        ASSERT_TRUE(database_.ResetAll());
        // Every reading is one higher than the last, starting at 1001, so two groups made in quick
        // succession still get rising ids.
        database_.GetGroupStore().SetClock([this] { return ++clock_; });
        // The photos land at indexes 0 and 1 of group 0, the positions AddGroupWithPhotos relies
        // on. The store takes over each record, and a null result means it was not added.
        for (const char* id : {"a", "b"}) {
            auto record = std::make_unique<ImageInfoRecord>(false);
            record->id = id;
            record->displayName = std::string(id) + ".jpg";
            ASSERT_NE(database_.GetImageListStore().Add(std::move(record)), nullptr);
        }
        frame_.database = &database_;
    }

    // Can be called again in one test: the new pane is constructed before the old one is
    // destroyed. Groups added straight to the database need a new pane to appear in the tree.
    void MakePane()
    {
        pane_ = std::make_unique<CFLVwPhotoSelectionGroup>(&frame_);
        pane_->resize(237, 720);
        ASSERT_TRUE(pane_->OnInitialUpdate());
    }
    // Needs a pane, so it is valid only after MakePane.
    CFLCtrlGroupTree& Tree() { return *pane_->Tree(); }

    // A group with both photos.
    int AddGroupWithPhotos(const std::string& name)
    {
        // The first two arguments of AddImageToGroup name the source group and the index in it,
        // here the two photos of group 0. The photos stay in group 0 as well.
        const int id = database_.AddGroup(name);
        EXPECT_TRUE(database_.AddImageToGroup(0, 0, id));
        EXPECT_TRUE(database_.AddImageToGroup(0, 1, id));
        return id;
    }

    // Reads the root's direct children from top to bottom. The root's own text is not part of the
    // result.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < Tree().RootItem()->childCount(); ++i)
            labels.push_back(Tree().RootItem()->child(i)->text(0).toStdString());
        return labels;
    }
    // Finds the first group with exactly this label, or null when there is none, which lets tests
    // use it to check that an item has gone.
    QTreeWidgetItem* Item(const char* label)
    {
        for (int i = 0; i < Tree().RootItem()->childCount(); ++i)
            if (Tree().RootItem()->child(i)->text(0) == QString::fromUtf8(label))
                return Tree().RootItem()->child(i);
        return nullptr;
    }
    // Looks up by group id instead of by label, so the item is still found after its text has
    // changed.
    QTreeWidgetItem* ItemOf(int groupId)
    {
        for (int i = 0; i < Tree().RootItem()->childCount(); ++i)
            if (Tree().RootItem()->child(i)->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt() == groupId)
                return Tree().RootItem()->child(i);
        return nullptr;
    }
    // Every group but the built-in ones goes; the photos stay.
    void DeleteUserGroups()
    {
        std::map<int, GroupRecord*> groups;
        // The loop walks a local map and reads only the ids, so deleting groups from the database
        // on the way does not disturb it.
        database_.GetGroups(&groups);
        for (const auto& [id, group] : groups) {
            if (id != GroupRecord::kTreeId && id != GroupRecord::kTrashId) {
                ASSERT_TRUE(database_.DeleteGroup(id));
            }
        }
    }
    // An absent group gives "(none)" instead of a crash, so comparing the result with an expected
    // name simply fails for a deleted group.
    std::string GroupName(int id)
    {
        std::map<int, GroupRecord*> groups;
        database_.GetGroups(&groups);
        return groups.count(id) ? groups[id]->name : std::string("(none)");
    }

    // Opens the label editor on the item, types the text and presses Enter.
    void EditLabel(QTreeWidgetItem* item, const QString& text)
    {
        Tree().editItem(item);
        // The open editor is a line edit somewhere below the tree, and findChild searches all
        // descendants for it.
        auto* editor = Tree().findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt deletes a closed item editor later, through a posted event. Delivering that event now
        // keeps the next EditLabel from finding the old editor instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void PressDelete() { QTest::keyClick(&Tree(), Qt::Key_Delete); }

    // Builds the context menu and updates its items without opening it, so no event loop runs. An
    // unknown command fails the test explicitly, because the returned false alone would satisfy an
    // EXPECT_FALSE.
    bool Enabled(int command)
    {
        const std::unique_ptr<QMenu> menu = pane_->MakeContextMenu();
        pane_->UpdateGroupCommands(menu.get());
        for (QAction* action : menu->actions())
            if (action->data().toInt() == command)
                return action->isEnabled();
        ADD_FAILURE() << "no menu item " << command;
        return false;
    }

    // Members are destroyed in reverse order: the pane goes first, then the frame and the database
    // it works on, and the temporary folder is removed last. Keep the pane at the end and the
    // folder at the front.
    QTemporaryDir dir_;
    std::string jobFolder_;
    std::int64_t clock_ = 1000;
    CFLFolderTreeDB database_;
    FakeFrame frame_;
    fltest::RecordedMessages messages_;
    // Replies come from answers and the numbers of the questions put are kept in asked. A question
    // with no reply prepared fails the test.
    fltest::ScriptedQuestions questions_;
    std::unique_ptr<CFLVwPhotoSelectionGroup> pane_;
};

// The names are added in reverse alphabetical order, so a tree sorted by name would show Alpen
// first and fail.
TEST_F(PhotoSelectionGroupTest, GroupsShowInCreationOrderWithoutTreeAndTrashAlsoAfterReloading)
{
    const int sea = database_.AddGroup("Zee");
    database_.AddGroup("Bergen");
    database_.AddGroup("Alpen");
    MakePane();
    EXPECT_EQ(Tree().RootItem()->text(0), QStringLiteral("Alle foto's"));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Zee", "Bergen", "Alpen"}));
    EXPECT_EQ(Item("Zee")->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt(), sea);
    ASSERT_TRUE(database_.Save());

    CFLFolderTreeDB reopened;
    ASSERT_TRUE(reopened.SetImageContentsFolder(jobFolder_));
    ASSERT_TRUE(reopened.Load());
    // Five is the three groups made here plus the built-in tree and trash groups, which the
    // database counts but the labels leave out.
    ASSERT_EQ(reopened.GetGroupCount(), 5);
    frame_.database = &reopened;
    MakePane();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Zee", "Bergen", "Alpen"}));
}

TEST_F(PhotoSelectionGroupTest, ALabelEditRenamesOnlyToANameTheRulesAllow)
{
    database_.AddGroup("Bergen");
    const int beach = database_.AddGroup("Strand");
    MakePane();
    // A message of 0 means that no message box may appear, and name is what both the database and
    // the label must hold afterwards. The accented row shows that the limit of 32 counts
    // characters: each é takes two bytes in UTF-8, so 64 bytes still pass. The last row shows that
    // names are compared with regard to case.
    const struct {
        const char* what;
        QString typed;
        int message;
        std::string name;
    } rows[] = {
        {"blanks only: a beep", QStringLiteral("   "), 0, "Strand"},
        {"32 characters", QString(32, u'g'), 0, std::string(32, 'g')},
        {"32 accented characters, 64 bytes", QString(32, u'\u00e9'), 0, QString(32, u'\u00e9').toStdString()},
        {"33 characters", QString(33, u'g'), 20020, "Strand"},
        {"a built-in group's name", QStringLiteral("Tree"), 20021, "Strand"},
        {"another group's name", QStringLiteral("Bergen"), 20021, "Strand"},
        {"its own name", QStringLiteral("Strand"), 20021, "Strand"},
        {"a name differing only in case", QStringLiteral("bergen"), 0, "bergen"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from "Strand" again. The rename goes straight to the database, which the
        // tree does not notice, so the label is put back by hand below.
        ASSERT_TRUE(database_.RenameGroup(beach, "Strand"));
        QTreeWidgetItem* item = ItemOf(beach);
        ASSERT_TRUE(item);
        item->setText(0, QStringLiteral("Strand"));
        // Cleared after the label was put back, so that only what the edit itself causes is
        // counted.
        messages_.shown.clear();
        frame_.modified = false;
        EditLabel(item, row.typed);
        EXPECT_EQ(GroupName(beach), row.name);
        EXPECT_EQ(item->text(0).toStdString(), row.name);
        if (row.message) {
            EXPECT_EQ(messages_.shown.size(), 1u);
            EXPECT_TRUE(messages_.Showed(row.message));
        } else {
            EXPECT_TRUE(messages_.shown.empty());
        }
        // The blank row expects no message either, yet nothing was renamed, so the second
        // condition is needed to keep it from expecting a modified job.
        EXPECT_EQ(frame_.modified, row.message == 0 && row.name != "Strand");
    }
}

TEST_F(PhotoSelectionGroupTest, TheCommandsFollowSelectionGroupCountAndAddingPhotos)
{
    // The values are the tree's selection bits: the root is an item as well, so it is 1 plus 2.
    enum Selection { kNone = 0, kRoot = 3, kGroup = 1 };
    // Adding a group depends on the count alone and is allowed below 12. Renaming and deleting
    // need a real group, not the root. A new photo needs some selected item and a list that can
    // take photos. The row with 13 groups checks that the limit also holds beyond 12.
    const struct {
        Selection selection;
        int groups;
        bool addPhotos;
        bool add, change, newPhoto;
    } rows[] = {
        {kNone, 11, true, true, false, false},  {kNone, 12, true, false, false, false},
        {kRoot, 11, false, true, false, false}, {kRoot, 11, true, true, false, true},
        {kRoot, 12, true, false, false, true},  {kGroup, 3, false, true, true, false},
        {kGroup, 11, true, true, true, true},   {kGroup, 12, false, false, true, false},
        {kGroup, 13, true, false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.selection << " " << row.groups << " " << row.addPhotos);
        // The state is computed from three plain values, so these combinations need no pane or
        // database.
        const GroupCommandState state = GroupCommandState::For(row.selection, row.groups, row.addPhotos);
        EXPECT_EQ(state.Enabled(kAddGroupButton), row.add);
        EXPECT_EQ(state.Enabled(kCmdAddGroup), row.add);
        EXPECT_EQ(state.Enabled(kDeleteGroupButton), row.change);
        EXPECT_EQ(state.Enabled(kCmdRenameGroup), row.change);
        EXPECT_EQ(state.Enabled(kCmdDeleteGroup), row.change);
        EXPECT_EQ(state.Enabled(kCmdSelectNewPhoto), row.newPhoto);
    }
}

TEST_F(PhotoSelectionGroupTest, TwelveGroupsTakeAddingAway)
{
    // Nine groups and the two built-in ones make 11, which leaves room for exactly one more.
    for (int i = 0; i < 9; ++i)
        database_.AddGroup("Groep " + std::to_string(i));
    MakePane();
    EXPECT_TRUE(pane_->Button(kAddGroupButton)->isEnabled());
    EXPECT_TRUE(Enabled(kCmdAddGroup));
    // Queued before the click, because click() does not return until the dialog has closed.
    AnswerNameDialog(QStringLiteral("Tiende"));
    pane_->Button(kAddGroupButton)->click();
    ASSERT_EQ(database_.GetGroupCount(), 12);
    EXPECT_EQ(Labels().back(), "Tiende");
    EXPECT_FALSE(pane_->Button(kAddGroupButton)->isEnabled());
    EXPECT_FALSE(Enabled(kCmdAddGroup));
    // A command that arrives anyway opens no dialog.
    bool dialogOpened = false;
    // AnswerNameDialog would fail the test when no dialog comes, which is the expected outcome
    // here. This timer only notes a dialog, and closes it so the test cannot hang.
    QTimer::singleShot(0, [&dialogOpened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogOpened = true;
            dialog->close();
        }
    });
    pane_->RunCommand(kCmdAddGroup);
    // With no dialog there was no event loop to fire the timer, so it is run here, while the flag
    // it writes to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(database_.GetGroupCount(), 12);
}

TEST_F(PhotoSelectionGroupTest, AddingAGroupByTheDialog)
{
    database_.AddGroup("Bergen");
    MakePane();
    const int before = database_.GetGroupCount();
    // Cancelling must leave both the group count and the labels as they were.
    AnswerNameDialog(std::nullopt);
    pane_->OnAddGroup();
    EXPECT_EQ(database_.GetGroupCount(), before);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Bergen"});

    // The blanks around the name are dropped before it reaches the database: both the label and
    // the stored name are "Strand".
    AnswerNameDialog(QStringLiteral("  Strand "));
    pane_->RunCommand(kCmdAddGroup);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Bergen", "Strand"}));
    EXPECT_TRUE(database_.GroupNameExists("Strand"));
    EXPECT_TRUE(frame_.modified);

    // The database refuses a group when no id is free: no item.
    const int last = std::numeric_limits<int>::max();
    // The group takes the largest int as its id, and the clock is then held at that same value, so
    // there is no higher id for the next group. "Last" does not appear in the labels below because
    // it was made past the pane.
    ASSERT_EQ(database_.GetGroupStore().CreateGroup(last, "Last"), last);
    database_.GetGroupStore().SetClock([last] { return std::int64_t{last}; });
    AnswerNameDialog(QStringLiteral("Alpen"));
    pane_->OnAddGroup();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Bergen", "Strand"}));
}

TEST_F(PhotoSelectionGroupTest, TheRootCanBeNeitherRenamedNorDeleted)
{
    database_.AddGroup("Bergen");
    MakePane();
    // A group is selected first, so that the delete button is seen to go from enabled to disabled
    // and is not merely disabled from the start.
    Tree().setCurrentItem(Item("Bergen"));
    EXPECT_TRUE(pane_->Button(kDeleteGroupButton)->isEnabled());
    Tree().setCurrentItem(Tree().RootItem());
    EXPECT_EQ(Tree().GetSelectionState(), CFLCtrlGroupTree::kStateItem | CFLCtrlGroupTree::kStateRoot);
    EXPECT_FALSE(pane_->Button(kDeleteGroupButton)->isEnabled());
    EXPECT_FALSE(Enabled(kCmdRenameGroup));
    EXPECT_FALSE(Enabled(kCmdDeleteGroup));
    // No question is asked: the scripted questions fail on one.
    PressDelete();
    // The handlers are called directly, without the button or menu item that would be disabled, so
    // they have to check the selection themselves. A rename dialog would wait here for an answer
    // that nobody queued.
    pane_->OnDeleteGroup();
    pane_->OnRenameGroup();
    EXPECT_TRUE(questions_.asked.empty());
    EXPECT_EQ(database_.GetGroupCount(), 3);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Bergen"});
}

TEST_F(PhotoSelectionGroupTest, DeletingAGroupAsksAndKeepsTreeAndDatabaseAlike)
{
    // goneBehind deletes the group from the database while its item is still in the tree, so the
    // pane's own delete fails. The item must then stay and the job must not count as modified.
    const struct {
        const char* what;
        int answer;
        bool goneBehind;
        bool itemStays;
        bool modified;
    } rows[] = {
        {"cancelled", UserQuestions::kCancel, false, true, false},
        {"confirmed", UserQuestions::kOk, false, false, true},
        {"refused by the database", UserQuestions::kOk, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Every row starts with one fresh group and a new pane, since earlier rows may have left a
        // group or an outdated item behind.
        DeleteUserGroups();
        const int sea = AddGroupWithPhotos("Zee");
        frame_.modified = false;
        MakePane();
        Tree().setCurrentItem(Item("Zee"));
        if (row.goneBehind) {
            // Done after the item was selected, so the pane still holds a selection whose group no
            // longer exists.
            ASSERT_TRUE(database_.DeleteGroup(sea));
        }
        questions_.answers = {row.answer};
        questions_.asked.clear();
        PressDelete();
        // The question comes exactly once in every row, also when the database is going to refuse.
        EXPECT_EQ(questions_.asked, std::vector<int>{20022});
        EXPECT_EQ(Item("Zee") != nullptr, row.itemStays);
        EXPECT_EQ(GroupName(sea) == "Zee", row.itemStays && !row.goneBehind);
        // Deleting a group leaves its photos in group 0.
        EXPECT_EQ(database_.GetImageCount(0), 2);
        EXPECT_EQ(frame_.modified, row.modified);
    }
}

TEST_F(PhotoSelectionGroupTest, AfterDeletingTheShownGroupTheListFollowsTheNewSelection)
{
    // The rows cover a deleted item with neighbours on both sides, one at the end and one that
    // leaves only the root. Which item gets selected next is left open; tree, frame and list just
    // have to agree on it.
    const struct {
        const char* what;
        std::vector<const char*> groups;
        const char* deleted;
    } rows[] = {
        {"a middle group", {"Zee", "Bergen", "Alpen"}, "Bergen"},
        {"the last group", {"Zee", "Bergen"}, "Bergen"},
        {"the only group", {"Zee"}, "Zee"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DeleteUserGroups();
        for (const char* name : row.groups)
            AddGroupWithPhotos(name);
        MakePane();
        Tree().setCurrentItem(Item(row.deleted));
        const int deleted = frame_.currentGroup;
        // Makes sure that selecting the item reached the frame; otherwise the comparison after the
        // deletion would prove nothing.
        ASSERT_NE(deleted, 0);
        frame_.list.calls.clear();
        questions_.answers = {UserQuestions::kOk};
        pane_->RunCommand(kCmdDeleteGroup);
        ASSERT_FALSE(Item(row.deleted));
        ASSERT_TRUE(Tree().currentItem());
        const int shown = Tree().currentItem()->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt();
        EXPECT_NE(frame_.currentGroup, deleted);
        EXPECT_EQ(frame_.currentGroup, shown);
        ASSERT_FALSE(frame_.list.calls.empty());
        // The first call counts: showing the deleted group once more before the new one would fail
        // here.
        EXPECT_EQ(frame_.list.calls.front(), "show " + std::to_string(shown));
    }
}

TEST_F(PhotoSelectionGroupTest, TheContextMenuDeletesTheSelectedGroup)
{
    database_.AddGroup("Zee");
    database_.AddGroup("Strand");
    MakePane();
    // The pane is shown so that the items have positions on screen to aim at.
    pane_->show();
    Tree().setCurrentItem(Item("Strand"));
    questions_.answers = {UserQuestions::kOk};
    bool deleteEnabled = false;
    ChooseFromMenu(kCmdDeleteGroup, &deleteEnabled);
    // The right press aims at the root: the menu's items follow it, the
    // command the selection.
    const QPoint root = Tree().visualItemRect(Tree().RootItem()).center();
    // The press comes before the menu event because it tells the tree which item is aimed at; the
    // event then opens the menu at the same point.
    QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, root);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, root, Tree().viewport()->mapToGlobal(root));
    QApplication::sendEvent(Tree().viewport(), &menuEvent);
    // The button goes up again, or the next test starts with it held.
    QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, root);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Zee", "Strand"}));

    ChooseFromMenu(kCmdDeleteGroup, &deleteEnabled);
    const QPoint beach = Tree().visualItemRect(Item("Strand")).center();
    QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, beach);
    // This time the handler is called directly with a screen position, and the press has landed on
    // the selected group, so the item is enabled and the deletion goes through.
    pane_->OnContextMenu(Tree().viewport()->mapToGlobal(beach));
    QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, beach);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Zee"});
    EXPECT_FALSE(database_.GroupNameExists("Strand"));
}

TEST_F(PhotoSelectionGroupTest, RenamingByTheDialogKeepsTheLabelUnlessTheDatabaseRenamed)
{
    const int hills = database_.AddGroup("Bergen");
    MakePane();
    Tree().setCurrentItem(Item("Bergen"));

    // Cancelled first, then accepted, then refused by the database; the label may change only in
    // the second case.
    AnswerNameDialog(std::nullopt);
    pane_->RunCommand(kCmdRenameGroup);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Bergen"});

    AnswerNameDialog(QStringLiteral("Alpen"));
    pane_->OnRenameGroup();
    EXPECT_EQ(Labels(), std::vector<std::string>{"Alpen"});
    EXPECT_EQ(GroupName(hills), "Alpen");

    // Gone from the database behind the pane's back: the rename fails.
    ASSERT_TRUE(database_.DeleteGroup(hills));
    AnswerNameDialog(QStringLiteral("Heuvels"));
    pane_->OnRenameGroup();
    EXPECT_EQ(Labels(), std::vector<std::string>{"Alpen"});
    // Editing the label in place follows the same rule: the typed text is replaced by the old name
    // when the database cannot rename the group.
    EditLabel(Item("Alpen"), QStringLiteral("Heuvels"));
    EXPECT_EQ(Labels(), std::vector<std::string>{"Alpen"});
}

TEST_F(PhotoSelectionGroupTest, SelectingAGroupShowsItInTheList)
{
    const int sea = AddGroupWithPhotos("Zee");
    const int empty = database_.AddGroup("Leeg");
    MakePane();
    // Built after the groups because the expected calls contain their ids. The hint is drawn
    // between showing and refreshing, and only when the list reports nothing to show. A null label
    // selects the root, which shows group 0.
    const struct {
        const char* label;
        int group;
        bool hasPhotos;
        std::vector<std::string> calls;
    } rows[] = {
        {"Zee", sea, true, {"show " + std::to_string(sea), "refresh -1"}},
        {"Leeg", empty, false, {"show " + std::to_string(empty), "hint", "refresh -1"}},
        {nullptr, 0, true, {"show 0", "refresh -1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        frame_.list.calls.clear();
        // Set before the selection changes, because the pane asks the list during that change.
        frame_.list.showsSomething = row.hasPhotos;
        Tree().setCurrentItem(row.label ? Item(row.label) : Tree().RootItem());
        EXPECT_EQ(frame_.currentGroup, row.group);
        EXPECT_EQ(frame_.list.calls, row.calls);
        EXPECT_EQ(pane_->Button(kDeleteGroupButton)->isEnabled(), row.group != 0);
    }
}

TEST_F(PhotoSelectionGroupTest, NewPhotosAreAddedThroughTheListOnlyWhenItCan)
{
    MakePane();
    Tree().setCurrentItem(Tree().RootItem());
    EXPECT_FALSE(Enabled(kCmdSelectNewPhoto));
    pane_->RunCommand(kCmdSelectNewPhoto);
    frame_.list.canAddPhotos = true;
    // The menu is built anew by each call, so the changed answer of the list counts without
    // selecting again.
    EXPECT_TRUE(Enabled(kCmdSelectNewPhoto));
    // Selecting the root has already logged its own calls, which would spoil the exact comparison
    // below.
    frame_.list.calls.clear();
    pane_->RunCommand(kCmdSelectNewPhoto);
    EXPECT_EQ(frame_.list.calls, std::vector<std::string>{"add photo"});
}

// The pane gets another size than the one it was built with, so the positions checked are those
// computed on resizing.
TEST_F(PhotoSelectionGroupTest, TheTreeTheInformationBoxAndTheButtonsKeepTheirPlaces)
{
    MakePane();
    pane_->show();
    pane_->resize(300, 700);
    QCoreApplication::processEvents();
    const QRect tree = Tree().geometry();
    EXPECT_EQ(tree.height(), 185);
    EXPECT_EQ(tree.width(), 300 - 2 * tree.left());
    auto* box = pane_->findChild<QFrame*>(QStringLiteral("1337"));
    ASSERT_TRUE(box);
    // QRect::bottom() is the last row inside the rectangle, so the extra 1 gives the edge; the box
    // starts 3 pixels below the tree. Its lower edge lies at 700 - 48 = 652.
    EXPECT_EQ(box->geometry().top(), tree.bottom() + 1 + 3);
    EXPECT_EQ(box->geometry().bottom() + 1, 700 - 48);
    EXPECT_EQ(box->geometry().width(), tree.width());
    // The information pane may sit inside another widget, so its corner is mapped to the group
    // pane before comparing. Its lower edge at 644 lies 8 pixels above that of the box.
    const QRect info(pane_->InfoPane()->mapTo(pane_.get(), QPoint(0, 0)), pane_->InfoPane()->size());
    EXPECT_EQ(info.left(), tree.left() + 8);
    EXPECT_EQ(info.right(), tree.right() - 8);
    EXPECT_EQ(info.top(), tree.bottom() + 1 + 16);
    EXPECT_EQ(info.bottom() + 1, 700 - 56);
    EXPECT_TRUE(pane_->InfoPane()->isReadOnly());
    EXPECT_EQ(pane_->Button(kAddGroupButton)->toolTip(), QStringLiteral("Groep toevoegen"));
    EXPECT_EQ(pane_->Button(kDeleteGroupButton)->toolTip(), QStringLiteral("Groep verwijderen"));
}

TEST_F(PhotoSelectionGroupTest, ButtonsShowTheirDisabledPictureAndTheHoverEdge)
{
    database_.AddGroup("Zee");
    MakePane();
    pane_->show();
    QCoreApplication::processEvents();
    FLCtrlButton& remove = *pane_->Button(kDeleteGroupButton);
    FLCtrlButton& add = *pane_->Button(kAddGroupButton);
    // A pixel of the cross, which the enabled picture draws red and the
    // disabled one grey: picture offset (2, 7) plus the cross's (18, 11).
    const QPoint cross(2 + 18, 7 + 11);
    // The root cannot be deleted, so selecting it is how the test gets the disabled picture;
    // selecting a group brings back the enabled one.
    Tree().setCurrentItem(Tree().RootItem());
    ASSERT_FALSE(remove.isEnabled());
    EXPECT_EQ(remove.grab().toImage().pixel(cross), QColor(128, 128, 128).rgb());
    Tree().setCurrentItem(Item("Zee"));
    ASSERT_TRUE(remove.isEnabled());
    EXPECT_EQ(remove.grab().toImage().pixel(cross), QColor(192, 0, 0).rgb());

    auto* hover = pane_->findChild<FLButtonHoverTracker*>();
    ASSERT_TRUE(hover);
    // The tracker is given a point directly, so the real mouse does not matter. A button's
    // geometry is relative to its parent, hence the parent's offset is added to get a point in the
    // pane.
    hover->Track(add.geometry().center() + add.parentWidget()->mapTo(pane_.get(), QPoint(0, 0)));
    ASSERT_TRUE(add.Hover());
    const QImage shot = add.grab().toImage();
    const int middle = add.height() / 2;
    // Halfway down, the edge shows as a light column at the far left and a dark one just inside
    // the right border, which together look raised.
    EXPECT_EQ(shot.pixel(0, middle), add.palette().color(QPalette::Active, QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(add.width() - 2, middle), add.palette().color(QPalette::Active, QPalette::Dark).rgb());
    EXPECT_FALSE(remove.Hover());
}

}  // namespace
