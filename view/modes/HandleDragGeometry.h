#pragma once

#include "model/ItemArray.h"
#include "model/commands/ResizeInfo.h"
#include "platform/FlGeometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CFLAbstractTracker;
class CFLJobController;
class CFLTrackerTextFrame;

// What the edit mode's handle drags ask of the trackers they resize and
// bend, answered on the trackers' values or on copies, never by changing
// them.

// The kept edges of a resize record in bytes 0 to 3 (left, right, top,
// bottom), as the trackers' packed scaling takes them.
int PackedKeeps(const ResizeInfo& info);

// The members of a layout frame; null for any other tracker.
const std::vector<CFLAbstractTracker*>* LayoutMembersOf(CFLAbstractTracker* frame);

// A member's rectangle and angle after its layout frame went from `from` to
// `to`; empty without `to` or when it cannot be mapped.
struct MappedRect {
    FlRect rect;
    float angle = 0;
};
std::optional<MappedRect> MapMemberRect(CFLAbstractTracker& member, const FlRect& from, const std::optional<FlRect>& to,
                                        float frameAngle);

// A copy of the text frame changed by `change`; null for a tracker that is
// not a text frame or cannot be copied.
std::unique_ptr<CFLTrackerTextFrame> ChangedTextCopy(const CFLAbstractTracker& frame,
                                                     const std::function<void(CFLAbstractTracker&)>& change);
// Whether the text frame keeps a valid curve once changed by `change`.
bool TextCopyStaysValid(const CFLAbstractTracker& frame, const std::function<void(CFLAbstractTracker&)>& change);
// Whether the tracker's curve is bent (only text frames bend).
bool IsCurvedText(const CFLAbstractTracker& tracker);

// Whether every tracker takes the factors: its scaled size must be one the
// job accepts, a text frame's curve must stay valid, and a layout frame's
// members must fit their mapped places.
bool AllTakeResize(CFLJobController& controller, const ItemArray& trackers, const ResizeInfo& info);
