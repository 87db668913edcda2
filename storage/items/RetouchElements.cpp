/*
 * Reads the children of `retouchInfo` and passes each setting to the tracker. A missing child does
 * not skip the setter: a neutral or default value is passed instead, so what the tracker held
 * before is replaced either way. Each single reader returns its setter's answer. ReadToneElements
 * bundles four of them; crop and cut-out are left out of it and have to be called separately.
 */
#include "storage/items/RetouchElements.h"

#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/items/ItemElementForms.h"
#include "storage/items/ItemFileNames.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

namespace {

// The 16-bit value of the named child's attribute; 0 without the child.
std::int16_t ChildValue(const DOMElement* parent, const char* child, const char* attribute)
{
    const DOMElement* element = FindXMLChildElement(parent, child);
    return element ? ClampToInt16(GetXMLAttributeInt(element, attribute)) : 0;
}

double CropEdge(const DOMElement* corner, const char* attribute)
{
    // Each edge is judged alone, so a crop can have some edges set and others at kNoCrop. A
    // missing edge is not 0, as a missing value is in ChildValue.
    return HasXMLAttribute(corner, attribute) ? GetXMLAttributeDouble(corner, attribute)
                                              : CropAttr::kNoCrop;
}

}  // namespace

int ReadSoftEdgeElement(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    return tracker->SetSoftEdge(ChildValue(retouchInfo, "softEdge", "value"));
}

int ReadBrightnessContrastElements(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    return tracker->SetBrightnessContrast(ChildValue(retouchInfo, "brightness", "value"),
                                          ChildValue(retouchInfo, "contrast", "value"));
}

int ReadColorBalanceElement(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    ColorRGB balance;
    // The answer can be ignored: without the colour, `balance` is untouched and its default is
    // what gets set.
    ReadItemColorElement(FindXMLChildElement(retouchInfo, "transColorInfo"), &balance);
    return tracker->SetColorBalance(balance.red, balance.green, balance.blue);
}

int ReadSepiaMonoElement(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    const DOMElement* sepiaMono = FindXMLChildElement(retouchInfo, "sepiaMono");
    // The type is passed on as a full int, while the value beside it is clamped to 16 bits.
    const int type = sepiaMono ? GetXMLAttributeInt(sepiaMono, "type") : 0;
    return tracker->SetSepiaMono(type, ChildValue(retouchInfo, "sepiaMono", "value"));
}

int ReadCropElement(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    const DOMElement* cropInfo = FindXMLChildElement(retouchInfo, "cropInfo");
    const DOMElement* topLeft = FindXMLChildElement(cropInfo, "topLeft");
    const DOMElement* bottomRight = FindXMLChildElement(cropInfo, "bottomRight");
    const CropAttr crop{CropEdge(topLeft, "horizontal"), CropEdge(topLeft, "vertical"),
                        CropEdge(bottomRight, "horizontal"), CropEdge(bottomRight, "vertical")};
    return tracker->SetCropRect(crop);
}

int ReadCutOutElement(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    CutOutAttr cutOut;
    const DOMElement* element = FindXMLChildElement(retouchInfo, "cutOut");
    std::string stored;
    // An empty path is accepted without a lookup, and its index is still read. When the path
    // cannot be read, or names no file in the shape folder, both fields keep their defaults, so
    // the index of a shape that was not found is not applied.
    if (element && ReadXMLAttributeText(element, "path", &stored)
        && (stored.empty() || ResolveCutOutFileName(stored, &cutOut.path)))
        cutOut.idxDecoFrm = ClampToInt16(GetXMLAttributeInt(element, "idxDecoFrm"));
    return tracker->SetCutOut(cutOut.path, cutOut.idxDecoFrm);
}

void ReadToneElements(const DOMElement* retouchInfo, CFLAbstractTracker* tracker)
{
    // The four answers are dropped, so a setting the tracker refuses does not keep the others from
    // being read.
    ReadSoftEdgeElement(retouchInfo, tracker);
    ReadBrightnessContrastElements(retouchInfo, tracker);
    ReadColorBalanceElement(retouchInfo, tracker);
    ReadSepiaMonoElement(retouchInfo, tracker);
}
