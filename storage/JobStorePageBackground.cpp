#include "storage/JobStorePageBackground.h"

#include "model/CmdResult.h"
#include "storage/CFLJobMgr.h"

#include <utility>

JobStorePageBackground::JobStorePageBackground(std::function<CFLJobMgr*()> jobStore) : jobStore_(std::move(jobStore))
{
}

int JobStorePageBackground::SetCurrentPageBackground(const BgInfo& background)
{
    CFLJobMgr* store = jobStore_ ? jobStore_() : nullptr;
    if (!store)
        return kCmdMissing;
    return store->SetCurrentPageBackground(&background) ? kCmdOk : kCmdNotApplicable;
}
