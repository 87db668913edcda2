#pragma once

#include "model/items/CFLItemShadow.h"
#include "platform/FlGeometry.h"

#include <memory>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
namespace gfx {
class Dc;
}

// A tracker's drop shadow: the shadow item it owns, none until one is made.
// The item keeps its own values; the shadow shows (is drawn, and widens the
// tracker's bounds) only while they switch it on. Read like the pointer it
// holds: `shadow->`, `if (shadow)`, `shadow = std::make_unique<...>()`.
class TrackerShadow {
public:
    TrackerShadow() = default;
    TrackerShadow(const TrackerShadow&) = delete;
    TrackerShadow& operator=(const TrackerShadow&) = delete;

    // A clone of `other`'s shadow item for `owner`, the copy of its tracker.
    void CopyFor(const TrackerShadow& other, CFLAbstractTracker* owner);
    TrackerShadow& operator=(std::unique_ptr<CFLItemShadow> item);
    // Takes the item, which `owner` then draws its shadow from; the one held
    // before is freed, unless it is the one given.
    void Adopt(CFLItemShadow* item, CFLAbstractTracker* owner);
    std::unique_ptr<CFLItemShadow> Take() { return std::move(item_); }

    CFLItemShadow* get() const { return item_.get(); }
    CFLItemShadow* operator->() const { return item_.get(); }
    explicit operator bool() const { return item_ != nullptr; }

    bool IsShown() const;
    // Draws the shadow while it shows: the item's answer, else 1.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) const;
    // Widens `bounds` by the shadow's bounds while it shows.
    void Widen(FlRect* bounds) const;

private:
    std::unique_ptr<CFLItemShadow> item_;
};
