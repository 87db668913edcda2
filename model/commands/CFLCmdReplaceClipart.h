#pragma once

#include "model/commands/CFLCmdReplaceItem.h"
#include "model/records/CutOutAttr.h"
#include "model/records/ShadowAttr.h"
#include "platform/FlGeometry.h"

#include <cstdint>
#include <memory>

class CFLItemClipart;

// Puts new clip art into a clip-art frame. The frame keeps its area and
// centre but takes the new picture's proportions, and starts without
// transparency, cut-out and shadow; undo gives all of them back.
class CFLCmdReplaceClipart : public CFLCmdReplaceItem {
public:
    CFLCmdReplaceClipart(std::unique_ptr<CFLItemClipart> newItem, CFLAbstractTracker* frame);

    // kCmdNotApplicable, with the frame as it was, when the frame refuses
    // the new rectangle or the new picture cannot be shown.
    int AttachNewItem() override;
    int Undo() override;
    int Redo() override;

protected:
    // kCmdWrongItemKind unless both items are clip art; kCmdMissing without
    // either; kCmdNotApplicable when the frame's rectangle or the picture's
    // size is unknown or empty.
    int CheckItems() override;

private:
    // Records the frame's transparency, cut-out and shadow, then clears them.
    void ClearFrameLooks();
    // The frame takes the new rectangle without the looks: false when it
    // refuses the rectangle.
    bool ShowNewRect();
    // The rectangle and the looks recorded go back; false when the frame
    // refuses the rectangle (the looks go back all the same).
    bool RestoreFrame();

    FlRect oldRect_;
    FlRect newRect_;
    std::int16_t oldTransparency_ = 0;
    bool hadTransparency_ = false;
    CutOutAttr oldCutOut_;
    bool hadCutOut_ = false;
    ShadowAttr oldShadow_;
    bool hadShadow_ = false;
};
