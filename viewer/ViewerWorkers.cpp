#include "viewer/ViewerWorkers.h"

#include "platform/Screen.h"
#include "viewer/PaneGeometry.h"
#include "viewer/ViewerRequests.h"

#include <QEventLoop>
#include <QImage>
#include <QMetaObject>
#include <QWidget>

namespace flviewer {

namespace {

constexpr int kPhotoLoaders = 4;
// A page loads while the window waits for it, so one is enough.
constexpr int kPageLoaders = 1;
constexpr int kPrefetchCount = 3;

// The picture as the pane shows it at 100 %, made on the loader's thread so
// that the pane only copies it.
QImage MakeDisplayCopy(FLVIEWER_SLOT outcome, QSize cell)
{
    if (!ViewerRequests::HoldsPicture(outcome))
        return {};
    const QImage& picture = *reinterpret_cast<const QImage*>(outcome);
    const QSize drawn = DrawnSize(picture.size(), CellScale(picture.size(), cell, DrawnZoom(100, 1)));
    if (drawn.isEmpty())
        return {};
    return picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

ViewerWorkers::ViewerWorkers(ViewerRequests& requests, QObject& window, ViewerWindowCalls& calls)
    : requests_(requests), window_(window), calls_(calls)
{
}

ViewerWorkers::~ViewerWorkers()
{
    // Only when the window never stopped them; without the window's wait a
    // loader whose host needs the window thread would hold this up.
    closing_ = true;
    JoinAll();
}

void ViewerWorkers::Start()
{
    const int kind = requests_.Kind();
    if (kind != FLVK_PHOTOS && kind != FLVK_PAGES)
        return;
    const int loaders = kind == FLVK_PHOTOS ? kPhotoLoaders : kPageLoaders;
    for (int i = 0; i < loaders; ++i)
        loaders_.emplace_back([this] { LoaderThread(); });
    if (kind == FLVK_PHOTOS)
        prefetch_ = std::thread([this] { PrefetchLoop(); });
}

bool ViewerWorkers::LoadsOnLoader(int request) const
{
    // Album pages seen before load on the window thread during the slide
    // show, which comes with the slide show itself.
    return request == FLVR_FULL && (requests_.Kind() == FLVK_PHOTOS || requests_.Kind() == FLVK_PAGES);
}

FLVIEWER_SLOT* ViewerWorkers::GetImageSlot(int index, int request)
{
    FLVIEWER_SLOT* slot = requests_.SlotFor(index, &request);
    if (!slot || closing_)
        return slot;
    if (!LoadsOnLoader(request)) {
        requests_.FillOnThisThread(index, slot, request);
        return slot;
    }
    const bool disable = requests_.Kind() == FLVK_PAGES;
    {
        auto lock = requests_.Lock();
        if (!requests_.ClaimLocked(index))
            return slot;
        // Counted with the claim, so StopWorkers never misses a loader.
        ++pending_;
        queue_.push_back({index, request, disable});
    }
    loaderWake_.notify_one();
    if (disable)
        calls_.DisableForLoader();
    return slot;
}

void ViewerWorkers::SetCurrent(int index)
{
    const int previous = current_.exchange(index);
    if (previous == index)
        return;
    requests_.SetTravel(index, index >= previous ? 1 : -1);
    WakePrefetch();
}

void ViewerWorkers::WakePrefetch()
{
    {
        std::lock_guard lock(prefetchMutex_);
        prefetchSet_ = true;
    }
    prefetchWake_.notify_all();
}

void ViewerWorkers::LoaderThread()
{
    for (;;) {
        LoaderRequest request{};
        {
            auto lock = requests_.Lock();
            loaderWake_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (queue_.empty())
                return;
            request = queue_.front();
            queue_.pop_front();
            // The user has moved on: a picture neither shown nor about to be
            // is not worth the host's time.
            if (closing_ || !requests_.IsKeptLocked(request.index)) {
                requests_.UnclaimLocked(request.index);
                --pending_;
                PostFinished(request);
                continue;
            }
        }
        RunLoader(request);
    }
}

void ViewerWorkers::RunLoader(const LoaderRequest& request)
{
    requests_.Reserve(request.index);
    const FLVIEWER_SLOT outcome = requests_.RequestImage(request.index, request.request);
    requests_.StoreOutcome(request.index, outcome, MakeDisplayCopy(outcome, requests_.DisplayCell()));
    {
        auto lock = requests_.Lock();
        --pending_;
    }
    PostFinished(request);
}

void ViewerWorkers::PostFinished(const LoaderRequest& request)
{
    // Queued, never blocking: the window thread may itself be waiting in
    // StopWorkers.
    QMetaObject::invokeMethod(
        &window_, [this, request] { OnLoaderFinished(request.index, request.disableWindow); },
        Qt::QueuedConnection);
}

void ViewerWorkers::OnLoaderFinished(int index, bool enable)
{
    if (!closing_)
        calls_.LoaderStored(index, enable);
    if (waitLoop_ && Pending() == 0)
        waitLoop_->quit();
}

int ViewerWorkers::Pending() const
{
    auto lock = requests_.Lock();
    return pending_;
}

void ViewerWorkers::PrefetchLoop()
{
    int previous = -1;
    for (;;) {
        {
            std::unique_lock lock(prefetchMutex_);
            prefetchWake_.wait(lock, [this] { return prefetchSet_; });
            prefetchSet_ = false;
        }
        const int current = current_;
        if (closing_)
            return;
        // The thumbnail as full picture is asked on the window thread only.
        if (current < 0 || requests_.HasFlag(FLVC_THUMBASFULL))
            continue;
        const int direction = current >= previous ? 1 : -1;
        for (int n = 0, entry = current; n < kPrefetchCount && requests_.IsValid(entry); ++n, entry += direction)
            GetImageSlot(entry, FLVR_FULL);
        previous = current_;
    }
}

void ViewerWorkers::StopWorkers(QWidget& window)
{
    closing_ = true;
    WakePrefetch();
    if (prefetch_.joinable())
        prefetch_.join();
    {
        auto lock = requests_.Lock();
        for (const LoaderRequest& queued : queue_) {
            requests_.UnclaimLocked(queued.index);
            --pending_;
        }
        queue_.clear();
    }
    loaderWake_.notify_all();
    if (Pending() > 0) {
        // Never a sleep: a host's answer may need this thread.
        platform::WaitCursor wait;
        const bool enabled = window.isEnabled();
        window.setEnabled(false);
        QEventLoop loop;
        waitLoop_ = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waitLoop_ = nullptr;
        window.setEnabled(enabled);
    }
    JoinAll();
}

void ViewerWorkers::JoinAll()
{
    WakePrefetch();
    {
        // Taken once, so that a loader testing closing_ now waits already.
        auto lock = requests_.Lock();
    }
    loaderWake_.notify_all();
    if (prefetch_.joinable())
        prefetch_.join();
    for (std::thread& loader : loaders_) {
        if (loader.joinable())
            loader.join();
    }
    loaders_.clear();
}

}  // namespace flviewer
