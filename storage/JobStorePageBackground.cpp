/*
 * Hands a page background from the model to the open document's job store and turns its true or
 * false into a command result.
 */
#include "storage/JobStorePageBackground.h"

#include "model/CmdResult.h"
#include "storage/CFLJobMgr.h"

#include <utility>

JobStorePageBackground::JobStorePageBackground(std::function<CFLJobMgr*()> jobStore,
                                               std::function<CFLJobController*()> controller)
    : jobStore_(std::move(jobStore))
    , controller_(std::move(controller))
{
}

int JobStorePageBackground::SetCurrentPageBackground(const BgInfo& background)
{
    CFLJobMgr* store = jobStore_ ? jobStore_() : nullptr;
    if (!store)
        return kCmdMissing;
    // A null controller does not end the call here: it is passed on, and only a missing store
    // answers kCmdMissing.
    CFLJobController* controller = controller_ ? controller_() : nullptr;
    return store->SetCurrentPageBackground(controller, &background) ? kCmdOk : kCmdNotApplicable;
}
