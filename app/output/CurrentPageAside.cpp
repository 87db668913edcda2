/*
 * Takes the current page's pictures out of memory for the length of a scope, with painting
 * suppressed before they go and resumed only after they are back.
 */
#include "app/output/CurrentPageAside.h"

#include "app/view/CFolimoView.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"

CurrentPageAside::CurrentPageAside(CFolimoView& view, CFLJobController& controller)
    : view_(view), controller_(controller)
{
    view_.SetPaintingSuppressed(true);
    // Without a current page there is nothing to unload; painting is still switched off.
    if (CFLPage* page = controller_.GetCurrentPage())
        page->UnloadImages();
    view_.InvalidateWindow(true);
    view_.UpdateWindowNow();
}

CurrentPageAside::~CurrentPageAside()
{
    ReloadPictures();
    view_.SetPaintingSuppressed(false);
    view_.RepaintWholePage();
}

void CurrentPageAside::ReloadPictures()
{
    // Once: a picture that could not be loaded is not tried again here.
    if (reloaded_)
        return;
    reloaded_ = true;
    if (CFLPage* page = controller_.GetCurrentPage())
        page->LoadImages();
}
