#pragma once

#include "output/movie/MovieExchangePaths.h"

#include <cstdint>

struct MovieExportChoice;

// The hand-off to the outside movie exporter: the exchange folder is cleared
// and made, the photos are put into it (MoviePhotoStaging), then the settings
// file is written and the exporter started with its path. Only the settings
// file and the photo folder are ever deleted in the exchange folder, and
// never while the exporter started last still runs and may be reading them.
class MovieExporter {
public:
    explicit MovieExporter(MovieExchangePaths paths) : paths_(std::move(paths)) {}

    const MovieExchangePaths& Paths() const { return paths_; }

    // The exporter this program started last still runs.
    static bool IsBusy();
    // The exporter is an executable file.
    bool IsInstalled() const;
    // Removes an old settings file and photo folder, then makes the exchange
    // folder and an empty photo folder; false when that fails.
    bool PrepareExchange() const;
    // Writes the settings file whole and starts the exporter with its path as
    // the only argument. Failure codes below; on failure the photo folder and
    // the settings file are removed again.
    enum StartResult { kStarted = 0, kSettingsNotWritten, kNotStarted };
    StartResult WriteSettingsAndStart(const MovieExportChoice& choice) const;
    // Removes the settings file and the photo folder.
    void Discard() const;

    // The process id of the exporter started last, 0 when none.
    static std::int64_t StartedProcess();

private:
    MovieExchangePaths paths_;
};
