#pragma once

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class CFLAbstractTracker;

// The retouch settings of a `retouchInfo` element, which photo frames,
// clipart and layout frames share. Each sets its value on the tracker (which
// hands it to its image item) and answers the tracker's answer; an element
// that is missing sets zero, a crop edge -1.0 (no crop).

// `softEdge` value.
int ReadSoftEdgeElement(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
// `brightness` and `contrast` values.
int ReadBrightnessContrastElements(const xercesc::DOMElement* retouchInfo,
                                   CFLAbstractTracker* tracker);
// The `color` of `transColorInfo`: the colour balance.
int ReadColorBalanceElement(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
// `sepiaMono` type and value.
int ReadSepiaMonoElement(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
// The tone settings of a photo or clipart, in the order the page file has
// always applied them: soft edge, brightness and contrast, colour balance,
// sepia or monochrome.
void ReadToneElements(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
// `cropInfo`: `topLeft` gives left and top, `bottomRight` right and bottom.
int ReadCropElement(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
// `cutOut` path and frame index; a shape that is not a file of the shape
// folder counts as no cut-out.
int ReadCutOutElement(const xercesc::DOMElement* retouchInfo, CFLAbstractTracker* tracker);
