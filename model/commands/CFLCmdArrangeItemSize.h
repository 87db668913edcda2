#pragma once

#include "model/commands/CFLCmdSet.h"

#include <cstdint>
#include <vector>

// Gives the targets the reference width, height or both (the primary
// selected item's), by one child resize per target with the chosen edges
// kept.
class CFLCmdArrangeItemSize : public CFLCmdSet {
public:
    // The size modes.
    static constexpr int kSameWidth = 1;
    static constexpr int kSameHeight = 2;
    static constexpr int kSameSize = 3;

    // sizeMode: kSameWidth, kSameHeight or kSameSize. Null targets are
    // passed over.
    CFLCmdArrangeItemSize(const std::vector<CFLAbstractTracker*>& trackers, int sizeMode, int refWidth,
                          int refHeight, bool keepLeft, bool keepRight, bool keepTop, bool keepBottom);

    // Targets whose rectangle cannot be read, or that have no side to scale
    // by the mode (a level line has no height), are passed over; 1.
    // kCmdNotApplicable, with every target as it was, when a resize fails.
    int Execute() override;
    // Both factors 0.0, the keep flags, not from a drag; true.
    bool GetResizeParams(ResizeInfo* out) const override;

private:
    int sizeMode_;
    std::int32_t refWidth_;
    std::int32_t refHeight_;
    bool keepLeft_;
    bool keepTop_;
    bool keepRight_;
    bool keepBottom_;
};
