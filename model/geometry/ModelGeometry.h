#pragma once

#include "platform/FlGeometry.h"

// Plain rectangle geometry of the model in page units (y grows downwards).
// Turning points and rectangles, and fitting sizes, is GeometryHelpers' job;
// it builds on these, never the other way round.

FlRect MakeRectFromCorners(FlPoint topLeft, FlPoint bottomRight);
// The centre, halves truncated toward zero.
void GetRectCenter(const FlRect* rect, FlPoint* out);
FlPoint GetRectCenter(const FlRect& rect);
// Moves the point, or the rectangle's four edges, by the offset in place and
// answers a copy of the result.
FlPoint OffsetPointAndCopy(FlPoint* point, FlSize offset);
FlRect OffsetRectAndCopy(FlRect* rect, FlSize offset);
// Each side moved by its delta, or every side pushed out by `by`; sides that
// page units cannot hold are clamped, as the handles of a far-bowed text
// frame lie near their limits.
FlRect MoveSidesClamped(const FlRect& r, int dl, int dt, int dr, int db);
FlRect InflateClamped(const FlRect& r, int by);
// The rectangle of the size whose centre (as GetRectCenter finds it) is
// `centre`.
FlRect MakeRectAroundCenter(FlPoint centre, FlSize size);
// (centre x, top) and (centre x, bottom), the centre x an integer half.
FlPoint GetRectTopCenter(const FlRect& r);
FlPoint GetRectBottomCenter(const FlRect& r);

// The smaller left and top and the larger right and bottom; the rectangles
// are taken as they are (not normalised, empty ones included).
FlRect UnionModelRects(const FlRect& a, const FlRect& b);
// The overlap of two rectangles. False, leaving `out` untouched, when they do
// not overlap; rectangles that only touch do not overlap.
bool IntersectModelRects(FlRect* out, const FlRect& a, const FlRect& b);
// |right - left| and |bottom - top|.
void GetModelRectSize(const FlRect& r, FlSize* out);
// Swaps the edges where needed so that left <= right and top <= bottom.
void NormalizeModelRect(FlRect& r);
bool EqualModelRects(const FlRect& a, const FlRect& b);

// The rectangle of swapped width and height about the same centre: where a
// picture turned a quarter is placed.
FlRect SwapRectAboutCenter(const FlRect& r);
