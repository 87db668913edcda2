/*
 * Turns one page item, reached through its tracker, into the attributes and child elements of an
 * `itemInfo` element. MakeTreeWithMode stores the mode, MakeTreeFromTracker stores the tracker,
 * and MakeTree then writes the attributes, the layout frame's file name and the parts whose bits
 * GetWrittenElements sets. The parts are virtual, so a derived writer replaces just those in which
 * its kind differs. They read the stored tracker and mode, so both must be in place before
 * MakeTree runs.
 */
#include "storage/items/CFLDOMTreeMakerJobItem.h"

#include "common/PathStrings.h"
#include "model/CmdResult.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/CFLItemImage.h"
#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"
#include "model/records/FillAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstdint>

using xercesc::DOMElement;

namespace {

// Both flips share one int as separate bits, so they are tested with masks: 0x101 means flipped
// both ways, 0x100 vertically only.
constexpr int kFlipHorizontal = 0x1;
constexpr int kFlipVertical = 0x100;

// Shared by corner points and the shadow offset, which all use the same pair of attributes. The
// result is that of the second attribute.
DOMElement* SetHorizontalVertical(DOMElement* element, const FlPoint& point)
{
    SetXMLAttributeInt(element, "horizontal", point.x);
    return SetXMLAttributeInt(element, "vertical", point.y);
}

}  // namespace

CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem(xercesc::DOMDocument* document, DOMElement* element)
    : CXMLAbstractDOMTreeMaker(document, element)
{
}

CFLDOMTreeMakerJobItem::~CFLDOMTreeMakerJobItem() = default;

bool CFLDOMTreeMakerJobItem::MakeTree()
{
    DOMElement* element = GetElement();
    if (!tracker_ || !GetDocument() || !element)
        return false;
    SetXMLAttributeInt(element, "itemType", tracker_->GetItemKind());
    // The z order is the tracker's clone index, so trackers must be numbered before their elements
    // are written.
    SetXMLAttributeInt(element, "zOrder", tracker_->GetCloneIndex());
    // Group id 0 means the item is in no group; the attribute is then left out rather than written
    // as 0.
    if (const int groupId = tracker_->GetGroupId(); groupId != 0)
        SetXMLAttributeInt(element, "grpId", groupId);
    // Not governed by the element bits: it is tried for every kind. Its result is ignored because
    // an item outside a layout frame gives false as a matter of course.
    MakeTreeLayoutFrmInfo();

    // A part that fails leaves its element out; the item is still worth the
    // rest of its elements.
    const int elements = GetWrittenElements();
    // The order of these tests is the order of the child elements in the file. Each call is
    // virtual, so a derived form takes the same place as the common one.
    if (elements & kElementProperty)
        MakeTreeProperty();
    if (elements & kElementDimensions)
        MakeTreeDimensions();
    if (elements & kElementFill)
        MakeTreeFill();
    if (elements & kElementStroke)
        MakeTreeStroke();
    if (elements & kElementTransparency)
        MakeTreeTransparency();
    if (elements & kElementShadow)
        MakeTreeShadow();
    if (elements & kElementRotate)
        MakeTreeRotate();
    if (elements & kElementFlip)
        MakeTreeFlip();
    // True means that there was a tracker, a document and an element to work on, not that each
    // part was written.
    return true;
}

// The pointer stays stored after the call, and derived writers read it through GetTracker, so the
// tracker must outlive its use here.
bool CFLDOMTreeMakerJobItem::MakeTreeFromTracker(CFLAbstractTracker* tracker)
{
    tracker_ = tracker;
    return MakeTree();
}

bool CFLDOMTreeMakerJobItem::MakeTreeWithMode(CFLAbstractTracker* tracker, int mode)
{
    // Stored before the tree is made, because derived writers consult the mode while it runs, even
    // in GetWrittenElements.
    mode_ = mode;
    return MakeTreeFromTracker(tracker);
}

CFLXMLJobPageWriter* CFLDOMTreeMakerJobItem::GetPageWriter() const { return pageWriter_; }

