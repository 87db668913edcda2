/*
 * Drives the commands that make, rename and delete job folders, and compares the disk, the tree's
 * items, the selection and the notices after each. A test first queues what the user would type or
 * answer, then calls the command, which takes those answers in order through the name runner and
 * questions_; messages_ keeps the texts shown. With HOME in the temporary tree and no
 * XDG_DATA_HOME, trashed folders can be looked up on disk.
 */
#include "library/browsers/CFLJobFolderTreeCtrl.h"

#include "library/LibraryStringIds.h"
#include "platform/files/Trash.h"
#include "widgets/WidgetStringIds.h"

#include "support/FolderOnAnotherFileSystem.h"
#include "support/TempTree.h"
#include "support/TreeItemTexts.h"
#include "support/UserServiceDoubles.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The job tree over a folder of jobs in a home of the test's own, on the same
// volume, so that deleted folders go to that home's trash. The name dialog
// is answered from a queue; the texts it opened with are kept.
class JobFolderCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome_ = qgetenv("HOME");
        // qgetenv gives a null array for an unset variable, which lets TearDown tell unset from
        // empty and restore either.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        disk_.Folder("home/Jobs/Alpha");
        disk_.Folder("home/Jobs/Delta/inner");
        qputenv("HOME", QByteArray::fromStdString(disk_.At("home")));
        // Without this variable the data folder is $HOME/.local/share, so the trash is found under
        // the test's home.
        qunsetenv("XDG_DATA_HOME");
        tree_.SetFolderNameRunner([this](QWidget*, const QString& initial, QString* name) {
            // Recorded before the answer is looked up, so an opening that ends in Cancel counts as
            // well.
            initials_.push_back(initial);
            // Returning false acts as Cancel: a command that keeps asking ends with a failed test
            // instead of looping.
            if (answers_.empty()) {
                ADD_FAILURE() << "the name dialog opened once more with " << initial.toStdString();
                return false;
            }
            const QString answer = answers_.front();
            answers_.pop_front();
            // Only a null text cancels. An empty but non-null text would be passed on as a typed
            // name.
            if (answer.isNull())
                return false;
            *name = answer;
            return true;
        });
        root_ = tree_.SetRootFolder(disk_.QAt("home/Jobs"));
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        if (savedDataHome_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome_);
        // The mover is static, so one set by a test would otherwise stay in force for the tests
        // after it.
        platform::Trash::SetMover({});
    }

    // Names typed into the dialog in turn; a null text is Cancel.
    void Type(std::initializer_list<QString> names) { answers_.insert(answers_.end(), names); }
    // An empty result means that nothing is selected.
    QString Selected() const
    {
        QString path;
        return tree_.GetSelectedPath(&path) > 0 ? path : QString();
    }
    // Turns the shown texts back into ids by comparing them with the loaded strings. A text that
    // matches none of the three is left out, so tests that expect silence look at messages_.shown
    // itself.
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const QString& text : messages_.shown) {
            for (int id : {kStringFolderExists, kStringFolderNameTooLong, kStringInvalidCharacters}) {
                if (text == LoadString(static_cast<unsigned>(id)))
                    ids.push_back(id);
            }
        }
        return ids;
    }

    TempTree disk_;
    QByteArray savedHome_;
    QByteArray savedDataHome_;
    // The recorders are declared before tree_, so they exist before the tree is built and are
    // destroyed after it.
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    CFLJobFolderTreeCtrl tree_;
    QTreeWidgetItem* root_ = nullptr;
    std::deque<QString> answers_;
    std::vector<QString> initials_;
};

