#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Holds builds on worker threads until the test lets them through: the
// builds allowed pass, the next one waits inside Pass until Open. What
// passed is recorded in order.
template <typename Record>
class BuildGate {
public:
    void Pass(Record record)
    {
        std::unique_lock guard(lock_);
        ++entered_;
        opened_.wait(guard, [&] { return built_.size() < allowance_; });
        built_.push_back(std::move(record));
    }
    // Lets `builds` more through, then holds; a build held now is one of them.
    void HoldAfter(std::size_t builds)
    {
        {
            const std::lock_guard guard(lock_);
            allowance_ = built_.size() + builds;
        }
        opened_.notify_all();
    }
    void Open()
    {
        {
            const std::lock_guard guard(lock_);
            allowance_ = SIZE_MAX;
        }
        opened_.notify_all();
    }
    // Builds started, held or not.
    int Entered()
    {
        const std::lock_guard guard(lock_);
        return entered_;
    }
    std::vector<Record> Built()
    {
        const std::lock_guard guard(lock_);
        return built_;
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    std::size_t allowance_ = SIZE_MAX;
    int entered_ = 0;
    std::vector<Record> built_;
};
