/*
 * Builds thumbnails on worker threads and hands them back to the lists that queued them. Queue
 * stores jobs per client; Work waits until PickJob yields one and builds it without the lock, then
 * Finish files the cell and posts a TakeThumbnails call, after which TakeFinished collects the
 * cells and lands their tasks. Tasks whose client has unregistered go through orphans_ and the
 * relay to LandOrphans instead. A client must Register before Queue accepts its jobs, and lock_
 * guards the state that the workers and the callers share.
 */
#include "library/thumbnails/ThumbnailScheduler.h"

#include "common/BusyScope.h"
#include "platform/system/WorkerPriority.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace {

// Wakes the scheduler's own thread for the tasks of lists already gone.
// Called by name, as the lists' TakeThumbnails is, so what the call
// allocates is Qt's own.
class OrphanRelay : public QObject {
    Q_OBJECT
public:
    explicit OrphanRelay(std::function<void()> land) : land_(std::move(land)) {}
    Q_INVOKABLE void LandOrphans() { land_(); }

private:
    std::function<void()> land_;
};

}  // namespace

// The relay belongs to the thread that constructs the scheduler, so its queued calls, and with
// them LandOrphans, run in that thread's event loop.
ThumbnailScheduler::ThumbnailScheduler(int workers)
    : relay_(std::make_unique<OrphanRelay>([this] { LandOrphans(); }))
    , idleListener_(BusyScope::AddIdleListener([this] { WakeWorkers(); }))
{
    // Threads start in the body, once the members they use are initialised. A count of 0 still
    // gives one worker, without which no queued job would be built.
    for (int i = 0; i < std::max(workers, 1); ++i)
        workers_.emplace_back([this] { Work(); });
}

ThumbnailScheduler::~ThumbnailScheduler()
{
    // The listener calls into this object, so it goes before the workers and the members do.
    BusyScope::RemoveIdleListener(idleListener_);
    Shutdown();
}

ThumbnailScheduler& ThumbnailScheduler::Instance()
{
    static ThumbnailScheduler scheduler(QThread::idealThreadCount());
    existing_ = &scheduler;
    // Workers still decoding after the application object is gone would
    // outlive Qt's image readers: they end with it.
    static const bool joined = [] {
        qAddPostRoutine([] { Instance().Shutdown(); });
        return true;
    }();
    (void)joined;
    return scheduler;
}

ThumbnailScheduler* ThumbnailScheduler::Existing()
{
    return existing_;
}

void ThumbnailScheduler::Shutdown()
{
    // Declared outside the locked block, so the dropped tasks are destroyed after the lock is
    // released and the workers have been joined.
    std::vector<std::unique_ptr<ThumbnailTask>> dropped;
    {
        const std::lock_guard guard(lock_);
        quit_ = true;
        for (auto& [key, client] : clients_) {
            for (auto& [index, task] : client->queued)
                dropped.push_back(std::move(task.second));
            client->queued.clear();
        }
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        // A joined thread is no longer joinable, which lets the destructor call Shutdown again
        // after the application's post routine has run it.
        if (worker.joinable())
            worker.join();
    }
}

void ThumbnailScheduler::Register(QObject* client)
{
    const std::lock_guard guard(lock_);
    auto& slot = clients_[client];
    // Registering twice keeps the first entry, with its jobs and its serial, and gives the client
    // no second turn in order_.
    if (slot)
        return;
    slot = std::make_unique<Client>();
    slot->serial = ++serials_;
    order_.push_back(client);
}

void ThumbnailScheduler::Unregister(QObject* client)
{
    // Withdraw takes lock_ itself, and the mutex is not recursive, so this call must come before
    // the guard.
    Withdraw(client);
    const std::lock_guard guard(lock_);
    const auto found = clients_.find(client);
    if (found == clients_.end())
        return;
    // Tasks taken out but not yet landed still land, on the scheduler's thread.
    for (auto& task : found->second->toLand)
        orphans_.push_back(std::move(task));
    if (!orphans_.empty())
        WakeOrphans();
    clients_.erase(found);
    // Later clients move down one position while turn_ stays as it is; PickJob's modulo brings it
    // back into range.
    order_.erase(std::remove(order_.begin(), order_.end(), client), order_.end());
}

