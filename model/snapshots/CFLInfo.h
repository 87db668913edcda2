#pragma once

// A snapshot of what a change alters, taken before and after it so that the
// change can be undone and redone by putting one of them back. A snapshot
// refers to the objects it restores without owning them and must not outlive
// them.
class CFLInfo {
public:
    virtual ~CFLInfo() = default;
    CFLInfo(const CFLInfo&) = delete;
    CFLInfo& operator=(const CFLInfo&) = delete;

    // Puts the snapshot back; false here.
    virtual bool Restore();

protected:
    CFLInfo() = default;
};
