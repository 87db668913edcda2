/*
 * Keeps one program-wide answer on movie playing, atomic so that one thread may ask while another
 * sets it.
 */
#include "output/MovieSupport.h"

#include <atomic>

namespace {

std::atomic<bool> quickTimeStarted{false};

}  // namespace

int StartQuickTime(bool mediaBackendUsable)
{
    quickTimeStarted = mediaBackendUsable;
    return mediaBackendUsable ? 1 : 0;
}

void StopQuickTime()
{
    quickTimeStarted = false;
}

bool IsQuickTimeStarted()
{
    return quickTimeStarted;
}
