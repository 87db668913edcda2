/*
 * Holds the value side of an image record: its texts, its file time in two halves and the fixed
 * text fields of the Exif summary. Only the original's last-write time is read from the disk, and
 * that goes through the locator, since a stored path need not be one that can be opened. A getter
 * that returns false leaves its output untouched, while CopyToTextField returns false also for a
 * text it has stored cut.
 */
#include "library/database/ImageInfoRecord.h"

#include "common/FolderWalks.h"
#include "common/PathStrings.h"
#include "library/database/CFLImageFileLocator.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

std::uint64_t ImageFileInfo::GetFileTimeTicks() const
{
    // Each half goes through uint32 first: a negative low half would otherwise be sign-extended
    // over the high one. High 1 and low -1 give 0x1FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fileTimeHigh)) << 32) |
           static_cast<std::uint32_t>(fileTimeLow);
}

void ImageFileInfo::SetFileTimeTicks(std::uint64_t ticks)
{
    fileTimeLow = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xFFFFFFFFu));
    fileTimeHigh = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks >> 32));
}

ImageInfoRecord::ImageInfoRecord(bool newId)
    : fileInfo{}
{
    if (newId)
        MakeGuidText(&id);
}

namespace {

bool SetText(std::string* member, const char* text)
{
    if (!text)
        return false;
    *member = text;
    return true;
}

}  // namespace

bool ImageInfoRecord::SetOriginalPath(const char* path) { return SetText(&originalPath, path); }
bool ImageInfoRecord::SetThumbnailPath(const char* path) { return SetText(&thumbnailPath, path); }
bool ImageInfoRecord::SetEditThumbnailPath(const char* path) { return SetText(&editThumbnailPath, path); }
bool ImageInfoRecord::SetDisplayName(const char* name) { return SetText(&displayName, name); }

bool ImageInfoRecord::GetFileInfo(ImageFileInfo* out) const
{
    if (!out)
        return false;
    *out = fileInfo;
    return true;
}

bool ImageInfoRecord::GetOriginalFileTime(const CFLImageFileLocator* locator, std::uint64_t* ticks) const
{
    return ReadOriginalFileTime(locator, originalPath, pending, ticks);
}

// Takes the name and the flag instead of a record, so that a caller holding copies of both, as
// ImageRecordSorter does, can read the disk without the record.
bool ImageInfoRecord::ReadOriginalFileTime(const CFLImageFileLocator* locator, const std::string& originalPath,
                                           bool pending, std::uint64_t* ticks)
{
    if (!locator || !ticks)
        return false;
    const std::string path = locator->ResolveInOwnFolder(originalPath, pending);
    std::error_code ec;
    // The trial opening also rejects a file that exists but may not be read.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) ||
        !std::ifstream(path, std::ios::binary).is_open())
        return false;
    FlFileTime time;
    if (!GetFileLastWriteTime(path, &time))
        return false;
    *ticks = FileTimeToTicks(time);
    return true;
}

bool CopyToTextField(char* field, std::size_t width, std::string_view text)
{
    if (!field || width == 0)
        return false;
    std::size_t length = text.size();
    // One byte is kept for the NUL. With width 4 and "abé" (4 bytes) the cut starts at 3, finds
    // the second byte of "é" there and steps back to 2, leaving "ab".
    if (length >= width) {
        length = width - 1;
        // Back to the first byte of the character that would be split.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, text.data(), length);
    // Clearing the whole rest ends the text and removes what a longer earlier one left behind.
    std::memset(field + length, 0, width - length);
    return length == text.size();
}
