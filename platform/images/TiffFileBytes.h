#pragma once

#include "platform/images/TiffByteSource.h"

#include <istream>
#include <vector>

namespace platform {

// A TIFF file's bytes read by seeks where its directories point, a block at
// a time, so that the main directory is found without reading the strips of
// pixels, wherever in the file it lies.
class TiffFileBytes : public TiffByteSource {
public:
    // The stream stays the caller's and outlives this.
    explicit TiffFileBytes(std::istream& in);
    std::uint64_t Size() const override { return size_; }
    bool Copy(std::uint64_t offset, std::size_t count, std::uint8_t* out) const override;

private:
    bool Load(std::uint64_t offset) const;

    std::istream& in_;
    std::uint64_t size_ = 0;
    mutable std::vector<std::uint8_t> block_;
    mutable std::uint64_t blockStart_ = 0;
};

}  // namespace platform
