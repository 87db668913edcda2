/*
 * Checks how the dock bars pass their size on to the pane they hold. A recording pane implements
 * both sizing interfaces, so each test row can see which call a bar makes and with what numbers.
 * The page list bar gives a width only, the work palette bar a width and a height, and neither
 * calls when a side is zero.
 */
#include "app/bars/CFLBarPagelist.h"
#include "app/bars/CFLBarTool.h"
#include "app/bars/CFLBarWorkPalette.h"
#include "app/pagelist/PageListSizing.h"
#include "app/palettes/WorkPaletteSizing.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingPane : QWidget, PageListSizing, WorkPaletteSizing {
    void ResizeList(int width) override { lists.push_back(width); }
    void ResizePages(int width, int height) override { pages.push_back(QSize(width, height)); }
    std::vector<int> lists;
    std::vector<QSize> pages;
};

TEST(ControlBarTest, BarsHaveNoTitleAndCannotFloatOrClose)
{
    QMainWindow frame;
    // The frame is parent of the bars and deletes them.
    for (QDockWidget* bar : std::vector<QDockWidget*>{new CFLBarTool(&frame), new CFLBarPagelist(&frame),
                                                      new CFLBarWorkPalette(&frame)}) {
        EXPECT_EQ(bar->features(), QDockWidget::NoDockWidgetFeatures) << bar->objectName().toStdString();
        ASSERT_NE(bar->titleBarWidget(), nullptr);
        // An empty title widget of size zero takes the place of the standard title bar.
        EXPECT_EQ(bar->titleBarWidget()->sizeHint(), QSize(0, 0));
        EXPECT_NE(bar->widget(), nullptr) << "an empty pane until the real one comes";
    }
}

// The pane is the bar's client: it gets the size the bar leaves it.
TEST(ControlBarTest, ThePaneTakesTheBarsSizeButNotWhenASideIsZero)
{
    struct Row {
        QSize size;
        bool resized;
    };
    const Row rows[] = {{QSize(300, 90), true}, {QSize(0, 90), false}, {QSize(300, 0), false}, {QSize(0, 0), false}};
    for (const Row& row : rows) {
        CFLBarPagelist pageListBar(nullptr);
        auto* listPane = new RecordingPane;
        pageListBar.setWidget(listPane);
        CFLBarWorkPalette paletteBar(nullptr);
        auto* palettePane = new RecordingPane;
        paletteBar.setWidget(palettePane);
        // Putting the pane in may already have caused calls; only those from the resize below
        // count.
        listPane->lists.clear();
        palettePane->pages.clear();

        pageListBar.resize(row.size);
        paletteBar.resize(row.size);
        // The bars are never shown, and Qt holds back resize events for hidden widgets, so the
        // test sends one itself.
        QResizeEvent resize(row.size, QSize(1, 1));
        QCoreApplication::sendEvent(&pageListBar, &resize);
        QCoreApplication::sendEvent(&paletteBar, &resize);

        if (row.resized) {
            ASSERT_FALSE(listPane->lists.empty());
            // Only the last call has to match the final size. For 300 x 90 the pane must be wider
            // than 150, so it really fills the bar.
            EXPECT_EQ(listPane->lists.back(), listPane->width());
            EXPECT_GT(listPane->width(), row.size.width() / 2);
            ASSERT_FALSE(palettePane->pages.empty());
            EXPECT_EQ(palettePane->pages.back(), palettePane->size());
        } else {
            EXPECT_TRUE(listPane->lists.empty()) << row.size.width() << " x " << row.size.height();
            EXPECT_TRUE(palettePane->pages.empty()) << row.size.width() << " x " << row.size.height();
        }
        EXPECT_TRUE(listPane->pages.empty()) << "the page list is never asked for pages";
    }
}

}  // namespace