void CFLDOMTreeMakerJobItem::SetPageWriter(CFLXMLJobPageWriter* writer) { pageWriter_ = writer; }

bool CFLDOMTreeMakerJobItem::MakeTreeLayoutFrmInfo()
{
    const CFLAbstractTracker* frame = tracker_->GetLayoutFrame();
    CFLAbstractItem* item = nullptr;
    if (!frame || !frame->GetItem(&item) || !item)
        return false;
    // The frame's copy beside the page file keeps the file's name, since the
    // page's earlier frame files make way for it.
    const auto* image = dynamic_cast<const CFLItemImage*>(item);
    // A frame item that is no image, or has no path, still gets the element, with an empty `path`.
    const char* path = image ? image->GetFilePath() : nullptr;
    DOMElement* layoutFrmInfo = CreateXMLChildElement(GetElement(), "layoutFrmInfo");
    return MakeTreeValue(layoutFrmInfo, "path", path ? GetFileNamePartStd(path) : std::string())
           != nullptr;
}

// A kind that sets kElementProperty has to override this, or its item gets no `propInfo`.
bool CFLDOMTreeMakerJobItem::MakeTreeProperty() { return false; }

bool CFLDOMTreeMakerJobItem::MakeTreeDimensions()
{
    FlRect rect;
    if (!tracker_->GetRect(&rect))
        return false;
    // A rectangle with left 10, top 20, right 110 and bottom 70 gives `topLeft` 10/20 and
    // `bottomRight` 110/70, horizontal first.
    return MakeTreeDimensionsOf(GetElement(), {rect.left, rect.top}, {rect.right, rect.bottom})
           != nullptr;
}

bool CFLDOMTreeMakerJobItem::MakeTreeFill()
{
    FillAttr fill;
    // The getter runs before any element is created, so a failure leaves no empty `fillInfo`
    // behind. Only the result 1 counts as success.
    if (tracker_->GetFill(&fill) != 1)
        return false;
    DOMElement* fillInfo = CreateXMLChildElement(GetElement(), "fillInfo");
    DOMElement* needFill = CreateXMLChildElement(fillInfo, "needFill");
    // The colour is written even with the flag off, so an unfilled item keeps its colour in the
    // file.
    return SetXMLAttributeBool(needFill, "flag", fill.needFill != 0)
           && MakeTreeColor(fillInfo, fill.color);
}

bool CFLDOMTreeMakerJobItem::MakeTreeStroke()
{
    StrokeAttr stroke;
    if (tracker_->GetStroke(&stroke) != 1)
        return false;
    DOMElement* strokeInfo = CreateXMLChildElement(GetElement(), "strokeInfo");
    DOMElement* needStroke = CreateXMLChildElement(strokeInfo, "needStroke");
    // The chain fixes the order of the children and stops at the first that fails, leaving
    // `strokeInfo` with what was written so far.
    return SetXMLAttributeBool(needStroke, "flag", stroke.needStroke != 0)
           && MakeTreeValue(strokeInfo, "thickness", stroke.thickness)
           && MakeTreeValue(strokeInfo, "type", stroke.type) && MakeTreeColor(strokeInfo, stroke.color);
}

bool CFLDOMTreeMakerJobItem::MakeTreeRotate()
{
    float degrees = 0;
    // The getter's result is tested, not the angle, so an unrotated item is written with a degree
    // of 0.
    return tracker_->GetAngle(&degrees) && MakeTreeRotateOf(GetElement(), degrees);
}

bool CFLDOMTreeMakerJobItem::MakeTreeFlip()
{
    int flip = 0;
    if (tracker_->GetFlip(&flip) != 1)
        return false;
    DOMElement* flipInfo = CreateXMLChildElement(GetElement(), "flipInfo");
    DOMElement* element = CreateXMLChildElement(flipInfo, "flip");
    // A value of 0x100 writes horizontal off and vertical on; with 0 the element is still written,
    // with both off.
    SetXMLAttributeBool(element, "horizontal", (flip & kFlipHorizontal) != 0);
    return SetXMLAttributeBool(element, "vertical", (flip & kFlipVertical) != 0) != nullptr;
}

