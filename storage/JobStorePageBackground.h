#pragma once

#include "model/PageBackgroundService.h"

#include <functional>

class CFLJobController;
class CFLJobMgr;

// The page background the model sets, applied by the job store of the
// document the program has open to the current page of its controller's
// job; both are looked up on each call, as documents and controllers come
// and go.
class JobStorePageBackground : public PageBackgroundService {
public:
    // `jobStore` answers the open document's job store, `controller` the
    // controller of the job it has open; either may answer null.
    JobStorePageBackground(std::function<CFLJobMgr*()> jobStore, std::function<CFLJobController*()> controller);

    int SetCurrentPageBackground(const BgInfo& background) override;

private:
    std::function<CFLJobMgr*()> jobStore_;
    std::function<CFLJobController*()> controller_;
};
