#include "app/palettes/WorkPaletteButtonRules.h"

#include "model/geometry/ItemLimits.h"

WorkPaletteButtons WorkPaletteButtonRules(int tab, const PageCounts& page, const SelectionCounts& selected,
                                          int selectedThumbnails)
{
    switch (tab) {
    case kPhotoTab:
        // Photos go only into empty frames; Replace swaps the one selected photo.
        return {page.emptyPhotoFrames > 0 && selectedThumbnails > 0,
                selected.total == 1 && selected.photos == 1 && selectedThumbnails == 1};
    case kClipartTab:
        return {selectedThumbnails > 0, selected.total == 1 && selected.cliparts == 1 && selectedThumbnails == 1};
    case kTemplateTab: {
        // A page holds one layout frame: with one, a frame file can only replace it.
        const bool roomForOne = ItemLimits::CanAddLayoutFrame(page.layoutFrames);
        return {roomForOne && selectedThumbnails > 0, !roomForOne && selectedThumbnails > 0};
    }
    default:
        return {};
    }
}
