/*
 * Asks a tracker for its properties in a fixed order and writes a line for those it reports, so a
 * lost property shows as a missing line and a changed one as a different line. The overload for a
 * list hands the whole list down as `top`, and the overload for one tracker calls itself for the
 * members of a group. Addresses are never written: links become positions in `top`, and image
 * paths can be made relative to the job folder, so that trackers made at different times compare
 * as text.
 */
#pragma once

// Everything a page file keeps of its trackers, as their getters tell it,
// one value per line: two descriptions are equal when a write and a read
// lost nothing.

#include "common/CFLString.h"
#include "model/CFLPage.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemImage.h"
#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"
#include "model/records/FillAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/records/TextAttr.h"
#include "model/trackers/LineTrackerEnds.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace trackerdescription {

inline std::string Text(const ColorRGB& c)
{
    std::ostringstream out;
    out << c.red << "/" << c.green << "/" << c.blue;
    return out.str();
}

inline std::string Text(const CFLString& text)
{
    // The result of the conversion is not looked at; if nothing is written, the text describes as
    // empty.
    std::string bytes;
    text.ToMultiByte(&bytes);
    return bytes;
}

// The path with `base` shown as "<job>", so that a job read back from
// another folder describes alike.
inline std::string Relative(const std::string& path, const std::string& base)
{
    // rfind with position 0 tests only the start of the path. The added slash keeps
    // "/t/Album2/a.png" from matching the base "/t/Album", while "/t/Album/a.png" becomes
    // "<job>/a.png". An empty base leaves paths as they are.
    if (!base.empty() && path.rfind(base + "/", 0) == 0)
        return "<job>/" + path.substr(base.size() + 1);
    return path;
}

