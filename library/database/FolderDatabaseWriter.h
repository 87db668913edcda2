#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs the writes of one folder database on a thread of its own, one at a
// time and in the order handed over, so that the disk waits of a write never
// hold up the thread that hands it over. A write handed over while another
// still waits to start takes its place: it holds everything the waiting one
// would have written.
class FolderDatabaseWriter {
public:
    FolderDatabaseWriter() = default;
    // Finishes what was handed over first.
    ~FolderDatabaseWriter();

    FolderDatabaseWriter(const FolderDatabaseWriter&) = delete;
    FolderDatabaseWriter& operator=(const FolderDatabaseWriter&) = delete;

    // `write` must own what it writes: it runs later, on the writer's thread.
    void Hand(std::function<void()> write);
    // Returns once every write handed over has run.
    void Drain();

private:
    void Run();

    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void()> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
