// The photo group pane over the running editor's job, hosted by a test frame
// until the photo selection window exists: groups added, renamed and deleted
// as the user does it are in the job after a save and a restart.

#include "ViewFixture.h"

#include "app/palettes/CFLDlgPaletteImages.h"
#include "app/palettes/CFLDlgPaletteImagesTypeGroup.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/CFLVwPhotoSelectionGroup.h"
#include "library/selection/GroupCommandState.h"
#include "library/selection/PhotoListPane.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "widgets/CFLCtrlGroupTree.h"
#include "widgets/CFLDlgGroupName.h"
#include "widgets/FLCtrlButton.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

namespace apptest {
namespace {

class QuietListPane : public PhotoListPane {
public:
    bool ShowGroup(int) override { return true; }
    void DrawHintText(const QString&) override {}
    void Refresh(int) override {}
    bool HandleButtonKeys(QKeyEvent*) override { return false; }
    bool CanAddPhotos() const override { return false; }
    void OnAddPhoto() override {}
};

// Stands in for the photo selection window over the job's database.
class TestFrame : public PhotoSelectionFrame {
public:
    explicit TestFrame(CFLFolderTreeDB* database) : database_(database) {}
    CFLFolderTreeDB* GetImageDB() override { return database_; }
    int GetCurrentGroup() const override { return current_; }
    void SetCurrentGroup(int groupId) override { current_ = groupId; }
    void SetModified() override {}
    PhotoListPane* GetListPane() override { return &list_; }
    void ShowImageInfo(int) override {}

private:
    CFLFolderTreeDB* database_;
    int current_ = 0;
    QuietListPane list_;
};

void AnswerNameDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<CFLDlgGroupName*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no group-name dialog";
        dialog->findChild<QLineEdit*>()->setText(name);
        dialog->accept();
    });
}

QTreeWidgetItem* Item(CFLCtrlGroupTree& tree, const QString& label)
{
    for (int i = 0; i < tree.RootItem()->childCount(); ++i)
        if (tree.RootItem()->child(i)->text(0) == label)
            return tree.RootItem()->child(i);
    return nullptr;
}

class PhotoGroupPaneUserPathTest : public ViewFixture {
protected:
    // The pane shown as a window of its own.
    void ShowPane(CFLVwPhotoSelectionGroup& pane)
    {
        pane.setWindowFlags(Qt::Window);
        pane.resize(237, 720);
        ASSERT_TRUE(pane.OnInitialUpdate());
        pane.show();
        Settle();
    }

    // "Nieuwe groep" with each name typed in the dialog.
    static void AddGroups(CFLVwPhotoSelectionGroup& pane, const QStringList& names)
    {
        for (const QString& name : names) {
            AnswerNameDialog(name);
            QTest::mouseClick(pane.Button(kAddGroupButton), Qt::LeftButton);
        }
    }

    // The job saved from the menu and the program ended: its group file.
    QString SavedGroupFile()
    {
        EXPECT_TRUE(ChooseMenuItem(kCommandSave));
        Quit();
        QFile groups(QString::fromStdString(JobFolder("Album") + "/ImageContents/groupinfo.xml"));
        EXPECT_TRUE(groups.open(QIODevice::ReadOnly));
        return QString::fromUtf8(groups.readAll());
    }

    // The job started again: the groups its photo page lists.
    QStringList GroupsAfterARestart()
    {
        QStringList listed;
        if (!Start({QString::fromStdString(JobFile("Album"))}) || !OpenJob()) {
            ADD_FAILURE() << "the job did not open again";
            return listed;
        }
        auto* page = dynamic_cast<CFLDlgPaletteImages*>(Frame()->WorkPalette()->GetPhotoPage());
        if (!page) {
            ADD_FAILURE() << "no photo page";
            return listed;
        }
        const QComboBox* combo = page->GetGroupView()->GetGroupCombo();
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        return listed;
    }
};

