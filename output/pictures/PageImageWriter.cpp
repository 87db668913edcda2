/*
 * Draws a page of a job into a picture and writes it as a JPEG or TIFF file. Save takes the lock,
 * then SaveLocked checks the input, plans the size, has the page drawn and hands the picture to
 * FinishFile. Between BeginSeries and EndSeries, pictures are reused and the end of each file is
 * put off, so its failure is returned by the next save in the series or by EndSeries. A save
 * outside the series is written before it returns.
 */
#include "output/pictures/PageImageWriter.h"

#include "output/pictures/PageImageSeries.h"
#include "output/pictures/PageImagesForRendering.h"
#include "common/ColourProfileLibrary.h"
#include "common/Preferences.h"
#include "common/ProfileImageWriteJob.h"
#include "common/ProfileJpegStream.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "platform/Units.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/proxy/ViewProxySetup.h"
#include "view/rendering/PageImageSaver.h"
#include "view/window/ViewMapping.h"

#include <QString>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int kJpegQuality = 90;
constexpr int kWriterOutOfMemory = -82;

int WriterResult(int written)
{
    // Zero and above is success. Memory and a profile that is not installed keep codes of their
    // own; other negative numbers become the general failure.
    if (written >= 0)
        return kCmdOk;
    if (written == kProfileWriteNoMemory || written == kWriterOutOfMemory)
        return kCmdOutOfMemory;
    if (written == kProfileWriteNotInstalled)
        return kCmdProfileMissing;
    return kCmdImageOutputFailed;
}

// Colour management embeds the working space in output pictures only.
int OutputSpace(bool outputQuality) { return outputQuality && GetCmsConversion() != 0 ? GetColorSpace() : 0; }

std::u16string WidePath(const std::string& path) { return QString::fromStdString(path).toStdU16String(); }

// The picture carries its resolution; it goes to the writer as it is, not
// packed first, which would copy the whole page twice more.
int WritePicture(int kind, const std::u16string& path, const QImage& picture, int space)
{
    // Any kind but JPEG is written as TIFF here, so SaveLocked has to turn other kinds away first.
    return WriterResult(kind == kPageImageJpeg ? ProfileWriteImageJpeg(path.c_str(), space, picture, kJpegQuality)
                                               : ProfileWriteImageTiff(path.c_str(), space, picture));
}

}  // namespace

// What PlanTarget works out before the drawing. Render passes the two mappings on by address, so
// the target has to outlive the drawing.
struct PageImageWriter::Target {
    int dpi = 0;
    QSize pixels;
    PageToDeviceMap pageToView;
    DeviceToPageMap viewToPage;
};

PageImageWriter::PageImageWriter(CFLViewServices* window, int screenDpi)
    : window_(window), screenDpi_(screenDpi)
{
}

// Defined here because the series' unique_ptr needs the complete type. A series still open drops
// its waiting file.
PageImageWriter::~PageImageWriter() = default;

void PageImageWriter::BeginSeries()
{
    const std::lock_guard lock(renderMutex_);
    // Replacing an open series drops the file waiting in it; EndSeries(true) has to come first to
    // keep it.
    series_ = std::make_unique<PageImageSeries>();
}

int PageImageWriter::EndSeries(bool keepLast)
{
    const std::lock_guard lock(renderMutex_);
    // The last page has no later save to report it, so its result is returned here.
    const int result = series_ ? series_->Finish(keepLast) : kCmdOk;
    series_.reset();
    return result;
}

int PageImageWriter::Save(CFLJobController* controller, int pageIndex, int kind, const std::string& path,
                          int width, int height, bool outputQuality, int resolution, const FlSize* pieceSize,
                          platform::ProgressSink* progress, bool cropMarks) const
{
    // Tested before the lock, since this thread may be the one holding it.
    if (IsRenderingOnThisThread())
        return kCmdNotApplicable;
    const std::lock_guard lock(renderMutex_);
    // Declared after the lock and so destroyed before it: the id is cleared while the mutex is
    // still held, on an exception too, and cannot wipe out the next thread's.
    struct RenderingHere {
        std::atomic<std::thread::id>& owner;
        explicit RenderingHere(std::atomic<std::thread::id>& o) : owner(o) { owner = std::this_thread::get_id(); }
        ~RenderingHere() { owner = std::thread::id(); }
    } rendering(renderingThread_);
    return SaveLocked(controller, pageIndex, kind, path, width, height, outputQuality, resolution, pieceSize,
                      progress, cropMarks);
}

