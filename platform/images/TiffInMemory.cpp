/*
 * Lets libtiff read a block of memory through its client callbacks. The object passes itself as
 * the handle, and each callback that needs the bytes casts it back. Read and Seek share position_,
 * while Map hands out the whole block at once. libtiff keeps the object's address until TIFFClose,
 * so the object must stay where it is.
 */
#include "platform/images/TiffInMemory.h"

#include "platform/images/ImageCodecSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace platform {

TiffInMemory::TiffInMemory(const std::uint8_t* data, std::size_t size)
    : data_(data)
    , size_(size)
{
    SilenceTiffMessages();
    if (data_ && size_ > 0)
        tiff_ = TIFFClientOpen("memory", "r", this, Read, Write, Seek, Close, Size, Map, Unmap);
}

TiffInMemory::~TiffInMemory()
{
    if (tiff_)
        TIFFClose(tiff_);
}

tmsize_t TiffInMemory::Read(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<TiffInMemory*>(handle);
    // Seek may have left the position past the end, where the subtraction below would wrap.
    if (size <= 0 || file->position_ >= file->size_)
        return 0;
    // With 10 bytes in all and the position at 8, a request for 4 yields 2.
    const std::uint64_t count
        = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), file->size_ - file->position_);
    std::memcpy(buffer, file->data_ + file->position_, count);
    file->position_ += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t TiffInMemory::Write(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t TiffInMemory::Seek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<TiffInMemory*>(handle);
    // libtiff passes a signed distance in the unsigned offset, as lseek takes
    // it. A place before the start or beyond what 63 bits hold is refused; one
    // past the end is allowed and reads nothing.
    const auto distance = static_cast<std::int64_t>(offset);
    // From the end of 100 bytes, a distance of -8 leads to place 92. A refused seek leaves the
    // position as it was.
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<std::int64_t>(file->position_);
    else if (whence == SEEK_END)
        base = static_cast<std::int64_t>(file->size_);
    else if (whence != SEEK_SET)
        return static_cast<toff_t>(-1);
    // The base is not negative, so only a positive distance can overflow the sum.
    if (distance > 0 && base > std::numeric_limits<std::int64_t>::max() - distance)
        return static_cast<toff_t>(-1);
    const std::int64_t place = base + distance;
    if (place < 0)
        return static_cast<toff_t>(-1);
    file->position_ = static_cast<std::uint64_t>(place);
    return file->position_;
}

int TiffInMemory::Close(thandle_t)
{
    // The bytes belong to the caller, so there is nothing to release.
    return 0;
}

toff_t TiffInMemory::Size(thandle_t handle)
{
    return static_cast<TiffInMemory*>(handle)->size_;
}

int TiffInMemory::Map(thandle_t handle, void** base, toff_t* size)
{
    auto* file = static_cast<TiffInMemory*>(handle);
    // libtiff only reads through the mapping.
    *base = const_cast<std::uint8_t*>(file->data_);
    *size = file->size_;
    // A nonzero result tells libtiff that the mapping succeeded.
    return 1;
}

void TiffInMemory::Unmap(thandle_t, void*, toff_t) {}

}  // namespace platform
