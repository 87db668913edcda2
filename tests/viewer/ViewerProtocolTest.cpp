#include "ViewerRun.h"

#include "viewer/FLViewerBinding.h"

#include <QAbstractItemModel>
#include <QLibrary>
#include <QTest>

#include <thread>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Requests that ask for or hand back pictures.
const std::set<int> kPictureRequests{FLVR_THUMB, FLVR_FULL, FLVR_FULLAGAIN, FLVR_RELEASEFULL, FLVR_CLOSETHUMB,
                                     FLVR_CLOSEFULL};
const std::set<int> kFullRequests{FLVR_FULL, FLVR_FULLAGAIN, FLVR_RELEASEFULL};

TEST_F(ViewerTest, CallsItCannotServeReturnAtOnceWithoutAWindowOrARequest)
{
    ScriptedHost host;
    QLibrary library(ViewerLibraryPath());
    const auto doModal = reinterpret_cast<FLVIEWER_DOMODAL>(library.resolve(FLVIEWER_DOMODAL_NAME));
    ASSERT_TRUE(doModal) << library.errorString().toStdString();

    std::vector<FLVIEWER_ITEM> records(3, FLVIEWER_ITEM{});
    FLVIEWER_PARAM param = host.Param(FLVK_JOBS, 0x0F);
    param.nCount = 3;
    FLVIEWER_PARAM kind4 = param;
    kind4.wKind = 4;
    const struct {
        const char* name;
        FLVIEWER_ITEM* items;
        const FLVIEWER_PARAM* param;
    } rows[] = {
        {"no parameter block", records.data(), nullptr},
        {"no records for a count of 3", nullptr, &param},
        {"a kind above 3", records.data(), &kind4},
    };
    const int windows = WithViewerScript([&] {
        for (const auto& row : rows)
            EXPECT_EQ(doModal(row.items, row.param), 0) << row.name;
        // Not on the thread of the application: no window may be made there.
        std::thread other([&] { EXPECT_EQ(doModal(records.data(), &param), 0); });
        other.join();
    });
    EXPECT_EQ(windows, 0);
    EXPECT_TRUE(host.Calls().empty());
    library.unload();
}

TEST_F(ViewerTest, NoPicturesOpenAnEmptyViewer)
{
    ScriptedHost host;
    // A count of 0 through the binding, and a negative one handed in directly.
    std::vector<FLVIEWER_ITEM> none;
    RunViewer(host, none, host.Param(FLVK_PAGES, 0x17, "Leeg"), [](QDialog& viewer) {
        EXPECT_EQ(Strip(viewer)->model()->rowCount(), 0);
        EXPECT_TRUE(ShownEntries(viewer).empty());
        Command(viewer, "OnFirst");
        Command(viewer, "OnLast");
    });

    QLibrary library(ViewerLibraryPath());
    const auto doModal = reinterpret_cast<FLVIEWER_DOMODAL>(library.resolve(FLVIEWER_DOMODAL_NAME));
    ASSERT_TRUE(doModal);
    std::vector<FLVIEWER_ITEM> records(2, FLVIEWER_ITEM{});
    FLVIEWER_PARAM negative = host.Param(FLVK_PHOTOS, 0x07);
    negative.nCount = -2;
    const int windows = WithViewerScript([&] { doModal(records.data(), &negative); }, [](QDialog& viewer) {
        EXPECT_EQ(Strip(viewer)->model()->rowCount(), 0);
    });
    library.unload();
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(host.Requests(kPictureRequests).empty());
}

TEST_F(ViewerTest, TheTitleFollowsTheKind)
{
    const struct {
        int kind;
        const char* title;
        const char* expected;
        bool counter;
    } rows[] = {
        {FLVK_PHOTOS, "genegeerd", "Foto's weergeven", false},
        {FLVK_JOBS, nullptr, " - Taken weergeven", true},
        {FLVK_JOBS, "Reis", "Reis - Taken weergeven", true},
        {FLVK_TEMPLATES, "Bruiloft", "Bruiloft - Sjablonen weergeven", true},
        // The title is text, never a format.
        {FLVK_PAGES, "Zomer é %d%s", "Zomer é %d%s - Weergaveprogramma", true},
    };
    for (const auto& row : rows) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
        RunViewer(host, records, host.Param(row.kind, 0, row.title), [&](QDialog& viewer) {
            EXPECT_EQ(viewer.windowTitle().toStdString(), row.expected);
            EXPECT_FALSE(viewer.windowIcon().pixmap(32, 32).isNull());
            EXPECT_EQ(TopBar(viewer)->property("counterVisible").toBool(), row.counter) << row.expected;
        });
    }
}

