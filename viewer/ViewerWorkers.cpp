#include "viewer/ViewerWorkers.h"

#include "platform/system/Screen.h"
#include "viewer/PaneGeometry.h"
#include "viewer/ViewerRequests.h"

#include <QEventLoop>
#include <QImage>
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

ViewerWorkers::ViewerWorkers(ViewerRequests& requests, ViewerWindowCalls& calls)
    : requests_(requests), calls_(calls), relay_([this] { DeliverFinished(); })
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
    // Album pages seen before may still load on the window thread during
    // the slide show (GetImageSlot).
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
    bool here = false;
    {
        auto lock = requests_.Lock();
        // During the slide show a page seen before is asked again on this
        // thread, so the window never goes disabled under the show. The
        // claim keeps the prefetch from queueing it meanwhile.
        here = slideShow_ && requests_.AsksAgainLocked(index);
        if (!requests_.ClaimLocked(index))
            return slot;
        if (!here) {
            // Counted with the claim, so StopWorkers never misses a loader.
            ++pending_;
            queue_.push_back({index, request, disable});
        }
    }
    if (here) {
        LoadClaimed(index, request);
        return slot;
    }
    loaderWake_.notify_one();
    if (disable)
        calls_.DisableForLoader();
    return slot;
}

void ViewerWorkers::SetSlideShow(bool on)
{
    const auto lock = requests_.Lock();
    slideShow_ = on;
}

bool ViewerWorkers::AtRest() const
{
    // The prefetch first: once it waits, whatever it claimed is already in
    // the queue or counted as pending, and only this thread can wake it.
    if (prefetch_.joinable()) {
        std::lock_guard lock(prefetchMutex_);
        if (prefetchSet_ || prefetchPassing_)
            return false;
    }
    const auto lock = requests_.Lock();
    return pending_ == 0 && queue_.empty() && finished_.empty();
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
                FinishLocked(request);
                relay_.Post();
                continue;
            }
        }
        RunLoader(request);
    }
}

void ViewerWorkers::LoadClaimed(int index, int request)
{
    requests_.Reserve(index);
    const FLVIEWER_SLOT outcome = requests_.RequestImage(index, request);
    requests_.StoreOutcome(index, outcome, MakeDisplayCopy(outcome, requests_.DisplayCell()));
}

void ViewerWorkers::RunLoader(const LoaderRequest& request)
{
    LoadClaimed(request.index, request.request);
    {
        auto lock = requests_.Lock();
        FinishLocked(request);
    }
    relay_.Post();
}

void ViewerWorkers::FinishLocked(const LoaderRequest& request)
{
    --pending_;
    finished_.push_back(request);
}

void ViewerWorkers::DeliverFinished()
{
    std::deque<LoaderRequest> finished;
    {
        auto lock = requests_.Lock();
        finished.swap(finished_);
    }
    for (const LoaderRequest& request : finished) {
        if (!closing_)
            calls_.LoaderStored(request.index, request.disableWindow);
    }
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
            prefetchPassing_ = false;
            prefetchWake_.wait(lock, [this] { return prefetchSet_; });
            prefetchSet_ = false;
            prefetchPassing_ = true;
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
