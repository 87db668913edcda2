#pragma once

#include "platform/FlGeometry.h"

#include <cstdint>
#include <vector>

// Geometry of rotated rectangles and lines in page units (0.01 mm, y down).
// Angles are degrees; positive angles turn clockwise on the page. Real results
// become page units by truncation toward zero.

// The one rule for turning points: about (0, 0), each coordinate truncated
// toward zero and clamped into page units; answers 1. Quarter turns are
// exact, and an angle that is not finite turns nothing.
int RotatePoint(FlPoint* point, double degrees);
void RotatePoints(std::vector<FlPoint>& points, float degrees, int cx, int cy);
// `p` turned about `centre`, as RotatePoints turns each point; coordinates
// that page units cannot hold are clamped, so points computed beyond them
// (as on a far-bowed text arc) may be given wide.
FlPoint RotatePointAbout(FlPoint p, float degrees, FlPoint centre);
FlPoint RotatePointAbout(std::int64_t x, std::int64_t y, float degrees, FlPoint centre);

// The rectangle of `r`'s size whose centre is `r`'s centre turned by
// `degrees` about (px, py); sides that page units cannot hold are clamped.
FlRect TurnRectCentreAbout(const FlRect& r, float degrees, int px, int py);
// Brings the angle into [0, 360]; false (and 0) for an angle that cannot be
// reduced, such as an infinite one.
bool NormalizeAngle(float* degrees);
bool NormalizeAngleInt(int* degrees);

// What a turn asked of an object at `current` degrees comes to: `degrees` is
// the turn itself when `relative`, else the angle to turn to. A whole number
// of turns leaves the object as it is (kNoTurn, still a success); a turn that
// is not finite, or whose result cannot be reduced into [0, 360), is refused
// before the object changes anything.
struct AngleTurn {
    enum Outcome { kNoTurn, kTurn, kRefused };
    Outcome outcome = kRefused;
    float delta = 0.0f;  // the turn, in degrees
    float angle = 0.0f;  // the angle after it, in [0, 360)
};
AngleTurn ResolveAngleTurn(float current, float degrees, bool relative);

// Eighths of the circle: 1, 2, 4, 8 for the upper half from 0 degrees, and the
// same codes repeated four bits higher for the opposite eighths; 0 outside
// [0, 360].
int GetAngleOctant(float degrees);

float GetAngleBetweenLines(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
double GetLineAngle(int x1, int y1, int x2, int y2);
// Moves the dragged end of the line from `start` to `end` so that the line
// runs horizontally, vertically or at 45 degrees, whichever its direction is
// nearest; `handleKind` 0x800 drags the start point, 0x10000 the end point,
// any other kind changes nothing. A diagonal keeps the longer of the two
// spans. Coordinates that page units cannot hold are clamped.
void ConstrainLineTo45(FlPoint* start, FlPoint* end, int handleKind);
bool GetLineEquation(const FlPoint* p1, const FlPoint* p2, double* slope, double* intercept);
double GetPointDistance(int x1, int y1, int x2, int y2);
void GetMidpoint(FlPoint* out, int x1, int y1, int x2, int y2);

// The largest size of (w, h)'s aspect inside the box, and its scale factor;
// -1 (and the box) for an empty box or a size that page units cannot hold. A
// zero size is answered unchanged with factor 1.
double FitSizeInside(int w, int h, int boxW, int boxH, FlSize* out);
// The smallest size of (w, h)'s aspect covering the box, and its scale factor;
// -1 as FitSizeInside, a zero size answered unchanged with factor 1.
double FitSizeCovering(int w, int h, int boxW, int boxH, FlSize* out);
// Where a picture of `image`'s size is placed in `frame`: of the picture's
// aspect, the largest inside the frame or, with `cover`, the smallest
// covering it; centred by moving each side of the frame by half the
// difference of the sizes (integer halves). With `swapFrame` the frame is
// first swapped about its centre. False for an empty frame or a placement
// that page units cannot hold.
bool PlaceFittedRect(const FlRect& frame, FlSize image, bool cover, bool swapFrame, FlRect* out);

bool IsPointInEllipse(int x, int y, int left, int top, int right, int bottom);
bool IsPointInRoundRect(int x, int y, int left, int top, int right, int bottom);

bool GetPointsBounds(const std::vector<FlPoint>& points, FlRect* out);
// The corners top-left, top-right, bottom-right, bottom-left turned about the
// centre given, or the rectangle's own.
bool GetRotatedCorners(int left, int top, int right, int bottom, float angle,
                       std::vector<FlPoint>* out, const FlPoint* centre);
bool GetRotatedBounds(int left, int top, int right, int bottom, float angle, FlRect* out,
                      const FlPoint* centre);
// Turns a parallelogram (a rotated rectangle after an unequal scale) back into
// the nearest rotated rectangle about the same centre.
bool SquareRotatedRect(std::vector<FlPoint>& corners, float* angle);

// A member's rectangle and angle, or line, moved along with a frame that
// changed from oldFrame to newFrame.
bool MapRectBetweenFrames(const FlRect* oldFrame, const FlRect* newFrame, float frameAngle,
                          const FlRect* rect, FlRect* out, float* angle);
bool MapLineBetweenFrames(const FlRect* oldFrame, const FlRect* newFrame, float frameAngle,
                          const FlPoint* start, const FlPoint* end, FlPoint* outStart,
                          FlPoint* outEnd, float* angle);

// The pointer shape for a tracker hit code at an item angle; -1 for none.
int GetCursorKindForHit(int hitCode, float angle);
// Resize kinds 0-3 turned in eighths of the circle; other kinds unchanged.
int RotateCursorKind(int kind, float angle);
