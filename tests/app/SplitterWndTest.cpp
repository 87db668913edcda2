/*
 * Checks which minimum pane widths the splitter accepts and that a dragged bar respects them.
 */
#include "library/browsers/CFLSplitterWnd.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Moves the bar as a drag of the user ends.
struct DraggedSplitter : CFLSplitterWnd {
    // moveSplitter is protected in QSplitter, hence the subclass; handle 1 is the bar between the
    // first two panes.
    void Drag(int position) { moveSplitter(position, 1); }
};

TEST(SplitterWndTest, AMinimumIsTakenOnlyForPaneZeroOrOneAndWhenTheSplitterIsThatWide)
{
    CFLSplitterWnd splitter;
    splitter.resize(400, 200);
    EXPECT_EQ(splitter.GetMinPaneWidth(0), 0);
    EXPECT_EQ(splitter.GetMinPaneWidth(1), 1);
    EXPECT_TRUE(splitter.SetMinPaneWidth(0, 150));
    // 401 exceeds the splitter's width of 400, and the refusal leaves pane one at the 1 it had
    // before.
    EXPECT_FALSE(splitter.SetMinPaneWidth(1, 401));
    EXPECT_FALSE(splitter.SetMinPaneWidth(2, 10));
    EXPECT_FALSE(splitter.SetMinPaneWidth(-1, 10));
    EXPECT_EQ(splitter.GetMinPaneWidth(0), 150);
    EXPECT_EQ(splitter.GetMinPaneWidth(1), 1);
}

TEST(SplitterWndTest, ADragStopsWherePaneWouldBecomeNarrowerThanItsMinimum)
{
    DraggedSplitter splitter;
    splitter.resize(400, 200);
    ASSERT_TRUE(splitter.SetMinPaneWidth(0, 150));
    ASSERT_TRUE(splitter.SetMinPaneWidth(1, 100));
    // Panes added after the minimums were set take them too.
    auto* left = new QWidget;
    auto* right = new QWidget;
    splitter.addWidget(left);
    splitter.addWidget(right);
    splitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));

    splitter.Drag(50);
    EXPECT_GE(left->width(), 150);
    // At 390 the right pane would keep at most 10 pixels, so the bar has to stop earlier; 200
    // breaks neither minimum and is taken exactly.
    splitter.Drag(390);
    EXPECT_GE(right->width(), 100);
    splitter.Drag(200);
    EXPECT_EQ(left->width(), 200);
}

}  // namespace
