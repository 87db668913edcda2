/*
 * Loads a page's images when they are absent and unloads them on destruction, even after a load
 * that failed.
 */
#include "output/pictures/PageImagesForRendering.h"

#include "model/CFLPage.h"
#include "model/CmdResult.h"

PageImagesForRendering::~PageImagesForRendering()
{
    if (loadedHere_)
        page_.UnloadImages();
}

int PageImagesForRendering::Load(bool outputQuality)
{
    if (page_.AreImagesLoaded())
        return kCmdOk;
    loadedHere_ = true;
    return outputQuality ? page_.LoadImagesForOutput() : page_.LoadImages();
}
