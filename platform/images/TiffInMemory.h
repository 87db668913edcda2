#pragma once

#include <cstddef>
#include <cstdint>

#include <tiffio.h>

namespace platform {

// A TIFF file whose bytes are already in memory, opened with libtiff for
// reading. libtiff is handed the bytes as it would be a mapped file, so
// nothing is copied; they must outlive the object. Get() is NULL when libtiff
// refuses the file's header.
class TiffInMemory {
public:
    TiffInMemory(const std::uint8_t* data, std::size_t size);
    ~TiffInMemory();
    TiffInMemory(const TiffInMemory&) = delete;
    TiffInMemory& operator=(const TiffInMemory&) = delete;

    TIFF* Get() const { return tiff_; }

private:
    static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size);
    static tmsize_t Write(thandle_t handle, void* buffer, tmsize_t size);
    static toff_t Seek(thandle_t handle, toff_t offset, int whence);
    static int Close(thandle_t handle);
    static toff_t Size(thandle_t handle);
    static int Map(thandle_t handle, void** base, toff_t* size);
    static void Unmap(thandle_t handle, void* base, toff_t size);

    const std::uint8_t* data_;
    std::size_t size_;
    std::uint64_t position_ = 0;
    TIFF* tiff_ = nullptr;
};

}  // namespace platform
