#pragma once

#include "model/CmdResult.h"
#include "model/ItemArray.h"
#include "platform/FlGeometry.h"

#include <optional>

class CFLJobController;
class EditPrimary;

// The edit mode's rubber band: a drag that starts where no item is spans a
// rectangle, and its release selects what lies wholly inside it. The band
// keeps the rectangle its last feedback drew and erases exactly that.
class EditRubberBand {
public:
    EditRubberBand(CFLJobController* controller, EditPrimary& primary) : controller_(controller), primary_(primary) {}

    EditRubberBand(const EditRubberBand&) = delete;
    EditRubberBand& operator=(const EditRubberBand&) = delete;

    void Step(const CFLPoint& start, const CFLPoint& current);
    // Erases the band on screen, if any.
    void Erase();
    // Selects what of `array` (the current item array; null for none) lies
    // wholly inside the band, the front-most as primary.
    void End(const CFLPoint& start, const CFLPoint& end, ItemArray* array);
    // A band of a drag that ended without a button up went with the repaint
    // that followed; it is not erased again.
    void Forget() { shown_.reset(); }

private:
    CFLJobController* controller_;
    EditPrimary& primary_;
    std::optional<FlRect> shown_;
};