bool CFLDOMTreeMakerJobItem::MakeTreeShadow()
{
    ShadowAttr shadow;
    int status = kCmdOk;
    // An item that could have a shadow but has none is written with the flag
    // off, so that reading it gives the same.
    if (tracker_->GetShadow(&shadow, &status) != 1) {
        // Only kCmdNoShadow leads to the default record. Any other status, including the initial
        // kCmdOk when the getter sets none, leaves the element out.
        if (status != kCmdNoShadow)
            return false;
        // Starts again from the defaults, so nothing the failed getter may have put into the
        // record reaches the file.
        shadow = ShadowAttr();
    }
    DOMElement* shadowInfo = CreateXMLChildElement(GetElement(), "shadowInfo");
    DOMElement* dropShadow = CreateXMLChildElement(shadowInfo, "dropShadow");
    if (!SetXMLAttributeBool(dropShadow, "flag", shadow.dropShadow != 0)
        || !MakeTreeValue(shadowInfo, "gradation", shadow.gradation))
        return false;
    DOMElement* offset = CreateXMLChildElement(shadowInfo, "offset");
    if (!SetHorizontalVertical(offset, {shadow.offsetX, shadow.offsetY})
        || !MakeTreeColor(shadowInfo, shadow.color))
        return false;
    // This `transparencyInfo` is nested in `shadowInfo` and holds the shadow's own value; the one
    // for the item itself is made by MakeTreeTransparency, directly under `itemInfo`.
    DOMElement* transparencyInfo = CreateXMLChildElement(shadowInfo, "transparencyInfo");
    return MakeTreeValue(transparencyInfo, "transparency", shadow.transparency) != nullptr;
}

bool CFLDOMTreeMakerJobItem::MakeTreeTransparency()
{
    std::int16_t transparency = 0;
    if (tracker_->GetTransparency(&transparency) != 1)
        return false;
    DOMElement* transparencyInfo = CreateXMLChildElement(GetElement(), "transparencyInfo");
    return MakeTreeValue(transparencyInfo, "transparency", transparency) != nullptr;
}

DOMElement* CFLDOMTreeMakerJobItem::MakeTreeColor(DOMElement* parent, const ColorRGB& color) const
{
    DOMElement* element = CreateXMLChildElement(parent, "color");
    SetXMLAttributeInt(element, "red", color.red);
    SetXMLAttributeInt(element, "green", color.green);
    return SetXMLAttributeInt(element, "blue", color.blue);
}

// The points are written as given, without sorting. A line passes its start and end here, so (100,
// 50) to (20, 10) gives a `topLeft` that lies right of and below `bottomRight`.
DOMElement* CFLDOMTreeMakerJobItem::MakeTreeDimensionsOf(DOMElement* parent, const FlPoint& topLeft,
                                                         const FlPoint& bottomRight) const
{
    DOMElement* dimensionsInfo = CreateXMLChildElement(parent, "dimensionsInfo");
    if (!SetHorizontalVertical(CreateXMLChildElement(dimensionsInfo, "topLeft"), topLeft)
        || !SetHorizontalVertical(CreateXMLChildElement(dimensionsInfo, "bottomRight"), bottomRight))
        return nullptr;
    return dimensionsInfo;
}

DOMElement* CFLDOMTreeMakerJobItem::MakeTreeRotateOf(DOMElement* parent, float degrees) const
{
    DOMElement* rotateInfo = CreateXMLChildElement(parent, "rotateInfo");
    DOMElement* degree = CreateXMLChildElement(rotateInfo, "degree");
    return SetXMLAttributeDouble(degree, "value", degrees) ? rotateInfo : nullptr;
}

DOMElement* CFLDOMTreeMakerJobItem::MakeTreeValue(DOMElement* parent, const char* tag, int value) const
{
    return SetXMLAttributeInt(CreateXMLChildElement(parent, tag), "value", value);
}