int PageImageWriter::SaveLocked(CFLJobController* controller, int pageIndex, int kind, const std::string& path,
                                int width, int height, bool outputQuality, int resolution, const FlSize* pieceSize,
                                platform::ProgressSink* progress, bool cropMarks) const
{
    // Width and height have to be positive even with a resolution given, although PlanTarget then
    // replaces them. -1 takes the screen's resolution.
    if (path.empty() || width <= 0 || height <= 0 || (resolution <= 0 && resolution != -1))
        return kCmdImageOutputFailed;
    if (!window_ || !controller)
        return kCmdMissing;
    // A job file may list more pages than the editor makes: the job decides.
    if (pageIndex < 0 || pageIndex >= controller->GetPageCount())
        return kCmdImageOutputFailed;
    FlSize pageSize;
    if (!controller->GetPageSize(&pageSize) || pageSize.cx <= 0 || pageSize.cy <= 0)
        return kCmdImageOutputFailed;
    Target target;
    if (const int planned = PlanTarget(pageSize, width, height, resolution, &target); planned != kCmdOk)
        return planned;
    CFLPage* page = controller->GetPage(pageIndex);
    if (!page)
        return kCmdMissing;

    // Asked only after the checks above, so a refused save cannot bind the series. A save that
    // does not match gets its own picture and leaves the waiting file alone.
    PageImageSeries* series =
        series_ && series_->Takes(kind, resolution, outputQuality, pieceSize != nullptr) ? series_.get() : nullptr;
    QImage picture = series ? series->Picture(target.pixels, target.dpi) : NewPicture(target);
    if (picture.isNull())
        return kCmdMissing;
    // A JPEG drawn in pieces is encoded beside the drawing, each row of
    // pieces as soon as it is done; the rest of the encoding, not all of it,
    // follows the drawing.
    auto stream = std::make_unique<ProfileJpegStream>();
    const bool streamed = kind == kPageImageJpeg && pieceSize
                          && stream->Begin(WidePath(path).c_str(), OutputSpace(outputQuality), picture, kJpegQuality)
                                 == 0;
    // If the stream could not begin, the page is written the ordinary way after the drawing.
    if (!streamed)
        stream.reset();
    // On failure the stream is destroyed before the picture it was given, being declared later. A
    // file waiting in the series stays there.
    if (const int rendered = Render(page, target, outputQuality, resolution, pieceSize, progress, cropMarks,
                                    stream.get(), &picture);
        rendered != kCmdOk)
        return rendered;
    // Every row is final now. Told so only at Finish, the encoder would wait
    // through the next page's drawing for the last row of pieces, and the
    // next page's Finish would wait for their encoding and the file's sync.
    if (stream)
        stream->RowsFinished(picture.height());
    // Other kinds are drawn without writing a file.
    if (!streamed && kind != kPageImageJpeg && kind != kPageImageTiff) {
        if (series)
            series->GiveBack(std::move(picture));
        return kCmdOk;
    }
    return FinishFile(kind, path, std::move(picture), outputQuality, std::move(stream), series);
}

int PageImageWriter::FinishFile(int kind, const std::string& path, QImage picture, bool outputQuality,
                                std::unique_ptr<ProfileJpegStream> stream, PageImageSeries* series) const
{
    if (!series)
        return stream ? WriterResult(stream->Finish()) : Write(kind, path, picture, outputQuality);
    std::function<int()> finish;
    // A std::function has to be copyable, which a captured unique_ptr is not; hence the
    // shared_ptr.
    if (stream) {
        // The stream's encoder carries on while the next page is drawn.
        finish = [stream = std::shared_ptr<ProfileJpegStream>(std::move(stream))] {
            return WriterResult(stream->Finish());
        };
    } else {
        // Started now but committed only by the finish, whose copy of the pointer keeps the job
        // alive until then.
        auto job = std::make_shared<ProfileImageWriteJob>();
        if (const int started = job->Start(WidePath(path).c_str(), OutputSpace(outputQuality), picture,
                                           kind == kPageImageJpeg, kJpegQuality);
            started != 0) {
            // With no job running there is nothing to put off. The page before is finished first,
            // and its failure goes before this one's.
            const int previous = series->Finish(true);
            series->GiveBack(std::move(picture));
            return previous != kCmdOk ? previous : WriterResult(started);
        }
        finish = [job] { return WriterResult(job->Commit()); };
    }
    // Returns the result of the page before: in a series of three, the third save tells of page 2
    // and EndSeries of page 3.
    return series->Defer(std::move(picture), std::move(finish));
}

