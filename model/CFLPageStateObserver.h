#pragma once

#include "model/CFLAbstractObserver.h"

class CFLPageStateNotify;

// A window that follows the selection and the contents of the current page
// (the property dialogs, the tool-button pane, the work palette). It attaches
// itself through the job controller and reads the selection summaries from
// the subject it was bound to.
class CFLPageStateObserver : public CFLAbstractObserver {
public:
    CFLPageStateObserver();
    // Detaches from the subject it is bound to (every entry).
    ~CFLPageStateObserver() override;

    CFLPageStateObserver(const CFLPageStateObserver&) = delete;
    CFLPageStateObserver& operator=(const CFLPageStateObserver&) = delete;

    // NULL until bound, and again once the subject is destroyed.
    CFLPageStateNotify* GetSubject() const { return subject_; }

private:
    friend class CFLPageStateNotify;
    CFLPageStateNotify* subject_ = nullptr;
};
