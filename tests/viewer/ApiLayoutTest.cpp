/*
 * Checks that C and C++ code agree on the sizes and member offsets of the API records.
 * FLViewerLayoutFromC fills one layout in C, the test fills another here, and both are held
 * against the same literal numbers, so a change that shifts both alike still fails.
 */
#include "ApiLayout.h"
#include "viewer/FLViewerApi.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Arrays bring the == that the plain struct lacks; a member left out here would go uncompared.
std::array<std::size_t, 12> Fields(const FLViewerLayout& l)
{
    return {l.paramSize, l.itemSize, l.title, l.flags,   l.proc,       l.user,
            l.slideShow, l.appName,  l.full,  l.marked, l.markedOrig, l.hadFull};
}

TEST(ViewerApi, CAndCppSeeTheSameRecords)
{
    FLViewerLayout c{};
    FLViewerLayoutFromC(&c);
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
    EXPECT_EQ(Fields(c), Fields(expected));
    EXPECT_EQ(Fields(cpp), Fields(expected));
}

}  // namespace
