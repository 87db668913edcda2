/*
 * Swaps the page's item array for the template's, with the background changed by a nested command.
 * BuildNewItemArray changes the background first, assembles the array next and takes the
 * template's trackers last; backgroundCommand_ and templateTrackers_ thus tell TakeBack how far a
 * failed run got. Undo and Redo share Step, which moves the background before the array. The
 * trackers stay with the command until GetReleasedItems lets them go or OnDiscard frees them.
 */
#include "model/commands/CFLCmdReplacePgTmplt.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/commands/TrackerPageMapping.h"
#include "model/geometry/ItemCounts.h"
#include "model/records/JobPaperInfo.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerImageUse.h"

CFLCmdReplacePgTmplt::CFLCmdReplacePgTmplt(CFLPage* page, CFLPage* templatePage, const char* templateFolder)
    : CFLCmdChangeCurrentItemArray(nullptr)
    , page_(page)
    , templatePage_(templatePage)
    , templateFolder_(templateFolder ? templateFolder : "")
{
    RepaintFrameNumbers();
}

CFLCmdReplacePgTmplt::~CFLCmdReplacePgTmplt() = default;

int CFLCmdReplacePgTmplt::TemplateBackground(BgInfo* out) const
{
    *out = *templatePage_->GetAttrPage()->GetBackground();
    // Only a relative image path needs the template folder; any other background is handed on as
    // it was read.
    if (out->bgType != kBgImage || !IsRelativePathStd(out->imgPath))
        return kCmdOk;
    // A stored path never leaves the template's folder.
    std::string native;
    if (!StoredPathToNative(templateFolder_, out->imgPath, &native))
        return kCmdNotApplicable;
    out->imgPath = native;
    return kCmdOk;
}

int CFLCmdReplacePgTmplt::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    CFLJobController* controller = Controller();
    const ItemArray* current = CurrentArray();
    if (!page_ || !templatePage_ || !controller || templateFolder_.empty() || !current)
        return kCmdMissing;
    ItemArray guides;
    if (!controller->GetGuides(&guides))
        return kCmdNotApplicable;
    // The page size is optional: without it the command still runs, but adds no repaint area and
    // scales nothing.
    FlSize pageSize;
    const bool sized = controller->GetPageSize(&pageSize);
    std::vector<RedrawArea> areas;
    if (sized)
        areas.push_back({0, 0, pageSize.cx, pageSize.cy, RedrawArea::kWholePage});

    ItemArray* templateArray = nullptr;
    if (!templatePage_->GetCurrentItemArray(&templateArray) || !templateArray
        || !templatePage_->GetAttrPage()->GetBackground())
        return kCmdMissing;
    // Both sides must be positive because they span the source rectangle for the scaling below.
    JobPaperInfo paper;
    if (!templatePage_->GetAttrPage()->GetTemplateAttr()->GetPaperSize(&paper) || paper.width <= 0
        || paper.height <= 0)
        return kCmdNotApplicable;

    BgInfo background;
    int result = TemplateBackground(&background);
    if (result != kCmdOk)
        return result;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    std::unique_ptr<CFLAbstractCommand> backgroundCommand =
        services ? services->NewPageBackgroundCommand(page_->GetAttrPage(), background) : nullptr;
    if (!backgroundCommand)
        return kCmdOutOfMemory;
    backgroundCommand->BindToPool(GetPool());
    // The command stays in the local variable until it has succeeded, so TakeBack never undoes a
    // background change that was refused.
    result = backgroundCommand->Execute();
    if (result != kCmdOk)
        return result;
    // From here on Execute puts the background back on any failure.
    backgroundCommand_ = std::move(backgroundCommand);

    // One count runs through both calls, template items first and guides second, since both end up
    // in the same array.
    ItemCounts counts;
    result = CountItemsWithLimits(templateArray, &counts);
    if (result == kCmdOk)
        result = CountItemsWithLimits(&guides, &counts);
    if (result != kCmdOk)
        return result;

    // This copies the list, not the trackers: both arrays point to the same objects.
    auto array = std::make_unique<ItemArray>(*templateArray);
    // A template of 200 x 300 on a page of 400 x 600 has every tracker mapped from the first
    // rectangle to the second; with equal sizes the loop is skipped.
    if (sized && (paper.width != pageSize.cx || paper.height != pageSize.cy)) {
        const FlRect from{0, 0, paper.width, paper.height};
        const FlRect to{0, 0, pageSize.cx, pageSize.cy};
        for (CFLAbstractTracker* tracker : *array) {
            if (tracker && !MapTrackerBetweenPages(tracker, from, to))
                return kCmdNotApplicable;
        }
    }
    array->insert(array->end(), guides.begin(), guides.end());

    // The array is complete: the template page lets its trackers go.
    std::vector<std::unique_ptr<CFLAbstractTracker>> taken;
    // No refusal is returned after this point, so the template page keeps its trackers registered
    // on each earlier exit.
    templatePage_->UnregisterTrackers(templateArray, &taken);
    AddInvalidRects(std::move(areas));
    // Remembered here because TakeEffect and RevertEffect need the old trackers after the page has
    // switched to the new array.
    releasedItems_ = *current;
    templateTrackers_ = std::move(taken);
    *out = std::move(array);
    return kCmdOk;
}

