#pragma once

#include "model/CmdResult.h"
#include "model/ItemArray.h"
#include "model/commands/ResizeInfo.h"
#include "platform/FlGeometry.h"

#include <optional>
#include <utility>

class CFLAbstractMode;
class CFLAbstractTracker;
class CFLJobController;
class EditPrimary;

// The edit mode's handle drags of the primary tracker: resizing with the
// eight size handles, rotating, moving a line end and bending a text frame.
// A step takes the pointer P and, when it refuses it, pulls it back to L
// (the last accepted point) and draws nothing, so that a release falls back
// to what is on screen. It remembers what the last feedback drew and erases
// exactly that before the release's command runs, whatever the release then
// does. A release that would change nothing records no command; one that
// does records its command through the mode.
class EditHandleDrags {
public:
    // `accepted` is the mode's last accepted drag point L.
    EditHandleDrags(CFLAbstractMode& mode, CFLJobController* controller, const EditPrimary& primary,
                    const CFLPoint& accepted)
        : mode_(mode), controller_(controller), primary_(primary), accepted_(accepted)
    {
    }

    EditHandleDrags(const EditHandleDrags&) = delete;
    EditHandleDrags& operator=(const EditHandleDrags&) = delete;

    // A step (or with `release` the end) of the drag of the primary
    // tracker's active handle; a step may pull `point` back to L.
    void Dispatch(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, bool release);
    // Erases what the last step drew over `selected` and forgets it.
    void EraseShown(const ItemArray& selected);
    // What a drag that ended without a button up drew went with the repaint
    // that followed; it is not erased again.
    void Forget() { shown_ = {}; }

    // The factors and kept edges (keepLeft .. keepBottom) of resizing the
    // selection by dragging `handle` to `point`; `resized`, when given, gets
    // the primary tracker's resized unrotated rectangle. False when the
    // handle is not one of the primary tracker's size handles or the
    // rectangle is not an acceptable size.
    bool ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                       FlRect* resized = nullptr) const;
    // The turn that brings the primary tracker's angle to the direction from
    // its centre to `point` (0 straight up, 90 to the right).
    bool GetDragRotation(const CFLPoint& point, float* rotation) const;

private:
    // What the last feedback drew, erased as the previous outline; empty
    // before the first accepted step of a drag.
    struct Shown {
        std::optional<ResizeInfo> resize;
        std::optional<float> rotation;
        std::optional<std::pair<FlPoint, FlPoint>> line;
    };

    // The selection and its primary tracker; false without either.
    bool ReadSelection(ItemArray* selected, CFLAbstractTracker** primary) const;

    // The same as ComputeResize, as the record a resize command hands out
    // (fromDrag 1).
    bool ComputeResizeInfo(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out) const;
    int DragResize(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle);
    int EndResizeDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle);
    int DragRotate(unsigned keyFlags, const CFLPoint& start, CFLPoint* point);
    int EndRotateDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end);
    // The primary line with its grabbed end moved by `point` - `start`,
    // constrained with Shift; empty when the job does not accept it.
    std::optional<std::pair<FlPoint, FlPoint>> DraggedLine(unsigned keyFlags, const CFLPoint& start,
                                                           const CFLPoint& point, int handle) const;
    // `handle` is the line-end kind grabbed (start or end point).
    int DragLineHandle(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle);
    int EndLineHandleDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle);
    // The change of the primary text frame's curve that bends it through
    // `point`.
    bool GetDragCurve(const CFLPoint& point, int* curve) const;
    // Whether every selected text frame keeps a valid curve bent further by
    // `change`.
    bool TextFramesTakeCurve(const ItemArray& selected, int change) const;
    int DragTextCurve(unsigned keyFlags, const CFLPoint& start, CFLPoint* point);
    int EndTextCurveDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end);
    // Inverts `tracker`'s outline resized by `now` and the one resized by
    // `previous`; an empty side draws nothing.
    int DrawResizeFeedback(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                           const std::optional<ResizeInfo>& previous);
    // As DrawResizeFeedback, for the tracker turned about the centre of its
    // rectangle, as the rotate command turns it.
    int DrawRotateFeedback(CFLAbstractTracker& tracker, std::optional<float> now, std::optional<float> previous);

    CFLAbstractMode& mode_;
    CFLJobController* controller_;
    const EditPrimary& primary_;
    const CFLPoint& accepted_;
    Shown shown_;
};
