/*
 * Decodes the fixed header of an image block into its stream offset, size and stream kind. Both
 * public functions go through ReadFields, and their outputs stay untouched on failure because a
 * local header is filled first.
 */
#include "storage/previous/ImageBlock.h"

#include "storage/previous/LittleEndianReader.h"

namespace {

constexpr std::size_t kReadableMinimum = 47;

bool ReadFields(const void* block, std::size_t size, ImageBlockHeader* out)
{
    if (!block || size < kReadableMinimum)
        return false;
    LittleEndianReader in(block, size);
    ImageBlockHeader header;
    if (!in.ReadTag("FIFI", LittleEndianReader::kMaxTagVersion) || !in.Seek(12)
        || !in.ReadInt32(&header.streamOffset) || !in.Seek(20) || !in.ReadInt32(&header.width)
        || !in.ReadInt32(&header.height) || !in.Seek(36) || !in.ReadInt32(&header.streamKind))
        return false;
    if (header.streamKind != 0)
        return false;
    *out = header;
    return true;
}

}  // namespace

bool GetImageBlockSize(const void* block, std::size_t size, int* width, int* height)
{
    ImageBlockHeader header;
    if (!ReadFields(block, size, &header))
        return false;
    *width = header.width;
    *height = header.height;
    return true;
}

bool ReadImageBlockHeader(const void* block, std::size_t size, ImageBlockHeader* out)
{
    ImageBlockHeader header;
    // An offset of at least 48 that is also no larger than the block means a 47-byte block, enough
    // for GetImageBlockSize, is refused here. An offset equal to the size passes and leaves an
    // empty stream.
    if (!ReadFields(block, size, &header) || header.streamOffset < static_cast<std::int32_t>(ImageBlockHeader::kSize)
        || static_cast<std::size_t>(header.streamOffset) > size)
        return false;
    *out = header;
    return true;
}
