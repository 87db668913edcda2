/*
 * These tests compare the table of menu rows with the menus that a frame builds from it, and check
 * when the rules bound to commands are asked. The table is tested alone first, for unique ids and
 * texts; the fixture then supplies a frame whose items are found by command id. Tests bind their
 * own handlers and rules, which capture local variables, and change those variables between menu
 * openings and key presses. An item's state is refreshed when its top-level menu opens, while a
 * trigger or shortcut asks the rule again at that moment.
 */
#include "app/menus/MainMenu.h"

#include "app/frame/CMainFrame.h"
#include "app/menus/MainMenuTable.h"
#include "app/session/JobSession.h"

#include "app/MenuItems.h"
#include "common/TestSettings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Returns null for an id without a row; the one caller uses the result just for that test.
const MainMenuRow* FindRow(int id)
{
    for (const MainMenuRow& row : MainMenuTable()) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

TEST(MainMenuTableTest, EveryCommandIsListedOnceWithItsText)
{
    std::set<int> ids;
    // The ids of the later recent files are entered beforehand, so a row that used one of them
    // would be reported as a duplicate. The first id is left out because the table has its own row
    // for it.
    for (int i = 1; i < kRecentFileCount; ++i)
        ids.insert(kRecentFileFirstId + i);
    for (const MainMenuRow& row : MainMenuTable()) {
        ASSERT_NE(row.menu, nullptr);
        // Rows with id 0 are no commands and may repeat; they still need a menu, which is why that
        // check comes first.
        if (row.id == 0)
            continue;
        EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
        ASSERT_NE(row.text, nullptr) << row.id;
        EXPECT_NE(std::string(row.text), "") << row.id;
    }
    // The commands of the frame, the view, the application and the
    // preference sheet; a few that the table must not lose.
    for (const int id : {32779, 32777, 32778, 57665, 57664, 32788, 59392, 32837, 32949, 32813, 32814, 32815, 32816,
                         32877, 32879, 32873, 32875, 32856, 32785, 32845, 32823, 32807, 32806, 178, 32839, 32840})
        EXPECT_TRUE(ids.count(id)) << id;
}

class MainMenuTest : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        session_ = JobSession::Create();
        ASSERT_NE(session_, nullptr);
        frame_ = std::make_unique<CMainFrame>(*session_);
        menu_ = frame_->findChild<QMenuBar*>();
        ASSERT_NE(menu_, nullptr);
    }
    void TearDown() override
    {
        frame_.reset();
        session_.reset();
        TestSettings::TearDown();
    }

    QAction* Item(int id) const { return FindMenuItem(*frame_, id); }
    // What the user sees when the menu holding `id` opens.
    void OpenMenuOf(int id)
    {
        QMenu* menu = nullptr;
        // An id without an item gives a null action, which no menu contains, so the search ends
        // with a null menu and the assertion below reports the id.
        for (QMenu* candidate : frame_->findChildren<QMenu*>()) {
            if (candidate->actions().contains(Item(id)))
                menu = candidate;
        }
        ASSERT_NE(menu, nullptr) << id;
        // Submenus refresh with their top-level menu.
        while (QMenu* parent = qobject_cast<QMenu*>(menu->parent()))
            menu = parent;
        emit menu->aboutToShow();
    }

    std::unique_ptr<JobSession> session_;
    std::unique_ptr<CMainFrame> frame_;
    QMenuBar* menu_ = nullptr;
};

TEST_F(MainMenuTest, EveryRowIsAnItemOfItsMenuWithItsTextAndShortcut)
{
    for (const MainMenuRow& row : MainMenuTable()) {
        // The first recent file is skipped because its text depends on the stored list and not on
        // the table.
        if (row.id == 0 || row.id == kRecentFileFirstId)
            continue;
        QAction* item = Item(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        const QString text = QString::fromUtf8(row.text);
        // The table text holds label and shortcut with a tab between them: "&Opslaan\tCtrl+S"
        // gives "&Opslaan" and "Ctrl+S". Without a tab the second part is empty, which matches an
        // item that has no shortcut.
        EXPECT_EQ(item->text(), text.section(QLatin1Char('\t'), 0, 0)) << row.id;
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), text.section(QLatin1Char('\t'), 1, 1))
            << row.id;
        EXPECT_EQ(item->isCheckable(), row.checkable) << row.id;

        // The parent of an item is the menu that holds it. For a row in a submenu that is the
        // submenu, and its own parent must be the top-level menu.
        QMenu* holder = qobject_cast<QMenu*>(item->parent());
        ASSERT_NE(holder, nullptr) << row.id;
        if (row.submenu) {
            EXPECT_EQ(holder->title(), QString::fromUtf8(row.submenu)) << row.id;
            holder = qobject_cast<QMenu*>(holder->parent());
            ASSERT_NE(holder, nullptr) << row.id;
        }
        EXPECT_EQ(holder->title(), QString::fromUtf8(row.menu)) << row.id;
    }
}

