/*
 * Starts the application against prepared registry values and measures the width of the work
 * palette and the height of the page list once the main window is exposed. One test walks a table
 * of stored values; the other resizes, closes and starts again, following a width out to the
 * registry and back. Values must be written before Start(), and Quit() must come before the next
 * Start().
 */
#include "AppFixture.h"

#include "app/bars/BarSizes.h"
#include "common/RegistryAccess.h"

#include <QDockWidget>
#include <QTest>

namespace apptest {
namespace {

const std::string kMainWnd = "SOFTWARE\\Orbeck\\Orbeck Folimo\\MainWnd";

class BarPlacementTest : public AppFixture {
protected:
    QDockWidget* Bar(const char* name) const
    {
        return Frame()->findChild<QDockWidget*>(QString::fromLatin1(name));
    }
    // A fatal assertion leaves only this helper, so after a failed write the calling test is
    // marked failed but runs on.
    static void Store(const char* name, std::uint32_t value)
    {
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kMainWnd, name, value));
    }
};

// The bars come up at the user's sizes, or at the panes' own sizes when
// none were stored or a stored one would leave the pane a strip.
TEST_F(BarPlacementTest, TheWorkPaletteAndPageListComeUpAtTheirStoredOrDefaultSizes)
{
    // Rows with `stored` false ignore their width and height. A value one below the minimum is
    // expected to give the default size, not to be raised to the minimum.
    const struct {
        const char* what;
        bool stored;
        std::uint32_t width;
        std::uint32_t height;
        int expectedWidth;
        int expectedHeight;
    } rows[] = {
        {"fresh settings", false, 0, 0, BarSizes::kDefaultWorkPaletteWidth, BarSizes::kDefaultPageListHeight},
        {"collapsed splitter", true, 3, 2, BarSizes::kDefaultWorkPaletteWidth, BarSizes::kDefaultPageListHeight},
        {"just under the minimum", true, BarSizes::kMinWorkPaletteWidth - 1, BarSizes::kMinPageListHeight - 1,
         BarSizes::kDefaultWorkPaletteWidth, BarSizes::kDefaultPageListHeight},
        {"the user's sizes", true, 340, 130, 340, 130},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs an empty key, or sizes left by the previous row would decide its result.
        platform::Registry::Default().DeleteKey(platform::RegHive::User, kMainWnd);
        if (row.stored) {
            Store("WorkPaletteWidth", row.width);
            Store("PageListHeight", row.height);
        }
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        QDockWidget* palette = Bar("WorkPaletteBar");
        QDockWidget* pageList = Bar("PageListBar");
        ASSERT_NE(palette, nullptr);
        ASSERT_NE(pageList, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return palette->width() == row.expectedWidth; }))
            << palette->width();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pageList->height() == row.expectedHeight; }))
            << pageList->height();
        EXPECT_TRUE(palette->isVisible());
        // The dock's width includes its own frame, so the pane inside is held to the minimum
        // separately.
        EXPECT_GE(palette->widget()->width(), BarSizes::kMinWorkPaletteWidth);
        Quit();
    }
}

// What the user leaves is what comes back: sizes are stored on closing.
TEST_F(BarPlacementTest, ClosingStoresTheBarSizesForTheNextStart)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    // The layout may adjust the request, so the width must really reach 320 before the window
    // closes.
    Frame()->resizeDocks({Bar("WorkPaletteBar")}, {320}, Qt::Horizontal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar("WorkPaletteBar")->width() == 320; }))
        << Bar("WorkPaletteBar")->width();
    // The registry is read before Quit(), which shows that closing the window has already stored
    // the width.
    ASSERT_TRUE(Frame()->close());
    std::uint32_t width = 0;
    ASSERT_TRUE(ReadRegDword(platform::RegHive::User, kMainWnd, "WorkPaletteWidth", &width));
    EXPECT_EQ(width, 320u);
    Quit();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bar("WorkPaletteBar")->width() == 320; }))
        << Bar("WorkPaletteBar")->width();
}

}  // namespace
}  // namespace apptest
