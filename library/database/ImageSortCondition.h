#pragma once

// The orders of an image list or a group, as stored in both database files
// ("sortCondition"). Names compare without regard to case, then byte-wise.
enum ImageSortCondition : int {
    kSortNameAscending = 1,
    kSortNameDescending = 2,
    kSortTimeAscending = 3,  // last-write time of the original file
    kSortTimeDescending = 4,
    kSortTypeAscending = 5,  // the Exif summary's image type text
    kSortTypeDescending = 6,
    kSortSizeAscending = 7,  // the 32-bit file size
    kSortSizeDescending = 8,
};

// The condition of a new list or group, and of every folder database.
inline constexpr int kDefaultImageSortCondition = kSortTimeAscending;

inline constexpr bool IsImageSortCondition(int condition)
{
    return condition >= kSortNameAscending && condition <= kSortSizeDescending;
}
