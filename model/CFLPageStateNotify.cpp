#include "model/CFLPageStateNotify.h"

#include "model/CFLPageStateObserver.h"
#include "model/CmdResult.h"

CFLPageStateNotify::CFLPageStateNotify() = default;

CFLPageStateNotify::~CFLPageStateNotify() = default;

bool CFLPageStateNotify::AttachAndBind(CFLPageStateObserver* observer)
{
    Attach(observer);
    if (observer)
        observer->subject = this;
    return true;
}

int CFLPageStateNotify::RefreshAndNotify(int code)
{
    Notify(code);
    return kCmdOk;
}
