#pragma once

#include "model/ItemArray.h"
#include "model/commands/RedrawArea.h"
#include "model/commands/ResizeInfo.h"
#include "model/modes/CFLAbstractMode.h"
#include "view/modes/EditHandleDrags.h"
#include "view/modes/EditMoveDrag.h"
#include "view/modes/EditOperations.h"
#include "view/modes/EditPrimary.h"
#include "view/modes/EditRubberBand.h"

#include <vector>

// The mode in which the user selects items on the current page and works on
// the selection. The selection changes at once on button down: clicks pick
// items through their trackers' hit tests, the front-most first, Ctrl+clicks
// cycle deeper through stacked items, Shift adds and removes, and one
// selected tracker is the primary one whose handles and limits rule a drag
// (EditPrimary). The mode takes the input and hands the work to its roles:
// moving (EditMoveDrag), the rubber band (EditRubberBand), the handle drags
// (EditHandleDrags) and the operations on the selection (EditOperations).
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

    // The handle drags' answers for a pointer at `point`; see
    // EditHandleDrags.
    bool ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                       FlRect* resized = nullptr) const;
    bool GetDragRotation(const CFLPoint& point, float* rotation) const;

    // The roles record their commands through the mode, as the mode's own
    // code does.
    using CFLAbstractMode::RunAndRecord;

private:
    using Areas = std::vector<RedrawArea>;

    // The current array, or NULL (kCmdMissing) without controller, array or
    // view adapter.
    ItemArray* InputArray() const;
    // The earlier selection brought into line after a click took `taken`:
    // a plain click on an unselected item leaves it alone in the selection;
    // otherwise guides other than the primary tracker drop out, a primary
    // tracker is found when there is none, and only it keeps the flag.
    void AlignEarlierSelection(const ItemArray& earlier, bool takenWasSelected, bool shift, Areas* areas);
    // Deselects every tracker of `selected`.
    void DeselectAll(const ItemArray& selected, Areas* areas);
    // Repaints, announces the new selection and answers 1.
    int FinishSelection(Areas areas, unsigned keyFlags);
    // Erases whatever the drag under way shows: move outlines, the band or
    // a handle drag's outline.
    void EraseDragFeedback();

    bool textEditing_ = false;
    int dragKind_ = kDragNone;
    int clickCount_ = 0;
    EditPrimary primary_;
    // What a button down starts, and the operations on the selection; each
    // works on the mode's controller and primary tracker.
    EditMoveDrag move_;
    EditRubberBand band_;
    EditHandleDrags handles_;
    EditOperations operations_;
};
