/*
 * Adds photo-specific steps to the general item replacement: a check of the item kinds, a turn to
 * suit the frame and a caption refresh. The turn is made on the new item before the base class
 * attaches it, while the caption is refreshed after each attach, undo and redo.
 */
#include "model/commands/CFLCmdReplacePhoto.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/commands/PhotoCaptions.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemImaging.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <cmath>
#include <cstdlib>

namespace {

// A missing item counts as a photo, so filling an empty frame and emptying a full one both pass
// CheckItems.
int KindOrPhoto(const CFLAbstractItem* item) { return item ? item->GetKind() : kItemPhoto; }

}  // namespace

CFLCmdReplacePhoto::CFLCmdReplacePhoto(std::unique_ptr<CFLItemPhoto> newItem, CFLAbstractTracker* frame)
    : CFLCmdReplaceItem(std::move(newItem), frame)
{
}

int CFLCmdReplacePhoto::CheckItems()
{
    if (!Controller())
        return kCmdNotApplicable;
    if (KindOrPhoto(NewItem()) != kItemPhoto || KindOrPhoto(OldItem()) != kItemPhoto)
        return kCmdWrongItemKind;
    return kCmdOk;
}

void CFLCmdReplacePhoto::TurnToFrame()
{
    // The cast holds only for a photo, the kind CheckItems demands.
    auto* photo = static_cast<CFLItemPhoto*>(NewItem());
    const CFLJobController* controller = Controller();
    std::shared_ptr<gfx::Bitmap> bitmap;
    ItemImaging* imaging = ItemImaging::Get();
    FlSize picture;
    FlRect frame;
    // Turning is optional: if anything needed for the comparison is missing, the photo is attached
    // as it is.
    if (!photo || !controller || !controller->IsAutoRotateEnabled() || photo->GetBitmap(&bitmap) != 1 || !bitmap
        || !imaging || !imaging->GetImageSizeInHiMetric(*bitmap, &picture) || !Frame()->GetRect(&frame))
        return;
    // Compared in tenths, so that a frame square to within a tenth turns nothing.
    const double frameLonger = std::ceil(std::abs(double(frame.Width())) * 0.1)
                               - std::ceil(std::abs(double(frame.Height())) * 0.1);
    const double pictureLonger = double(picture.cx) - double(picture.cy);
    // A 3000 x 2000 frame gives 300 - 200 = 100 and a 2000 x 3000 picture gives -1000, so the
    // signs differ and the photo turns. A 995 x 991 frame gives 100 - 100 = 0 and turns nothing.
    if ((frameLonger > 0 && pictureLonger < 0) || (frameLonger < 0 && pictureLonger > 0))
        photo->SetRotation(-90);
}

int CFLCmdReplacePhoto::AttachNewItem()
{
    TurnToFrame();
    const int result = CFLCmdReplaceItem::AttachNewItem();
    RefreshCaption(ViewProxy(), Frame());
    return result;
}

int CFLCmdReplacePhoto::Undo()
{
    const int result = CFLCmdReplaceItem::Undo();
    RefreshCaption(ViewProxy(), Frame());
    return result;
}

int CFLCmdReplacePhoto::Redo()
{
    const int result = CFLCmdReplaceItem::Redo();
    RefreshCaption(ViewProxy(), Frame());
    return result;
}
