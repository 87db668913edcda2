#pragma once

#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>
#include <vector>

// Takes the targets whose item lacks the attribute out of `targets`: a
// command never sees a tracker that cannot carry what it changes.
inline void KeepTargetsWithAttribute(std::vector<CFLAbstractTracker*>* targets, int attributeBit)
{
    std::erase_if(*targets, [attributeBit](const CFLAbstractTracker* tracker) {
        return (tracker->GetAttributeMask() & attributeBit) == 0;
    });
}

// The values one attribute record had on the targets that reported it, in
// target order, for the commands that overwrite some fields of that record
// (fill, stroke, text style). `Attr` merges by ApplyChanges(source, mask).
template <typename Attr>
class RecordedAttributes {
public:
    using Getter = int (CFLAbstractTracker::*)(Attr*) const;
    using Setter = int (CFLAbstractTracker::*)(Attr);

    struct Entry {
        CFLAbstractTracker* tracker;
        Attr value;
    };

    RecordedAttributes(Getter get, Setter set) : get_(get), set_(set) {}

    // Records each target that reports the attribute; the others are left
    // alone by the command from then on.
    void Record(const std::vector<CFLAbstractTracker*>& targets)
    {
        entries_.clear();
        for (CFLAbstractTracker* tracker : targets) {
            Attr value{};
            if ((tracker->*get_)(&value) == 1)
                entries_.push_back({tracker, value});
        }
    }

    // Each recorded tracker takes the fields of `value` named by
    // `changeMask` over what it holds now; one that cannot say what it holds
    // is given its recorded value unchanged. False at the first refusal.
    bool ApplyMerged(const Attr& value, int changeMask) const
    {
        for (const Entry& entry : entries_) {
            Attr merged = entry.value;
            if ((entry.tracker->*get_)(&merged) == 1)
                merged.ApplyChanges(value, changeMask);
            if ((entry.tracker->*set_)(merged) != 1)
                return false;
        }
        return true;
    }

    // The recorded values go back: 1, or kCmdCannotUndo at the first
    // refusal (the trackers before it keep their restored values).
    int WriteBack() const
    {
        for (const Entry& entry : entries_) {
            if ((entry.tracker->*set_)(entry.value) != 1)
                return kCmdCannotUndo;
        }
        return kCmdOk;
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    Getter get_;
    Setter set_;
    std::vector<Entry> entries_;
};
