#pragma once

#include "library/browsers/CFLInfoWnd.h"

namespace platform {
struct FrameFileInfo;
}

// The pixel size and resolution of a frame file of the work palette; "-"
// for a size or resolution the file does not give.
class CFLDnfInfoWnd : public CFLInfoWnd {
    Q_OBJECT

public:
    explicit CFLDnfInfoWnd(const platform::FrameFileInfo& info);
    ~CFLDnfInfoWnd() override;
};
