#pragma once

// The elements of an item's `itemInfo`, one bit each. Each kind writes and
// reads the same set: the writer and the reader of a kind answer it alike.
enum ItemElement : int {
    kElementProperty = 0x1,
    kElementDimensions = 0x2,
    kElementFill = 0x4,
    kElementStroke = 0x8,
    kElementTransparency = 0x10,
    kElementShadow = 0x20,
    kElementRotate = 0x40,
    kElementFlip = 0x80,
};
