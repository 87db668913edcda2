#include "common/CFLPolyImagePro.h"

int CFLPolyImagePro::GetImageFileInfo(const char* path, ImageExifInfo*, int)
{
    return path ? -1 : -2;
}