TEST_F(PhotoGroupPaneUserPathTest, GroupsMadeInThePaneAreInTheJobAfterASaveAndARestart)
{
    StartWithJob();
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database, nullptr);
    // Group ids are creation seconds; the test makes its groups faster.
    database->GetGroupStore().SetClock([next = std::int64_t{1000}]() mutable { return ++next; });

    TestFrame frame(database);
    {
        CFLVwPhotoSelectionGroup pane(&frame, Frame());
        ASSERT_NO_FATAL_FAILURE(ShowPane(pane));
        CFLCtrlGroupTree& tree = *pane.Tree();
        AddGroups(pane, {QStringLiteral("Strand"), QStringLiteral("Bergen")});
        ASSERT_NE(Item(tree, QStringLiteral("Bergen")), nullptr);

        tree.editItem(Item(tree, QStringLiteral("Bergen")));
        auto* editor = tree.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Alpen"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QTreeWidgetItem* beach = Item(tree, QStringLiteral("Strand"));
        ASSERT_NE(beach, nullptr);
        tree.setCurrentItem(beach);
        questions_.answers = {UserQuestions::kOk};
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu) << "no menu";
            for (QAction* action : menu->actions())
                if (action->data().toInt() == kCmdDeleteGroup)
                    menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = tree.visualItemRect(beach).center();
        QTest::mousePress(tree.viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &menuEvent);
        // The button goes up again, or the next test starts with it held.
        QTest::mouseRelease(tree.viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(tree.RootItem()->childCount(), 1);
        EXPECT_EQ(tree.RootItem()->child(0)->text(0), QStringLiteral("Alpen"));
    }

    const QString written = SavedGroupFile();
    EXPECT_TRUE(written.contains(QStringLiteral("Alpen")));
    EXPECT_FALSE(written.contains(QStringLiteral("Strand")));
    EXPECT_FALSE(written.contains(QStringLiteral("Bergen")));
    EXPECT_EQ(GroupsAfterARestart(), (QStringList{QStringLiteral("Alle foto's"), QStringLiteral("Alpen")}));
}

// A user quick with the name dialog makes two groups in one second: both
// are made, and kept in the order they were made.
TEST_F(PhotoGroupPaneUserPathTest, TwoGroupsMadeInOneSecondAreBothKept)
{
    StartWithJob();
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database, nullptr);
    database->GetGroupStore().SetClock([] { return std::int64_t{1'700'000'000}; });

    TestFrame frame(database);
    {
        CFLVwPhotoSelectionGroup pane(&frame, Frame());
        ASSERT_NO_FATAL_FAILURE(ShowPane(pane));
        AddGroups(pane, {QStringLiteral("Strand"), QStringLiteral("Bergen")});
        CFLCtrlGroupTree& tree = *pane.Tree();
        ASSERT_EQ(tree.RootItem()->childCount(), 2);
        EXPECT_EQ(tree.RootItem()->child(0)->text(0), QStringLiteral("Strand"));
        EXPECT_EQ(tree.RootItem()->child(1)->text(0), QStringLiteral("Bergen"));
    }

    const QString written = SavedGroupFile();
    EXPECT_LT(written.indexOf(QStringLiteral("Strand")), written.indexOf(QStringLiteral("Bergen")));
    EXPECT_NE(written.indexOf(QStringLiteral("Strand")), -1);
    EXPECT_EQ(GroupsAfterARestart(),
              (QStringList{QStringLiteral("Alle foto's"), QStringLiteral("Strand"), QStringLiteral("Bergen")}));
}

// Once the clock has passed 2038-01-19 its seconds fit no group id: groups
// made then are made all the same, after the one made before, and kept in
// that order.
TEST_F(PhotoGroupPaneUserPathTest, GroupsMadeAfter2038AreMadeAndKeptInOrder)
{
    StartWithJob();
    CFLFolderTreeDB* database = CFLFolderTreeDB::GetInstance();
    ASSERT_NE(database, nullptr);
    // Shared with the store, which may ask its clock after the test.
    const auto now = std::make_shared<std::int64_t>(1'700'000'000);
    database->GetGroupStore().SetClock([now] { return *now; });

    TestFrame frame(database);
    {
        CFLVwPhotoSelectionGroup pane(&frame, Frame());
        ASSERT_NO_FATAL_FAILURE(ShowPane(pane));
        AddGroups(pane, {QStringLiteral("Strand")});
        *now = 2'147'483'648;  // 2038-01-19 03:14:08
        AddGroups(pane, {QStringLiteral("Bergen"), QStringLiteral("Alpen")});
        CFLCtrlGroupTree& tree = *pane.Tree();
        ASSERT_EQ(tree.RootItem()->childCount(), 3);
    }
    SavedGroupFile();
    EXPECT_EQ(GroupsAfterARestart(), (QStringList{QStringLiteral("Alle foto's"), QStringLiteral("Strand"),
                                                  QStringLiteral("Bergen"), QStringLiteral("Alpen")}));
}

}  // namespace
}  // namespace apptest
