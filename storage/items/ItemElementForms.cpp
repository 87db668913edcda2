/*
 * Reads the colour, rectangle and angle forms that several item elements have in common, and holds
 * the range checks for numbers from a page file. There are two ways to treat a number out of
 * range: 16-bit fields are clamped to the nearest end, while coordinates are only tested, and the
 * caller decides what to refuse. ReadDimensionsRect does not test its result, so its caller has to
 * pass it to IsPlaceableRect.
 */
#include "storage/items/ItemElementForms.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/xml/XMLHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

std::int16_t ClampToInt16(int value)
{
    // 40000 becomes 32767 and -40000 becomes -32768; a plain cast would typically wrap 40000 to
    // -25536.
    return std::int16_t(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max()));
}

bool IsPlaceableCoordinate(int value)
{
    return value >= -CFLAbstractTracker::kCoordinateLimit
        && value <= CFLAbstractTracker::kCoordinateLimit;
}

bool IsPlaceableRect(const FlRect& rect)
{
    return IsPlaceableCoordinate(rect.left) && IsPlaceableCoordinate(rect.top)
        && IsPlaceableCoordinate(rect.right) && IsPlaceableCoordinate(rect.bottom);
}

bool ReadItemColorElement(const DOMElement* parent, ColorRGB* out)
{
    const DOMElement* color = FindXMLChildElement(parent, "color");
    if (!color)
        return false;
    out->red = ClampToInt16(GetXMLAttributeInt(color, "red"));
    out->green = ClampToInt16(GetXMLAttributeInt(color, "green"));
    out->blue = ClampToInt16(GetXMLAttributeInt(color, "blue"));
    return true;
}

bool ReadDimensionsRect(const DOMElement* dimensionsInfo, FlRect* out)
{
    const DOMElement* topLeft = FindXMLChildElement(dimensionsInfo, "topLeft");
    const DOMElement* bottomRight = FindXMLChildElement(dimensionsInfo, "bottomRight");
    // All four attributes are checked before *out is written. A missing coordinate is therefore
    // refused, not taken as 0.
    for (const DOMElement* corner : {topLeft, bottomRight}) {
        if (!HasXMLAttribute(corner, "horizontal") || !HasXMLAttribute(corner, "vertical"))
            return false;
    }
    *out = {GetXMLAttributeInt(topLeft, "horizontal"), GetXMLAttributeInt(topLeft, "vertical"),
            GetXMLAttributeInt(bottomRight, "horizontal"),
            GetXMLAttributeInt(bottomRight, "vertical")};
    return true;
}

float ReadRotateDegree(const DOMElement* rotateInfo)
{
    const DOMElement* degree = FindXMLChildElement(rotateInfo, "degree");
    if (!degree)
        return 0.0f;
    // The test below is a negated <= so that NaN, for which the comparison is false, is refused
    // too.
    const double value = GetXMLAttributeDouble(degree, "value");
    // A double beyond a float would overflow the conversion.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return 0.0f;
    float angle = float(value);
    NormalizeAngle(&angle);
    return angle;
}
