#include "ViewerRun.h"

#include "platform/system/Registry.h"
#include "viewer/FLViewerBinding.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Pairs = std::vector<std::pair<int, int>>;

// How often the host was asked for each entry's full picture.
std::vector<int> FullRequestsPerEntry(const ScriptedHost& host, int count)
{
    std::vector<int> asked(static_cast<std::size_t>(count), 0);
    for (const auto& [index, request] : host.Requests({FLVR_FULL}))
        ++asked[static_cast<std::size_t>(index)];
    return asked;
}

bool WasAsked(const ScriptedHost& host, int index)
{
    const Pairs asked = host.Requests({FLVR_FULL});
    return std::find(asked.begin(), asked.end(), std::pair{index, int{FLVR_FULL}}) != asked.end();
}

TEST_F(ViewerTest, BrowsingPhotosAsksEachOnceAndTheNextTwoBeforeTheyAreShown)
{
    constexpr int kCount = 12;
    ScriptedHost host;
    // Later photos answer more slowly, so the loaders finish out of order.
    for (int i = 0; i < kCount; ++i)
        host.SetDelay(i, std::chrono::milliseconds(5 * (i % 4)));
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(kCount);
    // Full pictures only: thumbnails are not bound by the limit.
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x05), [&](QDialog& viewer) {
        for (int current = 0; current < kCount; ++current) {
            // The prefetch runs on its own thread, in its own time.
            for (int ahead = current + 1; ahead <= std::min(current + 2, kCount - 1); ++ahead)
                EXPECT_TRUE(QTest::qWaitFor([&] { return WasAsked(host, ahead); }, 20000))
                    << "photo " << ahead << " while " << current << " is shown";
            SettleLoads(records);
            EXPECT_FALSE(WasAsked(host, current + 3)) << "photo " << current + 3 << " while " << current;
            Command(viewer, "OnNext");
        }
    });
    EXPECT_EQ(FullRequestsPerEntry(host, kCount), std::vector<int>(kCount, 1));
    for (const ScriptedHost::Call& call : host.Calls()) {
        if (call.request == FLVR_FULL) {
            EXPECT_NE(call.thread, std::this_thread::get_id());
        }
    }
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
}

TEST_F(ViewerTest, ReversingPrefetchesTheTwoPhotosBefore)
{
    constexpr int kCount = 12;
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(kCount);
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x07), [&](QDialog& viewer) {
        SettleLoads(records);
        Command(viewer, "OnLast");
        SettleLoads(records);
        EXPECT_FALSE(WasAsked(host, 9));
        Command(viewer, "OnPrevious");
        EXPECT_TRUE(QTest::qWaitFor([&] { return WasAsked(host, 9) && WasAsked(host, 8); }, 20000));
        SettleLoads(records);
        EXPECT_FALSE(WasAsked(host, 7));
        EXPECT_EQ(ShownEntries(viewer), std::vector<int>{10});
    });
    EXPECT_EQ(host.LiveImages(), 0);
}

TEST_F(ViewerTest, ClosingWaitsForTheLoadersAndReleasesEachPictureOnce)
{
    const struct {
        const char* name;
        int kind;
        unsigned flags;
        bool blockOnApplicationThread;
    } rows[] = {
        // Without thumbnails, which the strip would ask for as slowly on
        // the window thread.
        {"photos", FLVK_PHOTOS, 0x05, false},
        {"album pages", FLVK_PAGES, 0x14, false},
        // The host waits for the application's thread from a loader while
        // the window thread waits for the loaders.
        {"photos, host waits for its thread", FLVK_PHOTOS, 0x05, true},
        {"album pages, host waits for its thread", FLVK_PAGES, 0x14, true},
    };
    for (const auto& row : rows) {
        ScriptedHost host;
        // Every answer waits until the close has begun, however slow the machine.
        for (int i = 0; i < 6; ++i)
            host.Hold(i);
        host.SetBlockOnApplicationThread(row.blockOnApplicationThread);
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(6);
        RunViewer(host, records, host.Param(row.kind, row.flags), [&](QDialog& viewer) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.Waiting(0) == 1; }, 20000)) << row.name;
            EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const FLVIEWER_ITEM& item) {
                return SlotValue(item.pFull) == FLVS_LOADING;
            })) << row.name;
            // Released from the close's own wait for the loaders.
            QTimer::singleShot(50ms, [&] {
                for (int i = 0; i < 6; ++i)
                    host.Release(i);
            });
            viewer.close();
            EXPECT_FALSE(viewer.isVisible()) << row.name;
        });
        // The host marks any call or answer after the export returned.
        EXPECT_TRUE(host.Faults().empty()) << row.name << ": " << host.Faults().front();
        EXPECT_EQ(host.LiveImages(), 0) << row.name;
        int delivered = 0;
        for (const auto& [index, request] : host.Requests({FLVR_FULL, FLVR_FULLAGAIN, FLVR_CLOSEFULL}))
            delivered += request == FLVR_CLOSEFULL ? 0 : 1;
        EXPECT_GE(delivered, 1) << row.name;
        EXPECT_EQ(host.Requests({FLVR_CLOSEFULL}).size(), static_cast<std::size_t>(delivered)) << row.name;
    }
}

