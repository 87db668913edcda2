/*
 * Loads a layout frame's picture by decoding its file for a rectangle. LoadBitmap uses the whole
 * page and LoadScreenBitmap the tracker's rectangle, which is the one the inherited ReloadBitmap
 * reaches. Both need the item to be attached to a tracker and end in DecodeFrame.
 */
#include "model/items/CFLItemLayoutframe.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/items/ItemImaging.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <utility>

CFLItemLayoutframe::CFLItemLayoutframe(std::shared_ptr<gfx::Bitmap> bitmap, const char* filePath)
    : CFLItemImage(std::move(bitmap), kItemLayoutFrame,
                   kAttrRotate | kAttrFlip | kAttrPosition | kAttrSize | kAttrBrightnessContrast |
                       kAttrColorBalance,
                   filePath)
{
}

std::unique_ptr<CFLAbstractItem> CFLItemLayoutframe::Clone() const
{
    return std::unique_ptr<CFLAbstractItem>(new CFLItemLayoutframe(*this));
}

std::shared_ptr<gfx::Bitmap> CFLItemLayoutframe::LoadBitmap(int flag)
{
    CFLJobController* controller = TrackerController();
    FlSize page;
    if (!GetTracker() || !controller || !controller->GetPageSize(&page))
        return nullptr;
    // A page of 2100 by 2970 gives the rectangle 0, 0, 2100, 2970, wherever the tracker lies.
    return DecodeFrame({0, 0, page.cx, page.cy}, flag == 0);
}

std::shared_ptr<gfx::Bitmap> CFLItemLayoutframe::LoadScreenBitmap()
{
    FlRect rect;
    if (!GetTracker() || !GetTracker()->GetRect(&rect))
        return nullptr;
    // The picture is decoded for the rectangle as it is now, never at full size.
    return DecodeFrame(rect, false);
}

int CFLItemLayoutframe::ChangeImageUse(CFLAbstractViewProxy& view, bool add)
{
    return view.ChangeLayoutFrameImageUse(this, add);
}

std::shared_ptr<gfx::Bitmap> CFLItemLayoutframe::DecodeFrame(const FlRect& rect, bool fullSize) const
{
    ItemImaging* imaging = ItemImaging::Get();
    // The path is tested here because an item created with a null path has none.
    if (!imaging || !GetFilePath())
        return nullptr;
    return imaging->DecodeFrameFile(GetFilePath(), rect, fullSize);
}
