/*
 * Carries record sizes and member offsets, in bytes, from code compiled as C to the C++ test that
 * checks them.
 */
#ifndef FOLIMO_TESTS_VIEWER_APILAYOUT_H
#define FOLIMO_TESTS_VIEWER_APILAYOUT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct FLViewerLayout {
    size_t paramSize, itemSize;
    size_t title, flags, proc, user, slideShow, appName;
    size_t full, marked, markedOrig, hadFull;
};

void FLViewerLayoutFromC(struct FLViewerLayout* layout);

#ifdef __cplusplus
}
#endif

#endif
