/*
 * Opens the dialog that starts the user's CD writing program and offers the staged CD as an icon
 * to drag into it. The fixture makes a small staged folder and replaces the real drag by a
 * recorder, so tests can press the mouse on the icon and look at the paths handed over. Whether
 * the program started decides between the coloured icon, which drags, and the grey one, which does
 * not. The last test checks the placing of the icon on its own, without a window.
 */
#include "output/dialogs/cd/CFLDlgCdWriting.h"

#include "common/Preferences.h"
#include "output/OutputStringIds.h"
#include "support/ArgumentRecorder.h"
#include "support/FileBytes.h"
#include "support/UserServiceDoubles.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class CFLDlgCdWritingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(testfiles::WriteFile(Path("work/Player/index.html"), "<html>"));
        ASSERT_TRUE(testfiles::WriteFile(Path("work/Player/.folimo-staging"), ""));
        ASSERT_TRUE(testfiles::WriteFile(Path("work/Player/VGA/IMG.JPG"), "jpeg"));
    }
    // The choice of program is a preference outside the fixture, so it is put back for the tests
    // that follow.
    void TearDown() override
    {
        SetCdWriteUsed(0);
        SetCdWriteOthers("");
    }

    std::string Path(const std::string& relative) const
    {
        return dir_.filePath(QString::fromStdString(relative)).toStdString();
    }

    // The program the user chose: a recorder of its arguments, or a file
    // that is no program.
    void ChooseProgram(bool runnable)
    {
        QDir().mkpath(QString::fromStdString(Path("bin")));
        // With false nothing is written here: the file is whatever the test itself put at that
        // path beforehand.
        if (runnable) {
            ASSERT_TRUE(ArgumentRecorder::Write(QString::fromStdString(Path("bin/burner"))));
        }
        SetCdWriteUsed(1);
        SetCdWriteOthers(Path("bin/burner"));
    }

    // The folder and the drag starter are set before OnInitDialog, which starts the program and
    // settles the icon.
    std::unique_ptr<CFLDlgCdWriting> Open(QWidget* owner = nullptr)
    {
        auto dialog = std::make_unique<CFLDlgCdWriting>(owner);
        dialog->SetStagingFolder(Path("work/Player"));
        // The starter owns the data it is given. It copies the formats and paths first and then
        // deletes the data, as no real drag is there to do so.
        dialog->SetDragStarter([this](QMimeData* data, Qt::DropActions actions) {
            drags_.push_back({data->formats(), data->urls(), actions});
            delete data;
        });
        EXPECT_TRUE(dialog->OnInitDialog());
        return dialog;
    }

    // The centre is in the coordinates of the icon box's parent, as geometry() gives them.
    QPoint IconCentre(const CFLDlgCdWriting& dialog) const { return dialog.IconBox()->geometry().center(); }

    struct Drag {
        QStringList formats;
        QList<QUrl> urls;
        Qt::DropActions actions;
    };
    QTemporaryDir dir_;
    std::vector<Drag> drags_;
    fltest::RecordedMessages messages_;
};

TEST_F(CFLDlgCdWritingTest, TheProgramStartsWithoutArgumentsAndTheColouredIconDragsTheCd)
{
    ChooseProgram(true);
    auto dialog = Open();
    const auto arguments = ArgumentRecorder::WaitForArguments(QString::fromStdString(Path("bin")));
    // An empty list means the program ran without arguments; no value would mean it did not report
    // at all.
    ASSERT_TRUE(arguments.has_value());
    EXPECT_TRUE(arguments->isEmpty());
    EXPECT_TRUE(dialog->ShowsColouredIcon());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A press beside the icon must not start a drag.
    dialog->OnLButtonDown(IconCentre(*dialog) + QPoint(100, 100));
    EXPECT_TRUE(drags_.empty());
    dialog->OnLButtonDown(IconCentre(*dialog));
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].formats, QStringList{QStringLiteral("text/uri-list")});
    EXPECT_EQ(drags_[0].actions, Qt::DropActions(Qt::CopyAction));
    const QString root = QString::fromStdString(Path("work/Player"));
    // Play_MAC and System are listed although SetUp made neither, and the marker file is left out.
    const QList<QUrl> expected{QUrl::fromLocalFile(root + "/index.html"), QUrl::fromLocalFile(root + "/Play_MAC"),
                               QUrl::fromLocalFile(root + "/System"), QUrl::fromLocalFile(root + "/VGA")};
    EXPECT_EQ(drags_[0].urls, expected);
}

TEST_F(CFLDlgCdWritingTest, AProgramThatCannotStartShowsTheGreyIconWhichStartsNoDrag)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("bin/burner"), "not a program"));
    ChooseProgram(false);
    auto dialog = Open();
    EXPECT_FALSE(dialog->ShowsColouredIcon());
    EXPECT_TRUE(messages_.Showed(kStringNoCdWritingProgram));
    dialog->OnLButtonDown(IconCentre(*dialog));
    EXPECT_TRUE(drags_.empty());

    const QImage grey = dialog->IconBox()->grab().toImage();
    // A grey pixel has equal red, green and blue. It is taken a little off the centre of the icon.
    const QColor middle = grey.pixelColor(grey.width() / 2 + 6, grey.height() / 2 + 6);
    EXPECT_EQ(middle.red(), middle.green());
    EXPECT_EQ(middle.green(), middle.blue());
}

TEST_F(CFLDlgCdWritingTest, EscapeKeepsTheWindowWhileSluitenTheCloseBoxAndEnterCloseIt)
{
    ChooseProgram(true);
    // The owner starts hidden, which allows the end of the test to see whether closing the dialog
    // shows it.
    QWidget owner;
    auto dialog = Open(&owner);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());

    // The button is found by its object name. It closes with Rejected, where Enter below gives
    // Accepted.
    dialog->findChild<QPushButton*>(QStringLiteral("1354"))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog->show();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());

    owner.hide();
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(owner.isVisible());
}

// The picture is fitted into the box less two pixels on each side. For 64 x 32 in 48 x 48 that
// leaves 44 x 44, so the picture becomes 44 x 22 and its top is (48 - 22) / 2 = 13. A width of 1 x
// 0.44 is held at one pixel. An empty picture, or a box of 4 x 4 with no room inside the margin,
// gives an empty rectangle.
TEST(CFLDlgCdWritingIconTest, ThePictureIsCentredWithItsAspectInsideATwoPixelMargin)
{
    struct Case {
        QSize picture;
        QSize box;
        QRect expected;
    } cases[] = {
        {{32, 32}, {48, 48}, {2, 2, 44, 44}},
        {{64, 32}, {48, 48}, {2, 13, 44, 22}},
        {{32, 64}, {48, 40}, {15, 2, 18, 36}},
        {{1, 100}, {48, 48}, {23, 2, 1, 44}},
        {{0, 32}, {48, 48}, {}},
        {{32, 32}, {4, 4}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFLDlgCdWriting::IconPlacement(c.picture, c.box), c.expected) << c.picture.width() << "x"
                                                                                  << c.picture.height();
}

}  // namespace
