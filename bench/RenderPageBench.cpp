#include "common/ColourProfileLibrary.h"
#include "common/DibConversion.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemPhoto.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/TrackerType.h"
#include "platform/images/ImageFileWriters.h"
#include "platform/system/MovableMemory.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/proxy/CFLViewServices.h"
#include "view/imaging/ItemImagingService.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "BenchScale.h"
#include "BenchPages.h"
#include "BenchViews.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// An A4 portrait page exported at 300 dpi: 2480 x 3507 pixels.
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kDpi = 300;
constexpr int kOutputWidth = 2480;
constexpr int kOutputHeight = 3507;

// Six photo frames, two across and three down, each holding a photo of 12
// megapixels as a camera writes it (a tenth across in the smoke run).
constexpr int kColumns = 2;
constexpr int kRows = 3;
const int kPhotoWidth = bench::Scaled(4000, 400);
const int kPhotoHeight = bench::Scaled(3000, 300);
constexpr int kJpegQuality = 90;
// The photo library's edit thumbnail of a photo, which the screen shows.
constexpr int kThumbnailWidth = 640;
constexpr int kThumbnailHeight = 480;

long long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    }
    return 0;
}

// The largest of libjpeg's reductions (1, 2, 4, 8) whose picture still
// covers a frame at the output resolution: the frames are a cell less the
// margins, the photo scaled to cover them.
int CoverDenominator()
{
    constexpr double kFrameWidth = (kPageWidth / kColumns - 2 * 500) * kDpi / 2540.0;
    constexpr double kFrameHeight = (kPageHeight / kRows - 2 * 500) * kDpi / 2540.0;
    const double scale = std::max(kFrameWidth / kPhotoWidth, kFrameHeight / kPhotoHeight);
    int denominator = 1;
    while (denominator < 8 && (kPhotoWidth / (denominator * 2)) >= scale * kPhotoWidth
           && (kPhotoHeight / (denominator * 2)) >= scale * kPhotoHeight)
        denominator *= 2;
    return denominator;
}

// libjpeg-turbo alone: the file read, decoded at the reduction into a new
// buffer in Qt's 32-bit layout.
bool DecodeWithLibjpeg(const std::string& path, int denominator)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_EXT_BGRX;
    decoder.scale_num = 1;
    decoder.scale_denom = static_cast<unsigned>(denominator);
    jpeg_start_decompress(&decoder);
    QImage pixels(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                  QImage::Format_RGB32);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = pixels.scanLine(static_cast<int>(decoder.output_scanline));
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    benchmark::DoNotOptimize(pixels.constBits());
    return !pixels.isNull();
}

// Lets the peak start again from what the process holds now.
void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The six photos on disk, a job of one page holding them, and the output
// picture with its maps, set up as the page-picture writer sets them up.
class RenderScene {
public:
    RenderScene() : photos_({.columns = kColumns,
                             .rows = kRows,
                             .photoWidth = kPhotoWidth,
                             .photoHeight = kPhotoHeight,
                             .thumbnail = {kThumbnailWidth, kThumbnailHeight},
                             .frameMargin = 500})
    {
        page_ = photos_.Page();
        ok_ = photos_.Ok()
              && ComputeOutputMaps(kPageWidth, kPageHeight, QSize(kOutputWidth, kOutputHeight), kDpi, &pageToView_,
                                   &viewToPage_);
    }

    bool Ok() const { return ok_; }
    const std::vector<std::string>& Photos() const { return photos_.Photos(); }
    std::string OutputPath() const { return photos_.FilePath("page.jpg"); }

