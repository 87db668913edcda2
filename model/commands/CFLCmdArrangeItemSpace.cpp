/*
 * Spreads the targets along one direction in two passes. The first pass only measures: it gathers
 * the union of the extents, the sum of their lengths and a record per target, from which the gap
 * and the order follow. The second walks the sorted records with a running position p and moves
 * each target there by a child move. Nothing moves before the gap and the order are fixed, so both
 * rest on the original places.
 */
#include "model/commands/CFLCmdArrangeItemSpace.h"

#include "model/CmdResult.h"
#include "model/commands/ArrangeExtents.h"
#include "model/commands/CFLCmdMove.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kHorizontal = 256;
constexpr int kVertical = 512;

// The start edge as first measured, with the z index to decide between equal starts.
struct Placed {
    CFLAbstractTracker* tracker;
    std::int64_t position;
    int zIndex;
};

}  // namespace

CFLCmdArrangeItemSpace::CFLCmdArrangeItemSpace(const std::vector<CFLAbstractTracker*>& trackers, int direction,
                                               bool useOutline)
    : direction_(direction)
    , useOutline_(useOutline)
{
    targets_ = trackers;
}

int CFLCmdArrangeItemSpace::Execute()
{
    FlSize page;
    // The page length is used only when the gap is 0, but a page size is required in both cases.
    if (!ReadPageSize(Controller(), &page) || (direction_ != kHorizontal && direction_ != kVertical))
        return kCmdNotApplicable;
    const bool across = direction_ == kHorizontal;
    const auto length = [across](const FlRect& r) -> std::int64_t {
        return across ? std::abs(std::int64_t(r.right) - r.left) : std::abs(std::int64_t(r.bottom) - r.top);
    };
    const auto start = [across](const FlRect& r) -> std::int64_t { return across ? r.left : r.top; };

    // The union of the extents, the sum of their lengths, and one record
    // per target that can be measured.
    FlRect all{};
    bool any = false;
    std::int64_t sum = 0;
    std::int64_t n = 0;
    std::vector<Placed> placed;
    for (CFLAbstractTracker* tracker : targets_) {
        if (!tracker)
            continue;
        ++n;
        FlRect r;
        if (!ReadExtent(tracker, useOutline_, &r))
            continue;
        all = any ? FlRect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                           std::max(all.bottom, r.bottom)}
                  : r;
        any = true;
        sum += length(r);
        placed.push_back({tracker, start(r), tracker->GetCloneIndex()});
    }
    const std::int64_t span = any ? length(all) : 0;
    std::int64_t gap = 0;
    // Extents 0-100, 150-250 and 400-500 have a span of 500 and a sum of 300, so the gap is 200 /
    // 2 = 100 and the middle one goes to 200. The division drops any remainder. Two targets with
    // room between them already have their one gap, hence the minimum of three.
    if (sum < span) {
        if (n < 3)
            return kCmdNotApplicable;
        gap = (span - sum) / (n - 1);
    } else if (n < 2) {
        return kCmdNotApplicable;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.position != b.position ? a.position < b.position : a.zIndex < b.zIndex;
    });

    const std::int64_t pageLength = across ? page.cx : page.cy;
    try {
        std::int64_t p = 0;
        for (const Placed& record : placed) {
            FlRect r;
            if (!ReadExtent(record.tracker, useOutline_, &r))
                continue;
            const std::int64_t w = length(r);
            if (p == 0)
                p = record.position;
            // With a page length of 1000, p 950 and w 100, p becomes 900 and the extent ends on
            // the page edge. The next target then starts from 1000 and is pulled back as well, so
            // targets at the edge may overlap.
            if (gap == 0 && p + w > pageLength)
                p = pageLength - w;
            const std::int64_t offset = p - start(r);
            if (offset != 0) {
                const std::vector<CFLAbstractTracker*> one{record.tracker};
                const int dx = across ? int(offset) : 0;
                const int dy = across ? 0 : int(offset);
                // A move that fails is freed, and the next target takes its
                // place.
                if (RunAndAdd(std::make_unique<CFLCmdMove>(&one, dx, dy)) != kCmdOk)
                    continue;
            }
            // A target already in place needs no move but still takes up its length and gap.
            p += w + gap;
        }
    } catch (...) {
        TakeBackChildren();
        throw;
    }
    return kCmdOk;
}
