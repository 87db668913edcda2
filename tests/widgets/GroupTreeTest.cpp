/*
 * Exercises the group tree against a fake host that logs its calls as strings, so a test can
 * compare which calls were made and in what order. The fixture builds a root with two groups, ids
 * 7 and 9, and then attaches the host. Label edits pass through the host's validate and rename,
 * new selections through its show and refresh, and a key is offered to the host before the tree
 * acts on it. What the host answers is set in plain fields before the tree is made to act.
 */
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLGroupTreeHost.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the tree asks; answers as each test sets it.
class FakeHost : public CFLGroupTreeHost {
public:
    // Leaves no entry in calls, so the expected lists say nothing of how often the tree asks.
    int GetCurrentGroup() const override { return currentGroup; }
    void SetCurrentGroup(int groupId) override
    {
        // Stored as well as logged, so that GetCurrentGroup() afterwards answers with the group
        // the tree chose.
        currentGroup = groupId;
        calls.push_back("current " + std::to_string(groupId));
    }
    bool ValidateGroupName(const QString& name) override
    {
        calls.push_back("validate " + name.toStdString());
        return validates;
    }
    bool RenameGroup(int groupId, const QString& name) override
    {
        calls.push_back("rename " + std::to_string(groupId) + " " + name.toStdString());
        return renames;
    }
    bool ShowGroup(int groupId) override
    {
        calls.push_back("show " + std::to_string(groupId));
        return showsSomething;
    }
    void DrawHintText(const QString& text) override { calls.push_back("hint '" + text.toStdString() + "'"); }
    void RefreshList() override { calls.push_back("refresh"); }
    void UpdateGroupCommands() override { calls.push_back("commands"); }
    bool HandleButtonKeys(QKeyEvent* event) override
    {
        calls.push_back("key " + std::to_string(event->key()));
        return takesKeys;
    }

    int currentGroup = 0;
    bool validates = true;
    bool renames = true;
    // False plays a group with nothing in it; the tree then asks for an empty hint between the
    // show and the refresh.
    bool showsSomething = true;
    // True means the host used the key, and the tree must then leave its current item alone.
    bool takesKeys = false;
    std::vector<std::string> calls;
};

class GroupTreeTest : public ::testing::Test {
protected:
    GroupTreeTest()
    {
        tree_.resize(200, 150);
        EXPECT_EQ(tree_.InitTree(), 1);
        beach_ = tree_.AddGroup(QStringLiteral("Strand"), 7);
        city_ = tree_.AddGroup(QStringLiteral("Stad"), 9);
        // Attached after the groups are added, so that building the tree leaves nothing in the
        // log.
        tree_.SetHost(&host_);
    }

    // Opens the label editor on the item, types the text and ends with the key.
    void EditLabel(QTreeWidgetItem* item, const QString& text, Qt::Key key)
    {
        // An item that may be edited gets a QLineEdit somewhere below the tree, which is how the
        // next line finds it.
        tree_.editItem(item);
        auto* editor = tree_.findChild<QLineEdit*>();
        // A failure here returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(editor);
        editor->setText(text);
        QTest::keyClick(editor, key);
        // The closed editor goes at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared before the tree and so destroyed after it: the pointer given to SetHost() stays
    // valid as long as the tree lives.
    FakeHost host_;
    CFLCtrlGroupTree tree_;
    QTreeWidgetItem* beach_ = nullptr;
    QTreeWidgetItem* city_ = nullptr;
};

TEST_F(GroupTreeTest, TheRootIsAllPhotosAndGroupsCarryTheirIds)
{
    QTreeWidgetItem* root = tree_.RootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("Alle foto's"));
    EXPECT_EQ(root->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt(), 0);
    EXPECT_FALSE(root->icon(0).isNull());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1), city_);
    EXPECT_EQ(city_->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt(), 9);
    EXPECT_FALSE(city_->icon(0).isNull());
}

TEST_F(GroupTreeTest, TheRootLabelCannotBeEdited)
{
    tree_.editItem(tree_.RootItem());
    EXPECT_FALSE(tree_.findChild<QLineEdit*>());
    EXPECT_EQ(tree_.RootItem()->text(0), QStringLiteral("Alle foto's"));
}

// The host hears the trimmed name, first to validate it and then, only if that gave true, to
// rename group 7. A false from either call brings the old label back, and Escape ends the edit
// without asking the host anything.
TEST_F(GroupTreeTest, ALabelShowsTheNewNameOnlyWhenTheGroupWasRenamed)
{
    struct Row {
        const char* name;
        bool validates;
        bool renames;
        Qt::Key key;
        const char* label;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {"renamed, spaces trimmed", true, true, Qt::Key_Return, "Zee", {"validate Zee", "rename 7 Zee"}},
        {"name refused", false, true, Qt::Key_Return, "Strand", {"validate Zee"}},
        {"rename failed", true, false, Qt::Key_Return, "Strand", {"validate Zee", "rename 7 Zee"}},
        {"cancelled", true, true, Qt::Key_Escape, "Strand", {}},
    };
    for (const Row& row : rows) {
        // Puts back the label that the first row changed, and does so before the log is cleared,
        // so that each row starts from the same name with an empty log.
        beach_->setText(0, QStringLiteral("Strand"));
        host_.validates = row.validates;
        host_.renames = row.renames;
        host_.calls.clear();
        EditLabel(beach_, QStringLiteral("  Zee "), row.key);
        EXPECT_EQ(beach_->text(0).toStdString(), row.label) << row.name;
        EXPECT_EQ(host_.calls, row.calls) << row.name;
    }
}

