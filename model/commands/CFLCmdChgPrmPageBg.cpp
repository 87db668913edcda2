/*
 * Replaces the background record of the current page and keeps the former one for undo. Execute
 * goes through PageBackgroundService and then reads back what the page holds, while Undo and Redo
 * write their record straight to the page. Both rely on the page record that Execute has checked,
 * so they may only follow an Execute that succeeded.
 */
#include "model/commands/CFLCmdChgPrmPageBg.h"

#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/PageBackgroundService.h"

CFLCmdChgPrmPageBg::CFLCmdChgPrmPageBg(CFLAttrPage* pageAttr, const BgInfo& background)
    : pageAttr_(pageAttr), newBackground_(background)
{
}

int CFLCmdChgPrmPageBg::Execute()
{
    CFLJobController* controller = Controller();
    PageBackgroundService* store = PageBackgroundService::Get();
    if (!pageAttr_ || !controller || !store)
        return kCmdMissing;
    FlSize pageSize;
    if (!controller->GetPageSize(&pageSize))
        return kCmdNotApplicable;
    AddInvalidRects({RedrawArea{0, 0, pageSize.cx, pageSize.cy, RedrawArea::kPlain}});
    // A page that never had a background record shows none.
    const BgInfo* current = pageAttr_->GetBackground();
    oldBackground_ = current ? *current : BgInfo{};
    const int result = store->SetCurrentPageBackground(newBackground_);
    if (result != kCmdOk)
        return result;
    // Redo would otherwise write the record as it was passed in, without the picture the store has
    // loaded.
    if (const BgInfo* applied = pageAttr_->GetBackground())
        newBackground_ = *applied;
    return kCmdOk;
}

int CFLCmdChgPrmPageBg::Undo() { return pageAttr_->SetBackground(&oldBackground_) ? kCmdOk : kCmdCannotUndo; }

int CFLCmdChgPrmPageBg::Redo() { return pageAttr_->SetBackground(&newBackground_) ? kCmdOk : kCmdCannotRedo; }
