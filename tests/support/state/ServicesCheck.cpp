/*
 * Compares the service pointers registered when a case starts with those found once it has ended,
 * and reports each slot that then holds a different, non-null pointer. Before() stores a map from
 * name to pointer; LeftBehind() builds a second one from the same list and looks each name up in
 * the first.
 */
#include "support/state/LeftoverCheck.h"

#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "dialogs/palettes/ColorChooser.h"
#include "dialogs/palettes/PaletteHost.h"
#include "library/selection/PhotoSelectionHost.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLStorageServices.h"
#include "model/PageBackgroundService.h"
#include "model/items/ItemImaging.h"
#include "output/printing/PrinterCatalog.h"
#include "storage/JobImageDatabase.h"
#include "view/imaging/ImageRecordServices.h"
#include "view/imaging/RetouchDialogLauncher.h"

#include <map>

namespace fltest {
namespace {

// A registered service outlives the case that registered it, and the next
// case would call into a double of an ended fixture. The slots are the
// templates' own statics, so naming a service needs its header only.
class ServicesCheck : public LeftoverCheck {
public:
    void Before() override { before_ = Registered(); }

    std::vector<std::string> LeftBehind() override
    {
        std::vector<std::string> left;
        for (const auto& [name, service] : Registered()) {
            // A slot the case emptied is not reported, nor one that still holds what it held at
            // the start. The lookup finds every name, since both maps come from Registered().
            if (service && service != before_[name])
                left.push_back("registered service " + name + " (register null when the case ends)");
        }
        return left;
    }

private:
    // The addresses are kept as const void* so that unrelated service types fit one map. They are
    // only compared, never called through, so the object behind one may already be gone.
    static std::map<std::string, const void*> Registered()
    {
        return {{"UserMessages", UserMessages::Get()},
                {"UserQuestions", UserQuestions::Get()},
                {"ColorChooser", ColorChooser::Get()},
                {"PaletteHost", PaletteHost::Get()},
                {"PhotoSelectionHost", PhotoSelectionHost::Get()},
                {"CFLPageEditServices", CFLPageEditServices::Get()},
                {"CFLStorageServices", CFLStorageServices::Get()},
                {"PageBackgroundService", PageBackgroundService::Get()},
                {"ItemImaging", ItemImaging::Get()},
                {"PrinterCatalog", PrinterCatalog::Get()},
                {"JobImageDatabase", JobImageDatabase::Get()},
                {"ImageRecordServices", ImageRecordServices::Get()},
                {"RetouchDialogLauncher", RetouchDialogLauncher::Get()}};
    }

    std::map<std::string, const void*> before_;
};

const LeftoverCheckRegistration registration("services", [] { return std::make_unique<ServicesCheck>(); });

}  // namespace
}  // namespace fltest
