/*
 * Drives a CFLViewProxy built from a ViewProxySetup, sometimes with a fake window, a page fixture
 * or image records behind it and sometimes with an empty setup. Requests go through the proxy to
 * whatever collaborator the setup or a global registration provides, and the tests check both the
 * answer and the trace left in the fake. Where the collaborator is absent, the proxy must answer
 * false, a fixed default or a negative code and leave output arguments as they were. Settings and
 * registered image records are shared state, so they have to be in place before the call that
 * reads them.
 */
#include "view/proxy/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "view/imaging/ImageRecordServices.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "FakeViewWindow.h"
#include "PageViewFixture.h"
#include "../common/TestSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

// The fake counts the requests and returns zoomAnswer, so the second reset shows that the proxy
// passes the window's own answer on instead of reporting success by itself.
TEST(ViewProxy, ZoomResetsGoToTheViewWindow)
{
    FakeViewWindow view(QSize(10, 10));
    ViewProxySetup setup;
    setup.viewWindow = &view;
    CFLViewProxy proxy(setup);
    EXPECT_TRUE(proxy.ResetZoom());
    EXPECT_EQ(view.zoomResets, 1);
    view.zoomAnswer = false;
    EXPECT_FALSE(proxy.ResetZoom());

    CFLViewProxy windowless{ViewProxySetup{}};
    EXPECT_FALSE(windowless.ResetZoom());
}

// Requests differ in what a missing window means. SetZoom answers false yet keeps 300, and
// SetCursorKind answers true because remembering the kind is enough. The grid, frame number,
// visible rectangle and Escape queries have nothing to fall back on and answer false.
TEST(ViewProxy, WindowRequestsNeedTheViewWindow)
{
    FakeViewWindow view(QSize(10, 10));
    ViewProxySetup setup;
    setup.viewWindow = &view;
    CFLViewProxy proxy(setup);
    EXPECT_TRUE(proxy.SetZoom(300));
    EXPECT_EQ(proxy.GetZoom(), 300);
    proxy.RefreshPhotoPalette();
    EXPECT_EQ(view.paletteRefreshes, 1);

    CFLViewProxy windowless {ViewProxySetup {}};
    EXPECT_FALSE(windowless.SetZoom(300));
    EXPECT_EQ(windowless.GetZoom(), 300) << "the value is kept for the window to come";
    windowless.RefreshPhotoPalette();
    EXPECT_TRUE(windowless.SetCursorKind(16, true));
    EXPECT_EQ(windowless.GetCursorKind(), 16);
    EXPECT_FALSE(windowless.ShowGrid(true));
    EXPECT_FALSE(windowless.ShowFrameNumbers(true));
    FlRect visible;
    EXPECT_FALSE(windowless.GetVisibleRect(&visible));
    EXPECT_FALSE(windowless.IsModifierKeyDown(27));
}

TEST(ViewProxy, EscapeComesFromTheWindowShiftAndCtrlFromTheKeyboard)
{
    FakeViewWindow view(QSize(10, 10));
    ViewProxySetup setup;
    setup.viewWindow = &view;
    CFLViewProxy proxy(setup);
    // Code 27 is answered from the window's escapeDown flag, so the same call changes from false
    // to true once the flag is set. Codes 4 and 8 stay false although the flag is still set, which
    // shows that they don't read it.
    EXPECT_FALSE(proxy.IsModifierKeyDown(27));
    view.escapeDown = true;
    EXPECT_TRUE(proxy.IsModifierKeyDown(27));
    EXPECT_TRUE(proxy.IsModifierKeyDown(0));
    EXPECT_FALSE(proxy.IsModifierKeyDown(4)) << "no key is down on the test platform";
    EXPECT_FALSE(proxy.IsModifierKeyDown(8));
}

// Each test with its own settings store.
class ViewProxySettingsTest : public TestSettings {};

