#pragma once

#include <cstdint>
#include <mutex>

// Page-list pictures are written by workers into a folder that every rebuild
// of the list empties on the GUI thread. A picture made for an older rebuild
// must not land in the emptied folder, where the next rebuild would take it
// for its own page; the gate's generation tells the two apart, and its lock
// keeps a rebuild from coming between the check and the file's arrival.
class PageFileGate {
public:
    std::uint64_t Current() const
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return generation_;
    }

    // Called before the folder is emptied.
    void Advance()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ++generation_;
    }

    // Runs `publish` while `generation` is still current; false otherwise or
    // when `publish` fails.
    template <typename Publish>
    bool PublishIf(std::uint64_t generation, Publish&& publish)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return generation == generation_ && publish();
    }

private:
    mutable std::mutex lock_;
    std::uint64_t generation_ = 0;
};