TEST_F(ViewerTest, CaptionsComeFromTheHostOrAreTheEntryNumber)
{
    const struct {
        ScriptedHost::CaptionAnswer answer;
        const char* shown;
    } rows[] = {
        {{1, 5, 1, "Reis!"}, "Reis!"},
        {{1, 8, 1, "Zomer \xc3\xa9"}, "Zomer é"},
        {{1, 3, 1, "Abcdef"}, "Abc"},
        {{0, 5, 1, "Reis!"}, "4"},
        {{1, 0, 1, ""}, "5"},
        {{1, 4, 0, "Doos"}, "6"},
        {{1, -3, 1, "x"}, "7"},
        {{1, 64 * 1024 + 1, 1, "x"}, "8"},
    };
    ScriptedHost host;
    const int count = static_cast<int>(std::size(rows));
    for (int i = 0; i < count; ++i)
        host.SetCaption(i, rows[i].answer);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(count);
    RunViewer(host, records, host.Param(FLVK_JOBS, FLVC_CAPTION), [&](QDialog& viewer) {
        const QAbstractItemModel* model = Strip(viewer)->model();
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(model->data(model->index(i, 0)).toString().toStdString(), rows[i].shown) << i;
    });

    // Without the capability bit the host is never asked.
    ScriptedHost silent;
    silent.SetCaption(0, {1, 5, 1, "Reis!"});
    records = FLViewerBinding::MakeRecords(1);
    RunViewer(silent, records, silent.Param(FLVK_JOBS, 0x06), [](QDialog& viewer) {
        const QAbstractItemModel* model = Strip(viewer)->model();
        EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("1"));
    });
    EXPECT_TRUE(silent.Requests({FLVR_CAPTIONLEN, FLVR_CAPTION}).empty());
}

TEST_F(ViewerTest, SingleSelectionReleasesThePreviousPictureAtEveryShowing)
{
    for (int kind : {FLVK_JOBS, FLVK_TEMPLATES, FLVK_PAGES}) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(kind, FLVC_THUMB | FLVC_FULL), [&](QDialog& viewer) {
            // Album pages load on a loader while the window waits.
            SettleLoads(records);
            Command(viewer, "OnNext");
            SettleLoads(records);
            // A click on the entry shown shows it again, asked anew.
            ClickEntry(viewer, 1);
            SettleLoads(records);
            ClickEntry(viewer, 0);
            SettleLoads(records);
            EXPECT_EQ(ShownEntries(viewer), std::vector<int>{0});
        });
        EXPECT_EQ(host.Requests(kFullRequests),
                  (Pairs{{0, 3}, {0, 67}, {1, 3}, {1, 67}, {1, 3}, {1, 67}, {0, 3}}))
            << "kind " << kind;
        EXPECT_EQ(host.LiveImages(), 0);
    }
}

