/*
 * Checks how LimitSelection cuts a selection down to six entries, given the entries selected
 * before and the caret. Each row names the selection, the previous entries, the caret and the
 * expected kept and dropped lists.
 */
#include "viewer/SelectionLimit.h"

#include <gtest/gtest.h>

namespace {

std::vector<bool> Selected(int count, std::vector<int> entries)
{
    std::vector<bool> selected(static_cast<std::size_t>(count), false);
    for (int entry : entries)
        selected[static_cast<std::size_t>(entry)] = true;
    return selected;
}

TEST(SelectionLimit, KeepsNewEntriesThenTheOldOnesNearestTheCaret)
{
    // The order of kept matters: the entry nearest the caret comes last. With caret 4 and all ten
    // new, the walk goes 4, 5, 3, 6, 2, 7, which read backwards is the expected list; 0, 1, 8 and
    // 9 are dropped.
    const struct {
        const char* name;
        std::vector<int> selected;
        std::vector<int> previous;
        int caret;
        std::vector<int> kept;
        std::vector<int> dropped;
    } rows[] = {
        {"a seventh after the six", {0, 1, 2, 3, 4, 5, 9}, {0, 1, 2, 3, 4, 5}, 9, {1, 2, 3, 4, 5, 9}, {0}},
        {"a seventh before the six", {0, 4, 5, 6, 7, 8, 9}, {4, 5, 6, 7, 8, 9}, 0, {8, 7, 6, 5, 4, 0}, {9}},
        {"a range of new ones past the limit", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0}, 9, {4, 5, 6, 7, 8, 9},
         {0, 1, 2, 3}},
        {"the walk takes turns from the caret", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 4, {7, 2, 6, 3, 5, 4},
         {0, 1, 8, 9}},
        {"within the limit nothing is dropped", {2, 5}, {2}, 5, {2, 5}, {}},
        {"nothing selected", {}, {3}, 3, {}, {}},
    };
    for (const auto& row : rows) {
        const flviewer::SelectionLimit limit = flviewer::LimitSelection(Selected(10, row.selected), row.previous, row.caret);
        EXPECT_EQ(limit.kept, row.kept) << row.name;
        EXPECT_EQ(limit.dropped, row.dropped) << row.name;
    }
}

}  // namespace
