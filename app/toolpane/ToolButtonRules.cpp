/*
 * Decides from one ToolState snapshot how the tool buttons look and keeps nothing between calls.
 * ModeOf ties a button id to its editing mode, and IsLatched joins that with IsEnabled, so a
 * disabled mode button is not shown latched even while its mode is current. The hand button and
 * LeavesHandMode share one zoom test and so agree.
 */
#include "app/toolpane/ToolButtonRules.h"

#include "model/CmdResult.h"
#include "model/geometry/ItemLimits.h"
#include "view/window/ViewMapping.h"

namespace {

bool HandAllowed(const ToolState& state) { return state.zoomPercent > 100; }

}  // namespace

bool ToolButtonRules::IsEnabled(int buttonId, const ToolState& state)
{
    if (buttonId == 304 || buttonId == 305)
        return true;
    if (!state.job || !state.buttonsEnabled)
        return false;
    const SelectionCounts& s = state.selected;
    switch (buttonId) {
    case 1204:
        return state.modified;
    case 1205:
        return state.undoCount != 0;
    case 1206:
        return state.redoCount != 0;
    case 1093:
        return s.photos >= 1;
    case 1215:
        // The three kinds must make up the whole selection: 2 photos and 1 clipart out of 3 items
        // pass, 2 photos out of 3 fail.
        return s.total >= 1 && s.photos + s.emptyPhotoFrames + s.cliparts == s.total;
    case 1219:
        return ItemLimits::CanAddPhotoFrame(state.pagePhotoFrames);
    case 1207:
        return state.zoomStep != kLastZoomStep;
    case 1208:
        return state.zoomStep != 0;
    case 1216:
        return HandAllowed(state);
    default:
        return true;
    }
}

int ToolButtonRules::ModeOf(int buttonId)
{
    switch (buttonId) {
    case 1209:
        return kModeEdit;
    case 1210:
        return kModeText;
    case 1211:
        return kModeRectangle;
    case 1212:
        return kModeRoundRect;
    case 1213:
        return kModeOval;
    case 1214:
        return kModeLine;
    case 1216:
        return kModeHand;
    default:
        return 0;
    }
}

bool ToolButtonRules::IsLatched(int buttonId, const ToolState& state)
{
    const int mode = ModeOf(buttonId);
    return mode != 0 && mode == state.mode && IsEnabled(buttonId, state);
}

bool ToolButtonRules::LeavesHandMode(const ToolState& state)
{
    return state.job && state.mode == kModeHand && !HandAllowed(state);
}
