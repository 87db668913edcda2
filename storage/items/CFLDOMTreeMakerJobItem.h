#pragma once

#include "storage/xml/CXMLAbstractDOMTreeMaker.h"

class CFLAbstractTracker;
class CFLXMLJobPageWriter;

// Base of the writers of one item's `itemInfo` element: the attributes and
// the elements that many kinds share. The concrete writer of each kind
// decides which of them its kind writes and adds its own `propInfo`.
//
// Every value is taken through the tracker's operations; a part whose getter
// fails leaves its element out (or incomplete) and the others are still
// written.
class CFLDOMTreeMakerJobItem : public CXMLAbstractDOMTreeMaker {
public:
    // element: the `itemInfo` the caller created in document.
    CFLDOMTreeMakerJobItem(xercesc::DOMDocument* document, xercesc::DOMElement* element);
    ~CFLDOMTreeMakerJobItem() override;

    // Writes the whole element; nothing without tracker, document or element.
    bool MakeTree() override;
    // Takes the tracker (not owned), then MakeTree.
    virtual bool MakeTreeFromTracker(CFLAbstractTracker* tracker);
    // Takes the write mode (PageWriteMode.h), then MakeTreeFromTracker.
    bool MakeTreeWithMode(CFLAbstractTracker* tracker, int mode);

    // The page writer that runs this writer (not owned); its file name gives
    // the page folder, beside which item files are copied.
    virtual CFLXMLJobPageWriter* GetPageWriter() const;
    virtual void SetPageWriter(CFLXMLJobPageWriter* writer);

protected:
    // Each adds its element under the item's element; false when it could
    // not be written whole.
    virtual bool MakeTreeProperty();
    virtual bool MakeTreeDimensions();
    virtual bool MakeTreeFill();
    virtual bool MakeTreeStroke();
    virtual bool MakeTreeRotate();
    virtual bool MakeTreeFlip();
    virtual bool MakeTreeShadow();
    virtual bool MakeTreeTransparency();

    CFLAbstractTracker* GetTracker() const { return tracker_; }
    int GetWriteMode() const { return mode_; }

private:
    CFLXMLJobPageWriter* pageWriter_ = nullptr;
    CFLAbstractTracker* tracker_ = nullptr;
    int mode_ = 0;
};
