#pragma once

#include "model/ItemArray.h"
#include "model/commands/RedrawArea.h"
#include "model/commands/ResizeInfo.h"
#include "model/modes/CFLAbstractMode.h"

#include <optional>
#include <utility>
#include <vector>

// The mode in which the user selects items on the current page and works on
// the selection. The selection changes at once on button down: clicks pick
// items through their trackers' hit tests, the front-most first, Ctrl+clicks
// cycle deeper through stacked items, Shift adds and removes, and one
// selected tracker is the primary one whose handles and limits rule a drag.
// The primary tracker is never owned: commands, undo and redo may take it off
// the page behind the mode's back, so it only counts while it is one of the
// selected trackers of the current item array.
class CFLModeEdit : public CFLAbstractMode {
public:
    // What a button down started.
    enum DragKind : int {
        kDragNone = -1,
        kDragMove = 0,
        kDragHandle = 1,
        kDragRubberBand = 2,
    };

    explicit CFLModeEdit(CFLJobController* controller);
    // Commits or deletes the text still open in the in-place editor.
    ~CFLModeEdit() override;

    int OnLButtonDown(unsigned keyFlags, int x, int y) override;
    // Opens the editor on a text frame, or asks for the crop dialog over a
    // selection of photo frames and clip art; elsewhere a button down.
    int OnLButtonDblClk(unsigned keyFlags, int x, int y) override;
    // Ends the drag the button down started; kCmdNotDragging when idle.
    int OnLButtonUp(unsigned keyFlags, int x, int y) override;
    int OnRButtonDown(unsigned keyFlags, int x, int y) override;
    // Selects what the view's context menu will act on.
    int OnRButtonUp(unsigned keyFlags, int x, int y) override;
    int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) override;
    // Chooses the pointer for what lies under it.
    int OnMouseMove(unsigned keyFlags, int x, int y) override;
    int OnKeyDown(unsigned virtualKey, unsigned flags) override;
    int OnKeyUp(unsigned virtualKey, unsigned flags) override;

    CFLAbstractTracker* GetPrimaryTracker() override;
    // Ending a drag without a button up (the view lost the focus) erases
    // what its feedback shows and commits nothing.
    bool SetDragState(bool drag) override;
    // Selects every item, guides too; the primary tracker stays.
    int SelectAll() override;

    int GetDragKind() const { return dragKind_; }

    // Edit operations on the selection (the selected trackers of the current
    // array, in array order). Each builds one command, or one set of commands,
    // and records it as one undo step; a failure leaves no command in the
    // history and the page as it was.
    short DeleteSelection() override;
    short ChangeZOrder(int kind) override;
    short GroupSelection() override;
    short UngroupSelection() override;
    short ArrangePosition(int kind) override;
    short ArrangeSize(int kind) override;
    int RotateFlip(float angle, int flipFlags, int changeMask) override;
    int SetPositionSize(const FlRect& dimensions, int changeMask) override;
    int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask) override;
    int SetShadow(const ShadowAttr& shadow, int changeMask) override;
    int SetTextStyle(const TextAttr& style, int changeMask) override;
    int SetTransparency(int percent) override;
    int SetPhotoIndicate(int indicateType) override;
    int ExchangePhotos() override;
    int RotatePhoto() override;
    int AssociateLayoutFrame(bool associate) override;
    int RetouchBrightnessContrast() override;
    int RetouchCropCut() override;
    int RetouchSepiaMono() override;
    int RetouchSoftEdge() override;
    int RetouchTranslateColor() override;

    // Handle drags of the primary tracker: resizing with the eight size
    // handles, rotating, moving a line end and bending a text frame. A step
    // takes the pointer P and, when it refuses it, pulls it back to L (the
    // last accepted point) and draws nothing, so that a release falls back
    // to what is on screen. The mode remembers what the last feedback drew
    // and erases exactly that before the release's command runs, whatever
    // the release then does. A release that would change nothing records
    // no command.
    // The factors and kept edges (keepLeft .. keepBottom) of resizing the
    // selection by dragging `handle` to `point`; `resized`, when given, gets
    // the primary tracker's resized unrotated rectangle. False when the
    // handle is not one of the primary tracker's size handles or the
    // rectangle is not an acceptable size.
    bool ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                       FlRect* resized = nullptr) const;
    // The same, as the record a resize command hands out (fromDrag 1).
    bool ComputeResizeInfo(unsigned keyFlags, const CFLPoint& point, int handle,
                           ResizeInfo* out) const;
    int DragResize(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle);
    int EndResizeDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle);
    // The turn that brings the primary tracker's angle to the direction from
    // its centre to `point` (0 straight up, 90 to the right).
    bool GetDragRotation(const CFLPoint& point, float* rotation) const;
    int DragRotate(unsigned keyFlags, const CFLPoint& start, CFLPoint* point);
    int EndRotateDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end);
    // `handle` is the line-end kind grabbed (start or end point).
    int DragLineHandle(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, int handle);
    int EndLineHandleDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end, int handle);
    // The change of the primary text frame's curve that bends it through
    // `point`.
    bool GetDragCurve(const CFLPoint& point, int* curve) const;
    int DragTextCurve(unsigned keyFlags, const CFLPoint& start, CFLPoint* point);
    int EndTextCurveDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& end);
    // Inverts `tracker`'s outline resized by `now` and the one resized by
    // `previous`; an empty side draws nothing.
    int DrawResizeFeedback(CFLAbstractTracker& tracker, const std::optional<ResizeInfo>& now,
                           const std::optional<ResizeInfo>& previous);
    // As DrawResizeFeedback, for the tracker turned about the centre of its
    // rectangle, as the rotate command turns it.
    int DrawRotateFeedback(CFLAbstractTracker& tracker, std::optional<float> now,
                           std::optional<float> previous);

