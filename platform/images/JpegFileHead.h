#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace platform {

// A JPEG file's head: its bytes from the start up to the start of its scan,
// all that the Exif and frame readers look at, read without the compressed
// pixels that follow. A file that is cut or damaged before its scan gives
// what it holds, as reading it whole would.
class JpegFileHead {
public:
    // From the stream's start; false when it cannot be read or memory runs
    // out.
    static bool Read(std::istream& in, std::vector<std::uint8_t>* head);
};

}  // namespace platform
