/*
 * Measures CFLFolderTreeDBController::GetImageInfoList on one shared photo folder in two states:
 * with the thumbnails folder deleted beforehand, and with what an earlier visit left in place. The
 * reuse benchmark makes that earlier visit itself, untimed, so neither benchmark depends on the
 * other having run.
 */
#include "BenchPhotoFolder.h"
#include "library/database/CFLFolderTreeDBController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using bench::PhotoFolder;
using bench::PictureCount;

void RemoveDatabase(const std::string& folder)
{
    std::filesystem::remove_all(std::filesystem::path(folder) / CFLFolderTreeDBController::kThumbnailsFolder);
}

// Every picture read and thumbnailed, one after the other.
void BM_FolderDatabaseFirstBuild(benchmark::State& state)
{
    const std::string& folder = PhotoFolder();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveDatabase(folder);
        // Constructed with the clock stopped but destroyed at the end of the loop body with it
        // running, so the figure includes the controller's destruction and not its construction.
        CFLFolderTreeDBController controller;
        state.ResumeTiming();
        if (!controller.GetImageInfoList(folder, ""))
            state.SkipWithError("no database");
    }
    state.counters["pictures"] = PictureCount();
}
BENCHMARK(BM_FolderDatabaseFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// A later visit of the unchanged folder: a listing, a time per picture and the file's parse.
void BM_FolderDatabaseReuseVisit(benchmark::State& state)
{
    const std::string& folder = PhotoFolder();
    {
        CFLFolderTreeDBController controller;
        controller.GetImageInfoList(folder, "");
    }
    for (auto _ : state) {
        CFLFolderTreeDBController controller;
        if (!controller.GetImageInfoList(folder, ""))
            state.SkipWithError("no database");
    }
    state.counters["pictures"] = PictureCount();
}
BENCHMARK(BM_FolderDatabaseReuseVisit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
