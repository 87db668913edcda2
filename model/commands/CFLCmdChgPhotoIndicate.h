#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <vector>

// Sets how the photo frames among the targets show their photos
// (PhotoPlacement: fitted inside or covering the frame). A frame that
// already shows it so is not recorded.
class CFLCmdChgPhotoIndicate : public CFLAbstractCommand {
public:
    CFLCmdChgPhotoIndicate(const std::vector<CFLAbstractTracker*>* trackers, int indicateType);

    // 1, also when no frame changed.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    struct OldValue {
        CFLAbstractTracker* tracker;
        int indicate;
    };

    // Sets the type and makes the pictures that depend on the placement again.
    static void Place(CFLAbstractTracker* frame, int indicateType);

    std::vector<OldValue> oldValues_;
    int newIndicate_;
};
