#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

#include <vector>

// The element of a group (kind 9): its dimensions and rotation, and a
// `propInfo` with the group id of its members and one `itemInfo` per member,
// written by the member's own writer, so that groups nest to any depth.
class CFLDTMGroupItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    // `groupInfo`, then `relatedItemsInfo`; neither for a group without
    // group item.
    bool MakeTreeProperty() override;

    // Each member's z order becomes its index in the group; a member of a
    // kind without writer leaves its `itemInfo` empty.
    virtual bool MakeTreeRelatedItems(xercesc::DOMElement* propInfo,
                                      const std::vector<CFLAbstractTracker*>& members);
};
