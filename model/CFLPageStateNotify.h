#pragma once

#include "model/CFLAbstractSubject.h"

class CFLPageStateObserver;

// What changed on the current page, as a bit set. Codes 4, 8 and 16 come with
// the command's own 2 (item array) and 1 (selection); a page switch sends 3.
enum PageStateCode : int {
    kPageStateSelection = 1,
    kPageStateItemArray = 2,
    kPageStatePageChanged = kPageStateSelection | kPageStateItemArray,
    kPageStateCommandDone = 4,
    kPageStateUndo = 8,
    kPageStateRedo = 16,
};

// The one subject the job controller owns: the tool windows attach to it and
// hear of every recorded, undone or redone command, selection change and page
// switch.
class CFLPageStateNotify : public CFLAbstractSubject {
public:
    CFLPageStateNotify();
    // Unbinds the observers still attached.
    ~CFLPageStateNotify() override;

    // Attach, then binds the observer to this subject. Always true.
    virtual bool AttachAndBind(CFLPageStateObserver* observer);
    // Tells every observer of the code. Always 1.
    int RefreshAndNotify(int code);
};
