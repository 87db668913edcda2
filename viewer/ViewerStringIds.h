#pragma once

// The ids in the photo viewer's own string table that its windows show,
// named once for all of them. "Viewer" in the names keeps them apart from the
// editor's ids, which index another table.
inline constexpr unsigned kStringViewerMarked = 4032;
inline constexpr unsigned kStringViewerZoom = 4033;
inline constexpr unsigned kStringViewerCounter = 4034;
inline constexpr unsigned kStringViewerLoading = 4035;
inline constexpr unsigned kStringViewerLowMemory = 4036;
