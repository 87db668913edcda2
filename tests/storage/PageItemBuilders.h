/*
 * Builders that return a tracker under unique ownership, so results can be collected in an Owned
 * vector and passed on. That vector goes either to Group, which nests the trackers inside a group
 * item, or to Place, which gives them to a page. Once Place has succeeded, the page side holds the
 * trackers and the test must not delete them.
 */
#pragma once

// Trackers with their items, made the way a page holds them, for tests that
// write and read pages.

#include "common/CFLString.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace pageitems {

using Owned = std::vector<std::unique_ptr<CFLAbstractTracker>>;

inline std::unique_ptr<CFLTrackerFigure> Figure(const FlRect& r, int kind = kItemRectangle)
{
    auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
    figure->SetItem(std::make_unique<CFLItemFigure>(kind));
    return figure;
}

inline std::unique_ptr<CFLTrackerGroup> Group(Owned members)
{
    // The group starts with the fixed rectangle 0, 0, 1, 1; nothing here works out bounds from the
    // members.
    auto group = std::make_unique<CFLTrackerGroup>(0, 0, 1, 1);
    auto item = std::make_unique<CFLItemGroup>();
    item->AdoptChildren(std::move(members));
    group->SetItem(std::move(item));
    return group;
}

// A photo frame, empty without an image id.
inline std::unique_ptr<CFLTrackerPhotoFrame> Photo(const FlRect& r, const char* imageId)
{
    auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
    if (imageId)
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, imageId));
    return frame;
}

inline std::unique_ptr<CFLTrackerTextFrame> TextFrame(const FlRect& r, const char* text)
{
    auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
    frame->SetItem(std::make_unique<CFLItemText>());
    auto content = std::make_unique<CFLString>(text);
    frame->SetText(content);
    return frame;
}

// Hands the trackers to the page as its current array.
inline void Place(CFLPage& page, Owned trackers)
{
    auto array = std::make_unique<ItemArray>();
    for (auto& tracker : trackers)
        array->push_back(tracker.get());
    // A refused array makes ASSERT_TRUE leave Place early, and the vector still owns the trackers
    // and frees them. Released before this check, they would leak.
    ASSERT_TRUE(page.AddItemArray(std::move(array)));
    for (auto& tracker : trackers)
        tracker.release();
}

}  // namespace pageitems
