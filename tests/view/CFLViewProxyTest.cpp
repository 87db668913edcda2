#include "view/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemPhoto.h"
#include "view/CFLViewServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

class FakeView : public CFLViewServices {
public:
    bool ResetZoom() override
    {
        ++resets;
        return answer;
    }
    void RefreshPhotoPaletteMarks() override { ++paletteRefreshes; }
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }
    int resets = 0;
    int paletteRefreshes = 0;
    bool answer = true;
};

TEST(ViewProxy, ZoomResetsGoToTheViewWindow)
{
    FakeView view;
    ViewProxySetup setup;
    setup.viewWindow = &view;
    CFLViewProxy proxy(setup);
    EXPECT_TRUE(proxy.ResetZoom());
    EXPECT_EQ(view.resets, 1);
    view.answer = false;
    EXPECT_FALSE(proxy.ResetZoom());

    CFLViewProxy windowless{ViewProxySetup{}};
    EXPECT_FALSE(windowless.ResetZoom());
}

TEST(ViewProxy, WindowRequestsNeedTheViewWindow)
{
    FakeView view;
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
}

TEST(ViewProxy, NewTextTakesTheDefaultFontsFace)
{
    CFLViewProxy proxy {ViewProxySetup {}};
    std::string face;
    ASSERT_TRUE(proxy.GetDefaultFontName(&face));
    EXPECT_EQ(face, kFallbackFontFace) << "no font table registered";
    EXPECT_FALSE(proxy.GetDefaultFontName(nullptr));
}

TEST(ViewProxy, GridPitchIsRoundedToPageUnitsAndRefusedBeyondThem)
{
    CFLViewProxy proxy{ViewProxySetup{}};
    int pitch = 0;
    ASSERT_TRUE(proxy.SetGridPitch(0.25f));
    ASSERT_TRUE(proxy.GetGridPitch(&pitch));
    EXPECT_EQ(pitch, 635);

    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e9f}) {
        EXPECT_FALSE(proxy.SetGridPitch(bad)) << bad;
        ASSERT_TRUE(proxy.GetGridPitch(&pitch));
        EXPECT_EQ(pitch, 635) << "a refused pitch keeps the old one";
    }
}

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

}  // namespace