TEST_F(ViewerTest, AlbumPagesAreAskedAgainWithTheirOwnRequestAfterTheFirstPicture)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(2);
    MessageWatcher messages;
    RunViewer(host, records, host.Param(FLVK_PAGES, 0x16, "Album"), [&](QDialog& viewer) {
        for (const char* step : {"OnNext", "OnPrevious"}) {
            SettleLoads(records);
            Command(viewer, step);
        }
        SettleLoads(records);
        EXPECT_EQ(records[0].bHadFull, 1);
        EXPECT_EQ(records[1].bHadFull, 1);
        // The page fails from now on; it had a picture before.
        host.SetAnswer(0, ScriptedHost::Answer::FailWithOne);
        for (const char* step : {"OnNext", "OnPrevious"}) {
            Command(viewer, step);
            SettleLoads(records);
        }
        // Painted once, so reported and dimmed.
        EXPECT_EQ(SlotValue(records[0].pFull), FLVIEWER_SLOT{FLVS_FAILED});
    });
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(host.Requests(kFullRequests), (Pairs{{0, 3},
                                                   {0, 67},
                                                   {1, 3},
                                                   {1, 67},
                                                   {0, 35},
                                                   {0, 67},
                                                   {1, 35},
                                                   {1, 67},
                                                   {0, 35},
                                                   {0, 35}}));
    EXPECT_EQ(records[0].bHadFull, 1);
    // Both pages had a picture, so both get the close releases; the full
    // copies hold no picture, the thumbnails the strip drew are handed back.
    std::vector<ScriptedHost::Call> closing;
    for (const ScriptedHost::Call& call : host.Calls()) {
        if (call.request == FLVR_CLOSETHUMB || call.request == FLVR_CLOSEFULL)
            closing.push_back(call);
    }
    ASSERT_EQ(closing.size(), 4u);
    EXPECT_EQ(closing[1].index, 0);
    EXPECT_EQ(closing[1].request, FLVR_CLOSEFULL);
    for (const ScriptedHost::Call& call : closing)
        EXPECT_EQ(call.value == 0, call.request == FLVR_CLOSEFULL);
    EXPECT_EQ(host.LiveImages(), 0);
}

TEST_F(ViewerTest, WithTheThumbnailAsFullPictureOnlyThumbnailsAreAskedAndReleased)
{
    ScriptedHost host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
    RunViewer(host, records, host.Param(FLVK_JOBS, 0x0E, "Reis"), [](QDialog& viewer) {
        Command(viewer, "OnNext");
        Command(viewer, "OnNext");
        Command(viewer, "OnFirst");
    });
    EXPECT_EQ(host.Requests(kPictureRequests), (Pairs{{0, 2}, {1, 2}, {2, 2}, {0, 130}, {1, 130}, {2, 130}}));
    for (const FLVIEWER_ITEM& record : records)
        EXPECT_EQ(record.pFull, FLVIEWER_SLOT{0});
    EXPECT_EQ(host.LiveImages(), 0);
}

