#pragma once

#include "platform/FlGeometry.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CFLJobController;
class CFLPage;
class CFLViewServices;
class PageImageSeries;
class ProfileJpegStream;
namespace platform {
class ProgressSink;
class RenderedRowsSink;
}  // namespace platform

// Renders one page of the open job into a picture and writes it as a JPEG or
// TIFF: the page list's thumbnails, the job's page pictures, export and the
// album viewer all come here. It draws into an image of its own and touches
// no widget, so any thread may call it; it renders one page picture at a
// time, whichever thread asks.
class PageImageWriter {
public:
    // `window` is the view the adapters are built for; `screenDpi` the
    // screen's logical pixels per inch, read once on the window thread.
    PageImageWriter(CFLViewServices* window, int screenDpi);
    ~PageImageWriter();
    PageImageWriter(const PageImageWriter&) = delete;
    PageImageWriter& operator=(const PageImageWriter&) = delete;

    // Page `pageIndex` of the controller's job; the other arguments and the
    // answers as PageImageSaver::SavePageImage gives them. A call while
    // another thread renders waits for that render; a call from inside a
    // render on the same thread (a progress sink that calls back) is refused
    // with -12, as waiting for the render it interrupted would wait forever.
    int Save(CFLJobController* controller, int pageIndex, int kind, const std::string& path, int width, int height,
             bool outputQuality, int resolution, const FlSize* pieceSize, platform::ProgressSink* progress,
             bool cropMarks) const;
    // An export of several pages: until EndSeries the saves of the series
    // (see PageImageSeries) draw into page pictures kept for the next page,
    // and each page's file is finished while the next page is drawn. A save
    // of the series answers the failure of the page before it, if any.
    // EndSeries finishes the last page's file and answers its result, or
    // drops it (the old file left as it was) when `keepLast` is false. A
    // series begun again drops the one before.
    void BeginSeries();
    int EndSeries(bool keepLast);
private:
    bool IsRenderingOnThisThread() const { return renderingThread_.load() == std::this_thread::get_id(); }

    struct Target;

    // The picture's size and maps for the page in the box; -27 when no
    // mapping results.
    int PlanTarget(const FlSize& pageSize, int width, int height, int resolution, Target* out) const;
    // A white picture of the target's size at its resolution.
    static QImage NewPicture(const Target& target);
    // The rendered picture's file: written now, or handed to the series to
    // be finished while the next page is drawn.
    int FinishFile(int kind, const std::string& path, QImage picture, bool outputQuality,
                   std::unique_ptr<ProfileJpegStream> stream, PageImageSeries* series) const;
    // The page drawn into the picture; the page's images are loaded for it
    // when it had none. `finished` hears of rows drawn in pieces.
    int Render(CFLPage* page, Target& target, bool outputQuality, int resolution, const FlSize* pieceSize,
               platform::ProgressSink* progress, bool cropMarks, platform::RenderedRowsSink* finished,
               QImage* picture) const;
    // The picture at the resolution it was rendered for.
    int Write(int kind, const std::string& path, const QImage& picture, bool outputQuality) const;

    // Save's work once it holds the lock.
    int SaveLocked(CFLJobController* controller, int pageIndex, int kind, const std::string& path, int width,
                   int height, bool outputQuality, int resolution, const FlSize* pieceSize,
                   platform::ProgressSink* progress, bool cropMarks) const;

    CFLViewServices* window_;
    int screenDpi_;
    // One page picture at a time; the thread rendering it.
    mutable std::mutex renderMutex_;
    mutable std::atomic<std::thread::id> renderingThread_{};
    // The export in progress, when there is one.
    std::unique_ptr<PageImageSeries> series_;
};