// Works from any stage of a failed build: without a background command nothing is undone, and
// without taken trackers the template page is left alone.
void CFLCmdReplacePgTmplt::TakeBack()
{
    if (backgroundCommand_)
        backgroundCommand_->Undo();
    backgroundCommand_.reset();
    if (templateTrackers_.empty())
        return;
    ItemArray trackers;
    for (const std::unique_ptr<CFLAbstractTracker>& tracker : templateTrackers_)
        trackers.push_back(tracker.get());
    templatePage_->RegisterTrackers(&trackers);
    // The template page has the trackers again, so the command must give up ownership or they
    // would have two owners.
    LetGo(&templateTrackers_);
}

int CFLCmdReplacePgTmplt::Execute()
{
    // Covers both ways to fail, an exception and a refusal code. The reset background command
    // keeps a repeated TakeBack from undoing twice.
    const int result =
        RevertOnThrow([&] { return CFLCmdChangeCurrentItemArray::Execute(); }, [&] { TakeBack(); });
    if (result != kCmdOk)
        TakeBack();
    return result;
}

// Runs over the same list as RevertEffect, so that the uses dropped here are the ones added again
// there.
void CFLCmdReplacePgTmplt::TakeEffect(bool) { ReleaseImageUses(releasedItems_); }

void CFLCmdReplacePgTmplt::RevertEffect() { ChangeImageUses(releasedItems_, true); }

// A background that refuses ends the step before the array is touched. When the array refuses, the
// background takes the opposite step and the caller gets the array's code.
int CFLCmdReplacePgTmplt::Step(bool undo)
{
    if (!backgroundCommand_)
        return kCmdMissing;
    const int result = undo ? backgroundCommand_->Undo() : backgroundCommand_->Redo();
    if (result != kCmdOk)
        return result;
    const int moved = undo ? CFLCmdChangeCurrentItemArray::Undo() : CFLCmdChangeCurrentItemArray::Redo();
    // The array stayed: so does the background.
    if (moved != kCmdOk)
        static_cast<void>(undo ? backgroundCommand_->Redo() : backgroundCommand_->Undo());
    return moved;
}

int CFLCmdReplacePgTmplt::Undo() { return Step(true); }

int CFLCmdReplacePgTmplt::Redo() { return Step(false); }

int CFLCmdReplacePgTmplt::OnDiscard()
{
    if (backgroundCommand_)
        backgroundCommand_->OnDiscard();
    // Frees the trackers only if the page has not taken them; after GetReleasedItems there are
    // none left here.
    templateTrackers_.clear();
    return CFLCmdChangeCurrentItemArray::OnDiscard();
}

int CFLCmdReplacePgTmplt::GetReleasedItems(std::vector<ItemArray*>* out)
{
    const int result = CFLCmdChangeCurrentItemArray::GetReleasedItems(out);
    if (result != kCmdOk)
        return result;
    // Ownership passes only once the base class has succeeded; after a failure the command still
    // has to free the trackers.
    LetGo(&templateTrackers_);
    return kCmdOk;
}
