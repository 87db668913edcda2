/*
 * Reorders the targets within a copy of the current array: to the end, to the start, or one step
 * either way. PositionsOf finds the targets' indexes, Reorder rearranges the copy by them, and the
 * base class pushes the result. When nothing can move, the build still answers kCmdOk and an array
 * in the same order is pushed.
 */
#include "model/commands/CFLCmdChangeZOrder.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"

#include <utility>

namespace {

// The positions of the targets in the array, matched in order; targets not
// found are passed over.
std::vector<std::size_t> PositionsOf(const ItemArray& array, const std::vector<CFLAbstractTracker*>& targets)
{
    std::vector<std::size_t> positions;
    // Each search resumes behind the last match, so the targets must come in array order: in A B
    // C, the targets C, A yield only C. This keeps the positions ascending, as the functions below
    // need.
    std::size_t next = 0;
    for (CFLAbstractTracker* target : targets) {
        for (std::size_t i = next; i < array.size(); ++i) {
            if (array[i] == target) {
                positions.push_back(i);
                next = i + 1;
                break;
            }
        }
    }
    return positions;
}

// The array without the entries at the positions (ascending), which are
// appended to `moved` in order.
ItemArray WithoutPositions(const ItemArray& array, const std::vector<std::size_t>& positions, ItemArray* moved)
{
    ItemArray rest;
    rest.reserve(array.size());
    // p steps through the positions alongside i, which works only because they ascend.
    std::size_t p = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (p < positions.size() && positions[p] == i) {
            moved->push_back(array[i]);
            ++p;
        } else {
            rest.push_back(array[i]);
        }
    }
    return rest;
}

void Reorder(ItemArray* array, const std::vector<std::size_t>& positions, int orderType)
{
    if (positions.empty())
        return;
    // A position was found, so the array is not empty and the subtraction cannot wrap.
    const std::size_t last = array->size() - 1;
    switch (orderType) {
    case 0:
    case 3: {
        if ((orderType == 0 && positions.back() == last) || (orderType == 3 && positions.front() == 0))
            return;
        ItemArray moved;
        ItemArray rest = WithoutPositions(*array, positions, &moved);
        if (orderType == 0)
            rest.insert(rest.end(), moved.begin(), moved.end());
        else
            rest.insert(rest.begin(), moved.begin(), moved.end());
        *array = std::move(rest);
        return;
    }
    case 1:
        if (positions.back() == last)
            return;
        // The highest goes first so that neighbours keep their order: A B C D with positions 0 and
        // 1 becomes A C B D, then C A B D. From the lowest up, A would be carried two places and B
        // none.
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
            std::swap((*array)[*it], (*array)[*it + 1]);
        return;
    case 2:
        if (positions.front() == 0)
            return;
        // Downwards the lowest goes first for the same reason, and the check above keeps position
        // - 1 from wrapping.
        for (std::size_t position : positions)
            std::swap((*array)[position], (*array)[position - 1]);
        return;
    default:
        return;
    }
}

}  // namespace

CFLCmdChangeZOrder::CFLCmdChangeZOrder(const std::vector<CFLAbstractTracker*>& trackers, int orderType)
    : CFLCmdChangeCurrentItemArray(trackers)
    , orderType_(orderType)
{
}

int CFLCmdChangeZOrder::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    CFLJobController* controller = Controller();
    if (!controller)
        return kCmdMissing;
    controller->NumberItems();
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdNotApplicable;
    // The copy shares the trackers and leaves the current array as it is, for undo to return to.
    auto array = std::make_unique<ItemArray>(*current);
    Reorder(array.get(), PositionsOf(*array, targets_), orderType_);
    *out = std::move(array);
    return kCmdOk;
}
