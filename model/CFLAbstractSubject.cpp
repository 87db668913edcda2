/*
 * Passes a code on to a list of raw observer pointers, which must stay valid until they are
 * detached.
 */
#include "model/CFLAbstractSubject.h"

#include "model/CFLAbstractObserver.h"

#include <algorithm>

CFLAbstractSubject::CFLAbstractSubject() = default;

CFLAbstractSubject::~CFLAbstractSubject() = default;

bool CFLAbstractSubject::Attach(CFLAbstractObserver* observer)
{
    observers_.push_back(observer);
    return true;
}

bool CFLAbstractSubject::Detach(CFLAbstractObserver* observer)
{
    // Only one entry goes, so an observer attached twice is still notified once after a single
    // Detach.
    const auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found == observers_.end())
        return false;
    observers_.erase(found);
    return true;
}

bool CFLAbstractSubject::Notify(int code)
{
    // Attaching or detaching inside OnNotify would invalidate this loop's iterators.
    for (CFLAbstractObserver* observer : observers_) {
        // Attach accepts null, so null entries are skipped here.
        if (observer)
            observer->OnNotify(code);
    }
    return true;
}
