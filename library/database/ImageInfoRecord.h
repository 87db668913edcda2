#pragma once

#include "common/ExifSummaryInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFLImageFileLocator;

// What a database keeps of an image file: its Exif summary, its last-write
// time and its size. Always copied as one block.
struct ImageFileInfo {
    EXIF_SUMMARY_INFO summary;
    // The last-write time as 100-ns ticks since 1601-01-01 UTC, in two halves
    // as the files store them.
    std::int32_t fileTimeLow;
    std::int32_t fileTimeHigh;
    // The low 32 bits of the size.
    std::uint32_t fileSize;

    std::uint64_t GetFileTimeTicks() const;
    void SetFileTimeTicks(std::uint64_t ticks);
};

// One image of an image database. A plain value: the image list store owns
// the stored records, groups point at them, and other subsystems get copies.
//
// Paths are kept as the database file has them: in a job database relative
// to an ImageContents folder in the stored form ("Thumbnails\x.tif"), in a
// folder database absolute. Only CFLImageFileLocator makes them usable.
struct ImageInfoRecord {
    // All empty and zeroed; with newId the id is a new GUID text.
    explicit ImageInfoRecord(bool newId = false);

    // False, member unchanged, for a null text.
    bool SetOriginalPath(const char* path);
    bool SetThumbnailPath(const char* path);
    bool SetEditThumbnailPath(const char* path);
    bool SetDisplayName(const char* name);

    // The whole block; false for a null buffer.
    bool GetFileInfo(ImageFileInfo* out) const;
    bool IsUsed() const { return useCount != 0; }
    // The last-write time of the original, read from the disk in the
    // record's own folder; false without a locator or when the file cannot
    // be opened.
    bool GetOriginalFileTime(const CFLImageFileLocator* locator, std::uint64_t* ticks) const;
    // The same for the original name of a record that is pending or not.
    static bool ReadOriginalFileTime(const CFLImageFileLocator* locator, const std::string& originalPath,
                                     bool pending, std::uint64_t* ticks);

    std::string id;
    std::string originalPath;
    std::string thumbnailPath;
    std::string editThumbnailPath;
    std::string displayName;
    std::vector<int> groupIds;
    ImageFileInfo fileInfo;
    int useCount = 0;
    // Degrees still to be applied to the files; accumulated, never reduced.
    int rotation = 0;
    // The files live in the job's working copy and are committed on save.
    bool pending = false;
};

// Copies the text into a fixed text field of the summary: cut where it would
// not fit, never inside a UTF-8 character, and always NUL-terminated. True
// when nothing had to be cut.
bool CopyToTextField(char* field, std::size_t width, std::string_view text);

template <std::size_t N>
bool CopyToTextField(char (&field)[N], std::string_view text)
{
    return CopyToTextField(field, N, text);
}
