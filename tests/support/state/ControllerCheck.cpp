#include "support/state/LeftoverCheck.h"

#include "model/CFLJobController.h"

namespace fltest {
namespace {

// One job controller lives at a time: one left alive makes the next case's
// Create fail, or hands that case the earlier one's jobs.
class ControllerCheck : public LeftoverCheck {
public:
    void Before() override { before_ = CFLJobController::GetExistingInstance(); }

    std::vector<std::string> LeftBehind() override
    {
        const CFLJobController* now = CFLJobController::GetExistingInstance();
        if (!now || now == before_)
            return {};
        return {"a living job controller (end the case's job session)"};
    }

private:
    const CFLJobController* before_ = nullptr;
};

const LeftoverCheckRegistration registration("controller", [] { return std::make_unique<ControllerCheck>(); });

}  // namespace
}  // namespace fltest
