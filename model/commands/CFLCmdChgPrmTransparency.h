#pragma once

#include "model/commands/CFLAbstractCommand.h"

#include <cstdint>
#include <vector>

// Sets the transparency (0-100) of the targets that have one and rebuilds
// their pictures and shadows with it.
class CFLCmdChgPrmTransparency : public CFLAbstractCommand {
public:
    CFLCmdChgPrmTransparency(const std::vector<CFLAbstractTracker*>* trackers, int transparency);

    // kCmdNotApplicable before anything changes when a target cannot say its
    // transparency, and with every target as it was when one refuses the
    // new value.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    bool ApplyNewValues() override;

private:
    struct OldValue {
        CFLAbstractTracker* tracker;
        std::int16_t transparency;
    };

    // The pictures and shadows of the targets made again for their
    // transparency as it now is.
    void RebuildPictures() const;

    std::vector<OldValue> oldValues_;
    int newTransparency_;
};
