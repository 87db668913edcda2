#pragma once

#include "model/records/ColorRGB.h"
#include "platform/FlGeometry.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstdint>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// The element forms that several item elements share, read from a page
// file. Values from a file may be anything: each reader narrows what it
// reads to the range its record holds.

// The 16-bit field of a record; a value beyond it takes the nearest end.
std::int16_t ClampToInt16(int value);

// Whether a page coordinate read from a file lies within
// CFLAbstractTracker::kCoordinateLimit.
bool IsPlaceableCoordinate(int value);

// The `color` child of parent (attributes `red`, `green`, `blue`, a missing
// one 0); false, *out untouched, without it.
bool ReadItemColorElement(const xercesc::DOMElement* parent, ColorRGB* out);

// Whether every side of the rectangle is a placeable coordinate.
bool IsPlaceableRect(const FlRect& rect);

// The `topLeft` and `bottomRight` children of dimensionsInfo as left, top,
// right, bottom; false, *out untouched, when either child or one of their
// `horizontal` and `vertical` attributes is missing.
bool ReadDimensionsRect(const xercesc::DOMElement* dimensionsInfo, FlRect* out);

// The `degree` value of rotateInfo brought into [0, 360]; 0 without
// `degree`, and for an angle that cannot be reduced (not finite, or beyond a
// float).
float ReadRotateDegree(const xercesc::DOMElement* rotateInfo);
