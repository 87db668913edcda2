/*
 * Runs handed-over writes one at a time on a background thread, with lock_ guarding a single
 * waiting slot. A write handed over before the previous one has started replaces it, so only the
 * newest runs.
 */
#include "library/database/FolderDatabaseWriter.h"

#include <utility>

FolderDatabaseWriter::~FolderDatabaseWriter()
{
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void FolderDatabaseWriter::Hand(std::function<void()> write)
{
    {
        const std::lock_guard guard(lock_);
        waiting_ = std::move(write);
        // Started with the first write: a visit that writes nothing costs no
        // thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void FolderDatabaseWriter::Drain()
{
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return !waiting_ && !running_; });
}

void FolderDatabaseWriter::Run()
{
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return waiting_ || stopping_; });
        // Tested before stopping_ matters: a write still waiting at destruction is carried out
        // first.
        if (!waiting_)
            return;
        std::function<void()> write = std::move(waiting_);
        waiting_ = nullptr;
        running_ = true;
        // Unlocked so that Hand need not wait for a write; running_ keeps Drain waiting meanwhile.
        guard.unlock();
        write();
        guard.lock();
        running_ = false;
        changed_.notify_all();
    }
}
