/*
 * Builds one tracker from an `itemInfo` element. MakeItem runs the steps in a fixed order: it
 * reads the kind, lets the derived class make the tracker, gives it its place, then applies the
 * property and the optional attributes, and hands the result to the caller. The steps pass nothing
 * to each other; they all work on tracker_, so they may run only while MakeItem holds one. The
 * attribute steps share a pattern: return if the kind does not read the element, set the reset
 * value, then set the stored value only after the whole element has been read.
 */
#include "storage/items/CFLJobItemMakerFromDOMTree.h"

#include "model/items/CFLAbstractItem.h"
#include "model/records/FillAttr.h"
#include "model/records/FlipWord.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/items/ItemElementForms.h"
#include "storage/items/ItemFileNames.h"
#include "storage/xml/XMLHelpers.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

CFLJobItemMakerFromDOMTree::CFLJobItemMakerFromDOMTree(DOMElement* element)
    : CXMLAbstractItemMaker(element)
{
}

CFLJobItemMakerFromDOMTree::~CFLJobItemMakerFromDOMTree() = default;

bool CFLJobItemMakerFromDOMTree::IsReady() { return true; }

bool CFLJobItemMakerFromDOMTree::MakeItem(CFLAbstractTracker** out)
{
    const DOMElement* element = GetElement();
    if (!out || !element)
        return false;
    // Has to be known before MakeTrackerInstance runs: one reader class may serve several kinds
    // and can tell them apart through GetElementKind.
    kind_ = GetXMLAttributeInt(element, "itemType");
    tracker_ = MakeTrackerInstance();
    if (!tracker_)
        return false;
    // The context goes in before the first coordinate, so SetRect and the later setters already
    // work within the page.
    tracker_->SetContext(context_);
    tracker_->SetCloneIndex(GetXMLAttributeInt(element, "zOrder"));
    tracker_->SetGroupId(GetXMLAttributeInt(element, "grpId"));
    MakeItemFromLayoutFrmInfo();
    // The only reading step whose failure drops the item. The half-built tracker is freed at once;
    // otherwise GetTracker would still return it after MakeItem has failed.
    if (!MakeItemFromDimensions()) {
        tracker_.reset();
        return false;
    }
    // What fails from here on leaves the attribute at its reset value; the
    // item is kept.
    MakeItemFromProperty();
    MakeItemFromFill();
    MakeItemFromStroke();
    MakeItemFromTransparency();
    MakeItemFromShadow();
    MakeItemFromRotate();
    MakeItemFromFlip();
    // Runs after the last setter, so the handles are brought up to date with the final state and
    // not with a partly read one.
    tracker_->UpdateHandles();
    *out = tracker_.release();
    // release() has emptied tracker_, so the caller is now the sole owner and GetTracker answers
    // null again.
    return true;
}

bool CFLJobItemMakerFromDOMTree::MakeItemsInPlace(ReadTrackers* out)
{
    CFLAbstractTracker* made = nullptr;
    if (!out || !MakeItem(&made))
        return false;
    // The raw pointer is wrapped before push_back, so the tracker is still freed if growing the
    // vector throws.
    std::unique_ptr<CFLAbstractTracker> tracker(made);
    out->push_back(std::move(tracker));
    return true;
}

bool CFLJobItemMakerFromDOMTree::AttachItem(CFLAbstractTracker* tracker,
                                            std::unique_ptr<CFLAbstractItem> item)
{
    // With a null tracker the move is never reached, and the item is freed together with the
    // parameter.
    return tracker && tracker->SetItem(std::move(item)) == 1;
}

