#pragma once

// The class of a tracker: one bit per level of its class tree. Code tests a
// tracker's class with these bits and with the exact codes below.
enum TrackerType : int {
    kTrackerBitLine = 0x1,
    kTrackerBitRect = 0x2,
    kTrackerBitGroup = 0x4,
    kTrackerBitImageFrame = 0x8,
    kTrackerBitPhotoFrame = 0x10,
    kTrackerBitClipartFrame = 0x20,
    kTrackerBitGuide = 0x40,
    kTrackerBitVertical = 0x80,
    kTrackerBitFigure = 0x100,
    kTrackerBitTextFrame = 0x200,
    kTrackerBitLayoutFrame = 0x400,

    kTrackerLine = 0x1,
    kTrackerHorizontalGuide = 0x41,
    kTrackerVerticalGuide = 0xC1,
    kTrackerRect = 0x2,  // also the plain image frame
    kTrackerFigure = 0x102,
    kTrackerGroup = 0x6,
    kTrackerClipartFrame = 0x2A,
    kTrackerPhotoFrame = 0x1A,
    kTrackerLayoutFrame = 0x40A,
    kTrackerTextFrame = 0x202,
};

// How a photo frame places its photo: its indicate type.
enum PhotoPlacement : int {
    kPlaceFitInside = 0,  // the whole photo inside the frame
    kPlaceCover = 1,      // the photo covers the frame and is cut to it
};

// Which way a guide runs, as the page, the guide trackers and the view's guide
// flags name it.
enum GuideOrientation : int {
    kGuideVertical = 1,
    kGuideHorizontal = 2,
};

constexpr bool IsGuideTracker(int typeCode) { return (typeCode & kTrackerBitGuide) != 0; }

// The handles a selected tracker shows, one bit each; a tracker's handle mask
// says which it shows.
enum HandleKind : int {
    kHandleTopLeft = 0x1,
    kHandleTop = 0x2,
    kHandleTopRight = 0x4,
    kHandleRight = 0x8,
    kHandleBottomRight = 0x10,
    kHandleBottom = 0x20,
    kHandleBottomLeft = 0x40,
    kHandleLeft = 0x80,
    kHandleCentre = 0x100,  // a position only: no handle is made for it
    kHandleRotate = 0x200,
    kHandleTextCurve = 0x400,
    kHandleLineStart = 0x800,
    kHandleLineEnd = 0x10000,
};

// The handles that resize: the eight sides and corners and the two line ends.
inline constexpr int kResizeHandles = 0x108FF;

// The handle masks the concrete trackers set.
inline constexpr int kHandleMaskGroup = kHandleRotate;
inline constexpr int kHandleMaskLine = kHandleLineStart | kHandleLineEnd;
inline constexpr int kHandleMaskLayoutFrame = kResizeHandles;
inline constexpr int kHandleMaskRect = kResizeHandles | kHandleRotate;
inline constexpr int kHandleMaskTextFrame = kHandleMaskRect | kHandleTextCurve;

// What a hit test answers besides a handle kind: the tracker's body, a guide
// (whose code tells the edit mode which way it may be dragged), or a miss.
inline constexpr int kHitNone = 0;
inline constexpr int kHitBody = 0x20000;
inline constexpr int kHitVerticalGuide = 0x80000;
inline constexpr int kHitHorizontalGuide = 0x100000;
