#include "ViewerRun.h"

#include "platform/system/Registry.h"
#include "viewer/FLViewerBinding.h"
#include "viewer/ViewerPlacement.h"

using platform::RegHive;
using platform::Registry;
using platform::ScreenArea;

namespace {

const ScreenArea kWide{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const ScreenArea kSmall{QRect(0, 0, 800, 650), QRect(0, 0, 800, 610)};
const ScreenArea kOffice{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)};
const ScreenArea kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};

TEST(ViewerPlacement, FollowsTheStoredPlacementWithinTheScreens)
{
    const struct {
        const char* name;
        int state;
        FlRect stored;
        std::vector<ScreenArea> screens;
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
    ASSERT_TRUE(editor.SetString(RegHive::User, key, "LastFolder", "/foto"));
    ASSERT_TRUE(editor.SetDword(RegHive::User, key, "WndState", 3));
    ASSERT_TRUE(editor.SetString(RegHive::User, key, "Position", "120,40,1000,700"));

    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0), [](QDialog& viewer) {
        // Stored maximised: the minimum size, not maximised.
        EXPECT_FALSE(viewer.isMaximized());
        EXPECT_EQ(viewer.size(), flviewer::kViewerMinimumSize);
        viewer.setGeometry(40, 30, 820, 610);
    });

    std::uint32_t state = 0;
    std::string position;
    EXPECT_TRUE(editor.QueryDword(RegHive::User, key, "WndState", &state));
    EXPECT_EQ(state, 1u);
    EXPECT_TRUE(editor.QueryString(RegHive::User, key, "Position", &position));
    EXPECT_EQ(position, "40,30,860,640");

    // The editor's next write keeps what the viewer wrote.
    ASSERT_TRUE(editor.SetDword(RegHive::User, key, "ListStyle", 1));
    Registry reader(Registry::StandardUserFile(), Registry::StandardMachineFile());
    EXPECT_TRUE(reader.QueryString(RegHive::User, key, "Position", &position));
    EXPECT_EQ(position, "40,30,860,640");
    EXPECT_TRUE(reader.QueryString(RegHive::User, key, "LastFolder", &position));

    // The next viewer opens where this one closed.
    ScriptedHost again;
    records = FLViewerBinding::MakeRecords(1);
    RunViewer(again, records, again.Param(FLVK_JOBS, 0),
              [](QDialog& viewer) { EXPECT_EQ(viewer.geometry(), QRect(40, 30, 820, 610)); });
}

}  // namespace
