/* The record layout as a C compiler sees it, compared with the C++ view in
   ApiLayoutTest.cpp. The header's own static asserts run here in C11. */
#include "viewer/FLViewerApi.h"

#include "ApiLayout.h"

void FLViewerLayoutFromC(struct FLViewerLayout* layout)
{
    layout->paramSize = sizeof(FLVIEWER_PARAM);
    layout->itemSize = sizeof(FLVIEWER_ITEM);
    layout->title = offsetof(FLVIEWER_PARAM, pszTitle);
    layout->flags = offsetof(FLVIEWER_PARAM, wFlags);
    layout->proc = offsetof(FLVIEWER_PARAM, pfnProc);
    layout->user = offsetof(FLVIEWER_PARAM, pUser);
    layout->slideShow = offsetof(FLVIEWER_PARAM, bSlideShow);
    layout->appName = offsetof(FLVIEWER_PARAM, pszAppName);
    layout->full = offsetof(FLVIEWER_ITEM, pFull);
    layout->marked = offsetof(FLVIEWER_ITEM, bMarked);
    layout->markedOrig = offsetof(FLVIEWER_ITEM, bMarkedOrig);
    layout->hadFull = offsetof(FLVIEWER_ITEM, bHadFull);
}
