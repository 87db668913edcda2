#include "platform/images/JpegFileHead.h"

#include "platform/images/JpegSegmentWalk.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

// Most heads (the Exif segment with its preview) fit the first read.
constexpr std::size_t kFirstRead = 64 * 1024;

}  // namespace

bool JpegFileHead::Read(std::istream& in, std::vector<std::uint8_t>* head)
{
    if (!head)
        return false;
    head->clear();
    in.clear();
    if (!in.seekg(0))
        return false;
    try {
        std::size_t want = kFirstRead;
        for (;;) {
            const std::size_t had = head->size();
            head->resize(want);
            in.read(reinterpret_cast<char*>(head->data() + had), std::streamsize(want - had));
            head->resize(had + std::size_t(in.gcount()));
            if (head->size() < want)
                return in.eof();
            std::size_t reached = 0;
            const auto ignore = [](const JpegSegment&) {};
            if (JpegSegmentWalk::Walk(head->data(), head->size(), ignore, &reached)
                != JpegSegmentWalk::Stop::kOutOfBytes)
                return true;
            // Past a long segment in one step; through stray bytes by
            // doubling, so a damaged file is walked a few times at most.
            want = std::max(reached + 4 + kFirstRead, 2 * head->size());
        }
    } catch (const std::bad_alloc&) {
        head->clear();
        return false;
    }
}

}  // namespace platform
