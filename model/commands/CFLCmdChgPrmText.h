#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/RecordedAttributes.h"
#include "model/records/TextAttr.h"
#include "platform/FlGeometry.h"

#include <vector>

// Sets the fields of the text style that the change mask names on the text
// frames among the targets. The frames keep their top left corner while the
// text re-flows; undo also gives back the rectangle each frame had, which an
// auto-sized frame may have grown out of meanwhile.
class CFLCmdChgPrmText : public CFLAbstractCommand {
public:
    CFLCmdChgPrmText(const std::vector<CFLAbstractTracker*>* trackers, TextAttr text, int changeMask);

    // kCmdNotApplicable without targets, and, with every target as it was,
    // when a target refuses the new style.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    bool ApplyNewValues() override;
    bool GetResizeParams(ResizeInfo* out) const override;

private:
    RecordedAttributes<TextAttr> oldValues_{&CFLAbstractTracker::GetTextStyle, &CFLAbstractTracker::SetTextStyle};
    // The rectangle of each recorded frame, in the order of oldValues_; all
    // zeros when the frame could not say.
    std::vector<FlRect> oldRects_;
    TextAttr newText_;
    int changeMask_;
};
