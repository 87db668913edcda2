#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// Where the bytes of a TIFF structure are read from: a JPEG's Exif segment
// or a TIFF file in memory, or a TIFF file read by seeks, so that a photo's
// directory is found without reading its pixels.
class TiffByteSource {
public:
    virtual ~TiffByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies `count` bytes from `offset`; false when they are not all there.
    virtual bool Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const = 0;
};

class TiffMemoryBytes : public TiffByteSource {
public:
    TiffMemoryBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override
    {
        if (offset > size_ || count > size_ - offset)
            return false;
        if (count > 0)
            std::memcpy(out, data_ + offset, count);
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace platform
