/*
 * Counts live holds atomically, so overlapping ones keep IsHeld true until the last ends.
 */
#include "model/NotificationHold.h"

#include <atomic>

namespace {

std::atomic<int> g_holds{0};

}  // namespace

NotificationHold::NotificationHold() { ++g_holds; }

NotificationHold::~NotificationHold() { --g_holds; }

bool NotificationHold::IsHeld() { return g_holds.load() > 0; }
