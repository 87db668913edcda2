#pragma once

// The kind of an item, as the model tests it and the page files store it as
// the item type.
enum ItemKind : int {
    kItemLine = 0,
    kItemRectangle = 1,
    kItemRoundRect = 2,
    kItemOval = 3,
    kItemText = 4,
    kItemPhoto = 5,
    kItemClipart = 6,
    kItemLayoutFrame = 7,
    kItemLayoutFrameCounted = 8,  // no class; counted with 7 by the page limits
    kItemGroup = 9,
    // No item: a photo-frame tracker that holds no photo answers it.
    kItemEmptyPhotoFrame = 10,
    kItemHorizontalGuide = 12,
    kItemVerticalGuide = 13,
    kItemShapeCounted = 14,  // no class; counted with the shapes by the page limits
    kItemShadow = 16,        // never stands in an item array
    kItemShadowImage = 17,   // never stands in an item array
};