void ThumbnailScheduler::Queue(QObject* client, std::uint64_t generation, Jobs jobs, int first, int last)
{
    // Replaced tasks go after the lock is released.
    std::vector<std::unique_ptr<ThumbnailTask>> replaced;
    {
        const std::lock_guard guard(lock_);
        const auto found = clients_.find(client);
        if (found == clients_.end() || quit_)
            return;
        Client& entry = *found->second;
        for (auto& [index, task] : jobs) {
            // A new index gets an empty slot here, so only a slot that already holds a task has
            // one to replace.
            auto& slot = entry.queued[index];
            if (slot.second)
                replaced.push_back(std::move(slot.second));
            slot = {generation, std::move(task)};
        }
        if (first >= 0) {
            // The new range replaces the old one: 10 to 12 leaves 10, 11 and 12. An index without
            // a queued job may stand here, as PickJob skips it.
            entry.visible.clear();
            for (int index = first; index <= last; ++index)
                entry.visible.push_back(index);
        }
    }
    wake_.notify_all();
}

void ThumbnailScheduler::Withdraw(QObject* client)
{
    std::vector<std::unique_ptr<ThumbnailTask>> withdrawn;
    {
        const std::lock_guard guard(lock_);
        const auto found = clients_.find(client);
        if (found == clients_.end())
            return;
        // Only unbuilt jobs are taken back. Cells already finished stay for TakeFinished, and
        // running jobs still deliver theirs with the generation they were queued under.
        for (auto& [index, task] : found->second->queued)
            withdrawn.push_back(std::move(task.second));
        found->second->queued.clear();
        found->second->visible.clear();
    }
}

std::vector<FinishedThumbnail> ThumbnailScheduler::TakeFinished(QObject* client)
{
    std::vector<FinishedThumbnail> finished;
    std::vector<std::unique_ptr<ThumbnailTask>> built;
    {
        const std::lock_guard guard(lock_);
        const auto found = clients_.find(client);
        if (found == clients_.end())
            return finished;
        finished.swap(found->second->finished);
        built.swap(found->second->toLand);
        // Cleared in the same locked step that empties the lists, so a cell finished after this
        // posts a new call and is not left waiting.
        found->second->woken = false;
    }
    Land(built);
    return finished;
}

int ThumbnailScheduler::Outstanding(QObject* client) const
{
    const std::lock_guard guard(lock_);
    const auto found = clients_.find(client);
    // Finished cells that wait to be taken are not counted, because Finish has already lowered
    // running for them.
    return found == clients_.end() ? 0
                                   : static_cast<int>(found->second->queued.size()) + found->second->running;
}

int ThumbnailScheduler::ClientCount() const
{
    const std::lock_guard guard(lock_);
    return static_cast<int>(clients_.size());
}

void ThumbnailScheduler::WakeWorkers()
{
    // Taken and let go, so that a worker between its look at the busy mark
    // and its wait hears the wake.
    {
        const std::lock_guard guard(lock_);
    }
    wake_.notify_all();
}

void ThumbnailScheduler::Work()
{
    platform::LowerThisThreadPriority();
    std::unique_lock guard(lock_);
    for (;;) {
        Pick pick;
        // Tested again after each wake, since another worker may have taken the job or long work
        // may have begun. PickJob is not asked once quit_ is set.
        while (!quit_ && !PickJob(&pick))
            wake_.wait(guard);
        if (quit_)
            return;
        // The build runs unlocked, so other workers can pick jobs and the lists can queue or
        // withdraw meanwhile.
        guard.unlock();
        QImage cell;
        try {
            cell = pick.task->Build();
        } catch (const std::exception&) {
            // No picture: the list shows the placeholder, as for an unreadable file.
            cell = QImage();
        }
        guard.lock();
        Finish(pick, std::move(cell));
    }
}