// Unit 0 takes the pitch from the inch setting and unit 1 from the millimetre setting, both turned
// into hundredths of a millimetre: 0.25 x 2540 = 635 and 2.0 x 100 = 200. Unit 2 uses neither,
// since its row would then give 635 or 200, but 500 is expected.
TEST_F(ViewProxySettingsTest, GridStartsFromThePreferences)
{
    struct Case {
        int unit;
        double inches;
        double mm;
        bool visible;
        int pitch;
    };
    const Case cases[] = {
        {0, 0.25, 10.0, true, 635},
        {1, 0.5, 2.0, false, 200},
        {1, 0.5, 0.5, true, 100},  // 50, raised to the least pitch
        {2, 0.25, 2.0, false, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        ASSERT_TRUE(SetUnitType(c.unit));
        ASSERT_TRUE(SetGridSizeIn(c.inches));
        ASSERT_TRUE(SetGridSizeMm(c.mm));
        ASSERT_TRUE(SetGridVisible(c.visible));
        // Built inside the loop, after the four settings are stored, because a new proxy is
        // expected to show them without any further call.
        CFLViewProxy proxy {ViewProxySetup {}};
        int pitch = 0;
        ASSERT_TRUE(proxy.GetGridPitch(&pitch));
        EXPECT_EQ(pitch, c.pitch);
        EXPECT_EQ(proxy.IsGridShown(), c.visible);
        EXPECT_EQ(proxy.GetUnitType(), c.unit);
    }
}

class ViewProxyMetricsTest : public PageViewFixture {};

// Handles keep a constant size on screen, so their page size is the view size divided by the
// scale: 150 / 0.4 = 375 and 500 / 0.4 = 1250. The snap step is the pitch multiplied until it
// spans more than 250 view units. The snap tolerance stays at 500 page units whatever the scale.
TEST_F(ViewProxyMetricsTest, HandleAndSnapMetricsFollowTheScale)
{
    struct Case {
        double scale;  // view units per page unit
        FlSize handle;
        FlSize rotateOffset;
        int snap100;
        int snap1000;
        int tolerance;
    };
    // At scale 0.5 five steps give exactly 250 view units and the answer is still six, so reaching
    // the limit is not enough for a pitch that starts below it.
    const Case cases[] = {
        // 100 x 0.5 = 50 < 250: 50 x 6 = 300 view units, 600 page units.
        {0.5, {300, -300}, {0, 1000}, 600, 1000, 500},
        // 100 x 0.4 = 40: 40 x 7 = 280, 700 page units; 1000 x 0.4 = 400 as it is.
        {0.4, {375, -375}, {0, 1250}, 700, 1000, 500},
        // 100 x 1 = 100: 300.
        {1.0, {150, -150}, {0, 500}, 300, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ShowAtScale(c.scale);
        FlSize size;
        ASSERT_TRUE(proxy_->GetHandleSize(&size));
        EXPECT_EQ(size, c.handle);
        ASSERT_TRUE(proxy_->GetRotateHandleOffset(&size));
        EXPECT_EQ(size, c.rotateOffset);
        EXPECT_EQ(proxy_->GetGridSnapStep(100), c.snap100);
        EXPECT_EQ(proxy_->GetGridSnapStep(1000), c.snap1000);
        // A pitch of zero or less can't be multiplied up to the wanted distance, so the step is 0
        // instead of a division or an endless search.
        EXPECT_EQ(proxy_->GetGridSnapStep(0), 0);
        EXPECT_EQ(proxy_->GetGridSnapStep(-100), 0);
        EXPECT_EQ(proxy_->GetSnapTolerance(), c.tolerance);
        // These two are the same sizes in view units, before division by the scale, and so are
        // equal in all the rows.
        ASSERT_TRUE(proxy_->GetHandleViewSize(&size));
        EXPECT_EQ(size, (FlSize {150, 150}));
        ASSERT_TRUE(proxy_->GetRotateHandleViewOffset(&size));
        EXPECT_EQ(size, (FlSize {0, 500}));
    }

    // With no page mapping there is no scale to work from. The metrics update reports 0, the snap
    // step is the plain 250 limit instead of a multiple of the pitch, and the tolerance keeps its
    // constant.
    CFLViewProxy mapless {ViewProxySetup {}};
    EXPECT_EQ(mapless.UpdateHandleMetrics(), 0);
    EXPECT_EQ(mapless.GetGridSnapStep(100), 250);
    EXPECT_EQ(mapless.GetSnapTolerance(), 500);
}

// The extremes guard the grid loop's step. At 1e-7 a pitch of 1000 page units covers 0.0001 view
// units, so a loop advancing by the scaled pitch would hardly move; at 1e6 the distances become
// huge. The call has to return, with kCmdOk, even when there is no device context.
TEST_F(ViewProxyMetricsTest, ATinyScaleStillFinishesTheGrid)
{
    ShowAtScale(1e-7);
    EXPECT_EQ(proxy_->DrawGrid(nullptr), kCmdOk);
    ShowAtScale(1e6);
    EXPECT_EQ(proxy_->DrawGrid(nullptr), kCmdOk);
}

// A render copy that tells that it was drawn.
class CountingCopy : public CFLTrackerImgFrame {
public:
    CountingCopy() : CFLTrackerImgFrame(0, 0, 100, 100) {}
    // The answer 7 is a marker: a frame that returns it from Draw has handed the drawing to this
    // copy.
    int Draw(gfx::Dc*, CFLAbstractViewProxy*, int) override { return 7; }
};

// The frame takes ownership of the copy through the unique_ptr and draws it in place of its own
// contents for output. Clearing it brings the frame's own drawing back, so the marker 7
// disappears.
TEST(ViewProxy, ALayoutFrameDrawsItsKeptRenderCopyForOutput)
{
    CFLViewProxy proxy {ViewProxySetup {}};
    CFLTrackerLayoutFrame frame(0, 0, 21000, 29700);
    ASSERT_TRUE(proxy.SetRenderCopy(&frame, std::make_unique<CountingCopy>()));
    EXPECT_NE(frame.GetRenderCopy(), nullptr);
    EXPECT_EQ(frame.Draw(nullptr, &proxy, kDrawForOutput), 7);
    // A clone is still a layout frame but starts without the render copy, so a kept copy belongs
    // to one frame and isn't shared through cloning.
    EXPECT_EQ(frame.Clone(0)->GetTypeCode(), kTrackerLayoutFrame);
    EXPECT_EQ(static_cast<CFLTrackerLayoutFrame&>(*frame.Clone(0)).GetRenderCopy(), nullptr);

    ASSERT_TRUE(proxy.ClearRenderCopy(&frame));
    EXPECT_EQ(frame.GetRenderCopy(), nullptr);
    EXPECT_NE(frame.Draw(nullptr, &proxy, kDrawForOutput), 7);
    EXPECT_FALSE(proxy.SetRenderCopy(nullptr, std::make_unique<CountingCopy>()));
    EXPECT_FALSE(proxy.ClearRenderCopy(nullptr));
}

TEST(ViewProxy, NewTextTakesTheDefaultFontsFace)
{
    CFLViewProxy proxy {ViewProxySetup {}};
    std::string face;
    ASSERT_TRUE(proxy.GetDefaultFontName(&face));
    EXPECT_EQ(face, kFallbackFontFace) << "no font table registered";
    EXPECT_FALSE(proxy.GetDefaultFontName(nullptr));
}

// The float is in inches and is turned into page units: 0.25 x 2540 = 635. The product must fit an
// int, and 1e9 x 2540 = 2.54e12 does not, so it is refused just as NaN and infinity are.
TEST(ViewProxy, GridPitchIsRoundedToPageUnitsAndRefusedBeyondThem)
{
    CFLViewProxy proxy{ViewProxySetup{}};
    int pitch = 0;
    ASSERT_TRUE(proxy.SetGridPitch(0.25f));
    ASSERT_TRUE(proxy.GetGridPitch(&pitch));
    EXPECT_EQ(pitch, 635);

    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e9f}) {
        EXPECT_FALSE(proxy.SetGridPitch(bad)) << bad;
        // Read back after each refusal, so that one bad value that slipped through would be caught
        // before the next is tried.
        ASSERT_TRUE(proxy.GetGridPitch(&pitch));
        EXPECT_EQ(pitch, 635) << "a refused pitch keeps the old one";
    }
}

