/*
 * Supplies the default answers for item kinds that lack an operation, so callers can use any item
 * through the base class and read the result code. Setters here drop their values, and most
 * getters leave their outputs unwritten, so a caller must check the code before using an output.
 * The two tracker helpers give derived items their way to the controller and the view.
 */
#include "model/items/CFLAbstractItem.h"

#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerContext.h"

bool CFLAbstractItem::SetTracker(CFLAbstractTracker* tracker)
{
    // Only the pointer is stored. Null detaches the item, after which both helpers below answer
    // null.
    tracker_ = tracker;
    return true;
}

CFLJobController* CFLAbstractItem::TrackerController() const
{
    const TrackerContext* context = tracker_ ? tracker_->GetContext() : nullptr;
    // Controller() yields a reference, so a context is enough for a result here, whereas
    // TrackerView can still answer null when the context has no view.
    return context ? &context->Controller() : nullptr;
}

CFLAbstractViewProxy* CFLAbstractItem::TrackerView() const
{
    const TrackerContext* context = tracker_ ? tracker_->GetContext() : nullptr;
    return context ? context->ViewProxy() : nullptr;
}

// A kind that does not override this cannot be copied, so callers must check for null.
std::unique_ptr<CFLAbstractItem> CFLAbstractItem::Clone() const { return nullptr; }

int CFLAbstractItem::Draw(gfx::Dc*, CFLAbstractViewProxy* view, int)
{
    // 1 means only that a view was given; nothing is drawn.
    return view ? 1 : -20;
}

// The text is taken by reference, so on this refusal it stays with the caller.
int CFLAbstractItem::SetText(std::unique_ptr<CFLString>&) { return -20; }
int CFLAbstractItem::GetText(CFLString**) { return -20; }
int CFLAbstractItem::SetTextStyle(TextAttr) { return 0; }
int CFLAbstractItem::GetTextStyle(TextAttr*) const { return 0; }
void CFLAbstractItem::SetTextLayout(std::vector<std::int32_t>) {}
int CFLAbstractItem::GetTextLayout(std::vector<std::int32_t>*) const { return 0; }
void CFLAbstractItem::SetLayoutDirty(bool) {}
// Always clean here, even after SetLayoutDirty(true), since the base keeps no layout.
bool CFLAbstractItem::IsLayoutDirty() const { return false; }

int CFLAbstractItem::SetBrightnessContrast(std::int16_t, std::int16_t) { return 0; }
int CFLAbstractItem::GetBrightnessContrast(std::int16_t*, std::int16_t*) const { return 0; }
int CFLAbstractItem::SetCropRect(const CropAttr&) { return 0; }
int CFLAbstractItem::GetCropRect(CropAttr*) const { return 0; }
int CFLAbstractItem::SetSepiaMono(int, std::int16_t) { return 0; }
int CFLAbstractItem::GetSepiaMono(int*, std::int16_t*) const { return 0; }
int CFLAbstractItem::SetSoftEdge(std::int16_t) { return 0; }
int CFLAbstractItem::GetSoftEdge(std::int16_t*) const { return 0; }
int CFLAbstractItem::SetColorBalance(std::int16_t, std::int16_t, std::int16_t) { return 0; }
int CFLAbstractItem::GetColorBalance(std::int16_t*, std::int16_t*, std::int16_t*) const
{
    return 0;
}

int CFLAbstractItem::DeleteChildren() { return 0; }
// The list is left as it is, even when clear is set.
int CFLAbstractItem::CollectTrackers(std::vector<CFLAbstractTracker*>*, bool) { return 0; }

int CFLAbstractItem::SetBitmap(std::shared_ptr<gfx::Bitmap>) { return 0; }

int CFLAbstractItem::GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const
{
    // Unlike the other getters this one writes its output, so a caller that reuses a pointer does
    // not keep the bitmap of an earlier item.
    if (out != nullptr)
        out->reset();
    return 0;
}

std::shared_ptr<gfx::Bitmap> CFLAbstractItem::LoadBitmap(int) { return nullptr; }
int CFLAbstractItem::AddImageUse() { return -20; }
int CFLAbstractItem::ReleaseImageUse() { return -20; }
