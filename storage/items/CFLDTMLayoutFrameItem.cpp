/*
 * Writes a layout frame's `propInfo`: file, photo windows and retouch values, in that order. The
 * data has two sources: the frame item gives the file and the retouch values, the frame's tracker
 * gives the windows. Placing the file also changes the page folder, since older frame files are
 * removed first, and it needs the page writer to be set beforehand.
 */
#include "storage/items/CFLDTMLayoutFrameItem.h"

#include "model/geometry/PhotoWindowRect.h"
#include "model/items/CFLItemLayoutframe.h"
#include "storage/CFLXMLJobPageWriter.h"
#include "storage/items/PageItemFileCopy.h"
#include "model/FileWriteModes.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include <string>

using xercesc::DOMElement;

int CFLDTMLayoutFrameItem::GetWrittenElements() const
{
    return kElementProperty | kElementDimensions | kElementTransparency | kElementShadow | kElementRotate
           | kElementFlip;
}

bool CFLDTMLayoutFrameItem::MakeTreeProperty()
{
    DOMElement* propInfo = CreateXMLChildElement(GetElement(), "propInfo");
    if (!propInfo || !MakeTreePropertyPath(propInfo))
        return false;
    // The result is kept rather than returned at once, so that the retouch values are written even
    // when the windows fail; success still needs both.
    const bool windows = MakeTreePropertyEmptyFrames(propInfo);
    return MakeTreePropertyRetouchInfo(propInfo) && windows;
}

bool CFLDTMLayoutFrameItem::MakeTreePropertyPath(DOMElement* propInfo)
{
    std::string pageFolder;
    CFLItemLayoutframe* frame = FrameItem();
    const char* path = frame ? frame->GetFilePath() : nullptr;
    if (!path || !GetPageWriter() || !GetPageWriter()->GetPageFolder(&pageFolder))
        return false;
    const PageItemFileCopy copy(pageFolder);
    // A page has one layout frame: the frame files of earlier saves go, but
    // never the file that is about to be copied.
    if (!copy.IsInPageFolder(path))
        copy.RemoveFrameFiles(path);
    std::string name;
    if (!copy.PlaceItemFile(frame, IsPageTemplateMode(GetWriteMode()), &name))
        return false;
    return MakeTreeValue(propInfo, "path", name) != nullptr;
}

bool CFLDTMLayoutFrameItem::MakeTreePropertyEmptyFrames(DOMElement* propInfo)
{
    const CFLTrackerLayoutFrame* layoutFrame = LayoutFrame();
    DOMElement* emptyFrmAryInfo = CreateXMLChildElement(propInfo, "emptyFrmAryInfo");
    if (!layoutFrame || !emptyFrmAryInfo)
        return false;
    // One `emptyFrmInfo` per window, in the tracker's order. A failure ends the loop and keeps the
    // windows already written; a frame without windows gives an empty list and succeeds.
    for (const PhotoWindowRect& window : layoutFrame->GetPhotoWindowRects()) {
        DOMElement* emptyFrmInfo = CreateXMLChildElement(emptyFrmAryInfo, "emptyFrmInfo");
        if (!MakeTreeDimensionsOf(emptyFrmInfo, {window.left, window.top}, {window.right, window.bottom})
            || !MakeTreeRotateOf(emptyFrmInfo, window.angle))
            return false;
    }
    return true;
}

bool CFLDTMLayoutFrameItem::MakeTreePropertyRetouchInfo(DOMElement* propInfo)
{
    const CFLItemLayoutframe* frame = FrameItem();
    DOMElement* retouchInfo = CreateXMLChildElement(propInfo, "retouchInfo");
    if (!frame || !retouchInfo)
        return false;
    // Just these two settings are written for a frame; a failing getter leaves out only its own
    // element.
    MakeTreeBrightnessContrast(retouchInfo, *frame);
    MakeTreeColorBalance(retouchInfo, *frame);
    return true;
}

CFLTrackerLayoutFrame* CFLDTMLayoutFrameItem::LayoutFrame() const
{
    return dynamic_cast<CFLTrackerLayoutFrame*>(GetTracker());
}

CFLItemLayoutframe* CFLDTMLayoutFrameItem::FrameItem() const
{
    CFLAbstractItem* item = nullptr;
    return GetTracker()->GetItem(&item) ? dynamic_cast<CFLItemLayoutframe*>(item) : nullptr;
}