// With no record service registered, the answer is -20 for photos, clipart and layout frames
// alike, for a null item, and even for the unknown path kind 3. The path keeps its old text, so
// callers must look at the code before using it.
TEST(ViewProxy, WithoutImageDatabaseNoImageHasARecord)
{
    CFLViewProxy proxy(ViewProxySetup{});
    CFLItemPhoto photo(nullptr, "42");
    CFLItemClipart clipart(nullptr, "/c/star.png");
    CFLItemLayoutframe frame(nullptr, "/f/oak.dnf");
    for (bool add : {true, false}) {
        EXPECT_EQ(proxy.ChangeImageUse(&photo, add), -20);
        EXPECT_EQ(proxy.ChangeImageUse(nullptr, add), -20);
        EXPECT_EQ(proxy.ChangeClipartImageUse(&clipart, add), -20);
        EXPECT_EQ(proxy.ChangeLayoutFrameImageUse(&frame, add), -20);
    }
    std::string path = "kept";
    for (int kind : {0, 1, 2, 3})
        EXPECT_EQ(proxy.GetItemImagePath(nullptr, &path, kind, true), -20) << kind;
    EXPECT_EQ(proxy.GetItemImagePath(nullptr, &path, 0, false), -20);
    EXPECT_EQ(path, "kept");
}

// The photo library's records as the adapter sees them: one record "7"
// with stored names, and its paths resolved below "/job/ImageContents".
struct FakeImageRecords : ImageRecordServices {
    // Registration is global, so the fake hooks itself in for its own lifetime and the destructor
    // leaves no service behind for later tests. Two of these must not be alive at once, as the
    // first to go would unregister the other.
    FakeImageRecords() { ImageRecordServices::Register(this); }
    ~FakeImageRecords() { ImageRecordServices::Register(nullptr); }

