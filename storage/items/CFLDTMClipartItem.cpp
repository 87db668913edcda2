/*
 * Writes the `propInfo` of a clipart: first the picture's file, then the retouch values. The
 * base's MakeTree calls MakeTreeProperty, which needs the page writer for the page folder, so
 * SetPageWriter must come before the tree is made. The remaining elements take the base's common
 * forms.
 */
#include "storage/items/CFLDTMClipartItem.h"

#include "model/items/CFLItemClipart.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "storage/CFLXMLJobPageWriter.h"
#include "storage/items/PageItemFileCopy.h"
#include "model/FileWriteModes.h"

#include <string>

using xercesc::DOMElement;

int CFLDTMClipartItem::GetWrittenElements() const
{
    return kElementProperty | kElementDimensions | kElementTransparency | kElementShadow | kElementRotate
           | kElementFlip;
}

bool CFLDTMClipartItem::MakeTreeProperty()
{
    DOMElement* propInfo = CreateXMLChildElement(GetElement(), "propInfo");
    return propInfo && MakeTreePropertyPath(propInfo) && MakeTreePropertyRetouchInfo(propInfo);
}

bool CFLDTMClipartItem::MakeTreePropertyPath(DOMElement* propInfo)
{
    std::string pageFolder;
    CFLItemClipart* clipart = Clipart();
    if (!clipart || !GetPageWriter() || !GetPageWriter()->GetPageFolder(&pageFolder))
        return false;
    // A page template is written from the open job: its items keep
    // referring to the job's files.
    std::string name;
    // In template mode the flag tells PlaceItemFile so; either way it supplies the name that is
    // stored in `path`.
    if (!PageItemFileCopy(pageFolder).PlaceItemFile(clipart, IsPageTemplateMode(GetWriteMode()), &name))
        return false;
    return MakeTreeValue(propInfo, "path", name) != nullptr;
}

bool CFLDTMClipartItem::MakeTreePropertyRetouchInfo(DOMElement* propInfo)
{
    const CFLItemClipart* clipart = Clipart();
    DOMElement* retouchInfo = CreateXMLChildElement(propInfo, "retouchInfo");
    if (!clipart || !retouchInfo)
        return false;
    // The results are ignored on purpose: a value the item cannot give leaves out its own element
    // and the next ones are still tried.
    MakeTreeBrightnessContrast(retouchInfo, *clipart);
    MakeTreeSepiaMono(retouchInfo, *clipart);
    MakeTreeSoftEdge(retouchInfo, *clipart);
    MakeTreeColorBalance(retouchInfo, *clipart);
    MakeTreeCutOut(retouchInfo);
    return true;
}

CFLItemClipart* CFLDTMClipartItem::Clipart() const
{
    CFLAbstractItem* item = nullptr;
    // MakeTree has already refused a null tracker. An item of another class gives null through the
    // cast.
    return GetTracker()->GetItem(&item) ? dynamic_cast<CFLItemClipart*>(item) : nullptr;
}
