#pragma once

#include "viewer/FLViewerApi.h"
#include "viewer/LoaderRelay.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class QEventLoop;
class QWidget;

namespace flviewer {

class ViewerRequests;

// What the workers have the window do. Every call runs on the window thread.
class ViewerWindowCalls {
public:
    // A kind-3 loader starts: navigation waits for the page.
    virtual void DisableForLoader() = 0;
    // A loader has stored its outcome for the entry; enable ends the wait of
    // DisableForLoader.
    virtual void LoaderStored(int index, bool enable) = 0;

protected:
    ~ViewerWindowCalls() = default;
};

// The viewer's threads: the prefetch thread of the photo viewer and the
// loaders that ask the host for full pictures off the window thread, at most
// four at a time (one for album pages). A loader reports back only through
// calls queued on the window, each of which does nothing once closing is set,
// so no worker touches a widget and none waits for the window thread.
class ViewerWorkers {
public:
    ViewerWorkers(ViewerRequests& requests, ViewerWindowCalls& calls);
    ~ViewerWorkers();
    ViewerWorkers(const ViewerWorkers&) = delete;
    ViewerWorkers& operator=(const ViewerWorkers&) = delete;

    // Starts the loaders and, for photos, the prefetch thread.
    void Start();
    // The slot that serves the need (request 2 or 3), NULL for an invalid
    // index. A full picture of photos and album pages is claimed for a loader
    // when the slot is empty; any other need is filled on this thread (the
    // window thread only).
    FLVIEWER_SLOT* GetImageSlot(int index, int request);
    // The current picture; the prefetch wakes when it changes.
    void SetCurrent(int index);
    bool Closing() const { return closing_; }
    // Whether the slide show runs. Set on the window thread; the prefetch
    // thread reads it in GetImageSlot, so it is set under the requests' lock.
    void SetSlideShow(bool on);
    // Whether the loads are at rest: the prefetch has made its claims and
    // waits, nothing is queued or loading, and every finished load has been
    // told to the window. Window thread only, as nothing else starts work.
    bool AtRest() const;
    // Ends every worker: the prefetch thread, the claims still queued, then
    // the running loaders, waited for in a local event loop without user
    // input (a host may need the window thread to answer). Afterwards no
    // request but the close-time releases goes to the host. Safe to call
    // again.
    void StopWorkers(QWidget& window);

private:
    struct LoaderRequest {
        int index;
        int request;
        // Album pages: the window is disabled until this loader is done.
        bool disableWindow;
    };

    bool LoadsOnLoader(int request) const;
    void LoaderThread();
    void RunLoader(const LoaderRequest& request);
    // Asks for a full slot claimed by this thread and stores the outcome.
    void LoadClaimed(int index, int request);
    void PrefetchLoop();
    // A loader is done (under the requests' lock); the relay then tells the
    // window on its thread.
    void FinishLocked(const LoaderRequest& request);
    void DeliverFinished();
    void WakePrefetch();
    int Pending() const;
    void JoinAll();

    ViewerRequests& requests_;
    ViewerWindowCalls& calls_;
    LoaderRelay relay_;
    std::atomic<bool> closing_{false};
    std::atomic<int> current_{-1};
    // Guarded by the requests' mutex.
    bool slideShow_ = false;
    int pending_ = 0;
    std::deque<LoaderRequest> queue_;
    // Done loaders not yet delivered to the window.
    std::deque<LoaderRequest> finished_;
    std::condition_variable loaderWake_;
    std::vector<std::thread> loaders_;

    mutable std::mutex prefetchMutex_;
    std::condition_variable prefetchWake_;
    // The prefetch event: set at the start, so the first pass runs at once.
    bool prefetchSet_ = true;
    // While the prefetch thread makes a pass.
    bool prefetchPassing_ = false;
    std::thread prefetch_;

    // The window thread's wait in StopWorkers, while it runs.
    QEventLoop* waitLoop_ = nullptr;
};

}  // namespace flviewer