    bool ChangeUseCount(const std::string& id, bool add) override
    {
        // Looked up with count first, because operator[] would create a record for an unknown id
        // and later lookups would then find it.
        if (!uses.count(id))
            return false;
        // Removing a use stops at 0, so a surplus removal leaves the count at 0 instead of -1 and
        // still counts as a success.
        uses[id] = add ? uses[id] + 1 : std::max(0, uses[id] - 1);
        return true;
    }
    Lookup GetImagePaths(const std::string& id, bool resolved, Paths* out) override
    {
        // Checked before the map, since this id is in it too: the record exists but its paths
        // can't be worked out, which is a different answer from having no record.
        if (id == "unresolvable")
            return Lookup::kUnresolved;
        if (!uses.count(id))
            return Lookup::kNoRecord;
        *out = resolved ? Paths{"/job/ImageContents/Originals/p.jpg", "/job/ImageContents/Thumbnails/p.jpg",
                                "/job/ImageContents/EditThumbnails/p.jpg"}
                        : Paths{"Originals\\p.jpg", "Thumbnails\\t.jpg", "e.jpg"};
        return Lookup::kFound;
    }

    std::map<std::string, int> uses{{"7", 0}, {"unresolvable", 0}};
};

// The count goes 0, 1, 0 and stays 0 on the second removal, and all three calls answer 1. Id "8"
// has no record and gives -20.
TEST(ViewProxy, APhotoCountsItsUsesInItsRecord)
{
    FakeImageRecords records;
    CFLViewProxy proxy(ViewProxySetup{});
    CFLItemPhoto photo(nullptr, "7");
    CFLItemPhoto stranger(nullptr, "8");
    EXPECT_EQ(proxy.ChangeImageUse(&photo, true), 1);
    EXPECT_EQ(records.uses["7"], 1);
    EXPECT_EQ(proxy.ChangeImageUse(&photo, false), 1);
    EXPECT_EQ(proxy.ChangeImageUse(&photo, false), 1);
    EXPECT_EQ(records.uses["7"], 0);
    EXPECT_EQ(proxy.ChangeImageUse(&stranger, true), -20);
    // The clipart carries the id of an existing photo record. It is still refused and the count
    // stays 0, so the kind of item matters and not just a matching id.
    CFLItemClipart clipart(nullptr, "7");
    EXPECT_EQ(proxy.ChangeClipartImageUse(&clipart, true), -20);
    EXPECT_EQ(records.uses["7"], 0);
}

// With full set, the resolved path is returned whole. Without it, the folder is cut from the
// stored name, so "Thumbnails\t.jpg" becomes "t.jpg", while "e.jpg" has no folder and stays as it
// is.
TEST(ViewProxy, APhotosPathsComeFromItsRecord)
{
    FakeImageRecords records;
    CFLViewProxy proxy(ViewProxySetup{});
    // Failures have an order: the record is looked up before the kind is judged. Kind 3 gives -44
    // for the known id "7" but -20 for "8". Each failing row expects the path to keep its old
    // text.
    const struct {
        const char* id;
        int kind;
        bool full;
        int result;
        std::string path;
    } cases[] = {
        {"7", 0, true, 1, "/job/ImageContents/Originals/p.jpg"},
        {"7", 1, true, 1, "/job/ImageContents/Thumbnails/p.jpg"},
        {"7", 2, true, 1, "/job/ImageContents/EditThumbnails/p.jpg"},
        {"7", 0, false, 1, "p.jpg"},
        {"7", 1, false, 1, "t.jpg"},
        {"7", 2, false, 1, "e.jpg"},
        {"7", 3, true, -44, "kept"},
        {"7", 3, false, -44, "kept"},
        {"8", 0, true, -20, "kept"},
        {"8", 3, true, -20, "kept"},
        {"unresolvable", 0, true, -18, "kept"},
    };
    for (const auto& row : cases) {
        CFLTrackerPhotoFrame frame(0, 0, 2000, 1000);
        ASSERT_EQ(frame.SetItem(std::make_unique<CFLItemPhoto>(nullptr, row.id)), 1);
        std::string path = "kept";
        EXPECT_EQ(proxy.GetItemImagePath(&frame, &path, row.kind, row.full), row.result)
            << row.id << " " << row.kind << " " << row.full;
        EXPECT_EQ(path, row.path) << row.id << " " << row.kind << " " << row.full;
    }
}

}  // namespace
