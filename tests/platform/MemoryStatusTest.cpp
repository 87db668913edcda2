/*
 * Feeds fixed memory texts to the MemoryStatus parsers and compares the results with figures
 * worked out by hand, then asks the running machine for the same. The parsers take their texts and
 * the address space limit as arguments, so exact results can be expected; the live calls are held
 * only to giving an answer and, for Read, to plausible sizes.
 */
#include "platform/system/MemoryStatus.h"

#include <gtest/gtest.h>

namespace {

using platform::MemoryFigures;
using platform::MemoryStatus;

// The texts count in kB and the results in bytes. The 64-bit type matters: 10000000 * 1024 would
// overflow an int.
constexpr std::uint64_t kKiB = 1024;

// MemFree and MemAvailable differ, so taking the wrong one shows in the result.
const char kMeminfo[] = "MemTotal:        8000000 kB\n"
                        "MemFree:          500000 kB\n"
                        "MemAvailable:    3000000 kB\n"
                        "SwapTotal:       2000000 kB\n"
                        "SwapFree:        1500000 kB\n";
const char kStatus[] = "Name:\tFOLIMO2\n"
                       "VmPeak:\t  900000 kB\n"
                       "VmRSS:\t  250000 kB\n"
                       "VmSwap:\t       0 kB\n";

TEST(MemoryStatus, ReadsAvailableMemoryResidentSizeAndLimit)
{
    const MemoryFigures figures = MemoryStatus::Parse(kMeminfo, kStatus, std::nullopt);
    // Free swap counts as available: 3000000 + 1500000 kB. Without an address space limit, the
    // process limit is all memory plus all swap, 10000000 kB.
    EXPECT_EQ(figures.systemAvailable, (3000000 + 1500000) * kKiB);
    EXPECT_EQ(figures.processResident, 250000 * kKiB);
    EXPECT_EQ(figures.processLimit, (8000000 + 2000000) * kKiB);
}

TEST(MemoryStatus, ASmallerAddressSpaceLimitIsTheProcessLimit)
{
    // The smaller bound wins: 4096 kB lies below the machine's 10000000 kB, 2^50 bytes far above
    // it. With no memory text, the given limit stands alone.
    EXPECT_EQ(MemoryStatus::Parse(kMeminfo, kStatus, 4096 * kKiB).processLimit, 4096 * kKiB);
    EXPECT_EQ(MemoryStatus::Parse(kMeminfo, kStatus, 1ull << 50).processLimit, (8000000 + 2000000) * kKiB);
    EXPECT_EQ(MemoryStatus::Parse("", "", 4096 * kKiB).processLimit, 4096 * kKiB);
}

TEST(MemoryStatus, WhatCannotBeReadStaysEmpty)
{
    const MemoryFigures nothing = MemoryStatus::Parse("", "", std::nullopt);
    EXPECT_FALSE(nothing.systemAvailable);
    EXPECT_FALSE(nothing.processResident);
    EXPECT_FALSE(nothing.processLimit);

    // The second line only begins with the wanted key; matching by prefix would give 5 kB instead
    // of nothing.
    const MemoryFigures garbled = MemoryStatus::Parse("MemAvailable: lots\nMemAvailableX: 5 kB\n",
                                                      "VmRSS:\n", std::nullopt);
    EXPECT_FALSE(garbled.systemAvailable);
    EXPECT_FALSE(garbled.processResident);

    // Missing swap lines count as zero and don't empty the sums. The last line has no line end and
    // must still be read.
    const MemoryFigures noSwap = MemoryStatus::Parse("MemTotal: 100 kB\nMemAvailable: 40 kB", "", std::nullopt);
    EXPECT_EQ(noSwap.systemAvailable, 40 * kKiB);
    EXPECT_EQ(noSwap.processLimit, 100 * kKiB);
}

TEST(MemoryStatus, ThisMachineAnswers)
{
    const MemoryFigures figures = MemoryStatus::Read();
    ASSERT_TRUE(figures.systemAvailable);
    ASSERT_TRUE(figures.processResident);
    ASSERT_TRUE(figures.processLimit);
    EXPECT_GT(*figures.processResident, 0u);
    EXPECT_LE(*figures.processResident, *figures.processLimit);
}

}  // namespace

namespace {

const char kProcessStatus[] = "Name:\tFOLIMO2\n"
                              "VmSize:\t 1000000 kB\n"
                              "VmRSS:\t  250000 kB\n"
                              "VmSwap:\t   30000 kB\n";

TEST(MemoryStatus, SystemFiguresGiveLoadSwapAndAddressSpace)
{
    const auto memory = MemoryStatus::ParseSystem(kMeminfo, kProcessStatus, 4000000 * kKiB);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->loadPercent, 62);  // 5000000 of 8000000 in use
    EXPECT_EQ(memory->totalPhysical, 8000000 * kKiB);
    EXPECT_EQ(memory->availablePhysical, 3000000 * kKiB);
    EXPECT_EQ(memory->totalSwap, 2000000 * kKiB);
    EXPECT_EQ(memory->availableSwap, 1500000 * kKiB);
    EXPECT_EQ(memory->totalVirtual, 4000000 * kKiB);
    // The limit less VmSize: 4000000 - 1000000 kB. That it equals the available physical memory is
    // chance.
    EXPECT_EQ(memory->availableVirtual, 3000000 * kKiB);

    // Without a limit the total falls back to 2^47 bytes, 128 TiB.
    const auto unlimited = MemoryStatus::ParseSystem(kMeminfo, kProcessStatus, std::nullopt);
    ASSERT_TRUE(unlimited);
    EXPECT_EQ(unlimited->totalVirtual, std::uint64_t{1} << 47);
}

TEST(MemoryStatus, SystemFiguresNeedTheTotalAndAvailableMemory)
{
    EXPECT_FALSE(MemoryStatus::ParseSystem("", "", std::nullopt));
    // A total of zero counts as no answer, as no load percentage can be taken of it.
    EXPECT_FALSE(MemoryStatus::ParseSystem("MemTotal: 0 kB\nMemAvailable: 0 kB\n", "", std::nullopt));
    // More in use than the limit leaves nothing available, not a wrapped figure.
    const auto full = MemoryStatus::ParseSystem(kMeminfo, kProcessStatus, 1000 * kKiB);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->availableVirtual, 0u);
}

TEST(MemoryStatus, ProcessFiguresCountSwapInTheCommittedSize)
{
    const auto memory = MemoryStatus::ParseProcess(kProcessStatus);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->committed, (250000 + 30000) * kKiB);
    EXPECT_EQ(memory->resident, 250000 * kKiB);
    // Swap alone is not enough: without VmRSS there is no result.
    EXPECT_FALSE(MemoryStatus::ParseProcess("VmSwap:\t 5 kB\n"));
    EXPECT_TRUE(MemoryStatus::ReadProcess());
    EXPECT_TRUE(MemoryStatus::ReadSystem());
}

}  // namespace
