#pragma once

class ImageExifInfo;

// The imaging library that reads what the Exif reader and Qt cannot. This
// first form knows no file: it answers every request with "no information",
// so that its callers take their other paths.
class CFLPolyImagePro {
public:
    virtual ~CFLPolyImagePro() = default;

    // 0 with the record filled; -2 for a NULL path; -1 when the library gives
    // no information or the file has no Exif data.
    int GetImageFileInfo(const char* path, ImageExifInfo* info, int option);
};