TEST_F(ViewerTest, APictureTheHostCannotMakeReleasesOnlyPicturesNotShownAndIsAskedOnceMore)
{
    const struct {
        const char* name;
        ScriptedHost::Answer answer;
        bool callback;
        unsigned flags;
        Pairs requests;
        FLVIEWER_SLOT state;
        int messages;
    } rows[] = {
        {"handled without picture", ScriptedHost::Answer::FailWithOne, true, 0x07,
         {{0, 3}, {1, 3}, {1, 67}, {2, 3}, {2, 3}}, FLVS_NOMEMORY, 1},
        {"not handled", ScriptedHost::Answer::FailWithZero, true, 0x07,
         {{0, 3}, {1, 3}, {1, 67}, {2, 3}, {2, 3}}, FLVS_QUIET, 0},
        // Every photo fails quietly at once; the shown one's paint dims them.
        {"no callback", ScriptedHost::Answer::FailWithOne, false, 0x07, {}, FLVS_QUIET, 0},
        {"no capability bit", ScriptedHost::Answer::FailWithOne, true, 0x03, {}, FLVS_QUIET, 0},
    };
    for (const auto& row : rows) {
        ScriptedHost host;
        host.SetAnswer(2, row.answer);
        // Photo 2's picture fails only once photo 0 is shown and photo 1 is
        // in (a failing thumbnail of photo 2 may have made room already).
        host.Hold(2);
        FLVIEWER_PARAM param = host.Param(FLVK_PHOTOS, row.flags);
        if (!row.callback)
            param.pfnProc = nullptr;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        MessageWatcher messages;
        RunViewer(host, records, param, [&](QDialog& viewer) {
            if (row.callback && row.flags & FLVC_FULL) {
                const auto photoOneStored = [&] {
                    const Pairs asked = host.Requests({FLVR_FULL});
                    return std::find(asked.begin(), asked.end(), std::pair<int, int>{1, FLVR_FULL}) != asked.end() &&
                           SlotValue(records[1].pFull) != FLVS_LOADING;
                };
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        return host.Waiting(2) == 1 && ShownEntries(viewer) == std::vector<int>{0} &&
                               SlotValue(records[0].pFull) > FLVS_QUIET && photoOneStored();
                    },
                    20000))
                    << row.name;
            }
            host.Release(2);
            SettleLoads(records);
            // The prefetch asked for all three; photo 0 is shown, so only
            // photo 1 made room. The failure is not painted yet.
            if (row.callback && row.flags & FLVC_FULL) {
                EXPECT_EQ(SlotValue(records[2].pFull), row.state) << row.name;
                EXPECT_EQ(SlotValue(records[1].pFull), FLVIEWER_SLOT{0}) << row.name;
                EXPECT_GT(SlotValue(records[0].pFull), FLVIEWER_SLOT{FLVS_QUIET}) << row.name;
            }
            ClickEntry(viewer, 2, Qt::ControlModifier);
            SettleLoads(records);
            EXPECT_EQ(ShownEntries(viewer), (std::vector<int>{0, 2})) << row.name;
            // Painted: dimmed from now on, and reported once.
            EXPECT_EQ(SlotValue(records[2].pFull), FLVIEWER_SLOT{FLVS_FAILED}) << row.name;
            Command(viewer, "OnZoomIn");
            ClickEntry(viewer, 2);
            // A failed picture shown again is not asked again, by the window
            // or by the prefetch.
            SettleLoads(records);
        });
        Pairs asked = host.Requests(kFullRequests);
        // The three photos are asked side by side, in no fixed order, and
        // photo 1 makes room either for photo 2's picture or, earlier, for
        // its failing thumbnail; photo 2 is asked once more after that.
        std::sort(asked.begin(), asked.begin() + std::min<std::ptrdiff_t>(4, std::ssize(asked)));
        EXPECT_EQ(asked, row.requests) << row.name;
        EXPECT_EQ(messages.Count(), row.messages) << row.name;
        EXPECT_EQ(host.LiveImages(), 0) << row.name;
        EXPECT_TRUE(host.Faults().empty()) << row.name;
    }
    ScriptedHost host;
    host.SetAnswer(0, ScriptedHost::Answer::FailWithOne);
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(1);
    MessageWatcher messages;
    RunViewer(host, records, host.Param(FLVK_PHOTOS, 0x07), [&](QDialog&) { SettleLoads(records); });
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Title(), QStringLiteral("Folimo test"));
    EXPECT_EQ(messages.Text(), QStringLiteral("Onvoldoende virtueel geheugen voor besturingssysteem (Windows)."));
}

TEST_F(ViewerTest, ClosingHandsEveryPictureBackOnceInIndexOrder)
{
    const struct {
        int kind;
        unsigned flags;
        Pairs releases;
    } rows[] = {
        // Photos keep every picture while browsing; the strip drew every
        // thumbnail.
        {FLVK_PHOTOS, 0x07, {{0, 130}, {0, 131}, {1, 130}, {1, 131}, {2, 130}, {2, 131}}},
        // Pages that had a picture are released also when they hold none.
        {FLVK_PAGES, 0x16, {{0, 130}, {0, 131}, {1, 130}, {1, 131}, {2, 130}, {2, 131}}},
    };
    for (const auto& row : rows) {
        ScriptedHost host;
        std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(3);
        RunViewer(host, records, host.Param(row.kind, row.flags), [&](QDialog& viewer) {
            for (const char* step : {"OnNext", "OnNext"}) {
                SettleLoads(records);
                Command(viewer, step);
            }
            SettleLoads(records);
        });
        EXPECT_EQ(host.Requests({FLVR_CLOSETHUMB, FLVR_CLOSEFULL}), row.releases) << "kind " << row.kind;
        // The close releases are the last calls.
        const std::vector<ScriptedHost::Call> calls = host.Calls();
        ASSERT_GE(calls.size(), row.releases.size());
        EXPECT_EQ(calls.back().request, row.releases.back().second);
        EXPECT_EQ(host.LiveImages(), 0) << "kind " << row.kind;
        EXPECT_TRUE(host.Faults().empty()) << host.Faults().front();
        // Full pictures come from the loaders, everything else is asked on
        // the host's own thread.
        for (const ScriptedHost::Call& call : calls)
            EXPECT_EQ(call.thread == std::this_thread::get_id(), call.request != FLVR_FULL) << call.request;
    }
}

}  // namespace