bool ThumbnailScheduler::PickJob(Pick* pick)
{
    // The empty check also protects the modulo below from a division by zero.
    if (order_.empty() || BusyScope::IsBusy())
        return false;
    // Moves the job from queued to running under one lock, so Outstanding never misses it in
    // between. The index is passed by value because erasing the slot would end a reference to its
    // key.
    const auto take = [&](std::size_t position, Client& client, int index) {
        auto& slot = client.queued[index];
        pick->key = order_[position];
        pick->serial = client.serial;
        pick->index = index;
        pick->generation = slot.first;
        pick->task = std::move(slot.second);
        client.queued.erase(index);
        ++client.running;
        turn_ = position + 1;
        return true;
    };
    // Every list's visible jobs before any list's hidden ones.
    for (std::size_t step = 0; step < order_.size(); ++step) {
        // The search starts after the client served last. With three clients and turn_ at 2 the
        // order is 2, 0, 1; taking from position 2 sets turn_ to 3, which wraps to 0.
        const std::size_t position = (turn_ + step) % order_.size();
        Client& client = *clients_[order_[position]];
        while (!client.visible.empty()) {
            const int index = client.visible.front();
            client.visible.pop_front();
            // The index may have no job, having been built already or never queued; it is dropped
            // and the next one tried.
            if (client.queued.count(index))
                return take(position, client, index);
        }
    }
    for (std::size_t step = 0; step < order_.size(); ++step) {
        const std::size_t position = (turn_ + step) % order_.size();
        Client& client = *clients_[order_[position]];
        if (!client.queued.empty())
            return take(position, client, client.queued.begin()->first);
    }
    return false;
}

void ThumbnailScheduler::Finish(Pick& pick, QImage cell)
{
    const auto found = clients_.find(pick.key);
    // The address alone is not enough: if a client with serial 3 went and a new one at the same
    // address got serial 4, a pick carrying 3 belongs to neither. Its cell is dropped, but its
    // task is still landed.
    if (found == clients_.end() || found->second->serial != pick.serial) {
        orphans_.push_back(std::move(pick.task));
        WakeOrphans();
        return;
    }
    Client& client = *found->second;
    --client.running;
    client.finished.push_back({pick.index, pick.generation, std::move(cell)});
    client.toLand.push_back(std::move(pick.task));
    // One posted call serves all cells finished before the client takes them, so a burst of builds
    // does not fill the event queue.
    if (!client.woken) {
        client.woken = true;
        // Under the lock: Unregister, which the client's destruction calls,
        // cannot pass until the call is posted.
        QMetaObject::invokeMethod(pick.key, "TakeThumbnails", Qt::QueuedConnection);
    }
}

// Called with lock_ held, which guards orphansWoken_; the flag keeps at most one landing call
// pending.
void ThumbnailScheduler::WakeOrphans()
{
    if (orphansWoken_)
        return;
    orphansWoken_ = true;
    QMetaObject::invokeMethod(relay_.get(), "LandOrphans", Qt::QueuedConnection);
}

void ThumbnailScheduler::LandOrphans()
{
    std::vector<std::unique_ptr<ThumbnailTask>> orphans;
    {
        const std::lock_guard guard(lock_);
        orphans.swap(orphans_);
        // Reset together with the swap, so an orphan added afterwards posts its own call.
        orphansWoken_ = false;
    }
    Land(orphans);
}

// Both callers move the tasks out under the lock and call this after releasing it, so a task's
// Land may use the scheduler without deadlock.
void ThumbnailScheduler::Land(std::vector<std::unique_ptr<ThumbnailTask>>& tasks)
{
    for (auto& task : tasks)
        task->Land();
}

#include "ThumbnailScheduler.moc"
