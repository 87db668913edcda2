#include "model/CFLPageStateNotify.h"

#include "model/CFLPageStateObserver.h"
#include "model/CmdResult.h"

CFLPageStateNotify::CFLPageStateNotify() = default;

CFLPageStateNotify::~CFLPageStateNotify()
{
    // The tool windows may outlive the controller that owns this subject: they
    // must not read summaries from it once it is gone.
    for (CFLAbstractObserver* observer : observers_) {
        auto* bound = dynamic_cast<CFLPageStateObserver*>(observer);
        if (bound && bound->subject_ == this)
            bound->subject_ = nullptr;
    }
}

bool CFLPageStateNotify::AttachAndBind(CFLPageStateObserver* observer)
{
    Attach(observer);
    if (observer)
        observer->subject_ = this;
    return true;
}

int CFLPageStateNotify::RefreshAndNotify(int code)
{
    Notify(code);
    return kCmdOk;
}
