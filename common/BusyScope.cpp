/*
 * Counts the held scopes in one atomic number, and the program is busy while it is above zero. The
 * destructor that brings it back to zero calls the idle listeners in the order they were added.
 */
#include "common/BusyScope.h"

#include <atomic>
#include <map>
#include <utility>
#include <vector>

namespace {

std::atomic<int> g_holders{0};

struct IdleListeners {
    int nextId = 1;
    std::map<int, std::function<void()>> byId;
};

IdleListeners& Listeners()
{
    static IdleListeners listeners;
    return listeners;
}

}  // namespace

BusyScope::BusyScope() { ++g_holders; }

BusyScope::~BusyScope()
{
    if (--g_holders != 0)
        return;
    // A listener may add or remove listeners, or take a scope itself.
    std::vector<std::function<void()>> toTell;
    for (const auto& [id, listener] : Listeners().byId)
        toTell.push_back(listener);
    for (const auto& listener : toTell) {
        // A listener that leaves a scope open ends this round; the end of that scope tells all
        // listeners again.
        if (IsBusy())
            return;
        listener();
    }
}

bool BusyScope::IsBusy() { return g_holders.load() > 0; }

int BusyScope::AddIdleListener(std::function<void()> listener)
{
    IdleListeners& listeners = Listeners();
    const int id = listeners.nextId++;
    listeners.byId.emplace(id, std::move(listener));
    return id;
}

void BusyScope::RemoveIdleListener(int id) { Listeners().byId.erase(id); }
