#pragma once

#include <cstdint>

// The result codes shared by the controller, the job, the page, the undo
// history, the commands, the modes, the trackers and the view adapter.
// 1 is success; every other value means the operation was not done (or, for a
// command, was undone again) and nothing was recorded in the history.
// Only the page-limit codes, kCmdNoEmptyPhotoFrame and kCmdProfileMissing are
// ever shown to the user; every other code is silent.
enum CmdResult : int {
    kCmdOk = 1,
    kCmdPhotoLimit = -3,          // more than 25 photo frames (kinds 5 and 10)
    kCmdClipartLimit = -4,        // more than 20 clip-art items
    kCmdShapeLimit = -5,          // more than 20 lines and figures together
    kCmdLayoutFrameLimit = -7,    // a second layout frame, or none to replace
    kCmdTextLimit = -8,           // more than 25 text items
    kCmdVerticalGuideLimit = -10,   // more than 10 guides of item kind 13
    kCmdHorizontalGuideLimit = -11, // more than 10 guides of item kind 12
    kCmdNotApplicable = -12,      // not for this mode or these items, or the command failed
    kCmdCannotUndo = -13,         // nothing to undo, or the command's undo failed
    kCmdCannotRedo = -14,         // nothing to redo, or the command's redo failed
    kCmdNotRecorded = -15,        // no command given, or no job to record it in
    kCmdOutOfMemory = -16,
    kCmdImageNotInDatabase = -18,
    kCmdMissing = -20,            // a missing object or argument
    kCmdNothingSelected = -21,    // the edit mode has nothing to act on
    kCmdNotDragging = -22,
    kCmdWrongItemKind = -23,
    kCmdTrackerRefusedItem = -24,
    kCmdCannotBuild = -26,        // an item, the page size or the visible area is unavailable
    kCmdImageOutputFailed = -27,
    kCmdEditorTextPut = -28,      // answer of putting text into the in-place editor
    kCmdUnchanged = -29,          // an unhandled double click; the editor's text is unchanged
    kCmdShadowFailed = -30,
    kCmdNoShadow = -31,
    kCmdShadowNotSupported = -32,
    kCmdAssociationRefused = -33,
    kCmdNotAssociated = -34,
    kCmdNoLayoutFrame = -35,
    kCmdDrawingPrecondition = -36,
    kCmdCaptionText = -37,
    kCmdNoCurrentPage = -38,
    kCmdPageIndexOutOfRange = -40,
    kCmdNeighbourPageFailed = -42,
    kCmdSelectAllUnsupported = -43,
    kCmdUnknownImagePathKind = -44,
    kCmdNoEmptyPhotoFrame = -45,
    kCmdProfileMissing = -46,
    kCmdBackgroundImageFailed = -47,
    kCmdDrawingFailed = -48,
    kCmdBackgroundDrawFailed = -49,
};

// The codes that break a per-page item limit; the callers show one message
// naming all limits for any of them.
constexpr bool IsPageLimitResult(int code)
{
    return code == kCmdPhotoLimit || code == kCmdClipartLimit || code == kCmdShapeLimit
        || code == kCmdLayoutFrameLimit || code == kCmdTextLimit
        || code == kCmdVerticalGuideLimit || code == kCmdHorizontalGuideLimit;
}

// The editing modes. The ids are single bits, but exactly one is used at a
// time; kModeNone is what the controller reports while it has no mode.
enum ModeId : int {
    kModeNone = 0,
    kModeEdit = 1,
    kModeText = 2,
    kModeRectangle = 4,
    kModeRoundRect = 8,
    kModeOval = 16,
    kModeLine = 32,
    kModeHand = 64,
};

constexpr bool IsKnownModeId(int id)
{
    return id == kModeEdit || id == kModeText || id == kModeRectangle || id == kModeRoundRect
        || id == kModeOval || id == kModeLine || id == kModeHand;
}

// A point in page units, as the modes and trackers pass drag points around.
struct CFLPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CFLPoint&, const CFLPoint&) = default;
};
