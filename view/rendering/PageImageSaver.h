#pragma once

#include "platform/FlGeometry.h"

#include <string>

namespace platform {
class ProgressSink;
}

// File kinds of a page picture.
inline constexpr int kPageImageJpeg = 0x100;
inline constexpr int kPageImageTiff = 0x80;

// Picture box of the job's page pictures and thumbnails, in pixels.
inline constexpr int kJobPageImageWidth = 1024;
inline constexpr int kJobPageImageHeight = 768;

// Renders a page of the open job into a picture file. The editing view
// implements it; the job manager, the page list, export and the album viewer
// hand-off ask it for every page picture the program writes.
class PageImageSaver {
public:
    virtual ~PageImageSaver() = default;

    // Renders page `pageIndex` into `path` as a JPEG or TIFF (`kind`) of at
    // most width x height pixels, or at `resolution` pixels per inch when it
    // is not -1; in pieces of at most `pieceSize` when given, reporting to
    // `progress`. Answers 1 when the file was written, else a result code:
    // -27 bad argument, -20 nothing to draw with, -16 out of memory, -46 the
    // colour profile is missing, or the page's image-loading failure.
    virtual int SavePageImage(int pageIndex, int kind, const std::string& path, int width, int height,
                              bool outputQuality, int resolution, const FlSize* pieceSize,
                              platform::ProgressSink* progress, bool cropMarks) = 0;

    // Around the pages of one export: between them the saver may keep its
    // page pictures for the next page and finish a page's file while the
    // next page is drawn, so a save may answer the failure of the page
    // before it, and a page's file may appear only once the next page is
    // saved. EndPageSeries finishes the last page's file and answers its
    // result (1 when written), or drops it, the old file left as it was,
    // when `keepLast` is false.
    virtual void BeginPageSeries() {}
    virtual int EndPageSeries(bool) { return 1; }
};
