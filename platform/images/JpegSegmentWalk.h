#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

// One marker segment of a JPEG stream's head.
struct JpegSegment {
    std::uint8_t marker = 0;
    // Where its body starts in the bytes, and how much of it they hold.
    std::size_t body = 0;
    std::size_t bodySize = 0;
};

// The segments of a JPEG stream ahead of its scan, walked as a decoder meets
// them: fill bytes and markers without a length skipped, stray bytes passed
// one at a time. Everything read from a photo's head (its frame header, its
// Exif segment) lies there, so a file is read no further than the walk goes.
class JpegSegmentWalk {
public:
    enum class Stop {
        // The start of scan or the end of the image: the head is whole.
        kScan,
        // A segment's length below 2: nothing after it can be trusted.
        kDamaged,
        // The bytes end first; more of the stream would walk on.
        kOutOfBytes,
    };

    // Calls `take(const JpegSegment&)` for each segment of the stream that
    // `data` starts with, its start-of-image marker first. Never reads
    // beyond `size`; `*reached` is where the walk stopped, where it needs
    // four bytes more when it ran out of them.
    template <typename Take>
    static Stop Walk(const std::uint8_t* data, std::size_t size, Take take, std::size_t* reached = nullptr)
    {
        std::size_t at = 2;
        Stop stop = Stop::kOutOfBytes;
        while (at + 4 <= size) {
            if (data[at] != 0xFF) {
                ++at;
                continue;
            }
            const std::uint8_t marker = data[at + 1];
            if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                ++at;
                continue;
            }
            if (marker == kMarkerStartOfScan || marker == kMarkerEndOfImage) {
                stop = Stop::kScan;
                break;
            }
            const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
            if (length < 2) {
                stop = Stop::kDamaged;
                break;
            }
            const std::size_t body = at + 4;
            take(JpegSegment{marker, body, std::min(length - 2, size - body)});
            at += 2 + length;
        }
        if (reached)
            *reached = at;
        return stop;
    }

private:
    static constexpr std::uint8_t kMarkerStartOfScan = 0xDA;
    static constexpr std::uint8_t kMarkerEndOfImage = 0xD9;
};

}  // namespace platform