TEST_F(ViewerTest, NavigationWaitsForAnAlbumPageAndTheStripGetsTheFocusBack)
{
    ScriptedHost host;
    host.Hold(0);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    RunViewer(host, records, host.Param(FLVK_PAGES, 0x16, "Album"), [&](QDialog& viewer) {
        EXPECT_FALSE(viewer.isEnabled());
        EXPECT_FALSE(Strip(viewer)->isEnabled());
        QTest::keyClick(&viewer, Qt::Key_Right);
        EXPECT_EQ(TopBar(viewer)->property("counterText").toString(), QStringLiteral("1/3"));
        host.Release(0);
        SettleLoads(records);
        // The loader's notice reaches the window after the page itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isEnabled(); }, 20000));
        EXPECT_TRUE(Strip(viewer)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), Strip(viewer));
        QTest::keyClick(&viewer, Qt::Key_Right);
        EXPECT_EQ(TopBar(viewer)->property("counterText").toString(), QStringLiteral("2/3"));
        EXPECT_FALSE(viewer.isEnabled());
        SettleLoads(records);
    });
    EXPECT_EQ(host.Requests({FLVR_FULL, FLVR_RELEASEFULL}), (Pairs{{0, 3}, {0, 67}, {1, 3}}));
}

// What the tests settle on: a held load keeps the window from rest, and rest
// comes only once the picture is stored and the window has been told (an
// album page's window is enabled again by that notice).
TEST_F(ViewerTest, LoadsAreAtRestOnlyOnceTheHeldPictureIsInAndTheWindowWasTold)
{
    for (const auto& [kind, flags] : {std::pair{FLVK_PHOTOS, 0x07u}, std::pair{FLVK_PAGES, 0x16u}}) {
        ScriptedHost host;
        host.Hold(0);
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(kind, flags), [&](QDialog& viewer) {
            const auto atRest = [&] { return viewer.property("loadsAtRest").toBool(); };
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.Waiting(0) == 1; }, 20000)) << "kind " << kind;
            FlushPostedEvents();
            EXPECT_FALSE(atRest()) << "kind " << kind;
            host.Release(0);
            ASSERT_TRUE(QTest::qWaitFor(atRest, 20000)) << "kind " << kind;
            EXPECT_GT(SlotValue(records[0].pFull), FLVIEWER_SLOT{FLVS_QUIET}) << "kind " << kind;
            EXPECT_TRUE(viewer.isEnabled()) << "kind " << kind;
        });
    }
}

TEST_F(ViewerTest, HeldPicturesStayWithinTheUserMemoryLimit)
{
    constexpr int kCount = 12;
    constexpr qint64 kLimit = qint64{16} << 20;
    ASSERT_TRUE(platform::Registry::Default().SetDword(platform::RegHive::User, "SOFTWARE\\Orbeck\\Orbeck Folimo",
                                                       "ViewerPictureMemory", 16));
    ScriptedHost host;
    // 4 MiB each.
    host.SetImageSize(QSize(1024, 1024));
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(kCount);
    // Full pictures only: thumbnails are not bound by the limit.
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x05), [&](QDialog& viewer) {
        for (int current = 0; current < kCount; ++current) {
            SettleLoads(records);
            // The pictures kept always are there.
            for (int kept = current; kept <= std::min(current + 2, kCount - 1); ++kept)
                EXPECT_TRUE(QTest::qWaitFor([&] { return SlotValue(records[kept].pFull) > FLVS_QUIET; }, 20000))
                    << kept << " at " << current;
            Command(viewer, "OnNext");
        }
    });
    EXPECT_LE(host.PeakLiveBytes(), kLimit);
    EXPECT_GE(host.Requests({FLVR_RELEASEFULL}).size(), static_cast<std::size_t>(kCount - 4));
    EXPECT_EQ(host.LiveImages(), 0);
    EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
}

TEST_F(ViewerTest, TheMemoryLimitIsAtLeastSixteenMebibytes)
{
    ASSERT_TRUE(platform::Registry::Default().SetDword(platform::RegHive::User, "SOFTWARE\\Orbeck\\Orbeck Folimo",
                                                       "ViewerPictureMemory", 1));
    ScriptedHost host;
    host.SetImageSize(QSize(1024, 1024));
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(8);
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x07), [&](QDialog& viewer) {
        for (int step = 0; step < 3; ++step) {
            SettleLoads(records);
            Command(viewer, "OnNext");
        }
        SettleLoads(records);
    });
    // Photos 0 to 5 were asked; at 16 MiB four stay, so two went back.
    EXPECT_EQ(host.Requests({FLVR_RELEASEFULL}), (Pairs{{0, 67}, {1, 67}}));
}

}  // namespace
