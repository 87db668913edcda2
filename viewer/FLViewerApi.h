/* The contract between the photo viewer library (libFLViewer.so) and its
 * hosts. Both sides are built separately, so this header is plain C and the
 * record layouts below are binding: fields in this order, these widths.
 *
 * A host fills one FLVIEWER_PARAM and nCount zero-filled FLVIEWER_ITEMs, calls
 * FLViewer_DoModal on the thread of its QApplication and reads back only
 * bMarked. Pictures travel as slot values: above FLVS_QUIET a slot holds a
 * QImage* that the host made with new and deletes itself when the viewer
 * hands it back (requests 67, 130, 131). Images come ready for the screen:
 * the library does no colour management. Captions are UTF-8.
 *
 * x86-64 Linux has one calling convention, so the export and the callback
 * need no annotation. */
#ifndef FOLIMO_VIEWER_FLVIEWERAPI_H
#define FOLIMO_VIEWER_FLVIEWERAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Value of a picture slot: a state (0-4) or a picture (any other value). */
typedef uintptr_t FLVIEWER_SLOT;

enum {
    FLVS_EMPTY = 0,    /* not asked yet */
    FLVS_LOADING = 1,  /* claimed by a loader (full slots only) */
    FLVS_NOMEMORY = 2, /* failed, and the host had handled the request */
    FLVS_FAILED = 3,   /* failed picture after it was painted once */
    FLVS_QUIET = 4     /* failed, and the host had not handled the request */
};

/* FLVIEWER_PARAM.wFlags */
enum {
    FLVC_CAPTION = 0x01,
    FLVC_THUMB = 0x02,
    FLVC_FULL = 0x04,
    FLVC_THUMBASFULL = 0x08,
    FLVC_FULLAGAIN = 0x10
};

/* FLVIEWER_PARAM.wKind */
enum {
    FLVK_PHOTOS = 0,
    FLVK_JOBS = 1,
    FLVK_TEMPLATES = 2,
    FLVK_PAGES = 3
};

/* The request argument of FLVIEWERPROC. */
enum {
    FLVR_CAPTIONLEN = 0,    /* inout: int*, the caption's length in bytes */
    FLVR_CAPTION = 1,       /* inout: char buffer of length + 1 bytes */
    FLVR_THUMB = 2,         /* inout: FLVIEWER_SLOT*, 0 on entry */
    FLVR_FULL = 3,          /* as 2 */
    FLVR_FULLAGAIN = 35,    /* as 3, for an entry whose full picture came before */
    FLVR_RELEASEFULL = 67,  /* inout: the entry's pFull; delete, store 0 */
    FLVR_CLOSETHUMB = 130,  /* inout: pointer to a copy of pThumb; delete when not 0 */
    FLVR_CLOSEFULL = 131    /* inout: pointer to a copy of pFull; delete when not 0 */
};

/* Nonzero means the host handled the request. index is below nCount; user is
 * pUser. Called on the thread of the host's QApplication. */
typedef int (*FLVIEWERPROC)(int index, int request, void* inout, void* user);

typedef struct FLVIEWER_PARAM {
    int32_t nCount;         /* records in the items array */
    uint16_t wKind;         /* FLVK_* */
    uint16_t wReserved1;    /* 0 */
    const char* pszTitle;   /* argument of the kind's title; NULL is the empty text */
    uint16_t wFlags;        /* FLVC_* */
    uint16_t wReserved2;    /* 0 */
    FLVIEWERPROC pfnProc;   /* NULL: no request is ever sent */
    void* pUser;            /* handed back with every request */
    int32_t bSlideShow;     /* nonzero: open in the running slide show */
    const char* pszAppName; /* caption of the library's message boxes */
} FLVIEWER_PARAM;

typedef struct FLVIEWER_ITEM {
    FLVIEWER_SLOT pThumb;
    FLVIEWER_SLOT pFull;
    int32_t bMarked;     /* preset by the host, toggled by the viewer for album pages */
    int32_t bMarkedOrig; /* the host's own copy of the preset; the viewer leaves it */
    int32_t bHadFull;    /* set by the viewer under FLVC_FULLAGAIN; the host leaves it 0 */
} FLVIEWER_ITEM;

#ifdef __cplusplus
#define FLVIEWER_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define FLVIEWER_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#if defined(__x86_64__)
FLVIEWER_STATIC_ASSERT(sizeof(FLVIEWER_PARAM) == 56, "FLVIEWER_PARAM is 56 bytes");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, wKind) == 4, "wKind at 4");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, pszTitle) == 8, "pszTitle at 8");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, wFlags) == 16, "wFlags at 16");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, pfnProc) == 24, "pfnProc at 24");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, pUser) == 32, "pUser at 32");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, bSlideShow) == 40, "bSlideShow at 40");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_PARAM, pszAppName) == 48, "pszAppName at 48");
FLVIEWER_STATIC_ASSERT(sizeof(FLVIEWER_ITEM) == 32, "FLVIEWER_ITEM is 32 bytes");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_ITEM, pFull) == 8, "pFull at 8");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_ITEM, bMarked) == 16, "bMarked at 16");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_ITEM, bMarkedOrig) == 20, "bMarkedOrig at 20");
FLVIEWER_STATIC_ASSERT(offsetof(FLVIEWER_ITEM, bHadFull) == 24, "bHadFull at 24");
#endif

/* Shows the pictures in the modal viewer and returns when it closes; always
 * 0. The library's only export, looked up by this name. */
#define FLVIEWER_DOMODAL_NAME "FLViewer_DoModal"
typedef int (*FLVIEWER_DOMODAL)(FLVIEWER_ITEM* items, const FLVIEWER_PARAM* param);
__attribute__((visibility("default"))) int FLViewer_DoModal(FLVIEWER_ITEM* items, const FLVIEWER_PARAM* param);

#ifdef __cplusplus
}
#endif

#endif
