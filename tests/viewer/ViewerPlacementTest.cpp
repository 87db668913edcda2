/*
 * Checks where the viewer opens and what it stores when it closes. ComputeViewerPlacement is
 * tested as plain arithmetic on a stored state, a rectangle and a list of screens. The other tests
 * open a real viewer and compare its geometry with the WndState and Position values under the
 * placement key. Editor and viewer both write to that key, so the values are set through the
 * editor's store before opening and read back after closing, to show that neither side loses what
 * the other wrote.
 */
#include "ViewerRun.h"

#include "platform/system/Registry.h"
#include "viewer/FLViewerBinding.h"
#include "viewer/ViewerPlacement.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>

using platform::RegHive;
using platform::Registry;
using platform::ScreenArea;

namespace {

// Each area pairs the whole screen with the part left free by panels: kWide loses 40 pixels at the
// bottom, kRight none.
const ScreenArea kWide{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const ScreenArea kSmall{QRect(0, 0, 800, 650), QRect(0, 0, 800, 610)};
const ScreenArea kOffice{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)};
const ScreenArea kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};

TEST(ViewerPlacement, FollowsTheStoredPlacementWithinTheScreens)
{
    const struct {
        const char* name;
        int state;
        // The four numbers are edges, not a position and a size: {100, 50, 900, 700} is a window
        // of 800 x 650 at (100, 50).
        FlRect stored;
        std::vector<ScreenArea> screens;
        // Centring uses the free part of the screen. On kWide, 800 x 650 lands at (1920 - 800) / 2
        // = 560 and (1040 - 650) / 2 = 195; the minimum height of 600 gives 220 instead.
        QRect expected;
    } rows[] = {
        {"normal", 1, {100, 50, 900, 700}, {kWide}, QRect(100, 50, 800, 650)},
        {"minimised opens normal", 2, {100, 50, 900, 700}, {kWide}, QRect(100, 50, 800, 650)},
        {"maximised opens at the minimum, centred", 3, {10, 10, 1000, 800}, {kWide}, QRect(560, 220, 800, 600)},
        {"the default size on a screen of that size keeps off the panel", 1, {0, 0, 800, 650}, {kSmall},
         QRect(0, 0, 800, 610)},
        {"another size on that screen", 1, {0, 0, 700, 500}, {kSmall}, QRect(0, 0, 700, 500)},
        {"the default size on another screen", 1, {0, 0, 800, 650}, {kOffice}, QRect(0, 0, 800, 650)},
        {"on no screen", 1, {3000, 3000, 3800, 3650}, {kWide}, QRect(560, 195, 800, 650)},
        {"without area", 1, {5, 5, 5, 5}, {kWide}, QRect(560, 195, 800, 650)},
        {"on the second screen", 1, {2000, 100, 2800, 750}, {kWide, kRight}, QRect(2000, 100, 800, 650)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(flviewer::ComputeViewerPlacement(row.state, row.stored, row.screens), row.expected) << row.name;
}

TEST_F(ViewerTest, TheViewerStoresItsPlacementWhereTheEditorSeesAndKeepsIt)
{
    const std::string key = flviewer::kPlacementKey;
    // The editor's store has read the settings before the viewer opens.
    Registry& editor = Registry::Default();
    // The viewer has no part in this value. It is here to show, at the end, that other values
    // under the same key survive the viewer's save.
    ASSERT_TRUE(editor.SetString(RegHive::User, key, "LastFolder", "/foto"));
    ASSERT_TRUE(editor.SetDword(RegHive::User, key, "WndState", 3));
    ASSERT_TRUE(editor.SetString(RegHive::User, key, "Position", "120,40,1000,700"));

    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0), [](QDialog& viewer) {
        // Stored maximised: the minimum size, not maximised; the minimum
        // counts the frame, as the window manager does.
        EXPECT_FALSE(viewer.isMaximized());
        const QSize frame = viewer.frameGeometry().size() - viewer.size();
        EXPECT_EQ(viewer.minimumSize() + frame, flviewer::kViewerMinimumSize);
        // The opening size gives way on a small screen: it is cut to the free area less the frame,
        // but never below the window's own minimum.
        EXPECT_EQ(viewer.size(), flviewer::kViewerMinimumSize.boundedTo(viewer.screen()->availableGeometry().size() - frame)
                                     .expandedTo(viewer.minimumSize()));
        // As wide as the test screen holds with the frame.
        viewer.setGeometry(2, 30, 796, 610);
    });

    std::uint32_t state = 0;
    std::string position;
    EXPECT_TRUE(editor.QueryDword(RegHive::User, key, "WndState", &state));
    // The 3 stored above has become 1, because the viewer was closed as a normal window.
    EXPECT_EQ(state, 1u);
    EXPECT_TRUE(editor.QueryString(RegHive::User, key, "Position", &position));
    // Position holds the edges of the window without its frame: 2 + 796 = 798 on the right and 30
    // + 610 = 640 at the bottom.
    EXPECT_EQ(position, "2,30,798,640");

    // The editor's next write keeps what the viewer wrote.
    ASSERT_TRUE(editor.SetDword(RegHive::User, key, "ListStyle", 1));
    // A new Registry on the same files shows what was really written, whatever the editor's store
    // still holds in memory.
    Registry reader(Registry::StandardUserFile(), Registry::StandardMachineFile());
    EXPECT_TRUE(reader.QueryString(RegHive::User, key, "Position", &position));
    EXPECT_EQ(position, "2,30,798,640");
    EXPECT_TRUE(reader.QueryString(RegHive::User, key, "LastFolder", &position));

    // The next viewer opens where this one closed.
    ScriptedHost again;
    records = FLViewerBinding::MakeRecords(1);
    RunViewer(again, records, again.Param(FLVK_JOBS, 0),
              [](QDialog& viewer) { EXPECT_EQ(viewer.geometry(), QRect(2, 30, 796, 610)); });
}

