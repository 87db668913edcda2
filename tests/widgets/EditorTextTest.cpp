/*
 * Checks how a text editor box sizes itself to its text. A change of text makes the box work out a
 * new size from its font, its margins, a slack of 10 and an optional minimum asked through a
 * callback, and report its rectangle by a signal. With the edit flag on, the width follows the
 * longest line; with it off, the width stays and wrapped rows raise the height. Expected sizes are
 * mostly computed from the editor's own font, since glyph widths depend on the fonts installed.
 */
#include "widgets/CFLCtrlEditorText.h"

#include <QFontMetrics>
#include <QWidget>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class EditorTextTest : public ::testing::Test {
protected:
    EditorTextTest()
    {
        editor_.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        editor_.resize(60, 30);
    }

    int LineHeight() const { return QFontMetrics(editor_.font()).height(); }
    int Advance(const QString& text) const { return QFontMetrics(editor_.font()).horizontalAdvance(text); }
    // Longest line plus margins plus the slack of 10.
    int FittedWidth(const QString& line) const
    {
        return editor_.LeftMargin() + Advance(line) + editor_.RightMargin() + 10;
    }

    // A child, as in the view: a window would keep Qt's minimum size.
    QWidget host_;
    CFLCtrlEditorText editor_{&host_};
};

TEST_F(EditorTextTest, WithTheFlagTheBoxFitsItsLongestLineAndItsRows)
{
    editor_.SetEditFlag(1);
    const QString longest = QStringLiteral("een veel langere regel tekst");
    editor_.setPlainText(QStringLiteral("kort\n") + longest + QStringLiteral("\nmidden"));
    EXPECT_EQ(editor_.width(), FittedWidth(longest));
    EXPECT_EQ(editor_.height(), 3 * LineHeight() + 10);
    EXPECT_EQ(editor_.EditFlag(), 1);

    // Every glyph of the longest line is drawn inside the box.
    const QImage shot = editor_.grab().toImage();
    // The scan covers the second row of text, which holds the longest line. Its last dark column
    // must lie past the middle, which shows that the text was drawn at all, and left of the right
    // margin.
    int rightmostInk = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = LineHeight(); y < 2 * LineHeight(); ++y)
            if (qGray(shot.pixel(x, y)) < 128)
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_GT(rightmostInk, editor_.width() / 2);
    EXPECT_LT(rightmostInk, editor_.width() - editor_.RightMargin());
}

TEST_F(EditorTextTest, TheBoxNeverFallsBelowTheMinimumOrItsCurrentSize)
{
    struct Row {
        const char* name;
        bool haveMinimum;
        QSize minimum;
        QSize expected;
    };
    // The text "ab" needs far less than 60 x 30; the minimum lifts it.
    const Row rows[] = {
        {"no minimum: the current size", false, {}, {60, 30}},
        {"a larger minimum", true, {200, 120}, {200, 120}},
        {"a minimum below the current height", true, {80, 12}, {80, 30}},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh editor: the box does not shrink, so one row's size would carry
        // over into the next.
        CFLCtrlEditorText editor(&host_);
        editor.resize(60, 30);
        editor.SetEditFlag(1);
        if (row.haveMinimum)
            editor.SetMinSizeQuery([&row](QSize* size) {
                *size = row.minimum;
                return true;
            });
        editor.setPlainText(QStringLiteral("ab"));
        EXPECT_EQ(editor.size(), row.expected) << row.name;
    }
}

TEST_F(EditorTextTest, AFailedMinimumQueryIsNotUsed)
{
    // Starting from 4 x 4 keeps the current size from hiding the fitted one, as 60 x 30 would.
    editor_.resize(4, 4);
    editor_.SetEditFlag(1);
    editor_.SetMinSizeQuery([](QSize* size) {
        *size = QSize(500, 500);
        return false;
    });
    // One empty line: margins and slack wide, one row high.
    editor_.setPlainText(QStringLiteral(" "));
    EXPECT_EQ(editor_.size(), QSize(FittedWidth(QStringLiteral(" ")), LineHeight() + 10));
}

TEST_F(EditorTextTest, WithoutTheFlagTheWidthStaysAndWrappedRowsRaiseTheHeight)
{
    editor_.SetEditFlag(0);
    const QString word = QStringLiteral("x");
    // Six times the width that fits: at least six rows.
    const QString line = word.repeated(6 * (60 - editor_.LeftMargin() - editor_.RightMargin()) / Advance(word));
    editor_.setPlainText(line);
    EXPECT_EQ(editor_.width(), 60);
    // The line has no spaces, so it must break inside the word. If 50 pixels were free and an x
    // took 7, it would have 300 / 7 = 42 letters, 7 to a row, giving 6 rows.
    const int rows = editor_.RowsOf(line, 60);
    EXPECT_GE(rows, 6);
    EXPECT_EQ(editor_.height(), rows * LineHeight() + 10);
}

TEST_F(EditorTextTest, RowsOfALine)
{
    // An empty line still counts as one row.
    EXPECT_EQ(editor_.RowsOf(QString(), 60), 1);
    EXPECT_EQ(editor_.RowsOf(QStringLiteral("i"), 60), 1);
    EXPECT_EQ(editor_.RowsOf(QStringLiteral("ab"), 60), 1);
    EXPECT_GT(editor_.RowsOf(QStringLiteral("woord ").repeated(10), 60), 1);
}

TEST_F(EditorTextTest, TheBoxNeverShrinksAndStopsFollowingItsLineOnceTooWide)
{
    editor_.SetEditFlag(1);
    const QString wide = QStringLiteral("een brede regel tekst");
    editor_.setPlainText(wide);
    const int grown = editor_.width();
    ASSERT_EQ(grown, FittedWidth(wide));

    editor_.setPlainText(QStringLiteral("een"));
    EXPECT_EQ(editor_.width(), grown);
    // Text that needs less than the present width turns the flag off, with no call to SetEditFlag.
    EXPECT_EQ(editor_.EditFlag(), 0);

    // Without the flag a longer line no longer widens the box.
    editor_.setPlainText(wide + wide);
    EXPECT_EQ(editor_.width(), grown);
}

TEST_F(EditorTextTest, EveryChangeReportsTheNewRectangle)
{
    editor_.move(7, 9);
    editor_.SetEditFlag(1);
    // Connected after the move and the flag, so the two reports counted below come from the two
    // text changes alone.
    QSignalSpy spy(&editor_, &CFLCtrlEditorText::RectChanged);
    editor_.setPlainText(QStringLiteral("een regel"));
    editor_.insertPlainText(QStringLiteral("\nnog een"));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toRect(), QRect(QPoint(7, 9), editor_.size()));
}

}  // namespace
