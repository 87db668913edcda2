#include "ApiLayout.h"
#include "viewer/FLViewerApi.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerApi, CAndCppSeeTheSameRecords)
{
    FLViewerLayout fromC{};
    FLViewerLayoutFromC(&fromC);
    const FLViewerLayout& c = fromC;
    const FLViewerLayout cpp{sizeof(FLVIEWER_PARAM),
                             sizeof(FLVIEWER_ITEM),
                             offsetof(FLVIEWER_PARAM, pszTitle),
                             offsetof(FLVIEWER_PARAM, wFlags),
                             offsetof(FLVIEWER_PARAM, pfnProc),
                             offsetof(FLVIEWER_PARAM, pUser),
                             offsetof(FLVIEWER_PARAM, bSlideShow),
                             offsetof(FLVIEWER_PARAM, pszAppName),
                             offsetof(FLVIEWER_ITEM, pFull),
                             offsetof(FLVIEWER_ITEM, bMarked),
                             offsetof(FLVIEWER_ITEM, bMarkedOrig),
                             offsetof(FLVIEWER_ITEM, bHadFull)};
    const FLViewerLayout expected{56, 32, 8, 16, 24, 32, 40, 48, 8, 16, 20, 24};
    for (const FLViewerLayout* layout : {&c, &cpp}) {
        EXPECT_EQ(layout->paramSize, expected.paramSize);
        EXPECT_EQ(layout->itemSize, expected.itemSize);
        EXPECT_EQ(layout->title, expected.title);
        EXPECT_EQ(layout->flags, expected.flags);
        EXPECT_EQ(layout->proc, expected.proc);
        EXPECT_EQ(layout->user, expected.user);
        EXPECT_EQ(layout->slideShow, expected.slideShow);
        EXPECT_EQ(layout->appName, expected.appName);
        EXPECT_EQ(layout->full, expected.full);
        EXPECT_EQ(layout->marked, expected.marked);
        EXPECT_EQ(layout->markedOrig, expected.markedOrig);
        EXPECT_EQ(layout->hadFull, expected.hadFull);
    }
}

}  // namespace
