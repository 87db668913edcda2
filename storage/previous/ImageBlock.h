#pragma once

#include <cstddef>
#include <cstdint>

// The tagged 48-byte header with which the previous version's frame data
// begins ("FIFI"). The image stream runs from its offset to the end of the
// block.
struct ImageBlockHeader {
    static constexpr std::size_t kSize = 48;

    std::int32_t streamOffset = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t streamKind = 0;
};

// False when fewer than 47 bytes are there, the tag is not "FIFI", the
// version is above 256 or the stream kind is not 0 (the only kind there is).
bool GetImageBlockSize(const void* block, std::size_t size, int* width, int* height);

// The header as GetImageBlockSize accepts it, and also its stream offset
// checked: the stream starts after the header and inside the block.
bool ReadImageBlockHeader(const void* block, std::size_t size, ImageBlockHeader* out);
