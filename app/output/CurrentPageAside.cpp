#include "app/output/CurrentPageAside.h"

#include "app/view/CFolimoView.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"

namespace {

CFLPage* CurrentPage()
{
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    return controller ? controller->GetCurrentPage() : nullptr;
}

}  // namespace

CurrentPageAside::CurrentPageAside(CFolimoView& view)
    : view_(view)
{
    view_.SetPaintingSuppressed(true);
    if (CFLPage* page = CurrentPage())
        page->UnloadImages();
    view_.InvalidateWindow(true);
    view_.UpdateWindowNow();
}

CurrentPageAside::~CurrentPageAside()
{
    CFLPage* page = CurrentPage();
    if (page && !page->AreImagesLoaded())
        page->LoadImages();
    view_.SetPaintingSuppressed(false);
    view_.RepaintWholePage();
}