private:
    using Areas = std::vector<RedrawArea>;

    // The current array, or NULL (kCmdMissing) without controller, array or
    // view adapter.
    ItemArray* InputArray() const;
    // The primary tracker when it is still one of `selected`, else NULL.
    CFLAbstractTracker* CheckedPrimary(const ItemArray& selected) const;
    void MakePrimary(CFLAbstractTracker* tracker);
    // The earlier selection brought into line after a click took `taken`:
    // a plain click on an unselected item leaves it alone in the selection;
    // otherwise guides other than the primary tracker drop out, a primary
    // tracker is found when there is none, and only it keeps the flag.
    void AlignEarlierSelection(const ItemArray& earlier, bool takenWasSelected, bool shift, Areas* areas);
    // Deselects every tracker of `selected`.
    void DeselectAll(const ItemArray& selected, Areas* areas);
    // Repaints, announces the new selection and answers 1.
    int FinishSelection(Areas areas, unsigned keyFlags);

    // A retouch of the selection through its dialog, recorded as one step.
    template <typename Command>
    int RunRetouch();

    // Moving, the rubber band, snapping and the arrow keys. The mode keeps
    // what its last feedback drew (the offset of the move outlines, the
    // band) and erases exactly that as the previous outline, so a release
    // erases it before any command, whatever the release then does.
    // One move step to `current`, which snapping may correct; a refused
    // step answers kCmdNotDragging (the outline stays at L), one that cannot
    // read the selection kCmdNothingSelected.
    int DragMove(const CFLPoint& start, CFLPoint* current);
    void EndMove(const CFLPoint& start, const CFLPoint& end);
    void DragRubberBand(const CFLPoint& start, const CFLPoint& current);
    // Erases the band on screen, if any.
    void EraseBand();
    // Selects what lies wholly inside the band, the front-most as primary.
    void EndRubberBand(const CFLPoint& start, const CFLPoint& end);
    // A step (or with `release` the end) of the drag of the primary
    // tracker's active handle; a step may pull `point` back to L.
    void DispatchHandleDrag(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, bool release);
    // Corrects `offset` by the guide and grid snapping of `tracker`; false
    // when neither snapped.
    bool SnapOffset(CFLAbstractTracker* tracker, FlPoint* offset) const;
    // Deletes `tracker` (one command) when it is a guide that cannot move by
    // `offset`: dragged or nudged off the page. False when it did.
    bool DeleteGuideOffPage(CFLAbstractTracker* tracker, const FlPoint& offset);
    // Moves the selection by `offset` (one command), unless an item would
    // leave the page; a guide that would is deleted instead.
    void Nudge(const FlPoint& offset);
    // Inverts `tracker`'s outline at each given offset the tracker may move
    // by; a null offset draws nothing.
    void DrawMoveFeedback(CFLAbstractTracker& tracker, const FlPoint* now, const FlPoint* previous);
    // Erases the move outlines on screen, if any.
    void EraseMoveFeedback(const ItemArray& moved);
    // The selection a move works on, without the members of a selected
    // layout frame (they follow it); false when it cannot be read.
    bool ReadMoveSelection(ItemArray* out) const;
    // The tracker whose snapping and limits rule a move: the primary one
    // while it is still selected, else the first selected.
    CFLAbstractTracker* RulingTracker(const ItemArray& selected) const;

    std::optional<FlPoint> shownOffset_;
    std::optional<FlRect> shownBand_;

    // What the last handle-drag feedback drew, erased as the previous
    // outline; empty before the first accepted step of a drag.
    struct HandleFeedbackShown {
        std::optional<ResizeInfo> resize;
        std::optional<float> rotation;
        std::optional<std::pair<FlPoint, FlPoint>> line;
    };
    HandleFeedbackShown handleShown_;
    // The selection and its primary tracker; false without either.
    bool ReadHandleSelection(ItemArray* selected, CFLAbstractTracker** primary) const;
    // The primary line with its grabbed end moved by `point` - `start`,
    // constrained with Shift; empty when the job does not accept it.
    std::optional<std::pair<FlPoint, FlPoint>> DraggedLine(unsigned keyFlags, const CFLPoint& start,
                                                           const CFLPoint& point, int handle) const;
    // Whether every selected text frame keeps a valid curve bent further by
    // `change`.
    bool TextFramesTakeCurve(const ItemArray& selected, int change) const;
    // Erases what the last handle-drag step drew and forgets it.
    void EraseHandleFeedback(const ItemArray& selected);
    // Erases whatever the drag under way shows: move outlines, the band or
    // a handle drag's outline.
    void EraseDragFeedback();

    bool textEditing_ = false;
    int dragKind_ = kDragNone;
    CFLAbstractTracker* primary_ = nullptr;
    int clickCount_ = 0;
};
