#pragma once

// The cursor kinds of the drawing and hand modes, rows of the view's cursor
// table.
enum ModeCursorKind : int {
    kCursorUnchanged = -1,
    kCursorShapeCross = 15,
    kCursorTextBar = 16,
    kCursorHandOpen = 17,
    kCursorHandClosed = 18,
};
