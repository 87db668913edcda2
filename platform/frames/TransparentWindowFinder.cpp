/*
 * Finds the photo windows of a picture by flood filling its fully transparent pixels.
 * TransparentMarks reduces the picture to one mark a pixel, and Find scans the marks row by row,
 * handing each pixel still marked transparent to RegionFiller. Take marks the region's pixels as
 * taken, so the scan meets each region once. Regions that are large enough are then sorted and
 * turned into fractions of the picture.
 */
#include "platform/frames/TransparentWindowFinder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

enum Mark : std::uint8_t { kOpaque, kTransparent, kTaken };

struct Region {
    int left = 0;
    int top = 0;
    int right = 0;  // inclusive
    int bottom = 0; // inclusive
    std::int64_t pixels = 0;
};

struct Seed {
    int x = 0;
    int y = 0;
};

// Works on the caller's marks through a reference, so they must outlive the filler and keep their
// size. The seed list is a member, so its memory is reused from one region to the next.
class RegionFiller {
public:
    RegionFiller(std::vector<Mark>* marks, int width, int height)
        : marks_(*marks)
        , width_(width)
        , height_(height)
    {
    }

    // Takes the region holding (x, y) a row run at a time, so that the work
    // list grows with the runs, not with the pixels.
    Region Take(int x, int y)
    {
        Region region{x, y, x, y, 0};
        seeds_.assign(1, Seed{x, y});
        while (!seeds_.empty()) {
            const Seed seed = seeds_.back();
            seeds_.pop_back();
            // A run can be seeded more than once, as when two separate runs above touch the same
            // wide run below. The later seeds find it taken and are dropped.
            if (At(seed.x, seed.y) != kTransparent)
                continue;
            int first = seed.x;
            while (first > 0 && At(first - 1, seed.y) == kTransparent)
                --first;
            int last = seed.x;
            while (last + 1 < width_ && At(last + 1, seed.y) == kTransparent)
                ++last;
            std::fill(Row(seed.y) + first, Row(seed.y) + last + 1, kTaken);
            region.left = std::min(region.left, first);
            region.right = std::max(region.right, last);
            region.top = std::min(region.top, seed.y);
            region.bottom = std::max(region.bottom, seed.y);
            region.pixels += last - first + 1;
            // The rows above and below are searched only from `first` to `last`, not one pixel
            // wider, so regions that touch just at a corner stay separate.
            if (seed.y > 0)
                SeedRuns(first, last, seed.y - 1);
            if (seed.y + 1 < height_)
                SeedRuns(first, last, seed.y + 1);
        }
        return region;
    }

private:
    Mark* Row(int y) { return marks_.data() + std::size_t(y) * std::size_t(width_); }
    Mark At(int x, int y) { return Row(y)[x]; }

    // Adds one seed for each transparent run that touches the span. With a span of 2 to 9 and runs
    // at 0-4 and 7-8, it seeds 2 and 7; Take then widens the first one back to 0-4.
    void SeedRuns(int first, int last, int y)
    {
        const Mark* row = Row(y);
        for (int x = first; x <= last; ++x)
            if (row[x] == kTransparent && (x == first || row[x - 1] != kTransparent))
                seeds_.push_back(Seed{x, y});
    }

    std::vector<Mark>& marks_;
    const int width_;
    const int height_;
    std::vector<Seed> seeds_;
};

// Only alpha 0 counts as transparent; a pixel of alpha 1 is already opaque here.
std::vector<Mark> TransparentMarks(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<Mark> marks(std::size_t(argb.width()) * std::size_t(argb.height()), kOpaque);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        Mark* out = marks.data() + std::size_t(y) * std::size_t(argb.width());
        for (int x = 0; x < argb.width(); ++x)
            out[x] = qAlpha(row[x]) == 0 ? kTransparent : kOpaque;
    }
    return marks;
}

}  // namespace

std::vector<FrameWindow> TransparentWindowFinder::Find(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return {};
    const int width = picture.width();
    const int height = picture.height();
    std::vector<Mark> marks = TransparentMarks(picture);
    const std::int64_t pixels = std::int64_t(width) * height;
    RegionFiller filler(&marks, width, height);
    std::vector<Region> regions;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (marks[std::size_t(y) * std::size_t(width) + std::size_t(x)] == kTransparent) {
                const Region region = filler.Take(x, y);
                // Counts the region's own pixels, not its bounding box. In a picture of 1000 x 800
                // a region needs at least 800 pixels.
                if (region.pixels * 1000 >= pixels)
                    regions.push_back(region);
            }
    // The scan meets regions by their first pixel in the top row, which need not be at the
    // region's left edge, so regions starting on the same row may come out of order.
    std::stable_sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<FrameWindow> windows;
    windows.reserve(regions.size());
    // The inclusive right and bottom edges become exclusive by adding 1: columns 100 to 299 of 400
    // give 0.25 and 0.75, and a region reaching the last column ends at exactly 1.
    for (const Region& r : regions)
        windows.push_back(FrameWindow{double(r.left) / width, double(r.top) / height, double(r.right + 1) / width,
                                      double(r.bottom + 1) / height, 0});
    return windows;
}

}  // namespace platform

