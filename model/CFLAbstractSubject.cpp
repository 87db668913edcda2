#include "model/CFLAbstractSubject.h"

#include "model/CFLAbstractObserver.h"

#include <algorithm>

CFLAbstractSubject::CFLAbstractSubject() = default;

CFLAbstractSubject::~CFLAbstractSubject() = default;

bool CFLAbstractSubject::Attach(CFLAbstractObserver* observer)
{
    observers.push_back(observer);
    return true;
}

bool CFLAbstractSubject::Detach(CFLAbstractObserver* observer)
{
    const auto found = std::find(observers.begin(), observers.end(), observer);
    if (found == observers.end())
        return false;
    observers.erase(found);
    return true;
}

bool CFLAbstractSubject::Notify(int code)
{
    for (CFLAbstractObserver* observer : observers) {
        if (observer)
            observer->OnNotify(code);
    }
    return true;
}
