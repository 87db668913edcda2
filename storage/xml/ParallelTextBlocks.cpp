/*
 * Makes the texts of a list's blocks on two threads and keeps list order by parity: the calling
 * loop makes block 0, takes block 1 out of the Slot, makes block 2, and so on. The full flag
 * passes the slot back and forth, so at most one finished odd block waits there while the next is
 * being made. A state other than kWriting ends the work on both sides, and Make joins its thread
 * before returning.
 */
#include "storage/xml/ParallelTextBlocks.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace {

using State = XmlTextWriter::State;

State MakeOne(const ParallelTextBlocks::MakeBlock& make, std::size_t block, std::size_t blockSize, std::size_t count,
              std::string* text)
{
    // make appends, and a string swapped back from the slot still holds an earlier block.
    text->clear();
    const std::size_t begin = block * blockSize;
    try {
        return make(begin, std::min(count, begin + blockSize), text);
    } catch (const std::bad_alloc&) {
        // An exception leaving the second thread's function would end the process, so it becomes a
        // state that can pass through the slot.
        return State::kSinkFailed;
    }
}

// The odd blocks' hand-over from the other thread.
struct Slot {
    std::mutex lock;
    std::condition_variable changed;
    std::string text;
    State state = State::kWriting;
    bool full = false;
    bool stop = false;
};

}  // namespace

XmlTextWriter::State ParallelTextBlocks::Make(std::size_t count, std::size_t blockSize, const MakeBlock& make,
                                              const XmlTextWriter::Sink& sink)
{
    blockSize = std::max<std::size_t>(blockSize, 1);
    // Rounds up: 250 items in blocks of 100 give (250 + 99) / 100 = 3, the last block cut to 50
    // items in MakeOne.
    const std::size_t blocks = (count + blockSize - 1) / blockSize;
    Slot slot;
    std::thread other;
    if (blocks > 1) {
        other = std::thread([&] {
            std::string text;
            for (std::size_t block = 1; block < blocks; block += 2) {
                const State state = MakeOne(make, block, blockSize, count, &text);
                std::unique_lock guard(slot.lock);
                // Must also wake for stop: once the calling loop has ended, no one empties the
                // slot.
                slot.changed.wait(guard, [&] { return !slot.full || slot.stop; });
                if (slot.stop)
                    return;
                slot.text.swap(text);
                slot.state = state;
                slot.full = true;
                slot.changed.notify_all();
                if (state != State::kWriting)
                    return;
            }
        });
    }
    State result = State::kWriting;
    std::string text;
    for (std::size_t block = 0; block < blocks && result == State::kWriting; ++block) {
        if (block % 2 == 0) {
            result = MakeOne(make, block, blockSize, count, &text);
        } else {
            std::unique_lock guard(slot.lock);
            // Cannot wait forever: the other thread fills the slot for each odd block up to its
            // first failed one, and that state ends this loop too.
            slot.changed.wait(guard, [&] { return slot.full; });
            text.swap(slot.text);
            result = slot.state;
            slot.full = false;
            slot.changed.notify_all();
        }
        if (result == State::kWriting && !sink(text))
            result = State::kSinkFailed;
    }
    if (other.joinable()) {
        {
            const std::lock_guard guard(slot.lock);
            slot.stop = true;
        }
        slot.changed.notify_all();
        // The thread uses slot, blocks and make by reference, so it has to end before they go.
        other.join();
    }
    return result;
}