TEST_F(MainMenuTest, TheJobCommandsHaveTheirTextsAndShortcuts)
{
    // Written out here and not taken from the table, so that a wrong text or key in the table
    // itself is noticed too.
    struct Expected {
        int id;
        const char* text;
        QKeySequence shortcut;
    };
    for (const Expected& row : {Expected{32779, "&Nieuwe taak...", QKeySequence(Qt::CTRL | Qt::Key_N)},
                                Expected{32777, "&Taak openen...", QKeySequence(Qt::CTRL | Qt::Key_O)},
                                Expected{32778, "&Opslaan", QKeySequence(Qt::CTRL | Qt::Key_S)}}) {
        QAction* item = Item(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(item->shortcut(), row.shortcut);
        ASSERT_NE(FindRow(row.id), nullptr);
    }
}

TEST_F(MainMenuTest, ItemsFollowTheRulesWhenTheirMenuOpens)
{
    bool allowed = false;
    bool gridShown = true;
    int saves = 0;
    OpenMenuOf(32778);
    EXPECT_FALSE(Item(32778)->isEnabled()) << "no handler";

    // Bind() takes the action, then the rule for enabled, then the rule for checked. The lambdas
    // capture by reference, so a changed variable shows at the next opening without binding again.
    frame_->Commands().Bind(32778, [&] { ++saves; }, [&] { return allowed; });
    // An empty enabled rule leaves the command enabled whenever it has a handler.
    frame_->Commands().Bind(32835, [] {}, {}, [&] { return gridShown; });
    OpenMenuOf(32778);
    EXPECT_FALSE(Item(32778)->isEnabled());
    allowed = true;
    OpenMenuOf(32778);
    EXPECT_TRUE(Item(32778)->isEnabled());
    OpenMenuOf(32835);
    EXPECT_TRUE(Item(32835)->isEnabled());
    EXPECT_TRUE(Item(32835)->isChecked());
    gridShown = false;
    OpenMenuOf(32835);
    EXPECT_FALSE(Item(32835)->isChecked());

    Item(32778)->trigger();
    EXPECT_EQ(saves, 1);
    // An item still shown enabled does not run a command its rule now refuses.
    allowed = false;
    Item(32778)->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Item(32778)->isEnabled()) << "refreshed after the attempt";
}

TEST_F(MainMenuTest, OnlyTheOpenedMenuAndThePressedShortcutAskTheirRules)
{
    // Some rules end text editing; they must run only when their item is
    // about to be seen or used.
    int associateAsked = 0;
    int fitAsked = 0;
    // The rule counts how often it is asked and still answers true, because the incremented count
    // is above zero.
    frame_->Commands().Bind(32800, [] {}, [&] { return ++associateAsked > 0; });
    frame_->Commands().Bind(32819, [] {}, [&] { return ++fitAsked > 0; }, [] { return true; });
    frame_->Commands().Bind(32779, [] {});
    frame_->show();
    frame_->activateWindow();
    // Key presses reach shortcuts in an active window, so the test cannot go on before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));

    OpenMenuOf(32779);
    // A plain letter is no shortcut, and Ctrl+N belongs to 32779. Neither may ask the two counting
    // rules.
    QTest::keyClick(frame_.get(), Qt::Key_A);
    QTest::keyClick(frame_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(associateAsked, 0);
    EXPECT_EQ(fitAsked, 0);

    OpenMenuOf(32819);
    EXPECT_EQ(fitAsked, 1) << "its submenu opens with its menu";
    EXPECT_TRUE(Item(32819)->isChecked());
    EXPECT_EQ(associateAsked, 0);
}

TEST_F(MainMenuTest, AShortcutAsksTheRuleWhenTheKeyIsPressed)
{
    bool allowed = false;
    int newJobs = 0;
    frame_->Commands().Bind(32779, [&] { ++newJobs; }, [&] { return allowed; });
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));

    // The refresh leaves the item disabled, and the rule changes afterwards without any menu
    // opening. Qt does not fire the shortcut of a disabled action, so the frame has to ask the
    // rule itself when the key arrives.
    frame_->RefreshCommandStates();
    ASSERT_FALSE(Item(32779)->isEnabled());
    allowed = true;
    QTest::keyClick(frame_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(newJobs, 1) << "the item was disabled when the key came";

    allowed = false;
    // Now the item may still look enabled from the last use, but the rule refuses and the count
    // stays at 1.
    QTest::keyClick(frame_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(newJobs, 1);
}

}  // namespace
