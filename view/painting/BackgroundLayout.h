#pragma once

#include "platform/FlGeometry.h"

// Where a background picture goes on the page, in page units, from the page's
// rectangle or size and the picture's physical size.

// The largest rectangle of the picture's aspect inside the page, centred on
// the page's centre. False for an empty page or picture.
bool FitBackgroundRect(const FlRect& page, FlSize picture, FlRect* out);

// Tiles start at the page's origin, one picture size apart. Each is drawn
// kTileOverlap larger on every side, so that neighbours overlap and no seam
// shows between them.
inline constexpr int kTileOverlap = 20;

struct BackgroundTile {
    FlPoint corner;
    FlSize size;
};

// Enough rows and columns to cover the page: |height| / tile height + 1 and
// |width| / tile width + 1. False for a tile without area.
bool CountBackgroundTiles(FlSize page, FlSize tile, int* rows, int* columns);
BackgroundTile GetBackgroundTile(FlSize tile, int row, int column);
