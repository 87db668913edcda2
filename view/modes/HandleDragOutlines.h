#pragma once

#include "model/commands/ResizeInfo.h"
#include "platform/FlGeometry.h"

#include <optional>

class CFLAbstractTracker;
class CFLJobController;
class CFLTrackerTextFrame;

// The outlines that follow a handle drag: a tracker resized by a record's
// factors or turned about a pivot. Each call inverts two outlines, the new
// one and the previous one, so that the previous one disappears; an empty
// side draws nothing. Outlines go through the controller's feedback
// forwarders, curved text frames through the adapter's curved-text feedback.
class HandleDragOutlines {
public:
    // The ends a side of a line outline passes when it draws nothing.
    static constexpr FlPoint kNoPoint{};

    explicit HandleDragOutlines(CFLJobController& controller) : controller_(controller) {}

    // A line by its scaled end points, a curved text frame by scaled
    // copies, a layout frame by its rectangle and its members mapped along;
    // guides and groups draw none. The answer of the tracker's own outline.
    int DrawResized(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                    const std::optional<ResizeInfo>& previous) const;
    // Rectangles turn about their own centres, which swing about the pivot;
    // a group draws its members; guides draw none.
    void DrawTurned(CFLAbstractTracker& tracker, std::optional<float> now, std::optional<float> previous,
                    FlPoint pivot) const;

private:
    struct LineEnds {
        FlPoint start;
        FlPoint end;
    };
    int DrawLines(const std::optional<LineEnds>& now, const std::optional<LineEnds>& previous, float angle) const;
    int DrawRects(const std::optional<FlRect>& now, const std::optional<FlRect>& previous, int kind, float nowAngle,
                  float previousAngle) const;
    int DrawCurved(const CFLTrackerTextFrame* now, const CFLTrackerTextFrame* previous) const;
    // A layout frame member at the frame's new and previous rectangles.
    void DrawMember(CFLAbstractTracker& member, const FlRect& frame, float frameAngle,
                    const std::optional<FlRect>& now, const std::optional<FlRect>& previous) const;

    CFLJobController& controller_;
};
