/*
 * Puts a text's content, style and photo link under the element's `propInfo`. MakeTreeProperty
 * checks the tracker and its item once; the three part writers then use GetTracker() without
 * testing it again, so they rely on being called through it. Each asks the tracker for its values
 * and answers whether its part was written in full. Nodes created before a failure are not taken
 * out again.
 */
#include "storage/items/CFLDTMTextItem.h"

#include "common/CFLString.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/records/TextAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "storage/JobFileElements.h"
#include "model/FileWriteModes.h"
#include "storage/xml/XMLHelpers.h"

#include <string>

using xercesc::DOMElement;

namespace {

constexpr const char* kLineSeparator = "\n";

}  // namespace

bool CFLDTMTextItem::IsValid() const
{
    // GetItem's answer alone does not settle it: `item` starts null and is tested before its kind
    // is read.
    CFLAbstractItem* item = nullptr;
    return GetTracker() && GetTracker()->GetItem(&item) && item && item->GetKind() == kItemText;
}

bool CFLDTMTextItem::IsAssociatedPhotoFrame() const
{
    return GetTracker() && GetTracker()->GetLinkedTracker();
}

int CFLDTMTextItem::GetWrittenElements() const
{
    return kElementProperty | kElementDimensions | kElementFill | kElementStroke | kElementTransparency
           | kElementShadow | kElementRotate;
}

bool CFLDTMTextItem::MakeTreeProperty()
{
    DOMElement* propInfo = CreateXMLChildElement(GetElement(), "propInfo");
    if (!propInfo || !IsValid())
        return false;
    // Each answer goes into a variable first. Joined directly with &&, a failing comment would
    // keep the style and the photo link from being written.
    const bool comment = MakeTreePropertyCommentInfo(propInfo);
    const bool style = MakeTreePropertyTextInfo(propInfo);
    const bool caption = MakeTreePropertyAssocPhotoInfo(propInfo);
    return comment && style && caption;
}

bool CFLDTMTextItem::MakeTreePropertyCommentInfo(DOMElement* propInfo)
{
    CFLString* text = nullptr;
    std::string lines;
    // The tracker's getters report success as 1, so another answer ends the part before a node is
    // made.
    if (GetTracker()->GetText(&text) != 1 || !text || !text->ToMultiByte(&lines))
        return false;
    // A page template offers the caption's place, not this job's caption.
    if (IsPageTemplateMode(GetWriteMode()) && IsAssociatedPhotoFrame())
        lines.clear();
    return MakeXMLCommentLines(GetDocument(), propInfo, lines.c_str(), kLineSeparator) != nullptr;
}

bool CFLDTMTextItem::MakeTreePropertyTextInfo(DOMElement* propInfo)
{
    TextAttr style;
    std::string fontName;
    // Both reads come before `textInfo` is created, so a failure here leaves no empty element
    // behind.
    if (GetTracker()->GetTextStyle(&style) != 1 || !style.fontName.ToMultiByte(&fontName))
        return false;
    DOMElement* textInfo = CreateXMLChildElement(propInfo, "textInfo");
    SetXMLAttributeBool(CreateXMLChildElement(textInfo, "styleBold"), "flag", style.styleBold != 0);
    SetXMLAttributeBool(CreateXMLChildElement(textInfo, "styleItalic"), "flag", style.styleItalic != 0);
    SetXMLAttributeBool(CreateXMLChildElement(textInfo, "styleUnderLine"), "flag",
                        style.styleUnderLine != 0);
    // The chain stops at the first value that cannot be written: the later ones and the curve are
    // then missing, while the flags stay in the tree.
    if (!MakeTreeValue(textInfo, "alignment", style.alignment) || !MakeTreeColor(textInfo, style.color)
        || !MakeTreeValue(textInfo, "fontSize", style.fontSize)
        || !MakeTreeValue(textInfo, "fontName", fontName))
        return false;
    int curve = 0;
    // The curve is no part of TextAttr and has its own getter.
    return GetTracker()->GetCurve(&curve) == 1 && MakeTreeValue(textInfo, "fontCurve", curve);
}

bool CFLDTMTextItem::MakeTreePropertyAssocPhotoInfo(DOMElement* propInfo)
{
    // Created before a frame is looked for: an empty `assocPhotoInfo` is a valid result and means
    // a text without a link.
    DOMElement* assocPhotoInfo = CreateXMLChildElement(propInfo, "assocPhotoInfo");
    if (!assocPhotoInfo)
        return false;
    const CFLAbstractTracker* photoFrame = GetTracker()->GetLinkedTracker();
    // A z order counts within its own item array: a frame standing in
    // another array (inside a group, or outside the caption's) cannot be
    // named by it without naming some other item.
    if (!photoFrame || photoFrame->GetTypeCode() != kTrackerPhotoFrame
        || photoFrame->GetGroupId() != GetTracker()->GetGroupId())
        return true;
    // The page numbered every item before writing, so this is the z order
    // the photo frame's own element carries.
    return MakeTreeValue(assocPhotoInfo, "imageId", std::to_string(photoFrame->GetCloneIndex())) != nullptr;
}
