#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <cstdint>
#include <vector>

class CFLItemPhoto;

// Turns the photos inside their photo frames, the frames staying as they are;
// undone by the opposite turn. The command keeps the photo items it turned,
// not the frames: the history takes steps back in order, so whenever a step
// is undone or redone each photo is in the frame it was turned in again.
class CFLCmdRotatePhoto : public CFLAbstractCommand {
public:
    // The edit mode turns by -90 degrees.
    CFLCmdRotatePhoto(const std::vector<CFLAbstractTracker*>* trackers, std::int16_t angle);

    // 1 when at least one photo turned; kCmdNotApplicable, nothing changed,
    // when none did (no photo among the targets, or a whole turn).
    int Execute() override;
    int Undo() override;
    int Redo() override;

    // Turns every photo that turned, while its frame still holds it, by
    // `angle` and rebuilds what the frame shows of it. 1.
    virtual int ApplyPhotoRotation(int angle);

private:
    std::int16_t angle_;
    std::vector<CFLItemPhoto*> rotatedPhotos_;
};
