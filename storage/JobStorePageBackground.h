#pragma once

#include "model/PageBackgroundService.h"

#include <functional>

class CFLJobMgr;

// The page background the model sets, applied by the job store of the
// document the program has open; the store is looked up on each call, as
// documents come and go.
class JobStorePageBackground : public PageBackgroundService {
public:
    // `jobStore` answers the open document's job store, or null.
    explicit JobStorePageBackground(std::function<CFLJobMgr*()> jobStore);

    int SetCurrentPageBackground(const BgInfo& background) override;

private:
    std::function<CFLJobMgr*()> jobStore_;
};