TEST_F(ViewerTest, TheViewerOpensOverItsHostsWindowWithItsWholeFrameOnTheScreen)
{
    const std::string key = flviewer::kPlacementKey;
    Registry& editor = Registry::Default();
    // The window the viewer is opened from.
    QWidget host;
    host.setGeometry(150, 120, 400, 300);
    host.show();
    // The viewer is expected to open over this window when no placement is stored, so it has to be
    // active before the viewer appears.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    const struct {
        const char* name;
        const char* position;  // null: none stored
    } rows[] = {
        {"nothing stored", nullptr},
        {"stored at the corner: the title bar above the screen", "0,0,800,650"},
        {"stored beyond the lower right corner", "700,700,1500,1350"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each viewer stores its placement on closing. Without this the next row would start from
        // what the last one left.
        editor.DeleteKey(RegHive::User, key);
        if (row.position) {
            ASSERT_TRUE(editor.SetDword(RegHive::User, key, "WndState", 1));
            ASSERT_TRUE(editor.SetString(RegHive::User, key, "Position", row.position));
        }
        ScriptedHost scripted;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
        RunViewer(scripted, records, scripted.Param(FLVK_JOBS, 0), [&](QDialog& viewer) {
            const QRect screen = viewer.screen()->availableGeometry();
            const QRect frame = viewer.frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                << frame.height();
            if (!row.position) {
                const QPoint off = frame.center() - host.frameGeometry().center();
                // Halving an odd difference can put the centres one pixel apart. Where centring
                // would push the frame off the screen, it rests against an edge instead, so
                // touching an edge passes too.
                EXPECT_TRUE(std::abs(off.x()) <= 1 || frame.left() == screen.left() || frame.right() == screen.right())
                    << off.x();
                EXPECT_TRUE(std::abs(off.y()) <= 1 || frame.top() == screen.top() || frame.bottom() == screen.bottom())
                    << off.y();
            }
        });
        // The viewer was the active window until it closed; the next row needs the host window to
        // be active again.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
}

}  // namespace
