#pragma once

#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

class CFLAbstractTracker;
class CFLJobController;
class CFLModeEdit;
class EditPrimary;
struct FillAttr;
struct ShadowAttr;
struct StrokeAttr;
struct TextAttr;

// The edit mode's operations on the selection (the selected trackers of the
// current array, in array order). Each builds one command, or one set of
// commands, and records it through the mode as one undo step; a failure
// leaves no command in the history and the page as it was. Arranging lines
// the selection up on the primary tracker, and makes the first selected one
// primary when there is none.
class EditOperations {
public:
    EditOperations(CFLModeEdit& mode, CFLJobController* controller, EditPrimary& primary)
        : mode_(mode), controller_(controller), primary_(primary)
    {
    }

    EditOperations(const EditOperations&) = delete;
    EditOperations& operator=(const EditOperations&) = delete;

    short DeleteSelection();
    short ChangeZOrder(int kind);
    short GroupSelection();
    short UngroupSelection();
    short ArrangePosition(int kind);
    short ArrangeSize(int kind);
    int RotateFlip(float angle, int flipFlags, int changeMask);
    int SetPositionSize(const FlRect& dimensions, int changeMask);
    int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask);
    int SetShadow(const ShadowAttr& shadow, int changeMask);
    int SetTextStyle(const TextAttr& style, int changeMask);
    int SetTransparency(int percent);
    int SetPhotoIndicate(int indicateType);
    int ExchangePhotos();
    int RotatePhoto();
    int AssociateLayoutFrame(bool associate);
    int RetouchBrightnessContrast();
    int RetouchCropCut();
    int RetouchSepiaMono();
    int RetouchSoftEdge();
    int RetouchTranslateColor();

private:
    // The selection, and the tracker the arrange commands line it up with:
    // the primary one, or else the first, which becomes primary. Null
    // without a selection.
    CFLAbstractTracker* ArrangeReference(ItemArray* selected);
    // A retouch of the selection through its dialog, recorded as one step.
    template <typename Command>
    int RunRetouch();

    CFLModeEdit& mode_;
    CFLJobController* controller_;
    EditPrimary& primary_;
};
