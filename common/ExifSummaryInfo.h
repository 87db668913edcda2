#pragma once

#include <cstdint>

// What an image file says about itself, in the form the photo library stores
// and shows. Texts are NUL-terminated in the system code page; callers hand
// over a zeroed record.
struct EXIF_SUMMARY_INFO {
    char fileName[260];
    char dateTimeOriginal[20];
    char dateTimeDigitized[20];
    char description[256];
    char userComment[256];
    char userCommentCodeName[256];
    int userCommentCode;  // 1 ASCII, 2 JIS, 3 Unicode, other undefined
    char artist[256];
    char copyright1[256];  // the photographer's
    char copyright2[256];  // the editor's
    char make[256];
    char model[256];
    int width;
    int height;
    char sizeTypeName[256];
    int sizeType;
    char xResolutionText[256];
    char yResolutionText[256];
    std::uint32_t xResolution[2];  // numerator, denominator
    std::uint32_t yResolution[2];
    int thumbnailWidth;
    int thumbnailHeight;
    char thumbnailSizeTypeName[256];
    int thumbnailSizeType;
    char exifVersionText[256];
    std::uint16_t colorSpace;  // 1 sRGB, 0xFFFF uncalibrated, 2 Adobe RGB
};
