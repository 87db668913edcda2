/*
 * Measures how long one mouse-move step takes while a whole page of selected figures is dragged. A
 * scene object builds a job with one page, fills it with figures, attaches a view to an off-screen
 * window and selects everything. The benchmark then presses the button inside the first figure,
 * times only the moves, and releases. The scene is reached through a global pointer whose address
 * main hands to the shared runner, so the benchmark checks it for null before use.
 */
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/ItemKind.h"
#include "model/modes/CFLModeFactory.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/window/ViewMapping.h"
#include "view/modes/ViewModeFactory.h"
#include "view/trackers/CFLTrackerFigure.h"

#include "BenchScale.h"
#include "BenchPages.h"
#include "BenchViews.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One A4 portrait page at 100 % in a window of 1920 x 1080 pixels, with
// fifty figures in a grid of five by ten, all selected (four in the smoke
// run).
constexpr int kPageWidth = 21000;
constexpr int kPageHeight = 29700;
constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;
constexpr int kDpi = 96;
constexpr int kMarginPixels = 50;
const int kColumns = bench::Scaled(5, 2);
const int kRows = bench::Scaled(10, 2);

// Setup is a chain that stops at the first failure and leaves the result in ok_. Callers must
// check Ok() before Controller(), which dereferences a pointer that may be null.
class MoveScene {
public:
    MoveScene()
    {
        previousModes_ = CFLModeFactory::Install(&modes_);
        owned_ = CFLJobController::Create(nullptr);
        controller_ = owned_.get();
        // The figures go in before the view is shown and before SelectAll, which would otherwise
        // have nothing to select.
        ok_ = controller_ && OpenOnePageJob(controller_, kPageWidth, kPageHeight) && PlaceFigures() && ShowPage()
            && controller_->SetMode(kModeEdit) == 1 && controller_->SelectAll() == kCmdOk;
    }
    ~MoveScene()
    {
        // The controller was given a bare pointer to the proxy, so it leaves its mode and lets go
        // of the proxy before that is destroyed. The earlier factory comes back last, while modes_
        // still exists.
        if (controller_) {
            controller_->SetMode(kModeNone);
            controller_->SetViewProxy(nullptr);
        }
        proxy_.reset();
        owned_.reset();
        CFLModeFactory::Install(previousModes_);
    }
    MoveScene(const MoveScene&) = delete;
    MoveScene& operator=(const MoveScene&) = delete;

    bool Ok() const { return ok_; }
    CFLJobController& Controller() { return *controller_; }

private:
    bool PlaceFigures()
    {
        CFLPage* page = controller_->GetCurrentPage();
        ItemArray* array = nullptr;
        if (!page || page->GetCurrentItemArray(&array) != 1 || !array)
            return false;
        const int cellWidth = kPageWidth / kColumns;
        const int cellHeight = kPageHeight / kRows;
        for (int i = 0; i < kColumns * kRows; ++i) {
            // With five columns a cell is 4200 by 2970 units. Figure 7 falls in column 2, row 1,
            // and spans 8700 to 12300 across and 3270 to 5640 down, which leaves 600 units between
            // neighbours.
            const int left = (i % kColumns) * cellWidth + 300;
            const int top = (i / kColumns) * cellHeight + 300;
            auto figure = std::make_unique<CFLTrackerFigure>(left, top, left + cellWidth - 600, top + cellHeight - 600);
            figure->SetItem(std::make_unique<CFLItemFigure>(i % 2 == 0 ? kItemRectangle : kItemRoundRect));
            // From here the array holds the bare pointer and the unique_ptr no longer deletes the
            // figure.
            array->push_back(figure.release());
        }
        return page->RegisterTrackers(array);
    }

    bool ShowPage()
    {
        HiMetricScratch scratch(kDpi);
        if (!scratch.ComputeMaps(kPageWidth, kPageHeight, QSize(kClientWidth, kClientHeight), kMarginPixels, 100,
                                 &pageToView_, &viewToPage_))
            return false;
        // The setup takes the addresses of the maps and the window, so these are members declared
        // ahead of proxy_ and outlive it.
        ViewProxySetup setup = ScreenSetup(&viewToPage_, &pageToView_, &window_);
        setup.clientRect = {0, 0, kClientWidth, kClientHeight};
        setup.pageScale = 300.0f / window_.GetLogPixelsX();
        proxy_ = std::make_unique<CFLViewProxy>(setup);
        controller_->SetViewProxy(proxy_.get());
        proxy_->UpdateHandleMetrics();
        proxy_->RedrawAll();
        return true;
    }

    ViewModeFactory modes_;
    CFLModeFactory* previousModes_ = nullptr;
    // The bench's own controller, as the session owns the editor's.
    std::unique_ptr<CFLJobController> owned_;
    CFLJobController* controller_ = nullptr;
    BenchSurfaceWindow window_{QSize(kClientWidth, kClientHeight), kDpi};
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    std::unique_ptr<CFLViewProxy> proxy_;
    bool ok_ = false;
};

MoveScene* scene = nullptr;

// One drag step of the whole selection: the fifty outlines of the last step
// erased and drawn again 2 mm further on, back and forth.
void BM_MoveStepFiftySelected(benchmark::State& state)
{
    if (!scene || !scene->Ok()) {
        state.SkipWithError("the page could not be set up");
        return;
    }
    CFLJobController& controller = scene->Controller();
    // Inside the first figure, so the drag moves the selection.
    const int x = 2000;
    const int y = 1500;
    controller.OnLButtonDown(0, x, y);
    ItemArray selected;
    // A press could reduce the selection to the figure under the mouse, and the moves would then
    // time one outline instead of all.
    if (controller.GetSelectedItems(&selected) != kCmdOk || selected.size() != static_cast<std::size_t>(kColumns * kRows)) {
        controller.OnLButtonUp(0, x, y);
        state.SkipWithError("the button down did not keep the selection");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // The offset runs 200, 400, 200 and so on, so each move differs from the last by 200 units
        // on both axes and none is a move to the same spot.
        step = step == 200 ? 400 : 200;
        benchmark::DoNotOptimize(controller.OnMouseMove(0, x + step, y + step));
    }
    // The library may call this function several times with growing iteration counts, so each call
    // ends the drag it began.
    controller.OnLButtonUp(0, x, y);
}

BENCHMARK(BM_MoveStepFiftySelected)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunPageBenchmarks(argc, argv, &scene);
}
