#pragma once

#include <string>
#include <vector>

class QWidget;
struct MovieExportChoice;

// The hand-off behind a movie dialog's "&Start", once the choice is checked:
// the exporter must be installed and idle, the photos are converted under a
// progress window with a stop button (on a worker, one photo at a time), then
// the settings file is written and the exporter started. Each failure is
// shown and leaves neither converted photos nor a settings file behind.
class MovieExportRun {
public:
    // `owner` is the dialog the progress window and messages belong to.
    explicit MovieExportRun(QWidget* owner) : owner_(owner) {}

    // The exporter started last still runs: says so and answers true.
    static bool IsExporterBusy();
    // True when the exporter was started.
    bool Run(const std::vector<std::string>& sources, const MovieExportChoice& choice);

private:
    QWidget* owner_;
};
