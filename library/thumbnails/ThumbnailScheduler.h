#pragma once

#include "library/thumbnails/ThumbnailTask.h"

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

// A cell a worker finished, for the list that queued it.
struct FinishedThumbnail {
    int index = -1;
    std::uint64_t generation = 0;
    QImage cell;
};

// The workers that build the thumbnails of every list, one per core, shared
// by all lists of the process. Each list (a client, known by its QObject)
// queues its jobs; the visible jobs of every list are built before any
// list's hidden ones, and the hidden ones in item order. A finished cell is
// kept for its list under the scheduler's lock, and the list is woken by a
// queued call by name to its Q_INVOKABLE TakeThumbnails(): what travels
// between threads goes through our own lock, and Qt drops the call when the
// list is gone. Only the user-interface thread, the one that made the
// scheduler, calls it. Nothing here waits for a build, except the join of
// the workers when the scheduler ends.
//
// The workers run below the interface thread's priority, and start no job
// while long work of the whole program runs (a save, an export: a
// BusyScope is held): that work and the interface have the cores to
// themselves, and the builds go on when the last such work ends. A build
// already running when the work starts finishes.
class ThumbnailScheduler {
public:
    using Jobs = std::vector<std::pair<int, std::unique_ptr<ThumbnailTask>>>;

    explicit ThumbnailScheduler(int workers);
    ~ThumbnailScheduler();
    ThumbnailScheduler(const ThumbnailScheduler&) = delete;
    ThumbnailScheduler& operator=(const ThumbnailScheduler&) = delete;

    // The process's scheduler with QThread::idealThreadCount() workers;
    // they are joined when the application object goes.
    static ThumbnailScheduler& Instance();
    // The process's scheduler once Instance() has made it, else null: for
    // callers that must not start the workers only to look.
    static ThumbnailScheduler* Existing();

    void Register(QObject* client);
    // Takes back the client's jobs; those running finish unheard, except
    // what their tasks land.
    void Unregister(QObject* client);
    // Adds jobs of the generation (a job for an index already queued
    // replaces it) and makes [first, last] the client's visible items,
    // which go to the front; -1 keeps the visible items as they are.
    void Queue(QObject* client, std::uint64_t generation, Jobs jobs, int first, int last);
    // Takes back every queued job of the client; nothing waits for those running.
    void Withdraw(QObject* client);
    // The client's finished cells, oldest first, their tasks landed.
    std::vector<FinishedThumbnail> TakeFinished(QObject* client);
    // Jobs of the client queued or running.
    int Outstanding(QObject* client) const;
    // Clients registered and not yet unregistered.
    int ClientCount() const;
    int WorkerCount() const { return static_cast<int>(workers_.size()); }
    // Ends the workers after the jobs they are building; queued jobs are dropped.
    void Shutdown();

private:
    struct Client {
        // By item index, so the hidden jobs go in item order; each with its generation.
        std::map<int, std::pair<std::uint64_t, std::unique_ptr<ThumbnailTask>>> queued;
        std::deque<int> visible;
        int running = 0;
        std::vector<FinishedThumbnail> finished;
        std::vector<std::unique_ptr<ThumbnailTask>> toLand;
        bool woken = false;
        // A client made at the address of one gone is another client.
        std::uint64_t serial = 0;
    };
    struct Pick {
        QObject* key = nullptr;
        std::uint64_t serial = 0;
        int index = -1;
        std::uint64_t generation = 0;
        std::unique_ptr<ThumbnailTask> task;
    };

    void Work();
    // Under the lock: a job to build now, none while long work runs.
    bool PickJob(Pick* pick);
    void WakeWorkers();
    void Finish(Pick& pick, QImage cell);
    // Lands the tasks of clients that are gone, on the scheduler's thread.
    void LandOrphans();
    void WakeOrphans();
    static void Land(std::vector<std::unique_ptr<ThumbnailTask>>& tasks);

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::unordered_map<QObject*, std::unique_ptr<Client>> clients_;
    // Clients take turns, so one long list does not starve the others.
    std::vector<QObject*> order_;
    std::size_t turn_ = 0;
    std::uint64_t serials_ = 0;
    std::vector<std::unique_ptr<ThumbnailTask>> orphans_;
    bool orphansWoken_ = false;
    bool quit_ = false;
    std::vector<std::thread> workers_;
    std::unique_ptr<QObject> relay_;
    int idleListener_ = 0;

    inline static ThumbnailScheduler* existing_ = nullptr;
};