void CFLJobItemMakerFromDOMTree::MakeItemFromLayoutFrmInfo()
{
    // The lookups are nested without a check in between, here and in the steps below, so they
    // count on FindXMLChildElement taking a null parent and answering null.
    const DOMElement* path =
        FindXMLChildElement(FindXMLChildElement(GetElement(), "layoutFrmInfo"), "path");
    std::string stored;
    std::string resolved;
    if (ReadXMLAttributeText(path, "value", &stored)
        && ResolvePageFileName(pageReader_, stored, &resolved))
        tracker_->SetAssociatedLayoutFramePath(resolved);
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromProperty() { return false; }

bool CFLJobItemMakerFromDOMTree::MakeItemFromDimensions()
{
    // The range check stands before SetRect, so a corner beyond the limit never reaches the
    // tracker; an answer other than 1 from SetRect also drops the item.
    FlRect rect;
    return ReadDimensionsRect(FindXMLChildElement(GetElement(), "dimensionsInfo"), &rect)
        && IsPlaceableRect(rect)
        && tracker_->SetRect(rect.left, rect.top, rect.right, rect.bottom) == 1;
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromFill()
{
    if (!Reads(kElementFill))
        return false;
    // The default record is applied first, so each early return below leaves the reset value.
    // Later reads change only this local copy, and a half-read fill never reaches the tracker.
    FillAttr fill;
    tracker_->SetFill(fill);
    const DOMElement* fillInfo = FindXMLChildElement(GetElement(), "fillInfo");
    const DOMElement* needFill = FindXMLChildElement(fillInfo, "needFill");
    if (!needFill || !ReadItemColorElement(fillInfo, &fill.color))
        return false;
    fill.needFill = GetXMLAttributeBool(needFill, "flag") ? 1 : 0;
    return tracker_->SetFill(fill) == 1;
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromStroke()
{
    if (!Reads(kElementStroke))
        return false;
    StrokeAttr stroke;
    tracker_->SetStroke(stroke);
    const DOMElement* strokeInfo = FindXMLChildElement(GetElement(), "strokeInfo");
    const DOMElement* needStroke = FindXMLChildElement(strokeInfo, "needStroke");
    const DOMElement* thickness = FindXMLChildElement(strokeInfo, "thickness");
    const DOMElement* type = FindXMLChildElement(strokeInfo, "type");
    // All four children are required: a stroke that lacks only its `type` is refused as a whole,
    // and the default set above stays.
    if (!needStroke || !thickness || !type || !ReadItemColorElement(strokeInfo, &stroke.color))
        return false;
    stroke.needStroke = GetXMLAttributeBool(needStroke, "flag") ? 1 : 0;
    stroke.thickness = GetXMLAttributeInt(thickness, "value");
    stroke.type = GetXMLAttributeInt(type, "value");
    // Outlines and hit bands are computed from the width in page units.
    if (stroke.thickness < 0 || stroke.thickness > CFLAbstractTracker::kCoordinateLimit)
        return false;
    return tracker_->SetStroke(stroke) == 1;
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromTransparency()
{
    if (!Reads(kElementTransparency))
        return false;
    tracker_->SetTransparency(0);
    const DOMElement* transparency =
        FindXMLChildElement(FindXMLChildElement(GetElement(), "transparencyInfo"), "transparency");
    if (!transparency)
        return false;
    return tracker_->SetTransparency(ClampToInt16(GetXMLAttributeInt(transparency, "value"))) == 1;
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromShadow()
{
    if (!Reads(kElementShadow))
        return false;
    ShadowAttr shadow;
    tracker_->SetShadow(shadow, false);
    const DOMElement* shadowInfo = FindXMLChildElement(GetElement(), "shadowInfo");
    const DOMElement* dropShadow = FindXMLChildElement(shadowInfo, "dropShadow");
    const DOMElement* gradation = FindXMLChildElement(shadowInfo, "gradation");
    const DOMElement* offset = FindXMLChildElement(shadowInfo, "offset");
    // The shadow's own transparency, nested in `shadowInfo`; the item's is read from the
    // `transparencyInfo` directly below `itemInfo`.
    const DOMElement* transparency =
        FindXMLChildElement(FindXMLChildElement(shadowInfo, "transparencyInfo"), "transparency");
    if (!dropShadow || !gradation || !offset || !transparency
        || !ReadItemColorElement(shadowInfo, &shadow.color))
        return false;
    shadow.dropShadow = GetXMLAttributeBool(dropShadow, "flag") ? 1 : 0;
    shadow.gradation = ClampToInt16(GetXMLAttributeInt(gradation, "value"));
    shadow.offsetX = GetXMLAttributeInt(offset, "horizontal");
    shadow.offsetY = GetXMLAttributeInt(offset, "vertical");
    shadow.transparency = ClampToInt16(GetXMLAttributeInt(transparency, "value"));
    // Offsets are refused, not clamped like the 16-bit fields: one offset out of range discards
    // the whole shadow, including the colour already read.
    if (!IsPlaceableCoordinate(shadow.offsetX) || !IsPlaceableCoordinate(shadow.offsetY))
        return false;
    return tracker_->SetShadow(shadow, false);
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromRotate()
{
    if (!Reads(kElementRotate))
        return false;
    tracker_->SetAngle(0.0f);
    const DOMElement* rotateInfo = FindXMLChildElement(GetElement(), "rotateInfo");
    if (!rotateInfo)
        return false;
    // A `rotateInfo` without `degree` gives 0 and still counts as read, unlike a missing
    // `rotateInfo`.
    return tracker_->SetAngle(ReadRotateDegree(rotateInfo)) == 1;
}

bool CFLJobItemMakerFromDOMTree::MakeItemFromFlip()
{
    if (!Reads(kElementFlip))
        return false;
    tracker_->SetFlip(0);
    const DOMElement* flip =
        FindXMLChildElement(FindXMLChildElement(GetElement(), "flipInfo"), "flip");
    if (!flip)
        return false;
    // Only an exact 1 sets a bit. With horizontal 1 and vertical 2 the word is kFlipHorizontal
    // alone; with both at 1 the two bits are combined.
    int word = 0;
    if (GetXMLAttributeInt(flip, "horizontal") == 1)
        word |= kFlipHorizontal;
    if (GetXMLAttributeInt(flip, "vertical") == 1)
        word |= kFlipVertical;
    return tracker_->SetFlip(word) == 1;
}