TEST_F(GroupTreeTest, EnterAndEscapeEndTheEditWithoutClosingTheDialog)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    tree_.setParent(&dialog);
    layout->addWidget(&tree_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // With a default button, a Return that got past the label editor would press OK and close the
    // dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    dialog.show();

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        EditLabel(city_, QStringLiteral("Haven"), key);
        // Runs what is still queued, so that a close arriving late would show in the checks below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible()) << key;
        // Rejected is 0 too, so after Escape it is the visibility check above that would reveal a
        // closed dialog.
        EXPECT_EQ(dialog.result(), 0) << key;
        EXPECT_FALSE(tree_.findChild<QLineEdit*>()) << key;
    }
    // The Return round stored this name; the Escape round typed the same text and cannot show
    // here.
    EXPECT_EQ(city_->text(0), QStringLiteral("Haven"));
    // The tree is a member of the fixture. It must leave the dialog before the dialog is
    // destroyed, or the dialog would delete it as one of its children.
    tree_.setParent(nullptr);
}

TEST_F(GroupTreeTest, ANewSelectionShowsItsGroupAndSetsTheState)
{
    host_.currentGroup = 0;
    tree_.setCurrentItem(beach_);
    EXPECT_EQ(tree_.GetSelectionState(), CFLCtrlGroupTree::kStateItem);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"current 7", "show 7", "refresh", "commands"}));

    // An empty group: the list's hint with no text.
    host_.calls.clear();
    host_.showsSomething = false;
    tree_.setCurrentItem(city_);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"current 9", "show 9", "hint ''", "refresh", "commands"}));

    // The root; the host already shows it: only the commands.
    host_.calls.clear();
    // Selecting the second group left 9 here; 0 is the id the root carries.
    host_.currentGroup = 0;
    tree_.setCurrentItem(tree_.RootItem());
    // The state is a set of flags: a group has the item flag alone, the root has both.
    EXPECT_EQ(tree_.GetSelectionState(), CFLCtrlGroupTree::kStateItem | CFLCtrlGroupTree::kStateRoot);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"commands"}));
}

TEST_F(GroupTreeTest, ARightPressAimsTheMenuWithoutSelectingAndRestores)
{
    tree_.show();
    tree_.setCurrentItem(tree_.RootItem());
    const int rootState = tree_.GetSelectionState();
    host_.calls.clear();

    const QPoint onCity = tree_.visualItemRect(city_).center();
    QTest::mousePress(tree_.viewport(), Qt::RightButton, {}, onCity);
    QTest::mouseRelease(tree_.viewport(), Qt::RightButton, {}, onCity);
    // The press moves only the state to the group under the mouse; the current item stays on the
    // root. RemoveSelectedGroup() follows the state, which is why it answers 9 below although the
    // root is still current.
    EXPECT_EQ(tree_.GetSelectionState(), CFLCtrlGroupTree::kStateItem);
    EXPECT_EQ(tree_.currentItem(), tree_.RootItem());
    EXPECT_TRUE(host_.calls.empty());

    // The menu's "delete" removes the group pressed on.
    EXPECT_EQ(tree_.RemoveSelectedGroup(), 9);
    EXPECT_EQ(tree_.RootItem()->childCount(), 1);
    // Nothing is left for the state to speak of: nothing more is removed.
    EXPECT_EQ(tree_.RemoveSelectedGroup(), 0);

    tree_.RestoreSelectionState();
    EXPECT_EQ(tree_.GetSelectionState(), rootState);
    // The root is never removed.
    EXPECT_EQ(tree_.RemoveSelectedGroup(), 0);
    EXPECT_EQ(tree_.RootItem()->childCount(), 1);
}

TEST_F(GroupTreeTest, KeysGoToThePhotoListFirst)
{
    tree_.setCurrentItem(tree_.RootItem());
    host_.calls.clear();
    host_.takesKeys = true;
    QTest::keyClick(&tree_, Qt::Key_Down);
    EXPECT_EQ(tree_.currentItem(), tree_.RootItem());
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"key " + std::to_string(Qt::Key_Down)}));

    // Now that the host refuses the key, the same press reaches the tree and moves from the root
    // to its first child.
    host_.takesKeys = false;
    QTest::keyClick(&tree_, Qt::Key_Down);
    EXPECT_EQ(tree_.currentItem(), beach_);
}

}  // namespace
