#pragma once

// The flip word of an item: mirroring about the item's centre. Both bits may
// be set; 0 is not mirrored.
enum FlipWord : int {
    kFlipNone = 0,
    kFlipHorizontal = 0x1,  // x scale -1
    kFlipVertical = 0x100,  // y scale -1
};

constexpr bool IsFlippedHorizontally(int flip) { return (flip & kFlipHorizontal) != 0; }
constexpr bool IsFlippedVertically(int flip) { return (flip & kFlipVertical) != 0; }
