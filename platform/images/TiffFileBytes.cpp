/*
 * Serves byte ranges of a stream out of one cached block that begins at the last offset missed.
 * Copy checks a range against the size measured at construction and gathers it piece by piece,
 * calling Load when the next byte lies outside the block. Even const calls move the stream and
 * replace the block, so threads cannot share an object without locking.
 */
#include "platform/images/TiffFileBytes.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// A directory of some hundred entries and the values next to it.
constexpr std::size_t kBlock = 4096;

}  // namespace

TiffFileBytes::TiffFileBytes(std::istream& in) : in_(in)
{
    in_.clear();
    if (in_.seekg(0, std::ios::end)) {
        const std::streamoff end = in_.tellg();
        size_ = end > 0 ? std::uint64_t(end) : 0;
    }
}

bool TiffFileBytes::Load(std::uint64_t offset) const
{
    // Emptied first, so that after a failed seek no old bytes can pass for the block.
    block_.clear();
    in_.clear();
    if (!in_.seekg(std::streamoff(offset)))
        return false;
    // Needs an offset no greater than the size, or the subtraction wraps; Copy has checked that.
    block_.resize(std::size_t(std::min<std::uint64_t>(kBlock, size_ - offset)));
    in_.read(reinterpret_cast<char*>(block_.data()), std::streamsize(block_.size()));
    block_.resize(std::size_t(in_.gcount()));
    blockStart_ = offset;
    return true;
}

bool TiffFileBytes::Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const
{
    if (offset > size_ || count > size_ - offset)
        return false;
    // From offset 100, 6000 bytes of a large file take two loads: 4096 bytes, then 1904 from
    // offset 4196.
    while (count > 0) {
        const bool inBlock = offset >= blockStart_ && offset - blockStart_ < block_.size();
        if (!inBlock && !Load(offset))
            return false;
        const std::size_t at = std::size_t(offset - blockStart_);
        const std::size_t piece = std::min(count, block_.size() - at);
        // A load that read nothing would otherwise repeat for ever.
        if (piece == 0)
            return false;
        std::memcpy(out, block_.data() + at, piece);
        out += piece;
        offset += piece;
        count -= piece;
    }
    return true;
}

}  // namespace platform
