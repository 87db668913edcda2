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
    int result = page_.LoadImages();
    if (result == kCmdOk && outputQuality)
        result = page_.ReloadBackgroundImage();
    if (result == kCmdOk && outputQuality)
        result = page_.RebuildShadows();
    return result;
}
