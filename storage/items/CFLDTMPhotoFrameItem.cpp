/*
 * Writes a photo frame and the photo in it, as two layers: the frame's cut-out and indicate type
 * lie directly under `propInfo`, the photo's data under `imageInfo`. The write mode decides
 * whether the photo's part and the flip are included, so it must be set before the tree is made.
 */
#include "storage/items/CFLDTMPhotoFrameItem.h"

#include "model/items/CFLItemPhoto.h"
#include "model/FileWriteModes.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

using xercesc::DOMElement;

int CFLDTMPhotoFrameItem::GetWrittenElements() const
{
    const int elements = kElementProperty | kElementDimensions | kElementStroke | kElementTransparency
                         | kElementShadow | kElementRotate;
    // A page template leaves out the flip, just as MakeTreePropertyImageInfo leaves out the photo.
    return IsPageTemplateMode(GetWriteMode()) ? elements : elements | kElementFlip;
}

bool CFLDTMPhotoFrameItem::MakeTreeProperty()
{
    DOMElement* propInfo = CreateXMLChildElement(GetElement(), "propInfo");
    if (!propInfo || !PhotoFrame())
        return false;
    // The result is ignored, since a frame without a cut-out must still get its photo and indicate
    // type.
    MakeTreePropertyRetouchInfo(propInfo);
    return MakeTreePropertyImageInfo(propInfo) && MakeTreePropertyIndicateType(propInfo);
}

bool CFLDTMPhotoFrameItem::MakeTreePropertyRetouchInfo(DOMElement* propInfo)
{
    // Holds the frame's cut-out only; the photo's retouch values go into a second `retouchInfo`
    // inside `imageInfo`.
    DOMElement* retouchInfo = CreateXMLChildElement(propInfo, "retouchInfo");
    return retouchInfo && MakeTreeCutOut(retouchInfo);
}

bool CFLDTMPhotoFrameItem::MakeTreePropertyImageInfo(DOMElement* propInfo)
{
    const CFLItemPhoto* photo = Photo();
    // An empty frame or a template counts as success, so that the caller goes on to
    // `indicateType`.
    if (IsPageTemplateMode(GetWriteMode()) || !photo)
        return true;
    int rotation = 0;
    const char* imageId = photo->GetFilePath();
    DOMElement* imageInfo = CreateXMLChildElement(propInfo, "imageInfo");
    // A photo without a path gets an empty `imageId`. If the rotation cannot be read, the false
    // result also keeps `indicateType` from being written.
    if (!MakeTreeValue(imageInfo, "imageId", imageId ? imageId : "") || photo->GetRotation(&rotation) != 1
        || !MakeTreeValue(imageInfo, "rotate", rotation))
        return false;
    // Each setting stands alone: one the photo cannot give leaves only its
    // element out.
    DOMElement* retouchInfo = CreateXMLChildElement(imageInfo, "retouchInfo");
    if (!retouchInfo)
        return true;
    MakeTreeBrightnessContrast(retouchInfo, *photo);
    MakeTreeCropInfo(retouchInfo, *photo);
    MakeTreeSepiaMono(retouchInfo, *photo);
    MakeTreeSoftEdge(retouchInfo, *photo);
    MakeTreeColorBalance(retouchInfo, *photo);
    return true;
}

bool CFLDTMPhotoFrameItem::MakeTreePropertyIndicateType(DOMElement* propInfo)
{
    int indicateType = 0;
    return GetTracker()->GetIndicateType(&indicateType) == 1
           && MakeTreeValue(propInfo, "indicateType", indicateType);
}

CFLTrackerPhotoFrame* CFLDTMPhotoFrameItem::PhotoFrame() const
{
    return dynamic_cast<CFLTrackerPhotoFrame*>(GetTracker());
}

CFLItemPhoto* CFLDTMPhotoFrameItem::Photo() const
{
    CFLItemPhoto* photo = nullptr;
    const CFLTrackerPhotoFrame* frame = PhotoFrame();
    // Null both for a tracker that is no photo frame and for a frame that yields no photo.
    return frame && frame->GetPhotoItem(&photo) ? photo : nullptr;
}
