#pragma once

#include "model/commands/RedrawArea.h"
#include "platform/FlGeometry.h"

#include <map>
#include <memory>
#include <vector>

class CFLAbstractHandle;
class CFLAbstractTracker;
class CFLAbstractViewProxy;
namespace gfx {
class Dc;
}

// The handles a selected tracker shows, one per kind, iterated in ascending
// kind, and the kind the pointer grabbed last. The set owns the handles; the
// tracker owns the set and says where they go. A copy of a tracker starts
// with an empty set and places its own handles.
class TrackerHandleSet {
public:
    using Handles = std::map<int, std::unique_ptr<CFLAbstractHandle>>;
    // Handles by kind, lent out: they stay the set's.
    using HandleMap = std::map<int, CFLAbstractHandle*>;

    TrackerHandleSet();
    ~TrackerHandleSet();
    TrackerHandleSet(const TrackerHandleSet&) = delete;
    TrackerHandleSet& operator=(const TrackerHandleSet&) = delete;

    Handles::iterator begin() { return handles_.begin(); }
    Handles::iterator end() { return handles_.end(); }
    Handles::const_iterator begin() const { return handles_.begin(); }
    Handles::const_iterator end() const { return handles_.end(); }
    Handles::iterator find(int kind) { return handles_.find(kind); }
    Handles::const_iterator find(int kind) const { return handles_.find(kind); }
    bool empty() const { return handles_.empty(); }

    // Makes the handles of the mask at their places on the unrotated
    // rectangle, the rotate handle `rotateDistance` above its top edge,
    // replacing those there were. The centre point and the text curve sit
    // in the middle; line ends are placed by their tracker.
    void Create(CFLAbstractTracker* owner, int mask, const FlRect& rect, int rotateDistance);
    // Makes the handle of the kind, a 200 x 200 box centred on (x, y),
    // replacing one of the same kind; false for a kind that has no handle.
    bool Add(CFLAbstractTracker* owner, int x, int y, int kind);
    void Clear();
    void Offset(int dx, int dy);

    // Draws every handle in ascending kind.
    void Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) const;
    // The kind of the first handle, in ascending kind, under the point; 0.
    int Hit(int x, int y) const;
    // Replaces `out` by the handles.
    void CopyTo(HandleMap* out) const;
    // The handle boxes grown by 100, and the sweep of the rotate handle's
    // line down to a tracker turned by `angle`.
    void AppendRepaintAreas(std::vector<RedrawArea>* out, float angle, int rotateDistance) const;

    int Active() const { return active_; }
    void SetActive(int kind) { active_ = kind; }

private:
    Handles handles_;
    int active_ = 0;
};