DOMElement* CFLDOMTreeMakerJobItem::MakeTreeValue(DOMElement* parent, const char* tag,
                                                  const std::string& value) const
{
    return SetXMLAttributeText(CreateXMLChildElement(parent, tag), "value", value);
}

// The item is a parameter rather than taken from the tracker, because a photo frame passes the
// photo inside it while a clipart passes its own item.
bool CFLDOMTreeMakerJobItem::MakeTreeBrightnessContrast(DOMElement* retouchInfo,
                                                        const CFLAbstractItem& item) const
{
    std::int16_t brightness = 0;
    std::int16_t contrast = 0;
    if (item.GetBrightnessContrast(&brightness, &contrast) != 1)
        return false;
    return MakeTreeValue(retouchInfo, "brightness", brightness)
           && MakeTreeValue(retouchInfo, "contrast", contrast);
}

bool CFLDOMTreeMakerJobItem::MakeTreeCropInfo(DOMElement* retouchInfo, const CFLAbstractItem& item) const
{
    CropAttr crop;
    if (item.GetCropRect(&crop) != 1)
        return false;
    DOMElement* cropInfo = CreateXMLChildElement(retouchInfo, "cropInfo");
    DOMElement* topLeft = CreateXMLChildElement(cropInfo, "topLeft");
    // The crop edges are written as doubles, unlike the whole numbers of `dimensionsInfo`,
    // although the element and attribute names are the same.
    SetXMLAttributeDouble(topLeft, "horizontal", crop.left);
    SetXMLAttributeDouble(topLeft, "vertical", crop.top);
    DOMElement* bottomRight = CreateXMLChildElement(cropInfo, "bottomRight");
    SetXMLAttributeDouble(bottomRight, "horizontal", crop.right);
    return SetXMLAttributeDouble(bottomRight, "vertical", crop.bottom) != nullptr;
}

bool CFLDOMTreeMakerJobItem::MakeTreeSepiaMono(DOMElement* retouchInfo, const CFLAbstractItem& item) const
{
    int type = 0;
    std::int16_t value = 0;
    if (item.GetSepiaMono(&type, &value) != 1)
        return false;
    // Type and value are two attributes of one element here, not children with a `value` each as
    // in MakeTreeValue.
    DOMElement* sepiaMono = CreateXMLChildElement(retouchInfo, "sepiaMono");
    SetXMLAttributeInt(sepiaMono, "type", type);
    return SetXMLAttributeInt(sepiaMono, "value", value) != nullptr;
}

bool CFLDOMTreeMakerJobItem::MakeTreeSoftEdge(DOMElement* retouchInfo, const CFLAbstractItem& item) const
{
    std::int16_t softEdge = 0;
    return item.GetSoftEdge(&softEdge) == 1 && MakeTreeValue(retouchInfo, "softEdge", softEdge);
}

bool CFLDOMTreeMakerJobItem::MakeTreeColorBalance(DOMElement* retouchInfo,
                                                  const CFLAbstractItem& item) const
{
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
    if (item.GetColorBalance(&red, &green, &blue) != 1)
        return false;
    DOMElement* transColorInfo = CreateXMLChildElement(retouchInfo, "transColorInfo");
    // The three values are put into a ColorRGB only to reuse the `color` form; the enclosing
    // `transColorInfo` tells them from a fill or stroke colour.
    return MakeTreeColor(transColorInfo, {red, green, blue}) != nullptr;
}

// Unlike the other retouch values, the cut-out comes from the tracker, so it belongs to the frame
// and not to the picture in it.
bool CFLDOMTreeMakerJobItem::MakeTreeCutOut(DOMElement* retouchInfo) const
{
    CutOutAttr cutOut;
    if (tracker_->GetCutOut(&cutOut) != 1)
        return false;
    // Shapes are looked up in the shape folder by name when read back, so the
    // folder of this machine is not stored.
    DOMElement* element = CreateXMLChildElement(retouchInfo, "cutOut");
    SetXMLAttributeText(element, "path", GetFileNamePartStd(cutOut.path));
    return SetXMLAttributeInt(element, "idxDecoFrm", cutOut.idxDecoFrm) != nullptr;
}
