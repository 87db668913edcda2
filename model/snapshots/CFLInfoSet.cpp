/*
 * Keeps an ordered, owning list of snapshots and restores them front to back. Add refuses null,
 * which is why Restore can call each entry unchecked.
 */
#include "model/snapshots/CFLInfoSet.h"

#include <algorithm>

bool CFLInfoSet::Restore()
{
    bool restored = false;
    for (const std::unique_ptr<CFLInfo>& info : infos_) {
        // Restore is called before the flag is touched, so an earlier success never skips a later
        // snapshot; an empty set answers false.
        if (info->Restore())
            restored = true;
    }
    return restored;
}

int CFLInfoSet::Add(std::unique_ptr<CFLInfo> info)
{
    if (!info)
        return 0;
    infos_.push_back(std::move(info));
    return 1;
}

std::unique_ptr<CFLInfo> CFLInfoSet::Remove(const CFLInfo* info)
{
    const auto found = std::find_if(infos_.begin(), infos_.end(),
                                    [info](const std::unique_ptr<CFLInfo>& entry) { return entry.get() == info; });
    if (found == infos_.end())
        return nullptr;
    // Ownership must leave the slot before erase, which would otherwise destroy the snapshot being
    // handed back.
    std::unique_ptr<CFLInfo> removed = std::move(*found);
    infos_.erase(found);
    return removed;
}

int CFLInfoSet::DeleteAll()
{
    infos_.clear();
    return 1;
}

int CFLInfoSet::GetInfos(std::vector<CFLInfo*>* out) const
{
    if (!out)
        return 0;
    out->clear();
    for (const std::unique_ptr<CFLInfo>& info : infos_)
        out->push_back(info.get());
    return 1;
}
