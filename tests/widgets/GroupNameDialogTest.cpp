/*
 * Drives the group name dialog against a folder tree database that already holds one group, and
 * checks which names accept() takes, what GetName() then returns and which message is shown. The
 * fixture adds that group before each test; the test of the OK button passes no database, as it
 * never calls accept().
 */
#include "widgets/CFLDlgGroupName.h"

#include "library/database/CFLFolderTreeDB.h"
#include "support/UserServiceDoubles.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class GroupNameDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(db_.AddGroup("Vakantie"), 0); }

    // Has to be cleared between rows: the 20021 shown for the duplicate would otherwise fail the
    // rows after it, which expect no message at all.
    fltest::RecordedMessages messages_;
    CFLFolderTreeDB db_;
};

TEST_F(GroupNameDialogTest, TheNameIsTrimmedBeforeItIsCheckedAndReturned)
{
    const struct {
        const char* what;
        QString typed;
        bool accepted;
        QString name;
        // 0 means that no message may appear, also where a blank name is refused.
        int message;
    } rows[] = {
        {"spaces only", QStringLiteral("   "), false, QString(), 0},
        {"a duplicate once trimmed", QStringLiteral("  Vakantie "), false, QString(), 20021},
        {"a new name with spaces", QStringLiteral("  Strand  "), true, QStringLiteral("Strand"), 0},
        {"32 characters", QString(32, u'g'), true, QString(32, u'g'), 0},
        {"33 characters preset, cut by the edit box", QString(33, u'g'), true, QString(32, u'g'), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        messages_.shown.clear();
        CFLDlgGroupName dialog(nullptr, &db_);
        dialog.SetName(row.typed);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.GetName(), row.name);
        if (row.message)
            EXPECT_TRUE(messages_.Showed(row.message));
        else
            EXPECT_TRUE(messages_.shown.empty());
    }
}

TEST_F(GroupNameDialogTest, OkIsEnabledOnlyForANameThatIsNotBlank)
{
    CFLDlgGroupName dialog(nullptr, nullptr);
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->maxLength(), 32);
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            ok = button;
    // Without a button labelled OK the pointer is still null here, and the checks below would read
    // through it.
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(QStringLiteral(" a"));
    EXPECT_TRUE(ok->isEnabled());
}

}  // namespace
