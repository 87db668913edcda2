#pragma once

#include "model/snapshots/CFLInfo.h"

#include <memory>
#include <vector>

// Snapshots restored together, in the order they were added. The set owns
// them.
class CFLInfoSet : public virtual CFLInfo {
public:
    CFLInfoSet() = default;

    // Every snapshot in order, each whatever the others answer; true when at
    // least one was put back.
    bool Restore() override;

    // 0 for null; else appends it, 1.
    virtual int Add(std::unique_ptr<CFLInfo> info);
    // Takes the first entry that is `info` out of the set and hands it back;
    // null, leaving the set as it was, when it is not in it.
    virtual std::unique_ptr<CFLInfo> Remove(const CFLInfo* info);
    // Frees every snapshot; 1.
    virtual int DeleteAll();
    // Replaces `out` by the snapshots, which stay the set's; 1.
    virtual int GetInfos(std::vector<CFLInfo*>* out) const;

private:
    std::vector<std::unique_ptr<CFLInfo>> infos_;
};
