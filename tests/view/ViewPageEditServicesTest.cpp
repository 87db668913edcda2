#include "model/CFLPageEditServices.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "view/ViewPageEditServices.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewPageEditServices, MakesEmptyPhotoFramesAndClipartFramesOfTheRectangle)
{
    ViewPageEditServices services;
    const FlRect rect{100, 200, 3100, 2200};
    struct Case {
        std::unique_ptr<CFLAbstractTracker> tracker;
        int type;
        int kind;
    };
    Case cases[] = {
        {services.NewPhotoFrameTracker(rect), kTrackerPhotoFrame, kItemEmptyPhotoFrame},
        {services.NewClipartFrameTracker(rect), kTrackerClipartFrame, -1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.tracker, nullptr);
        EXPECT_EQ(c.tracker->GetTypeCode(), c.type);
        EXPECT_EQ(c.tracker->GetItemKind(), c.kind);
        FlRect placed;
        c.tracker->GetRect(&placed);
        EXPECT_EQ(placed, rect);
    }
}

TEST(ViewPageEditServices, WhatOtherViewsBringIsNotMadeYet)
{
    ViewPageEditServices services;
    EXPECT_EQ(services.NewLayoutFrameTracker({0, 0, 100, 100}), nullptr);
    EXPECT_EQ(services.NewCommandSet(), nullptr);
    FlRect area;
    EXPECT_FALSE(services.GetVisiblePageArea(&area));
}

}  // namespace
