#include "library/selection/StoredItemCopyProgress.h"

#include "platform/ProgressSink.h"

#include <algorithm>

namespace {

constexpr int kSteps = 100;

}  // namespace

StoredItemCopyProgress::StoredItemCopyProgress(platform::ProgressSink& sink, std::function<bool()> stopped)
    : sink_(sink), stopped_(std::move(stopped))
{
}

void StoredItemCopyProgress::Begin(const QString&, std::uint64_t totalBytes)
{
    total_ = totalBytes;
    shown_ = -1;
    sink_.SetRange(kSteps);
}

bool StoredItemCopyProgress::Step(std::uint64_t doneBytes, const std::string&)
{
    // A report per whole step: a copy of many small files would otherwise
    // queue one call to the window per file.
    const int step = total_ == 0 ? kSteps : static_cast<int>(std::min<std::uint64_t>(doneBytes, total_) * kSteps / total_);
    if (step != shown_) {
        shown_ = step;
        sink_.SetPosition(step);
    }
    return !(stopped_ && stopped_());
}

void StoredItemCopyProgress::End() { sink_.SetPosition(kSteps); }

bool StoredItemCopyProgress::ConfirmReplace(const std::string&) { return false; }
