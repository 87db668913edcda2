#pragma once

// The marker a drag of pictures from the work palette's thumbnail lists
// carries. No picture travels with it: the page asks the palette for its
// selection when the marker is dropped.
inline constexpr char kPaletteDragMimeType[] = "application/x-folimo-palette-pictures";
