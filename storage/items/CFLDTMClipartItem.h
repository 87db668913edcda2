#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

class CFLItemClipart;

// The element of a clipart (kind 6): the picture's file, copied beside the
// page file and named without folder, and its retouch values with the
// frame's cut-out.
class CFLDTMClipartItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    // Nothing follows `path` when the file cannot be brought beside the page
    // file: the element could not be read back with its picture anyway.
    bool MakeTreeProperty() override;

    virtual bool MakeTreePropertyPath(xercesc::DOMElement* propInfo);
    virtual bool MakeTreePropertyRetouchInfo(xercesc::DOMElement* propInfo);

private:
    // The clipart the frame holds; null without one.
    CFLItemClipart* Clipart() const;
};
