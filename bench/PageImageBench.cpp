#include "output/pictures/PageImageWriter.h"
#include "view/rendering/PageImageSaver.h"
#include "view/window/ViewMapping.h"

#include "BenchScale.h"
#include "BenchViews.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An A4 portrait page with twenty photo frames, four across and five down,
// each holding a 1200 x 900 picture (a fifth across in the smoke run).
constexpr int kColumns = 4;
constexpr int kRows = 5;
const int kPhotoWidth = bench::Scaled(1200, 240);
const int kPhotoHeight = bench::Scaled(900, 180);
constexpr int kScreenDpi = 96;

// The page is not the one shown: every call loads its photos and lets them
// go again, as the job manager's thumbnails and export do for most pages.
class PageImageScene {
public:
    PageImageScene() : photos_({.columns = kColumns,
                                .rows = kRows,
                                .photoWidth = kPhotoWidth,
                                .photoHeight = kPhotoHeight,
                                .thumbnail = {kPhotoWidth, kPhotoHeight},
                                .frameMargin = 300}),
                       writer_(photos_.Window(), kScreenDpi)
    {
        ok_ = photos_.Ok() && photos_.Page()->UnloadImages() == 1;
    }

    bool Ok() const { return ok_; }
    int Save(const char* name, int kind, int width, int height, bool output, int resolution,
             const FlSize* pieces) const
    {
        return writer_.Save(photos_.Controller(), 0, kind, photos_.FilePath(name), width, height, output,
                            resolution, pieces, nullptr, false);
    }

private:
    BenchPhotoPage photos_;
    PageImageWriter writer_;
    bool ok_ = false;
};

PageImageScene* scene = nullptr;

void Run(benchmark::State& state, int width, int height, bool output, int resolution, const FlSize* pieces)
{
    if (!scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    for (auto _ : state) {
        if (scene->Save("page.jpg", kPageImageJpeg, width, height, output, resolution, pieces) != 1) {
            state.SkipWithError("the page picture could not be written");
            return;
        }
    }
}

// The job manager's page picture: fitted into 1024 x 768 at screen quality.
void BM_PagePicture1024x768(benchmark::State& state)
{
    Run(state, kJobPageImageWidth, kJobPageImageHeight, false, -1, nullptr);
}

// Export: 300 ppi at output quality in pieces of 2048 pixels.
void BM_PagePicture300PpiPieces2048(benchmark::State& state)
{
    const FlSize pieces{2048, 2048};
    Run(state, kJobPageImageWidth, kJobPageImageHeight, true, 300, &pieces);
}

BENCHMARK(BM_PagePicture1024x768)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagePicture300PpiPieces2048)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunPageBenchmarks(argc, argv, &scene); }
