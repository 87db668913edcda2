/*
 * Checks that text made in blocks on two threads reaches the sink whole and in order, and that a
 * failure cuts it off at the failing block. Make gets an item count, a block size, a maker that
 * appends the text of the items from begin up to end, and the sink. An item's text is its number,
 * so what arrived can be compared with ItemsText over the expected range.
 */
#include "storage/xml/ParallelTextBlocks.h"

#include <gtest/gtest.h>

#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>

namespace {

using State = XmlTextWriter::State;

// Item k's text: its number and a line end.
std::string ItemsText(std::size_t begin, std::size_t end)
{
    std::string text;
    for (std::size_t item = begin; item < end; ++item)
        text += std::to_string(item) + "\n";
    return text;
}

}  // namespace

TEST(ParallelTextBlocks, EveryBlockReachesTheSinkOnceAndInOrder)
{
    constexpr std::size_t kBlock = 7;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, kBlock, kBlock + 1, 2 * kBlock, 25 * kBlock + 3}) {
        SCOPED_TRACE(count);
        std::mutex lock;
        std::set<std::thread::id> makers;
        std::string written;
        int handed = 0;
        const State state = ParallelTextBlocks::Make(
            count, kBlock,
            [&](std::size_t begin, std::size_t end, std::string* text) {
                {
                    const std::lock_guard guard(lock);
                    makers.insert(std::this_thread::get_id());
                }
                *text += ItemsText(begin, end);
                return State::kWriting;
            },
            [&](std::string_view text) {
                // No lock guards written and handed, so the sink has to be called for one block at
                // a time.
                written += text;
                ++handed;
                return true;
            });
        EXPECT_EQ(state, State::kWriting);
        EXPECT_EQ(written, ItemsText(0, count));
        // Rounds up: 8 items in blocks of 7 give (8 + 6) / 7 = 2 calls, and no items give 6 / 7 =
        // 0.
        EXPECT_EQ(handed, static_cast<int>((count + kBlock - 1) / kBlock));
        // A single block is made where it is asked for.
        EXPECT_EQ(makers.size(), count > kBlock ? 2u : count > 0 ? 1u : 0u);
    }
}

// A block that is refused, runs out of memory or cannot be handed on, on
// either thread: nothing after it reaches the sink, its state is the
// answer, and Make returns with both threads done.
TEST(ParallelTextBlocks, TheFirstFailureEndsTheTextWhereItHappened)
{
    constexpr std::size_t kBlock = 4;
    constexpr std::size_t kCount = 10 * kBlock;
    enum class Fault { kRefused, kOutOfMemory, kSinkFails };
    struct Row {
        const char* what;
        std::size_t block;
        Fault fault;
        State expected;
    };
    // By the row names, even blocks are made on the calling thread and odd ones on the other, so
    // the choice of block picks the thread that fails.
    const Row rows[] = {
        {"the first block refused", 0, Fault::kRefused, State::kTextRefused},
        {"a block of the other thread refused", 3, Fault::kRefused, State::kTextRefused},
        {"the last block refused", 9, Fault::kRefused, State::kTextRefused},
        {"out of memory on this thread", 4, Fault::kOutOfMemory, State::kSinkFailed},
        {"out of memory on the other thread", 5, Fault::kOutOfMemory, State::kSinkFailed},
        {"the sink failing at a block of the other thread", 1, Fault::kSinkFails, State::kSinkFailed},
        {"the sink failing at a block of this thread", 6, Fault::kSinkFails, State::kSinkFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Number of the failing block's first item: block 3 begins at item 12, so items 0 to 11
        // must have been written.
        const std::size_t failing = row.block * kBlock;
        std::string written;
        const State state = ParallelTextBlocks::Make(
            kCount, kBlock,
            [&](std::size_t begin, std::size_t end, std::string* text) {
                if (begin == failing && row.fault == Fault::kRefused)
                    return State::kTextRefused;
                // On the other thread an exception that escaped would end the whole program, so
                // Make has to turn it into a state.
                if (begin == failing && row.fault == Fault::kOutOfMemory)
                    throw std::bad_alloc();
                *text += ItemsText(begin, end);
                return State::kWriting;
            },
            [&](std::string_view text) {
                // The sink sees only text, so it knows the block by its first line, "24" for block
                // 6.
                if (row.fault == Fault::kSinkFails && text.substr(0, text.find('\n')) == std::to_string(failing))
                    return false;
                written += text;
                return true;
            });
        EXPECT_EQ(state, row.expected);
        EXPECT_EQ(written, ItemsText(0, failing));
    }
}
