/*
 * Keeps one list of the listeners alive for the whole process: constructors enter a listener, the
 * destructor takes it out, and TrackerDestroyed walks the list in order of entry.
 */
#include "model/trackers/TrackerDestructionListener.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TrackerDestructionListener*>& Listeners()
{
    // Made on the first call, so a listener constructed during static initialisation finds it
    // ready.
    static std::vector<TrackerDestructionListener*> listeners;
    return listeners;
}

}  // namespace

TrackerDestructionListener::TrackerDestructionListener() { Listeners().push_back(this); }

TrackerDestructionListener::TrackerDestructionListener(const TrackerDestructionListener&)
    : TrackerDestructionListener()
{
}

TrackerDestructionListener::~TrackerDestructionListener() { std::erase(Listeners(), this); }

void TrackerDestructionListener::TrackerDestroyed(const CFLAbstractTracker* tracker)
{
    // A listener only forgets pointers here; none comes or goes meanwhile.
    for (TrackerDestructionListener* listener : Listeners())
        listener->OnTrackerDestroyed(tracker);
}
