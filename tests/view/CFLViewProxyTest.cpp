#include "view/CFLViewProxy.h"

#include "view/CFLViewServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class FakeView : public CFLViewServices {
public:
    bool ResetZoom() override
    {
        ++resets;
        return answer;
    }
    int resets = 0;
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

}  // namespace
