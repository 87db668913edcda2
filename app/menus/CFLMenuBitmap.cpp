/*
 * Holds the pictures in a plain list searched by command id, where the first one added for a
 * command stays. The table registers itself as a ProgramStatics row, and the free AddBitmap
 * reaches it through Instance.
 */
#include "app/menus/CFLMenuBitmap.h"

#include "common/ProgramStatics.h"

#include <algorithm>

namespace {

const bool g_registered =
    ProgramStatics::RegisterRow(CFLMenuBitmap::kRow, ProgramStatics::MakeFactory<CFLMenuBitmap>());

}  // namespace

CFLMenuBitmap* CFLMenuBitmap::Instance()
{
    ProgramStatics* statics = ProgramStatics::Current();
    return g_registered && statics ? statics->Row<CFLMenuBitmap>(kRow) : nullptr;
}

bool CFLMenuBitmap::AddBitmap(int commandId, int bitmapId)
{
    if (FindBitmap(commandId))
        return false;
    CFLBitmap bitmap;
    if (!bitmap.LoadTransparent(bitmapId))
        return false;
    entries_.push_back({commandId, std::move(bitmap)});
    return true;
}

const CFLBitmap* CFLMenuBitmap::FindBitmap(int commandId) const
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.commandId == commandId; });
    // Points into the vector: a later AddBitmap may move the entries, so callers should not keep
    // the pointer across one.
    return found == entries_.end() ? nullptr : &found->bitmap;
}

bool AddBitmap(int commandId, int bitmapId)
{
    CFLMenuBitmap* table = CFLMenuBitmap::Instance();
    return table && table->AddBitmap(commandId, bitmapId);
}
