/*
 * Times a press of the Right key in the photo viewer up to the end of the pane's repaint, and
 * reports the most picture memory held at once. BenchHost answers the viewer's picture requests
 * from images made beforehand and counts what it has handed out. The viewer runs as a modal dialog
 * inside main's DoModal call, so a timer polls from the event loop, runs the benchmarks once the
 * dialog is visible and then closes it. The globals pass the records, the viewer and the host to
 * the benchmark and must be set before it runs.
 */
#include "BenchScale.h"
#include "viewer/FLViewerBinding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <atomic>
#include <clocale>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// The photo viewer at 1920 x 1080 over thirty 24-megapixel photos.
const int kPhotos = bench::Scaled(30, 3);
constexpr QSize kPictureSize(6000, 4000);
constexpr QSize kWindowSize(1920, 1080);

// A host that hands out 24 MP pictures. They share three pixel buffers, so
// the bench does not need gigabytes; each still counts its full size, as the
// viewer's memory bound sees it.
class BenchHost {
public:
    BenchHost()
    {
        for (int i = 0; i < 3; ++i) {
            QImage master(kPictureSize, QImage::Format_RGB32);
            master.fill(QColor::fromHsv(i * 120, 160, 200));
            masters_.push_back(master);
        }
    }

    static int Proc(int index, int request, void* inout, void* user)
    {
        return static_cast<BenchHost*>(user)->Respond(index, request, inout);
    }

    qint64 PeakBytes() const
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }

private:
    int Respond(int index, int request, void* inout)
    {
        std::lock_guard lock(mutex_);
        auto* slot = static_cast<FLVIEWER_SLOT*>(inout);
        switch (request) {
        case FLVR_FULL: {
            // The copy shares the master's pixels until one side is written to, yet held_ grows by
            // 6000 x 4000 x 4 = 96,000,000 bytes. Index 4 takes master 1.
            auto* picture = new QImage(masters_[static_cast<std::size_t>(index % 3)]);
            live_.insert(picture);
            held_ += picture->sizeInBytes();
            peak_ = std::max(peak_, held_);
            *slot = reinterpret_cast<FLVIEWER_SLOT>(picture);
            return 1;
        }
        case FLVR_RELEASEFULL:
        case FLVR_CLOSEFULL:
            // Both requests free the picture, but only a release clears the slot; after a close
            // the old value stays in it.
            Delete(*slot);
            if (request == FLVR_RELEASEFULL)
                *slot = 0;
            return 1;
        default:
            return 0;
        }
    }

    void Delete(FLVIEWER_SLOT value)
    {
        auto* picture = reinterpret_cast<QImage*>(value);
        // Only a pointer found in live_ is freed and subtracted, so a zero slot or a state value
        // such as FLVS_LOADING changes nothing.
        if (live_.erase(picture)) {
            held_ -= picture->sizeInBytes();
            delete picture;
        }
    }

    mutable std::mutex mutex_;
    std::vector<QImage> masters_;
    std::set<QImage*> live_;
    qint64 held_ = 0;
    qint64 peak_ = 0;
};

std::vector<FLVIEWER_ITEM>* gRecords = nullptr;
QPointer<QWidget> gViewer;
BenchHost* gHost = nullptr;

bool AnyLoading()
{
    for (FLVIEWER_ITEM& item : *gRecords) {
        // Read atomically, because a load may change the slot on another thread meanwhile.
        if (std::atomic_ref(item.pFull).load() == FLVS_LOADING)
            return true;
    }
    return false;
}

// Lets the prefetch of the next photos finish, as it does while a user
// looks at a photo.
void WaitForPrefetch()
{
    QElapsedTimer waited;
    waited.start();
    // Waits at least 40 ms even when no slot is marked as loading, which leaves time for a
    // prefetch about to start, and gives up after 20 seconds.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while ((AnyLoading() || waited.elapsed() < 40) && waited.elapsed() < 20000);
    QApplication::processEvents();
}

// From the Right key to the end of the pane's repaint.
void BM_ViewerRightKeyToRepaint(benchmark::State& state)
{
    QWidget* pane = gViewer->findChild<QWidget*>(QStringLiteral("pane"));
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (shown == kPhotos - 1) {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            for (; shown > 0; --shown)
                QApplication::sendEvent(gViewer, &home);
        }
        WaitForPrefetch();
        state.ResumeTiming();
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // sendEvent returns once the key is handled and repaint once the pane is painted, so both
        // fall within the timed part.
        QApplication::sendEvent(gViewer, &right);
        pane->repaint();
        ++shown;
    }
    state.counters["peak_held_MiB"] = double(gHost->PeakBytes()) / (1 << 20);
}
// One press fewer than there are photos: with 30, the 29 presses lead from index 0 to 29.
BENCHMARK(BM_ViewerRightKeyToRepaint)->Unit(benchmark::kMillisecond)->Iterations(kPhotos - 1);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);

    BenchHost host;
    gHost = &host;
    std::vector<FLVIEWER_ITEM> records = FLViewerBinding::MakeRecords(kPhotos);
    gRecords = &records;
    FLVIEWER_PARAM param{};
    param.wKind = FLVK_PHOTOS;
    param.wFlags = FLVC_FULL;
    param.pfnProc = &BenchHost::Proc;
    param.pUser = &host;
    param.pszAppName = "Folimo bench";

    // Once the viewer shows: size it, run the benchmark inside it, close it.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* viewer = QApplication::activeModalWidget();
        if (!viewer || viewer->objectName() != QLatin1String("CFLDlgViewer") || !viewer->isVisible())
            return;
        // Stopped first, since the calls below process events themselves and this work must run
        // only once.
        poll.stop();
        gViewer = viewer;
        viewer->resize(kWindowSize);
        WaitForPrefetch();
        benchmark::RunSpecifiedBenchmarks();
        viewer->close();
    });
    poll.start();
    QString failure;
    const bool ran = FLViewerBinding::DoModal(QStringLiteral(FLVIEWER_LIBRARY_PATH), records, param, &failure);
    benchmark::Shutdown();
    if (!ran) {
        fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}
