#pragma once

#include "storage/items/CFLJobItemMakerFromDOMTree.h"

// Reads a group (kind 9): the members are read from `relatedItemsInfo` with
// the reader of each one's kind, and the group item made from them.
//
// A group that cannot be made whole (a member that cannot be read, no
// members at all, or a property that is missing) is left out, and the
// members that could be read stand in its place: on the page, or among the
// members of the group around it, which stays whole. Groups nest at most
// kMaxNesting deep; a group deeper down is not read at all.
class CFLItemMakerFromTreeGroup : public CFLJobItemMakerFromDOMTree {
public:
    static constexpr int kMaxNesting = 64;

    explicit CFLItemMakerFromTreeGroup(xercesc::DOMElement* element);
    ~CFLItemMakerFromTreeGroup() override;

    // Only a whole group; its members are its own until a page takes them.
    bool MakeItem(CFLAbstractTracker** out) override;
    bool MakeItemsInPlace(ReadTrackers* out) override;

protected:
    // Null below the nesting limit.
    std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() override;
    int GetCommonElements() const override;
    // Needs `propInfo` with `groupInfo` (whose value is not used) and
    // `relatedItemsInfo`.
    bool MakeItemFromProperty() override;
    // Reads every `itemInfo` member in document order into *members; false
    // when any of them could not be read.
    virtual bool MakeItemFromRelatedItems(const xercesc::DOMElement* relatedItemsInfo,
                                          ReadTrackers* members);
    // Appends what stands in the member's place; false when it could not be
    // read (an unknown kind, an empty element, a group too deep). A member
    // group that dissolved counts as read.
    virtual bool MakeChildItem(xercesc::DOMElement* itemInfo, ReadTrackers* members);

private:
    // 1 for a group on the page.
    int depth_ = 1;
    // The group was made but not whole; strays_ holds its readable members.
    bool dissolved_ = false;
    ReadTrackers strays_;
};
