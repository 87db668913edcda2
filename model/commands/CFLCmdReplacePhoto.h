#pragma once

#include "model/commands/CFLCmdReplaceItem.h"

#include <memory>

class CFLItemPhoto;

// Puts a new photo (or none) into a photo frame. With automatic rotation on,
// a photo of the other orientation than the frame is shown turned by -90
// degrees. The frame's file-name caption follows the photo.
class CFLCmdReplacePhoto : public CFLCmdReplaceItem {
public:
    CFLCmdReplacePhoto(std::unique_ptr<CFLItemPhoto> newItem, CFLAbstractTracker* frame);

    int AttachNewItem() override;
    int Undo() override;
    int Redo() override;

protected:
    // kCmdNotApplicable without job controller; kCmdWrongItemKind unless
    // the frame's item and the new one are photos (or none).
    int CheckItems() override;

private:
    // Turns the new photo when it lies across the frame.
    void TurnToFrame();
};