int PageImageWriter::PlanTarget(const FlSize& pageSize, int width, int height, int resolution, Target* out) const
{
    // The page is mapped into a box of pixels, and the picture takes its size from the resulting
    // page rectangle, not from the box.
    out->dpi = resolution == -1 ? screenDpi_ : resolution;
    if (resolution != -1) {
        // Multiplied in 64 bits before dividing, which keeps the fraction of an inch: a page 8
        // inches wide at 300 gives 2400 pixels.
        const long long w = pageSize.cx * static_cast<long long>(resolution) / kPageUnitsPerInch;
        const long long h = pageSize.cy * static_cast<long long>(resolution) / kPageUnitsPerInch;
        // INT_MAX / 4 is the widest row whose bytes, 4 for each RGB32 pixel, still fit an int.
        if (w <= 0 || h <= 0 || w > INT_MAX / 4 || h > INT_MAX / 4)
            return kCmdImageOutputFailed;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    // The box in page units at the picture's resolution, y up as the view's.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Nothing is drawn on this one pixel; it only gives the Dc a resolution to convert units with.
    gfx::SetImageDpi(&scratch, out->dpi);
    gfx::Dc units(&scratch);
    units.SetMapMode(gfx::MapMode::HiMetric);
    const FlSize client = units.DPtoLP(FlSize{width, height});
    if (!ComputeViewMapping(pageSize.cx, pageSize.cy, std::abs(client.cx), std::abs(client.cy), 0, 0, 100.0,
                            &out->pageToView, &out->viewToPage, false))
        return kCmdImageOutputFailed;
    const FlRect& page = out->viewToPage.pageRect;
    // Back from page units to pixels. With y up the height can change sign, so only the amounts
    // count; a page too small for one pixel fails below.
    const FlSize pixels = units.LPtoDP(FlSize{page.right - page.left, page.bottom - page.top});
    out->pixels = QSize(std::abs(pixels.cx), std::abs(pixels.cy));
    return out->pixels.isEmpty() ? kCmdImageOutputFailed : kCmdOk;
}

// Has to prepare a picture just as PageImageSeries::Picture does, or pages would differ in and out
// of a series.
QImage PageImageWriter::NewPicture(const Target& target)
{
    QImage picture(target.pixels, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    gfx::SetImageDpi(&picture, target.dpi);
    return picture;
}

int PageImageWriter::Render(CFLPage* page, Target& target, bool outputQuality, int resolution,
                            const FlSize* pieceSize, platform::ProgressSink* progress, bool cropMarks,
                            platform::RenderedRowsSink* finished, QImage* picture) const
{
    // Stays alive until the drawing is done; a failed load ends the save before anything is drawn.
    PageImagesForRendering images(*page);
    if (const int loaded = images.Load(outputQuality); loaded != kCmdOk)
        return loaded;
    gfx::Dc dc(picture);
    // The same mode as in PlanTarget, whose mappings are in its units.
    dc.SetMapMode(gfx::MapMode::HiMetric);
    ViewProxySetup setup;
    setup.viewToPage = &target.viewToPage;
    setup.pageToView = &target.pageToView;
    setup.viewWindow = window_;
    setup.clientRect = {0, 0, picture->width(), picture->height()};
    setup.highQuality = outputQuality;
    setup.showEditingAids = false;
    setup.drawDirect = true;
    setup.outputKind = kViewOutputPageImage;
    // Uses the screen's resolution, not the picture's, and divides by it, so it may not be 0.
    setup.pageScale = kItemDpi / static_cast<float>(screenDpi_);
    setup.spreadLineInOutput = cropMarks;
    CFLViewProxy proxy(setup);
    // Only drawing in pieces gets the progress and the sink for finished rows, which is why a JPEG
    // is streamed only with a piece size.
    return pieceSize ? proxy.RenderPageInPieces(page, &dc, resolution, pieceSize, progress, finished)
                     : proxy.RenderPage(page, &dc, nullptr);
}

int PageImageWriter::Write(int kind, const std::string& path, const QImage& picture, bool outputQuality) const
{
    // Used outside a series: the file is written or has failed on return.
    return WritePicture(kind, WidePath(path), picture, OutputSpace(outputQuality));
}
