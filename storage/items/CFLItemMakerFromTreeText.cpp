/*
 * Reads a text into a text frame whose item is attached at creation, so the property step only
 * sets values on the tracker. Text, style and photo link are read one after the other, and a part
 * that is missing leaves its setters uncalled. The link is handed over as a key, without looking
 * for the photo frame.
 */
#include "storage/items/CFLItemMakerFromTreeText.h"

#include "common/CFLString.h"
#include "model/items/CFLItemText.h"
#include "model/records/TextAttr.h"
#include "storage/JobFileElements.h"
#include "storage/items/ItemElementForms.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

namespace {

// The child's flag as a style byte; absent, the style stays as it is.
void ReadFlag(const DOMElement* textInfo, const char* name, std::uint8_t* out)
{
    if (const DOMElement* element = FindXMLChildElement(textInfo, name))
        *out = GetXMLAttributeBool(element, "flag") ? 1 : 0;
}

}  // namespace

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeText::MakeTrackerInstance()
{
    auto tracker = std::make_unique<CFLTrackerTextFrame>(0, 0, kNewTrackerSide, kNewTrackerSide);
    if (!AttachItem(tracker.get(), std::make_unique<CFLItemText>(GetTrackerContext())))
        return nullptr;
    return tracker;
}

int CFLItemMakerFromTreeText::GetCommonElements() const
{
    return kElementFill | kElementStroke | kElementTransparency | kElementShadow | kElementRotate;
}

bool CFLItemMakerFromTreeText::MakeItemFromProperty()
{
    const DOMElement* propInfo = FindXMLChildElement(GetElement(), "propInfo");
    if (!propInfo)
        return false;
    // The three parts return nothing, so only a missing `propInfo` fails the property.
    MakeItemFromPropertyCommentInfo(propInfo);
    MakeItemFromPropertyTextInfo(propInfo);
    MakeItemFromPropertyAssocPhotoInfo(propInfo);
    return true;
}

void CFLItemMakerFromTreeText::MakeItemFromPropertyCommentInfo(const DOMElement* propInfo)
{
    std::string lines;
    // The separator has to match the one CFLDTMTextItem writes with, or line breaks would not
    // survive saving and reading.
    if (!ReadXMLCommentLines(FindXMLChildElement(propInfo, "commentInfo"), "\n", &lines))
        return;
    auto text = std::make_unique<CFLString>(lines.c_str());
    GetTracker()->SetText(text);
}

void CFLItemMakerFromTreeText::MakeItemFromPropertyTextInfo(const DOMElement* propInfo)
{
    const DOMElement* textInfo = FindXMLChildElement(propInfo, "textInfo");
    if (!textInfo)
        return;
    // Starts from the defaults of TextAttr, not from the tracker's present style. As the whole
    // record is set below, a missing child gives that field its default.
    TextAttr style;
    ReadFlag(textInfo, "styleBold", &style.styleBold);
    ReadFlag(textInfo, "styleItalic", &style.styleItalic);
    ReadFlag(textInfo, "styleUnderLine", &style.styleUnderLine);
    if (const DOMElement* alignment = FindXMLChildElement(textInfo, "alignment"))
        style.alignment = GetXMLAttributeInt(alignment, "value");
    ReadItemColorElement(textInfo, &style.color);
    // Brought into the 16-bit range first: 40000 becomes 32767 instead of wrapping to -25536.
    if (const DOMElement* fontSize = FindXMLChildElement(textInfo, "fontSize"))
        style.fontSize = ClampToInt16(GetXMLAttributeInt(fontSize, "value"));
    std::string fontName;
    if (ReadXMLAttributeText(FindXMLChildElement(textInfo, "fontName"), "value", &fontName))
        style.fontName = CFLString(fontName.c_str());
    GetTracker()->SetTextStyle(style);
    // The curve is set apart from the style. A missing `fontCurve` sets it to 0, whereas a missing
    // `textInfo` has already returned and leaves it alone.
    const DOMElement* fontCurve = FindXMLChildElement(textInfo, "fontCurve");
    GetTracker()->SetCurve(fontCurve ? GetXMLAttributeInt(fontCurve, "value") : 0);
}

void CFLItemMakerFromTreeText::MakeItemFromPropertyAssocPhotoInfo(const DOMElement* propInfo)
{
    const DOMElement* imageId =
        FindXMLChildElement(FindXMLChildElement(propInfo, "assocPhotoInfo"), "imageId");
    std::string key;
    // Without an `imageId`, as written for a text that has no link, no key is set.
    if (ReadXMLAttributeText(imageId, "value", &key))
        GetTracker()->SetAssociatedPhotoKey(key);
}
