/*
 * Puts the empty-group question through both buttons with the box on and off, and checks the
 * dialog's result and the stored preference, each time on registry files of its own.
 */
#include "dialogs/CFLDlgEmptyImageGroup.h"

#include "common/Preferences.h"
#include "platform/system/Registry.h"
#include "support/StandardRegistry.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EmptyImageGroupTest, BothAnswersStoreTheCheckBox)
{
    const struct {
        bool check;
        const char* button;
        int result;
        int stored;
    } rows[] = {
        {false, "&Nee", QDialog::Rejected, 0},
        {false, "&Ja", QDialog::Accepted, 0},
        {true, "&Nee", QDialog::Rejected, 1},
        {true, "&Ja", QDialog::Accepted, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.check ? " checked" : " unchecked"));
        QTemporaryDir settings;
        platform::Registry::OpenDefault(settings.filePath(QStringLiteral("user.json")),
                                        settings.filePath(QStringLiteral("machine.json")));
        // Starts from the opposite of the value expected at the end, so a dialog that stores
        // nothing fails in all four rows.
        ASSERT_TRUE(SetDisplayEmptyGroupMessage(row.check ? 0 : 1));

        CFLDlgEmptyImageGroup dialog;
        auto* check = dialog.findChild<QCheckBox*>();
        ASSERT_TRUE(check);
        EXPECT_TRUE(check->isChecked());
        check->setChecked(row.check);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(row.button))
                button->click();
        EXPECT_EQ(dialog.result(), row.result);
        EXPECT_EQ(GetDisplayEmptyGroupMessage(), row.stored);
        // Moves the registry off the temporary files before `settings` goes out of scope and
        // deletes them.
        fltest::ReopenStandardRegistry();
    }
}

}  // namespace
