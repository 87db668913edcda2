#pragma once

#include "platform/files/FileOpProgress.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class ProgressSink;
}

// How far a copy of stored jobs or templates has come, as a progress window
// shows it: the bytes copied of all to copy, in hundredths, and the answer to
// the window's Stop button. Used on the thread that copies; the sink passes
// the reports on to the window.
class StoredItemCopyProgress : public platform::FileOpProgress {
public:
    StoredItemCopyProgress(platform::ProgressSink& sink, std::function<bool()> stopped);

    void Begin(const QString& title, std::uint64_t totalBytes) override;
    bool Step(std::uint64_t doneBytes, const std::string& currentPath) override;
    void End() override;
    // A copy goes to a free name, so nothing is ever replaced.
    bool ConfirmReplace(const std::string& target) override;

private:
    platform::ProgressSink& sink_;
    std::function<bool()> stopped_;
    std::uint64_t total_ = 0;
    int shown_ = -1;
};
