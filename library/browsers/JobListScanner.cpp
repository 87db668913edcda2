/*
 * Runs one scan at a time on a worker thread that sleeps until a request arrives, reads its items
 * outside the lock and queues the results for the owner. Each request carries a generation number,
 * and current_ holds the one that still counts; the worker compares the two before each item and
 * before queueing. The owner answers batchesReady with TakeBatches, which empties the queue and so
 * lets the next delivery post a new wake-up.
 */
#include "library/browsers/JobListScanner.h"

#include <utility>

// The thread starts inside this initializer; worker_ is declared last, so the lock and the fields
// Run uses exist by then.
JobListScanner::JobListScanner(QObject* parent) : QObject(parent), worker_([this] { Run(); }) {}

JobListScanner::~JobListScanner()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        request_.reset();
    }
    changed_.notify_all();
    worker_.join();
}

void JobListScanner::Scan(std::uint64_t generation, const std::string& folder, const JobStoreKind& kind)
{
    {
        const std::lock_guard lock(mutex_);
        // Changing current_ is what ends a running scan, so each scan needs a number not used
        // before.
        current_ = generation;
        request_ = Request{generation, folder, &kind, {}};
        batches_.clear();
    }
    changed_.notify_all();
}

void JobListScanner::ScanOldTemplates(std::uint64_t generation, const OldTemplateNode& group,
                                      const std::string& tempFolder)
{
    {
        const std::lock_guard lock(mutex_);
        current_ = generation;
        request_ = Request{generation, tempFolder, nullptr, group};
        batches_.clear();
    }
    changed_.notify_all();
}

void JobListScanner::Cancel()
{
    const std::lock_guard lock(mutex_);
    // A running scan of generation 5 now meets 6 and stops before its next item.
    ++current_;
    request_.reset();
    batches_.clear();
}

std::vector<JobListScanner::Batch> JobListScanner::TakeBatches()
{
    std::vector<Batch> taken;
    const std::lock_guard lock(mutex_);
    for (Batch& batch : batches_) {
        if (batch.generation == current_)
            taken.push_back(std::move(batch));
    }
    batches_.clear();
    return taken;
}

bool JobListScanner::Stands(std::uint64_t generation) const
{
    return !stopping_ && generation == current_;
}

void JobListScanner::Deliver(Batch batch, std::unique_lock<std::mutex>& lock)
{
    // Run calls this with the lock held, DeliverFull without it; both get it back held.
    if (!lock.owns_lock())
        lock.lock();
    if (!Stands(batch.generation))
        return;
    const bool wake = batches_.empty();
    batches_.push_back(std::move(batch));
    // One call takes every batch waiting by then; Qt drops it when the
    // scanner is gone.
    if (wake)
        QMetaObject::invokeMethod(this, "DeliverBatches", Qt::QueuedConnection);
}

bool JobListScanner::StillStands(std::uint64_t generation, std::unique_lock<std::mutex>& lock)
{
    lock.lock();
    const bool stands = Stands(generation);
    lock.unlock();
    return stands;
}

void JobListScanner::DeliverFull(Batch& batch, std::size_t size, std::unique_lock<std::mutex>& lock)
{
    if (size < kBatchSize)
        return;
    // The exchange leaves an empty batch of the same generation to fill next. With 70 entries
    // read, two batches of 32 go out here and the last 6 are left to Run.
    Deliver(std::exchange(batch, Batch{batch.generation, {}, {}, false}), lock);
    lock.unlock();
}

std::optional<JobListScanner::Batch> JobListScanner::ScanStore(const Request& request,
                                                                std::unique_lock<std::mutex>& lock)
{
    Batch batch{request.generation, {}, {}, false};
    for (const std::string& container : JobFolderScan::Containers(request.folder, *request.kind)) {
        if (!StillStands(request.generation, lock))
            return std::nullopt;
        if (auto entry = JobFolderScan::ReadContainer(container, *request.kind))
            batch.entries.push_back(std::move(*entry));
        DeliverFull(batch, batch.entries.size(), lock);
    }
    return batch;
}

std::optional<JobListScanner::Batch> JobListScanner::ScanGroup(const Request& request,
                                                                std::unique_lock<std::mutex>& lock)
{
    Batch batch{request.generation, {}, {}, false};
    OldTemplateScan group(request.group, request.folder);
    for (std::size_t i = 0; i < group.Count(); ++i) {
        if (!StillStands(request.generation, lock))
            return std::nullopt;
        if (auto entry = group.Read(i))
            batch.oldTemplates.push_back(std::move(*entry));
        DeliverFull(batch, batch.oldTemplates.size(), lock);
    }
    return batch;
}

void JobListScanner::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || request_.has_value(); });
        if (stopping_)
            return;
        const Request request = std::move(*request_);
        // A moved-from optional still has a value, so without the reset the next wait would return
        // at once with an emptied request.
        request_.reset();
        lock.unlock();

        std::optional<Batch> rest = request.kind ? ScanStore(request, lock) : ScanGroup(request, lock);
        // Both scans return with the lock free, whichever way they end; the next wait needs it
        // held.
        lock.lock();
        if (rest) {
            rest->last = true;
            Deliver(std::move(*rest), lock);
        }
    }
}

void JobListScanner::DeliverBatches()
{
    emit batchesReady();
}