TEST_F(JobFolderCommands, RefusedNamesKeepTheUserInTheDialog)
{
    const QString cancel;
    // The first row is one character over the limit of 64. The others are refused for their
    // characters, and ".." gets that same message.
    const struct {
        QString typed;
        int message;
    } rows[] = {
        {QString(65, QChar('a')), kStringFolderNameTooLong},
        {QStringLiteral("a:b"), kStringInvalidCharacters},
        {QStringLiteral("wat?"), kStringInvalidCharacters},
        {QStringLiteral("Jan & Piet"), kStringInvalidCharacters},
        {QStringLiteral("#1"), kStringInvalidCharacters},
        {QStringLiteral("100%"), kStringInvalidCharacters},
        {QStringLiteral("a/b"), kStringInvalidCharacters},
        {QStringLiteral(".."), kStringInvalidCharacters},
    };
    // A plain file, not a folder: it blocks the name all the same, yet the tree does not list it.
    disk_.File("home/Jobs/Nieuwe map");
    for (const auto& row : rows) {
        messages_.shown.clear();
        initials_.clear();
        // An existing name first, so the text the refused name falls back to
        // is not the empty one the dialog starts with.
        Type({QStringLiteral("Nieuwe map"), row.typed, cancel});
        // For "a:b" the dialog opens empty and gets "Nieuwe map", which exists; it opens with
        // "Nieuwe map" and gets "a:b", which is refused; it opens with "Nieuwe map" again, not
        // "a:b", and is cancelled. That makes three openings and two messages.
        EXPECT_FALSE(tree_.NewFolder(root_)) << row.typed.toStdString();
        EXPECT_EQ(MessageIds(), (std::vector<int>{kStringFolderExists, row.message})) << row.typed.toStdString();
        EXPECT_EQ(initials_, (std::vector<QString>{QString(), "Nieuwe map", "Nieuwe map"})) << row.typed.toStdString();
    }
    EXPECT_EQ(ChildTexts(root_), (QStringList{"Alpha", "Delta"})) << "nothing was made";
    EXPECT_TRUE(fs::is_regular_file(disk_.At("home/Jobs/Nieuwe map")));

    // Sixty-four characters are taken, and so is an empty dialog's Cancel.
    Type({QString(64, QChar('b'))});
    EXPECT_TRUE(tree_.NewFolder(root_));
    EXPECT_TRUE(fs::is_directory(disk_.At("home/Jobs/" + std::string(64, 'b'))));
    Type({cancel});
    EXPECT_FALSE(tree_.NewFolder(root_));
}

