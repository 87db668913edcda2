#pragma once

#include <vector>

class CFLAbstractObserver;

// Keeps a list of observers (not owned) and calls them, in attach order.
// An observer must not attach or detach while it is being notified.
class CFLAbstractSubject {
public:
    CFLAbstractSubject();
    virtual ~CFLAbstractSubject();

    CFLAbstractSubject(const CFLAbstractSubject&) = delete;
    CFLAbstractSubject& operator=(const CFLAbstractSubject&) = delete;

    // Appends the observer (no duplicate check). Always true.
    virtual bool Attach(CFLAbstractObserver* observer);
    // Removes the first entry equal to the observer; false when absent.
    virtual bool Detach(CFLAbstractObserver* observer);
    // Calls every observer's OnNotify with the code. Always true.
    virtual bool Notify(int code);

protected:
    std::vector<CFLAbstractObserver*> observers_;
};
