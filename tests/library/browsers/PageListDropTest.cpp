/*
 * Checks the arithmetic of dropping a page on a strip of pictures: a point becomes an insert index
 * or a cancel, and a move becomes the page's final index. Plain rectangles are enough, so no
 * widget is needed.
 */
#include "library/browsers/PageListDrop.h"

#include <gtest/gtest.h>

namespace {

// Five pictures 60 wide and 100 high with 25-pixel gaps, the first at x 10.
std::vector<QRect> FivePictures()
{
    // The step of 85 is 60 plus the gap of 25, so the left edges are 10, 95, 180, 265 and 350.
    std::vector<QRect> items;
    for (int i = 0; i < 5; ++i)
        items.emplace_back(10 + 85 * i, 2, 60, 100);
    return items;
}

constexpr int kStripRight = 1200;

TEST(PageListDropTest, GapsAndCancelsFollowThePictures)
{
    struct Row {
        const char* name;
        QPoint point;
        bool cancelled;
        int insertIndex;
    };
    // Picture 0 ends at 70 and picture 1 starts at 95: x 78 gives index 1, but 92, three pixels
    // before the border, cancels.
    const Row rows[] = {
        {"left of the first picture", {3, 50}, false, 0},
        {"within 15 px of the edge", {-8, 50}, false, 0},
        {"gap after picture 0", {78, 50}, false, 1},
        {"gap between pictures 3 and 4", {335, 50}, false, 4},
        {"right of the last picture", {420, 50}, false, 5},
        {"on a picture", {40, 50}, true, -1},
        {"just left of a picture's border", {92, 50}, true, -1},
        {"far right of the last picture", {600, 50}, true, -1},
        {"above the strip", {78, -1}, true, -1},
        {"below the pictures less 5", {78, 96}, true, -1},
        {"more than 10 left of the strip", {-11, 50}, true, -1},
        {"right of the strip", {kStripRight, 50}, true, -1},
    };
    for (const Row& row : rows) {
        const PageListDrop drop = PageListDrop::At(FivePictures(), kStripRight, row.point);
        EXPECT_EQ(drop.cancelled, row.cancelled) << row.name;
        EXPECT_EQ(drop.insertIndex, row.insertIndex) << row.name;
    }
}

TEST(PageListDropTest, AnEmptyStripCancels)
{
    EXPECT_TRUE(PageListDrop::At({}, kStripRight, {5, 50}).cancelled);
}

TEST(PageListDropTest, TheMovedPageClosesTheGapBehindIt)
{
    // Taking out page 0 shifts the later pages down, so 4 becomes 3.
    EXPECT_EQ(PageListDrop::MovedPageIndex(0, 4), 3);
    EXPECT_EQ(PageListDrop::MovedPageIndex(4, 0), 0);
    EXPECT_EQ(PageListDrop::MovedPageIndex(2, 2), 2);
}

}  // namespace
