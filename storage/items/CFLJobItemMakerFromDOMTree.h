#pragma once

#include "storage/items/ItemElements.h"
#include "storage/xml/CXMLAbstractItemMaker.h"

#include <memory>
#include <vector>

class CFLAbstractItem;
class CFLAbstractTracker;
class CFLXMLJobPageReader;
class TrackerContext;

// Trackers read from a page file, owned until a page takes them.
using ReadTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

// Base of the readers of one item's `itemInfo` element: makes the tracker of
// the element's kind and sets on it what the element holds, through the
// tracker's operations. Image items are made without bitmaps; the page loads
// them later.
//
// An item is left out only when its tracker cannot be made or its
// dimensions cannot be read; any other missing or malformed element leaves
// the tracker with that attribute's reset value.
class CFLJobItemMakerFromDOMTree : public CXMLAbstractItemMaker {
public:
    explicit CFLJobItemMakerFromDOMTree(xercesc::DOMElement* element);
    ~CFLJobItemMakerFromDOMTree() override;

    bool IsReady() override;

    // The page reader that runs this reader (not owned); its file name gives
    // the page folder, in which item file names are resolved.
    void SetPageReader(CFLXMLJobPageReader* reader) { pageReader_ = reader; }
    CFLXMLJobPageReader* GetPageReader() const { return pageReader_; }
    // The context of the page being read (not owned), which the trackers
    // made work in from the start: a guide lies across its job's page. Null
    // for none.
    void SetTrackerContext(const TrackerContext* context) { context_ = context; }
    const TrackerContext* GetTrackerContext() const { return context_; }

    // True and *out = a new tracker holding its item (the caller's), or false
    // and nothing handed out.
    virtual bool MakeItem(CFLAbstractTracker** out);
    // Appends what stands in the element's place to *out: the tracker
    // MakeItem makes, and true; or, for a group that cannot be made whole,
    // the members that could be read (possibly none), and false.
    virtual bool MakeItemsInPlace(ReadTrackers* out);

protected:
    // A new empty tracker of the element's kind, with its item where the
    // kind needs one at once; null when it cannot be made.
    virtual std::unique_ptr<CFLAbstractTracker> MakeTrackerInstance() = 0;
    // Each reads its element into the tracker being built; false when the
    // element is missing or refused.
    virtual bool MakeItemFromProperty();
    virtual bool MakeItemFromDimensions();
    virtual bool MakeItemFromFill();
    virtual bool MakeItemFromStroke();
    virtual bool MakeItemFromRotate();
    virtual bool MakeItemFromFlip();
    virtual bool MakeItemFromShadow();
    virtual bool MakeItemFromTransparency();

    // The common elements (ItemElements.h) the kind reads; the others it
    // neither writes nor reads.
    virtual int GetCommonElements() const = 0;

    // The side of a new tracker's square until its dimensions are read.
    static constexpr int kNewTrackerSide = 100;

    // The tracker adopts the item; false, the item freed, when it refuses.
    static bool AttachItem(CFLAbstractTracker* tracker, std::unique_ptr<CFLAbstractItem> item);

    // The tracker being built; null outside MakeItem.
    CFLAbstractTracker* GetTracker() const { return tracker_.get(); }
    // The element's `itemType` (0 when missing), read when MakeItem starts.
    int GetElementKind() const { return kind_; }

private:
    // The associated layout-frame path from `layoutFrmInfo`.
    void MakeItemFromLayoutFrmInfo();
    bool Reads(int element) const { return (GetCommonElements() & element) != 0; }

    CFLXMLJobPageReader* pageReader_ = nullptr;
    const TrackerContext* context_ = nullptr;
    std::unique_ptr<CFLAbstractTracker> tracker_;
    int kind_ = 0;
};
