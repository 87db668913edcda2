#pragma once

#include "library/browsers/JobFolderScan.h"
#include "library/browsers/OldTemplateScan.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Reads the jobs or templates of a folder, or the templates of a group of
// the previous version, on a worker thread and hands them to the owner's
// thread in batches, in scan order, so that a folder of hundreds of jobs
// never holds up the user interface. A new scan or Cancel leaves the old one
// after the container or template being read; its batches are not
// delivered.
//
// Threads: Scan, Cancel, TakeBatches and the signal belong to the owner's
// thread. The request, the batches not yet taken and the stop flag are under
// the one lock; the worker wakes the owner with a queued call that carries
// nothing, as the thumbnail scheduler does.
class JobListScanner : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t kBatchSize = 32;

    struct Batch {
        std::uint64_t generation = 0;
        std::vector<JobListEntry> entries;
        // A scan of a previous-version group fills these instead.
        std::vector<OldTemplateEntry> oldTemplates;
        // The scan's last batch (possibly empty).
        bool last = false;
    };

    explicit JobListScanner(QObject* parent = nullptr);
    // Stops the worker after the container it is reading.
    ~JobListScanner() override;

    void Scan(std::uint64_t generation, const std::string& folder, const JobStoreKind& kind);
    // The templates of a previous-version group; their thumbnails go to
    // `tempFolder`.
    void ScanOldTemplates(std::uint64_t generation, const OldTemplateNode& group, const std::string& tempFolder);
    void Cancel();
    // The batches delivered so far, oldest first.
    std::vector<Batch> TakeBatches();

signals:
    void batchesReady();

private:
    struct Request {
        std::uint64_t generation;
        // The folder scanned; for a group, the one its thumbnails go to.
        std::string folder;
        // None for a previous-version group.
        const JobStoreKind* kind = nullptr;
        OldTemplateNode group;
    };

    void Run();
    // Each reads its items, delivers the full batches and returns the rest;
    // none when the request no longer stands. Called without the lock.
    std::optional<Batch> ScanStore(const Request& request, std::unique_lock<std::mutex>& lock);
    std::optional<Batch> ScanGroup(const Request& request, std::unique_lock<std::mutex>& lock);
    // Whether the request of that generation still stands; takes the lock
    // and frees it again.
    bool StillStands(std::uint64_t generation, std::unique_lock<std::mutex>& lock);
    // Delivers the batch once it is full; returns with the lock free.
    void DeliverFull(Batch& batch, std::size_t size, std::unique_lock<std::mutex>& lock);
    // Whether the request of that generation still stands; under the lock.
    bool Stands(std::uint64_t generation) const;
    void Deliver(Batch batch, std::unique_lock<std::mutex>& lock);
    Q_INVOKABLE void DeliverBatches();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> request_;
    std::uint64_t current_ = 0;
    std::vector<Batch> batches_;
    bool stopping_ = false;
    std::thread worker_;
};
