/*
 * Checks which folder the dialog settles on from the path it is opened with, and that its OK
 * button and accept() agree about whether there is one.
 */
#include "dialogs/CFLDlgSelFolder.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

QPushButton* OkButton(const CFLDlgSelFolder& dialog)
{
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons)
        return nullptr;
    // Matches the label exactly; a button with another text gives nullptr, which the callers
    // assert against.
    for (QAbstractButton* button : buttons->buttons())
        if (button->text() == QStringLiteral("OK"))
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

TEST(SelFolderDialogTest, OpensOnTheNearestExistingParentOfADeletedFolder)
{
    QTemporaryDir dir;
    const std::string kept = dir.filePath(QStringLiteral("Albums/2024")).toStdString();
    fs::create_directories(kept + "/Summer");
    fs::remove(kept + "/Summer");

    // Neither Beach nor Summer exists, so the dialog has to climb two levels.
    CFLDlgSelFolder dialog(nullptr, kept + "/Summer/Beach");
    ASSERT_TRUE(OkButton(dialog));
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedPath(), kept);
}

TEST(SelFolderDialogTest, OkIsDisabledWhileNoFolderIsSelected)
{
    for (const std::string& initial : {std::string(), std::string("relative/missing")}) {
        CFLDlgSelFolder dialog(nullptr, initial);
        ASSERT_TRUE(OkButton(dialog));
        EXPECT_FALSE(OkButton(dialog)->isEnabled()) << initial;
        // Called directly, past the disabled button, so accept() itself must refuse.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << initial;
        EXPECT_TRUE(dialog.GetSelectedPath().empty()) << initial;
    }
}

}  // namespace
