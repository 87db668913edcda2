#pragma once

#include "storage/items/CFLDOMTreeMakerJobItem.h"

class CFLItemLayoutframe;
class CFLTrackerLayoutFrame;

// The element of a layout frame (kind 7): the frame file, copied beside the
// page file in place of the page's earlier frame file and named without
// folder, the frame's photo windows, and its retouch values.
class CFLDTMLayoutFrameItem : public CFLDOMTreeMakerJobItem {
public:
    using CFLDOMTreeMakerJobItem::CFLDOMTreeMakerJobItem;

protected:
    int GetWrittenElements() const override;
    // Nothing follows `path` when the frame file cannot be brought beside
    // the page file.
    bool MakeTreeProperty() override;

private:
    bool MakeTreePropertyPath(xercesc::DOMElement* propInfo);
    bool MakeTreePropertyEmptyFrames(xercesc::DOMElement* propInfo);
    bool MakeTreePropertyRetouchInfo(xercesc::DOMElement* propInfo);

    CFLTrackerLayoutFrame* LayoutFrame() const;
    // The frame picture the tracker holds; null without one.
    CFLItemLayoutframe* FrameItem() const;
};
