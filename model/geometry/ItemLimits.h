#pragma once

// How many items of each family one page holds. The page refuses an item past
// its family's limit (CountItemKind answers the limit's code), and the menu
// rules, the tool pane, the palettes and the text editor ask here before they
// offer to add one, so that what they offer and what the page takes agree.
// The limits sit beside the item counts, below the model, so that the
// counting itself reads them too.
namespace ItemLimits {

// Photo frames with and without a photo together (item kinds 5 and 10).
inline constexpr int kMaxPhotoFrames = 25;
inline constexpr int kMaxTexts = 25;
inline constexpr int kMaxCliparts = 20;
// Lines and figures together.
inline constexpr int kMaxShapes = 20;
inline constexpr int kMaxLayoutFrames = 1;
// Of each orientation.
inline constexpr int kMaxGuides = 10;

// Whether a page that holds `count` items of the family takes one more.
constexpr bool CanAddPhotoFrame(int count) { return count < kMaxPhotoFrames; }
constexpr bool CanAddText(int count) { return count < kMaxTexts; }
constexpr bool CanAddClipart(int count) { return count < kMaxCliparts; }
constexpr bool CanAddLayoutFrame(int count) { return count < kMaxLayoutFrames; }
constexpr bool CanAddGuide(int count) { return count < kMaxGuides; }

// How many more the page takes: negative when it already holds more than its
// limit (a page of an older job may).
constexpr int PhotoFrameRoom(int count) { return kMaxPhotoFrames - count; }
constexpr int TextRoom(int count) { return kMaxTexts - count; }

}  // namespace ItemLimits
