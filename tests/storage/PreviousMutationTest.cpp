// Thousands of damaged previous-version files from a fixed seed, each put
// through every reader of the import (PreviousMutants.h). Runs under the
// sanitizers with allocations above 64 MiB made fatal (see CMakeLists.txt);
// the largest request through operator new is checked here as well.

#include "PreviousMutants.h"

#include "support/CraftedInputs.h"
#include "support/ReplacedOperatorNew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

// Atomic because operator new may be called from several threads at once.
std::atomic<std::size_t> largestRequest{0};

}  // namespace

void* TestProgramAllocate(std::size_t size)
{
    std::size_t seen = largestRequest.load();
    // A failed exchange loads the current maximum into seen, so the loop ends as soon as another
    // thread has stored a value at least as large.
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, which would look like a failed allocation; asking for one byte
    // avoids that.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

namespace {

using namespace crafted::previous;
using previousmutants::Check;
using previousmutants::MutantBench;

constexpr std::size_t kLargestAllowed = std::size_t(64) << 20;
constexpr int kFlipsPerFixture = 2500;
// The same seed gives the same mutants with the same standard library, so a reported mutant index
// can be found again.
constexpr std::uint32_t kSeed = 47;

struct Fixture {
    const char* name;
    CraftedFile file;
};

std::vector<Fixture> Fixtures()
{
    JobFileContents job;
    job.pages = {QStringLiteral("PAGE1.FLD"), QStringLiteral("sub\\PAGE2.FLD"), QStringLiteral("PAGE3.FLD")};
    const QByteArray frameData = ImageBlock(40, 40, DnfFrame(8, 8, {QRect(2, 2, 4, 4)}));
    // Offsets of the block's number fields, then of the places where it is cut. The INI file below
    // has no binary numbers, so its first list stays empty.
    CraftedFile block{frameData, {12, 20, 24, 36}, {0, 4, 6, 12, 16, 20, 24, 28, 36, 40, 48}};
    QByteArray ini = "[GROUPS]\r\nGROUP_1=Caf\xE9\r\nGROUP_2=\"Twee\"\r\n[Caf\xE9]\r\nNO_1=P19A\r\nNO_2=P19B\r\n";
    CraftedFile iniFile{ini, {}, {}};
    for (qsizetype at = 0; at < ini.size(); ++at) {
        // Cuts fall at line starts and equals signs: the first three are 0, 10 (after "[GROUPS]"
        // and its line end) and 17 (the sign after GROUP_1).
        if (at == 0 || ini[at - 1] == '\n' || ini[at] == '=')
            iniFile.boundaries.push_back(static_cast<int>(at));
    }
    return {
        {"job file", JobFile(job)},
        {"page file", PageFile({ImageItem(), TextItem(QStringLiteral("tekst")), ClipartItem(true),
                                FrameItem(frameData), ClipartItem(false)},
                               crafted::Jpeg(8, 8))},
        {"image block", block},
        {"INI file", iniFile},
    };
}

std::vector<QByteArray> Mutants(const CraftedFile& file, std::mt19937& random)
{
    std::vector<QByteArray> mutants;
    const QByteArray& bytes = file.bytes;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int field : file.numberFields) {
        // Zero, -1, the largest and smallest signed values, and one below and one above the file
        // size: the values where a range check or a signed sum tips over.
        for (std::uint32_t value : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, size - 1, size + 1}) {
            QByteArray mutant = bytes;
            PutLittle32(&mutant, field, value);
            mutants.push_back(mutant);
        }
    }
    for (int boundary : file.boundaries) {
        for (int cut : {boundary - 1, boundary, boundary + 1}) {
            // Leaves out cuts before the start and the uncut file. For the image block, 4 fields x
            // 6 values, 32 cuts and 2500 random mutants make 2556.
            if (cut >= 0 && cut < bytes.size())
                mutants.push_back(bytes.left(cut));
        }
    }
    std::uniform_int_distribution<int> position(0, static_cast<int>(bytes.size()) - 1);
    std::uniform_int_distribution<int> flips(1, 8);
    std::uniform_int_distribution<int> mask(1, 255);
    for (int i = 0; i < kFlipsPerFixture; ++i) {
        // Starts from the undamaged bytes each time, so damage does not pile up from one mutant to
        // the next.
        QByteArray mutant = bytes;
        for (int n = flips(random); n > 0; --n)
            mutant[position(random)] = static_cast<char>(mutant[position(random)] ^ mask(random));
        mutants.push_back(mutant);
    }
    return mutants;
}

TEST(PreviousMutationTest, EveryMutantAnswersACodeOfItsReaderAndWritesOnlyItsOwnFiles)
{
    MutantBench bench;
    ASSERT_TRUE(bench.IsReady());
    // One generator serves all fixtures in turn, so changing an earlier fixture also changes the
    // random mutants of the later ones.
    std::mt19937 random(kSeed);
    const auto start = std::chrono::steady_clock::now();
    int total = 0;
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        // The undamaged file must pass first; otherwise the faults of its mutants would say
        // nothing about the damage.
        ASSERT_EQ(Check(fixture.file.bytes, bench), "");
        const std::vector<QByteArray> mutants = Mutants(fixture.file, random);
        int failures = 0;
        // Stops a fixture after five faults, so one broken reader does not flood the log.
        for (std::size_t i = 0; i < mutants.size() && failures < 5; ++i) {
            const std::string fault = Check(mutants[i], bench);
            if (!fault.empty()) {
                ADD_FAILURE() << "mutant " << i << ": " << fault;
                ++failures;
            }
        }
        total += static_cast<int>(mutants.size());
        EXPECT_TRUE(bench.Strays().empty()) << "written outside the staging and thumbnail files: "
                                            << (bench.Strays().empty() ? "" : *bench.Strays().begin());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d mutants in %.1f s; largest request through new: %zu bytes\n", total, seconds,
                largestRequest.load());
    // Covers every request recorded since the program started, the test's own included. A request
    // of exactly 64 MiB already fails.
    EXPECT_LT(largestRequest.load(), kLargestAllowed);
}

}  // namespace
