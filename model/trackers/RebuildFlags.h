#pragma once

// What RebuildImage applies, one bit per step.
inline constexpr int kRebuildCropAndCutOut = 0x1;
inline constexpr int kRebuildSoftEdge = 0x2;
inline constexpr int kRebuildBrightnessContrast = 0x4;
inline constexpr int kRebuildSepiaMono = 0x8;
inline constexpr int kRebuildColourBalance = 0x10;
inline constexpr int kRebuildTransparency = 0x20;
// Every step, the three colour filters in one pass.
inline constexpr int kRebuildAll = 0x3F;

// How RebuildImage loads the item's picture.
inline constexpr int kLoadForOutput = 0;  // full quality, colour-managed
inline constexpr int kLoadForScreen = 2;  // as the screen shows it
