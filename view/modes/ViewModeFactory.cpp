/*
 * Turns a mode number into a newly made mode object, which the caller owns and which is given the
 * job controller it works with. The three figure modes share one class and differ only in the item
 * kind passed to it.
 */
#include "view/modes/ViewModeFactory.h"

#include "model/CmdResult.h"
#include "model/items/ItemKind.h"
#include "view/modes/CFLModeEdit.h"
#include "view/modes/CFLModeFigure.h"
#include "view/modes/CFLModeHand.h"
#include "view/modes/CFLModeLine.h"
#include "view/modes/CFLModeText.h"

std::unique_ptr<CFLAbstractMode> ViewModeFactory::CreateMode(int modeId, CFLJobController* controller)
{
    switch (modeId) {
    case kModeEdit:
        return std::make_unique<CFLModeEdit>(controller);
    case kModeText:
        return std::make_unique<CFLModeText>(controller);
    case kModeRectangle:
        return std::make_unique<CFLModeFigure>(controller, kItemRectangle);
    case kModeRoundRect:
        return std::make_unique<CFLModeFigure>(controller, kItemRoundRect);
    case kModeOval:
        return std::make_unique<CFLModeFigure>(controller, kItemOval);
    case kModeLine:
        return std::make_unique<CFLModeLine>(controller);
    case kModeHand:
        return std::make_unique<CFLModeHand>(controller);
    // An unknown number gives a null pointer, so the result has to be tested.
    default:
        return nullptr;
    }
}
