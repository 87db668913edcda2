/*
 * Reads a group by running a reader for each member and collecting the trackers they make.
 * MakeItemsInPlace clears the state and starts the base reading; MakeItemFromProperty then either
 * gives the members to a group item or leaves them in strays_ with dissolved_ set.
 * MakeItemsInPlace looks at that flag to append the group or its strays.
 */
#include "storage/items/CFLItemMakerFromTreeGroup.h"

#include "model/items/CFLItemGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/items/JobItemReaders.h"
#include "storage/xml/XMLHelpers.h"
#include "view/trackers/CFLTrackerGroup.h"

#include <xercesc/dom/DOM.hpp>

using xercesc::DOMElement;

CFLItemMakerFromTreeGroup::CFLItemMakerFromTreeGroup(DOMElement* element)
    : CFLJobItemMakerFromDOMTree(element)
{
}

CFLItemMakerFromTreeGroup::~CFLItemMakerFromTreeGroup() = default;

bool CFLItemMakerFromTreeGroup::MakeItem(CFLAbstractTracker** out)
{
    ReadTrackers placed;
    // True means that exactly one tracker, the group, was appended. For a dissolved group the
    // strays moved into `placed` are destroyed on return.
    if (!out || !MakeItemsInPlace(&placed))
        return false;
    *out = placed.front().release();
    return true;
}

bool CFLItemMakerFromTreeGroup::MakeItemsInPlace(ReadTrackers* out)
{
    if (!out)
        return false;
    dissolved_ = false;
    strays_.clear();
    CFLAbstractTracker* made = nullptr;
    if (!CFLJobItemMakerFromDOMTree::MakeItem(&made))
        return false;
    std::unique_ptr<CFLAbstractTracker> group(made);
    if (!dissolved_) {
        out->push_back(std::move(group));
        return true;
    }
    out->reserve(out->size() + strays_.size());
    for (std::unique_ptr<CFLAbstractTracker>& stray : strays_)
        out->push_back(std::move(stray));
    strays_.clear();
    // False although *out may have grown; MakeChildItem tells this case from a real failure by
    // dissolved_.
    return false;
}

std::unique_ptr<CFLAbstractTracker> CFLItemMakerFromTreeGroup::MakeTrackerInstance()
{
    // The page's group has depth 1, so the group at depth 64 is still made and the one at 65 is
    // not.
    if (depth_ > kMaxNesting)
        return nullptr;
    return std::make_unique<CFLTrackerGroup>(0, 0, kNewTrackerSide, kNewTrackerSide);
}

int CFLItemMakerFromTreeGroup::GetCommonElements() const { return kElementRotate; }

bool CFLItemMakerFromTreeGroup::MakeItemFromProperty()
{
    const DOMElement* propInfo = FindXMLChildElement(GetElement(), "propInfo");
    const DOMElement* relatedItemsInfo = FindXMLChildElement(propInfo, "relatedItemsInfo");
    ReadTrackers members;
    // Without `groupInfo` or `relatedItemsInfo` no member is read, and the group dissolves into
    // nothing.
    const bool whole = FindXMLChildElement(propInfo, "groupInfo") && relatedItemsInfo
        && MakeItemFromRelatedItems(relatedItemsInfo, &members) && !members.empty();
    if (whole) {
        auto item = std::make_unique<CFLItemGroup>();
        // Kept because `item` is empty after the move. Members are handed over only once the item
        // is attached, so a refused item leaves them to become strays.
        CFLItemGroup* group = item.get();
        if (AttachItem(GetTracker(), std::move(item))) {
            group->AdoptChildren(std::move(members));
            return true;
        }
    }
    dissolved_ = true;
    strays_ = std::move(members);
    return false;
}

bool CFLItemMakerFromTreeGroup::MakeItemFromRelatedItems(const DOMElement* relatedItemsInfo,
                                                         ReadTrackers* members)
{
    // The call stands left of && below, so a false already in `whole` cannot skip it.
    bool whole = true;
    // Every member is read, so that those that can be stand in the group's
    // place when it cannot be made.
    for (DOMElement* itemInfo : FindXMLChildElements(relatedItemsInfo, "itemInfo"))
        whole = MakeChildItem(itemInfo, members) && whole;
    return whole;
}

bool CFLItemMakerFromTreeGroup::MakeChildItem(DOMElement* itemInfo, ReadTrackers* members)
{
    std::unique_ptr<CFLJobItemMakerFromDOMTree> reader =
        MakeJobItemReader(GetXMLAttributeInt(itemInfo, "itemType"), itemInfo);
    if (!reader)
        return false;
    reader->SetPageReader(GetPageReader());
    reader->SetTrackerContext(GetTrackerContext());
    auto* group = dynamic_cast<CFLItemMakerFromTreeGroup*>(reader.get());
    if (group)
        group->depth_ = depth_ + 1;
    // If an inner group holds B and an unreadable C, it answers false but has appended B; the
    // group around it gets B and stays whole.
    return reader->MakeItemsInPlace(members) || (group && group->dissolved_);
}
