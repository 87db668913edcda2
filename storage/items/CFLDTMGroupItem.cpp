/*
 * Writes a group by running a writer for each member inside the group's own `propInfo`. Members
 * are numbered first, then each gets an `itemInfo` and the writer that fits its kind. A member
 * that is itself a group comes back through this same code.
 */
#include "storage/items/CFLDTMGroupItem.h"

#include "model/items/CFLItemGroup.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/items/JobItemWriters.h"

#include <cstddef>
#include <memory>

using xercesc::DOMElement;

int CFLDTMGroupItem::GetWrittenElements() const
{
    return kElementProperty | kElementDimensions | kElementRotate;
}

bool CFLDTMGroupItem::MakeTreeProperty()
{
    DOMElement* propInfo = CreateXMLChildElement(GetElement(), "propInfo");
    const CFLItemGroup* group = CFLItemGroup::Of(GetTracker());
    std::vector<CFLAbstractTracker*> members;
    if (!propInfo || !group || group->GetChildren(&members) != 1)
        return false;
    // The first nonzero id among the members stands for the group: ids 0, 5, 5 give 5. With no
    // members, or only zeros, 0 is written.
    int groupId = 0;
    for (const CFLAbstractTracker* member : members) {
        if (member->GetGroupId() != 0) {
            groupId = member->GetGroupId();
            break;
        }
    }
    return MakeTreeValue(propInfo, "groupInfo", groupId) && MakeTreeRelatedItems(propInfo, members);
}

bool CFLDTMGroupItem::MakeTreeRelatedItems(DOMElement* propInfo,
                                           const std::vector<CFLAbstractTracker*>& members)
{
    DOMElement* relatedItemsInfo = CreateXMLChildElement(propInfo, "relatedItemsInfo");
    if (!relatedItemsInfo)
        return false;
    // All members are numbered before any is written, as the page numbers
    // its items, so that a caption names the z order its photo frame's
    // element carries.
    for (std::size_t index = 0; index < members.size(); ++index)
        members[index]->SetCloneIndex(static_cast<int>(index));
    for (CFLAbstractTracker* member : members) {
        DOMElement* itemInfo = CreateXMLChildElement(relatedItemsInfo, "itemInfo");
        if (!itemInfo)
            return false;
        const std::unique_ptr<CFLDOMTreeMakerJobItem> writer =
            MakeJobItemWriter(member->GetItemKind(), GetDocument(), itemInfo);
        if (!writer)
            continue;
        // Members need the group's page writer and mode to find the page folder and place their
        // files, so both are handed down. A member's failure does not stop the others.
        writer->SetPageWriter(GetPageWriter());
        writer->MakeTreeWithMode(member, GetWriteMode());
    }
    return true;
}
