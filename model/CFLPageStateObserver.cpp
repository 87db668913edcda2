#include "model/CFLPageStateObserver.h"

#include "model/CFLPageStateNotify.h"

CFLPageStateObserver::CFLPageStateObserver() = default;

CFLPageStateObserver::~CFLPageStateObserver()
{
    // The subject keeps no duplicate check: an observer attached twice must
    // leave no entry that would call it once it is gone. Asking the subject
    // it is bound to, not the controller, also keeps a window closed after
    // the controller from making a new one.
    if (CFLPageStateNotify* subject = subject_) {
        while (subject->Detach(this)) {
        }
    }
}
