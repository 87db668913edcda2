#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct JpegExifFields;

// The one reading of how a photo's pixels are stored (its Exif orientation,
// 1 to 8), taken by everything that turns or describes a photo by it: the
// import, the folder listing, the information pane. Two readers of one damaged
// Exif block could disagree, and a photo would then be turned in one place and
// not in another; so it is read here alone, from the bytes by JpegExifFields:
// the main directory of a JPEG's Exif segment or of a TIFF file, entry by
// entry as far as the bytes hold. A file without it, a directory that cannot
// be read and a value outside 1 to 8 all give kAsStored.
class ExifOrientation {
public:
    static constexpr int kAsStored = 1;

    static int Of(const JpegExifFields& fields);
    // A JPEG's or TIFF file's bytes; kAsStored for any other kind.
    static int Read(const std::uint8_t* data, std::size_t size);
    // The file at the path, read no further than its head: a JPEG up to its
    // scan, a TIFF file where its directories lie. kAsStored when it cannot
    // be read, also for want of memory (what reads the photo next meets that
    // and says so).
    static int ReadFile(const std::string& path);
};

}  // namespace platform