// One tracker and, indented below it, a group's members. Captions and
// layout frames are named by their index in `top`.
inline void Describe(CFLAbstractTracker& tracker, const ItemArray& top, const std::string& base,
                     const std::string& indent, std::ostringstream& out)
{
    // This line is written for every tracker, whatever the getters below report, so a tracker that
    // vanished is noticed too.
    out << indent << "type " << tracker.GetTypeCode() << " kind " << tracker.GetItemKind() << "\n";
    if (FlRect r; tracker.GetRect(&r))
        out << indent << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom << "\n";
    // The stream keeps its default of six significant digits: the angles 12.34567 and 12.34568
    // both read 12.3457, so smaller differences do not count.
    if (float angle = 0; tracker.GetAngle(&angle))
        out << indent << "angle " << angle << "\n";
    // The cast makes the flag print as a number, whatever small type holds it.
    if (FillAttr fill; tracker.GetFill(&fill))
        out << indent << "fill " << int(fill.needFill) << " " << Text(fill.color) << "\n";
    if (StrokeAttr stroke; tracker.GetStroke(&stroke))
        out << indent << "stroke " << int(stroke.needStroke) << " " << Text(stroke.color) << " "
            << stroke.thickness << " " << stroke.type << "\n";
    if (std::int16_t transparency = 0; tracker.GetTransparency(&transparency))
        out << indent << "transparency " << transparency << "\n";
    // A shadow switched off and no shadow at all look the same.
    if (ShadowAttr shadow; tracker.GetShadow(&shadow, nullptr) == 1 && shadow.dropShadow)
        out << indent << "shadow " << int(shadow.dropShadow) << " " << Text(shadow.color) << " "
            << shadow.gradation << " " << shadow.offsetX << "," << shadow.offsetY << " " << shadow.transparency
            << "\n";
    if (int flip = 0; tracker.GetFlip(&flip))
        out << indent << "flip " << flip << "\n";
    if (int type = 0; tracker.GetIndicateType(&type))
        out << indent << "indicate " << type << "\n";
    if (int rotation = 0; tracker.GetImageRotation(&rotation))
        out << indent << "photo rotation " << rotation << "\n";
    if (CutOutAttr cutOut; tracker.GetCutOut(&cutOut))
        out << indent << "cut-out " << cutOut.path << " " << cutOut.idxDecoFrm << "\n";
    if (std::int16_t b = 0, c = 0; tracker.GetBrightnessContrast(&b, &c))
        out << indent << "brightness " << b << " contrast " << c << "\n";
    if (CropAttr crop; tracker.GetCropRect(&crop))
        out << indent << "crop " << crop.left << "," << crop.top << "," << crop.right << "," << crop.bottom << "\n";
    // Declared ahead of the if because one initializer cannot declare both an int and a
    // std::int16_t.
    int sepiaType = 0;
    if (std::int16_t value = 0; tracker.GetSepiaMono(&sepiaType, &value))
        out << indent << "sepia " << sepiaType << " " << value << "\n";
    if (std::int16_t softEdge = 0; tracker.GetSoftEdge(&softEdge))
        out << indent << "soft edge " << softEdge << "\n";
    if (std::int16_t red = 0, green = 0, blue = 0; tracker.GetColorBalance(&red, &green, &blue))
        out << indent << "balance " << red << "," << green << "," << blue << "\n";
    // Only a result of exactly 1 counts here, as with the style and the curve, and the pointer is
    // tested as well before it is followed.
    if (CFLString* text = nullptr; tracker.GetText(&text) == 1 && text)
        out << indent << "text [" << Text(*text) << "]\n";
    // The three style flags run together as digits: bold and underlined without italic reads
    // "101".
    if (TextAttr style; tracker.GetTextStyle(&style) == 1)
        out << indent << "style " << Text(style.fontName) << " " << style.fontSize << " " << Text(style.color)
            << " " << int(style.styleBold) << int(style.styleItalic) << int(style.styleUnderLine) << " "
            << style.alignment << "\n";
    if (int curve = 0; tracker.GetCurve(&curve) == 1)
        out << indent << "curve " << curve << "\n";
    // An item of another class than CFLItemImage, or an image without a path, adds no file line.
    if (CFLAbstractItem* item = nullptr; tracker.GetItem(&item) && item) {
        if (const auto* image = dynamic_cast<const CFLItemImage*>(item); image && image->GetFilePath())
            out << indent << "file " << Relative(image->GetFilePath(), base) << "\n";
    }
    // Guides are left out because their position is written on a line of its own below.
    if (LineTrackerEnds* line = LineTrackerEnds::Of(&tracker); line && !IsGuideTracker(tracker.GetTypeCode())) {
        FlPoint start;
        FlPoint end;
        line->GetStartPoint(&start);
        line->GetEndPoint(&end);
        out << indent << "ends " << start.x << "," << start.y << " " << end.x << "," << end.y << "\n";
    }
    if (const auto* guide = dynamic_cast<const CFLTrackerGuide*>(&tracker))
        out << indent << "guide at " << guide->GetPosition() << "\n";
    // The position in `top` stands for the linked tracker. One that is not in the list gives the
    // size of the list: with three trackers, "linked to item 3" means a tracker outside it.
    if (CFLAbstractTracker* linked = tracker.GetLinkedTracker())
        out << indent << "linked to item " << std::find(top.begin(), top.end(), linked) - top.begin() << "\n";
    if (CFLAbstractTracker* frame = tracker.GetLayoutFrame())
        out << indent << "in layout frame " << std::find(top.begin(), top.end(), frame) - top.begin() << "\n";
    if (const auto* frame = dynamic_cast<const CFLTrackerLayoutFrame*>(&tracker)) {
        for (const PhotoWindowRect& w : frame->GetPhotoWindowRects())
            out << indent << "window " << w.left << "," << w.top << "," << w.right << "," << w.bottom << " "
                << w.angle << "\n";
    }
    // `top` stays the outermost list at every depth, so a link held by a member is still counted
    // from the page's own items. The two added spaces keep a member apart from a tracker beside
    // the group.
    for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(&tracker))
        Describe(*member, top, base, indent + "  ", out);
}

inline std::string Describe(const ItemArray& trackers, const std::string& base = {})
{
    std::ostringstream out;
    // The list must hold no null pointer, since each entry is dereferenced.
    for (CFLAbstractTracker* tracker : trackers)
        Describe(*tracker, trackers, base, "", out);
    return out.str();
}

}  // namespace trackerdescription
