/*
 * Checks that accept() on an empty edit box neither ends the folder name dialog nor loses the name
 * it was built with, and that a later accept() with text does take the new name.
 */
#include "widgets/CFLDlgFolderName.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(FolderNameDialogTest, AnEmptyNameKeepsTheDialogOpenSilently)
{
    CFLDlgFolderName dialog(nullptr, QStringLiteral("Vakantie"));
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->maxLength(), 32);
    edit->clear();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Vakantie"));

    edit->setText(QStringLiteral("Strand"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Strand"));
}

}  // namespace
