#pragma once

#include "model/CFLClipboard.h"
#include "model/CFLJobController.h"

#include <memory>

namespace fltest {

// A job controller and clipboard of the test's own, made and ended in the
// order the application's job session keeps: the clipboard is emptied while
// the controller lives, then the controller ends, then the clipboard.
class TestJobSession {
public:
    TestJobSession() = default;
    ~TestJobSession() { End(); }

    TestJobSession(const TestJobSession&) = delete;
    TestJobSession& operator=(const TestJobSession&) = delete;

    // Ends the controller held so far and makes a fresh one; null when
    // another controller still lives.
    CFLJobController* Start()
    {
        End();
        if (!clipboard_)
            clipboard_ = std::make_unique<CFLClipboard>();
        controller_ = CFLJobController::Create(clipboard_.get());
        return controller_.get();
    }
    void End()
    {
        if (clipboard_)
            clipboard_->Clear();
        controller_.reset();
    }

    CFLJobController* Controller() const { return controller_.get(); }
    CFLClipboard* Clipboard() const { return clipboard_.get(); }

private:
    std::unique_ptr<CFLClipboard> clipboard_;
    std::unique_ptr<CFLJobController> controller_;
};

// The tracker context of the living controller, for the trackers a test
// makes before a page takes them; null with no controller.
inline const TrackerContext* LivingTrackerContext()
{
    const CFLJobController* controller = CFLJobController::GetInstance();
    return controller ? controller->GetTrackerContext() : nullptr;
}

}  // namespace fltest