    // The whole road: the page's images loaded for output, the page rendered (whole
    // when `piece` is 0), the picture written, the images let go.
    bool RenderAndWrite(int piece)
    {
        QImage output(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
        output.fill(Qt::white);
        gfx::SetImageDpi(&output, kDpi);
        int result = page_->LoadImagesForOutput();
        if (result == 1) {
            gfx::Dc dc(&output);
            dc.SetMapMode(gfx::MapMode::HiMetric);
            PageToDeviceMap pageToView = pageToView_;
            DeviceToPageMap viewToPage = viewToPage_;
            CFLViewProxy proxy(OutputSetup(&pageToView, &viewToPage, photos_.Window(),
                                           QSize(kOutputWidth, kOutputHeight), 300.0f / kDpi));
            const FlSize pieces{piece, piece};
            result = piece ? proxy.RenderPageInPieces(page_, &dc, kDpi, &pieces, nullptr)
                           : proxy.RenderPage(page_, &dc, nullptr);
        }
        page_->UnloadImages();
        return result == 1 && WriteJpeg(output);
    }

    bool WriteJpeg(const QImage& picture) const { return WritePictureAsJpeg(picture, OutputPath(), kJpegQuality); }

private:
    BenchPhotoPage photos_;
    CFLPage* page_ = nullptr;
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    bool ok_ = false;
};

RenderScene* scene = nullptr;

void Run(benchmark::State& state, int piece)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    ResetPeakResident();
    const long long before = PeakResidentKb();
    const long faults = MinorFaults();
    for (auto _ : state) {
        if (!scene->RenderAndWrite(piece)) {
            state.SkipWithError("the page could not be rendered");
            return;
        }
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024;
    state.counters["peak_over_start_MB"] = static_cast<double>(PeakResidentKb() - before) / 1024;
    state.counters["minor_faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - faults), benchmark::Counter::kAvgIterations);
}

// Load the page's images, render the page whole, write the JPEG.
void BM_RenderPageRoad(benchmark::State& state) { Run(state, 0); }

// The same in export pieces of the argument's size.
void BM_RenderPageInPieces(benchmark::State& state) { Run(state, static_cast<int>(state.range(0))); }

// The reference: what the road cannot do without, the six photos decoded
// and one page picture encoded.
void BM_DecodeSixEncodeOne(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    QImage page(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    ItemImagingService imaging;
    for (auto _ : state) {
        for (const std::string& photo : scene->Photos()) {
            std::shared_ptr<gfx::Bitmap> bitmap = imaging.LoadBitmapColorManaged(photo, false);
            benchmark::DoNotOptimize(bitmap);
        }
        if (!scene->WriteJpeg(page)) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
}

// The road's reference: the six photos decoded by libjpeg-turbo itself at
// the reduction that still covers their frames, each into a new buffer, and
// one page picture of photo-like content encoded. A program of its own would
// compose that page into a buffer of its own too: the page is copied into a
// new picture for each encode, as the road draws into a new one.
void BM_ReducedDecodesOneEncode(benchmark::State& state)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    const QImage page =
        MakePhotoLikeImage(kOutputWidth, kOutputHeight, 7).convertToFormat(QImage::Format_RGB32);
    const int denominator = CoverDenominator();
    ResetPeakResident();
    const long long before = PeakResidentKb();
    const long faults = MinorFaults();
    for (auto _ : state) {
        for (const std::string& photo : scene->Photos()) {
            if (!DecodeWithLibjpeg(photo, denominator)) {
                state.SkipWithError("a photo could not be decoded");
                return;
            }
        }
        QImage composed(page.size(), page.format());
        if (composed.isNull()) {
            state.SkipWithError("no memory for the page");
            return;
        }
        std::memcpy(composed.bits(), page.constBits(), static_cast<std::size_t>(page.sizeInBytes()));
        if (!scene->WriteJpeg(composed)) {
            state.SkipWithError("the picture could not be written");
            return;
        }
    }
    state.counters["denominator"] = denominator;
    state.counters["peak_over_start_MB"] = static_cast<double>(PeakResidentKb() - before) / 1024;
    state.counters["minor_faults"] =
        benchmark::Counter(static_cast<double>(MinorFaults() - faults), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DecodeSixEncodeOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReducedDecodesOneEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPageRoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderPageInPieces)->Arg(2048)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks(argc, argv, &scene); }
