#pragma once

#include "model/snapshots/CFLInfoRetouch.h"
#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"

#include <cstdint>

// The crop rectangle and the cut-out shape. An empty photo frame has no crop:
// only its cut-out is kept and put back.
class CFLRInfoCropCutout : public CFLInfoRetouch {
public:
    explicit CFLRInfoCropCutout(CFLAbstractTracker* tracker);
    bool Restore() override;

private:
    // No crop for an empty photo frame.
    bool hasCrop_ = false;
    CropAttr crop_;
    CutOutAttr cutOut_{.path = {}, .idxDecoFrm = -1};
};