TEST_F(JobFolderCommands, ANewFolderAppearsOnceAtItsSortedPlaceAndIsSelected)
{
    QTreeWidgetItem* delta = Child(root_, "Delta");
    // Children are read when a folder is opened, so the count is 0 although "inner" is on disk.
    ASSERT_EQ(delta->childCount(), 0) << "never opened";
    disk_.Folder("home/Jobs/Delta/zulu");
    QSignalSpy notices(&tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);

    Type({QStringLiteral("Kerst")});
    // The command has to read the unopened folder and also show the new one. Doing both without
    // care would list Kerst twice, once from disk and once as the new item.
    ASSERT_TRUE(tree_.NewFolder(delta));
    // By character code "K" comes before "i", so this order shows that letter case does not decide
    // the sorting.
    EXPECT_EQ(ChildTexts(delta), (QStringList{"inner", "Kerst", "zulu"}));
    EXPECT_EQ(Selected(), disk_.QAt("home/Jobs/Delta/Kerst"));
    EXPECT_EQ(notices.count(), 1);

    Type({QStringLiteral("Beta")});
    ASSERT_TRUE(tree_.NewFolder(root_));
    EXPECT_EQ(ChildTexts(root_), (QStringList{"Alpha", "Beta", "Delta"}));
    EXPECT_EQ(Selected(), disk_.QAt("home/Jobs/Beta"));
    EXPECT_EQ(notices.count(), 2);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(JobFolderCommands, AFolderThatCannotBeMadeEndsTheCommandSilently)
{
    QTreeWidgetItem* alpha = Child(root_, "Alpha");
    // Removed behind the tree's back: the item is still there, but its folder is no longer there
    // to hold a new one.
    fs::remove(disk_.At("home/Jobs/Alpha"));
    Type({QStringLiteral("Nieuw")});
    EXPECT_FALSE(tree_.NewFolder(alpha));
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(tree_.NewFolder(nullptr));
}

TEST_F(JobFolderCommands, RenameKeepsTheTypedNameOnACollisionAndSortsTheRenamedFolder)
{
    disk_.File("home/Jobs/Alpha/foto.jpg");
    QTreeWidgetItem* alpha = Child(root_, "Alpha");
    QSignalSpy notices(&tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);

    // The first name is taken by a neighbour, so the dialog opens a second time and the second
    // name goes through.
    Type({QStringLiteral("Delta"), QStringLiteral("Zomer")});
    ASSERT_TRUE(tree_.RenameFolder(alpha));
    EXPECT_EQ(MessageIds(), std::vector<int>{kStringFolderExists});
    // A rename starts with the folder's present name, where a new folder starts with an empty
    // text.
    EXPECT_EQ(initials_, (std::vector<QString>{"Alpha", "Delta"})) << "the typed name comes back";
    // The renamed folder moves from before Delta to behind it.
    EXPECT_EQ(ChildTexts(root_), (QStringList{"Delta", "Zomer"}));
    EXPECT_EQ(Selected(), disk_.QAt("home/Jobs/Zomer"));
    EXPECT_EQ(notices.count(), 1);
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Zomer/foto.jpg"))) << "the folder keeps what it holds";
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Delta/inner")));

    // Only the case changes: another name on this file system.
    disk_.Folder("home/Jobs/foto");
    // The folder was made directly on disk, so the tree has to read again before Child can find
    // it.
    ASSERT_TRUE(tree_.RefreshItem());
    Type({QStringLiteral("Foto")});
    // Only one answer is queued. If "foto" were taken as a collision with "Foto", the dialog would
    // open again and the test would fail.
    ASSERT_TRUE(tree_.RenameFolder(Child(root_, "foto")));
    EXPECT_TRUE(fs::is_directory(disk_.At("home/Jobs/Foto")));
    EXPECT_FALSE(fs::exists(disk_.At("home/Jobs/foto")));
    EXPECT_EQ(ChildTexts(root_), (QStringList{"Delta", "Foto", "Zomer"}));
    EXPECT_EQ(Selected(), disk_.QAt("home/Jobs/Foto"));

    // A renamed folder that was open comes back closed and is read again.
    QTreeWidgetItem* delta = Child(root_, "Delta");
    // Opening reads the children, so the rename meets an item that is both filled and expanded.
    delta->setExpanded(true);
    Type({QStringLiteral("Winter")});
    ASSERT_TRUE(tree_.RenameFolder(delta));
    QTreeWidgetItem* winter = Child(root_, "Winter");
    ASSERT_NE(winter, nullptr);
    EXPECT_FALSE(winter->isExpanded());
    winter->setExpanded(true);
    EXPECT_EQ(ChildTexts(winter), QStringList{"inner"});

    Type({QString()});
    EXPECT_FALSE(tree_.RenameFolder(winter));
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Winter")));
}

TEST_F(JobFolderCommands, TheOpenJobsFoldersAreNeitherRenamedNorDeleted)
{
    disk_.Folder("home/Jobs/Delta/Reis.JOB");
    // The open job lies inside Delta, so the protection has to cover a folder that holds the open
    // job, not just the job's own folder.
    tree_.SetOpenJobFolder(disk_.QAt("home/Jobs/Delta/Reis.JOB"));
    // Neither the dialog nor a question is shown: an unexpected one fails.
    EXPECT_FALSE(tree_.RenameFolder(Child(root_, "Delta")));
    EXPECT_FALSE(tree_.DeleteFolder(Child(root_, "Delta")));
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Delta/Reis.JOB")));
}

TEST_F(JobFolderCommands, DeleteMovesTheFolderToTheTrashAndDropsItsItem)
{
    QTreeWidgetItem* delta = Child(root_, "Delta");
    // Without opening Delta first there would be no item for "inner" to find.
    delta->setExpanded(true);
    QTreeWidgetItem* inner = Child(delta, "inner");
    tree_.SelectFolderItem(inner);

    questions_.answers = {UserQuestions::kCancel};
    EXPECT_FALSE(tree_.DeleteFolder(inner));
    // The same pointer comes back, so a cancelled delete leaves the item untouched.
    EXPECT_EQ(Child(delta, "inner"), inner);

    // Created after the selection and the cancelled attempt, so the one notice counted comes from
    // the delete.
    QSignalSpy notices(&tree_, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);
    questions_.answers = {UserQuestions::kOk};
    ASSERT_TRUE(tree_.DeleteFolder(inner));
    // One question for each of the two attempts: when the trash accepts the folder, no second
    // question follows.
    EXPECT_EQ(questions_.asked, (std::vector<int>{kStringDeleteFolderQuestion, kStringDeleteFolderQuestion}));
    EXPECT_FALSE(fs::exists(disk_.At("home/Jobs/Delta/inner")));
    EXPECT_TRUE(fs::is_directory(disk_.At("home/.local/share/Trash/files/inner")));
    EXPECT_EQ(delta->childCount(), 0);
    // With no children left the indicator must be switched off, or the empty folder would still
    // offer to open.
    EXPECT_EQ(delta->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator) << "its last child went";
    EXPECT_EQ(Selected(), disk_.QAt("home/Jobs/Delta"));
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(JobFolderCommands, WhenTheTrashRefusesTheUserChoosesADeleteForGood)
{
    disk_.File("home/Jobs/Alpha/foto.jpg");
    // Refuses every folder and moves nothing, as a trash that cannot be used would.
    platform::Trash::SetMover([](const std::string&) { return false; });

    // The first answer goes to the usual delete question, the second to the one asked after the
    // refusal. Cancelling there must leave both disk and tree as they were.
    questions_.answers = {UserQuestions::kOk, UserQuestions::kCancel};
    EXPECT_FALSE(tree_.DeleteFolder(Child(root_, "Alpha")));
    EXPECT_EQ(questions_.asked, (std::vector<int>{kStringDeleteFolderQuestion, kStringDeleteTrashRefused}));
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Alpha/foto.jpg")));
    EXPECT_NE(Child(root_, "Alpha"), nullptr);

    questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
    ASSERT_TRUE(tree_.DeleteFolder(Child(root_, "Alpha")));
    EXPECT_FALSE(fs::exists(disk_.At("home/Jobs/Alpha")));
    EXPECT_EQ(ChildTexts(root_), QStringList{"Delta"});
}

// A folder holding a mount never goes to the trash: the user is asked,
// naming the mount, and deleted for good the folder keeps the mount with all
// it holds, named again, and stays in the tree.
TEST_F(JobFolderCommands, AFolderHoldingAMountIsNotTrashedAndKeepsTheMount)
{
    disk_.File("home/Jobs/Alpha/Reis.JOB/Reis.JOF");
    disk_.File("home/Jobs/Alpha/Reis.JOB/ImageContents/Originals/foto.jpg");
    const std::string originals = disk_.At("home/Jobs/Alpha/Reis.JOB/ImageContents/Originals");
    // A local object, so it is destroyed at the end of the test body, before the fixture's
    // temporary tree.
    FolderOnAnotherFileSystem mount(originals);

    questions_.answers = {UserQuestions::kOk, UserQuestions::kCancel};
    EXPECT_FALSE(tree_.DeleteFolder(Child(root_, "Alpha")));
    // The second question is the one about mounts, not the one for a refusing trash.
    EXPECT_EQ(questions_.asked, (std::vector<int>{kStringDeleteFolderQuestion, kStringDeleteHoldsMounts}));
    ASSERT_EQ(questions_.texts.size(), 2u);
    EXPECT_TRUE(questions_.texts[1].contains(QString::fromStdString(originals)));
    EXPECT_TRUE(fs::exists(disk_.At("home/Jobs/Alpha/Reis.JOB/Reis.JOF")));
    EXPECT_FALSE(fs::exists(disk_.At("home/.local/share/Trash/files/Alpha")));

    questions_.answers = {UserQuestions::kOk, UserQuestions::kOk};
    // False although both questions were answered with OK: the files outside the mount are gone,
    // but the folder itself remains.
    EXPECT_FALSE(tree_.DeleteFolder(Child(root_, "Alpha")));
    EXPECT_FALSE(fs::exists(disk_.At("home/Jobs/Alpha/Reis.JOB/Reis.JOF")));
    EXPECT_TRUE(fs::exists(originals + "/foto.jpg"));
    EXPECT_FALSE(fs::exists(disk_.At("home/.local/share/Trash/files/Alpha")));
    // Messages add up over both attempts, so a size of one also shows that the cancelled attempt
    // gave none.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.front().contains(QString::fromStdString(originals)));
    EXPECT_NE(Child(root_, "Alpha"), nullptr) << "the folder is still there";
}

}  // namespace
