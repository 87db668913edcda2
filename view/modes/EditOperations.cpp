#include "view/modes/EditOperations.h"

#include "model/CFLJobController.h"
#include "model/commands/CFLCmdArrangeItemPos.h"
#include "model/commands/CFLCmdArrangeItemSize.h"
#include "model/commands/CFLCmdArrangeItemSpace.h"
#include "model/commands/CFLCmdAssociateLtFrm.h"
#include "model/commands/CFLCmdChangeZOrder.h"
#include "model/commands/CFLCmdChgPhotoIndicate.h"
#include "model/commands/CFLCmdChgPrmFill.h"
#include "model/commands/CFLCmdChgPrmFlip.h"
#include "model/commands/CFLCmdChgPrmShadow.h"
#include "model/commands/CFLCmdChgPrmStroke.h"
#include "model/commands/CFLCmdChgPrmText.h"
#include "model/commands/CFLCmdChgPrmTransparency.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdExchangePhotoItem.h"
#include "model/commands/CFLCmdGroup.h"
#include "model/commands/CFLCmdReplacePhoto.h"
#include "model/commands/CFLCmdRetouchBrightnessContrast.h"
#include "model/commands/CFLCmdRetouchCropCut.h"
#include "model/commands/CFLCmdRetouchSepiaMono.h"
#include "model/commands/CFLCmdRetouchSoftEdge.h"
#include "model/commands/CFLCmdRetouchTranslateColor.h"
#include "model/commands/CFLCmdRotate.h"
#include "model/commands/CFLCmdRotatePhoto.h"
#include "model/commands/CFLCmdSet.h"
#include "model/commands/CFLCmdUnGroup.h"
#include "model/commands/CommandBoundary.h"
#include "model/commands/RedrawArea.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "model/records/AttrChangeMask.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/modes/CFLModeEdit.h"
#include "view/modes/EditPrimary.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr int kChgPosition = kChgLeft | kChgTop;
constexpr int kChgSize = kChgWidth | kChgHeight;
constexpr int kChgFill = kChgFillOn | kChgFillColor;
constexpr int kChgStroke = kChgStrokeOn | kChgStrokeColor | kChgStrokeThickness | kChgStrokeType;
constexpr int kChgShadow = kChgShadowOn | kChgShadowColor | kChgShadowOffset | kChgShadowTransparency
    | kChgShadowGradation;
constexpr int kChgFlips = kChgFlipHorizontal | kChgFlipVertical;

// Arrange kinds the reference point depends on.
constexpr int kArrangeLeft = 1;
constexpr int kArrangeRight = 2;
constexpr int kArrangeTop = 4;
constexpr int kArrangeLeftTop = 5;
constexpr int kArrangeBottom = 8;
constexpr int kArrangeCentreX = 16;
constexpr int kArrangeCentreY = 32;
constexpr int kArrangeSpaceX = 256;
constexpr int kArrangeSpaceY = 512;

// The photos turn a quarter clockwise inside their frames.
constexpr std::int16_t kPhotoTurn = -90;

// The selection in array order; false when it cannot be read or is empty.
bool ReadSelection(const CFLJobController& controller, ItemArray* out)
{
    return controller.GetSelectedItems(out) == kCmdOk && !out->empty();
}

// The set is held as the command the history takes, so that it stays with
// its caller until the history has it.
using SetCommand = std::unique_ptr<CFLAbstractCommand>;

// Runs the child and adds it to the set when it answers 1; its answer.
int RunAndAdd(SetCommand& set, std::unique_ptr<CFLAbstractCommand> child)
{
    return static_cast<CFLCmdSet&>(*set).RunAndAdd(std::move(child));
}

// Takes back what the children of a set that is not recorded have done.
void UndoAndDiscard(SetCommand& set)
{
    TakeBack(set, true);
    set.reset();
}

// Records a set whose children already ran; one the history does not take is
// taken back, so no change stays on the page without an undo step.
int RecordRanSet(CFLJobController& controller, SetCommand& set)
{
    const int recorded = controller.AddCommand(set);
    if (recorded != kCmdOk)
        UndoAndDiscard(set);
    return recorded;
}

// Runs the child into the set; when it fails, what the set already ran is
// taken back and the child's answer returned.
int RunIntoSet(SetCommand& set, std::unique_ptr<CFLAbstractCommand> child)
{
    const int result = RunAndAdd(set, std::move(child));
    if (result != kCmdOk)
        UndoAndDiscard(set);
    return result;
}

// An operation whose set of already run children a lack of memory takes back.
template <typename Operation>
int WithRanSet(SetCommand& set, Operation&& operation)
{
    return AtCommandBoundary(std::forward<Operation>(operation), [&] { UndoAndDiscard(set); });
}

// The yes-or-no answer of the operations that report no code.
template <typename Operation>
short Succeeded(Operation&& operation)
{
    return AtCommandBoundary(std::forward<Operation>(operation)) == kCmdOk ? 1 : 0;
}

int Middle(int low, int high)
{
    return low + (high - low) / 2;
}

// The point the other items are aligned to, on the reference item's box.
FlPoint AlignReference(int kind, const FlRect& box)
{
    switch (kind) {
    case kArrangeLeft:
        return {box.left, Middle(box.top, box.bottom)};
    case kArrangeRight:
        return {box.right, Middle(box.top, box.bottom)};
    case kArrangeTop:
        return {Middle(box.left, box.right), box.top};
    case kArrangeBottom:
        return {Middle(box.left, box.right), box.bottom};
    case kArrangeCentreX:
    case kArrangeCentreY:
        return {Middle(box.left, box.right), Middle(box.top, box.bottom)};
    default:
        // The page's centre needs no reference item.
        return {0, 0};
    }
}

int PositionAlignKind(int changeMask)
{
    if ((changeMask & kChgLeft) && (changeMask & kChgTop))
        return kArrangeLeftTop;
    return (changeMask & kChgLeft) ? kArrangeLeft : kArrangeTop;
}

bool IsPhotoFrame(CFLAbstractTracker* tracker)
{
    return dynamic_cast<CFLTrackerPhotoFrame*>(tracker) != nullptr;
}

// The operations that run one command on the selection: its answer, or why
// there is nothing to run it on.
template <typename Run>
int OnSelection(CFLJobController* controller, Run&& run)
{
    if (!controller)
        return kCmdMissing;
    ItemArray selected;
    if (!ReadSelection(*controller, &selected))
        return kCmdNothingSelected;
    return AtCommandBoundary([&] { return run(selected); });
}

// One child of a palette's change: made when the change mask holds `bits`.
struct SetStep {
    int bits;
    std::function<std::unique_ptr<CFLAbstractCommand>(ItemArray& selected)> make;
};

// Runs the steps the change mask asks for, in order, into one set recorded as
// one undo step; each runs at once, so a failing step takes back the ones
// before it. A mask without any of `relevantBits` would record an empty step.
int RunSelectionSet(CFLJobController* controller, int changeMask, int relevantBits,
                    std::initializer_list<SetStep> steps)
{
    if (changeMask == 0)
        return kCmdNotApplicable;
    if (!controller)
        return kCmdMissing;
    ItemArray selected;
    if (!ReadSelection(*controller, &selected))
        return kCmdNothingSelected;
    if (!(changeMask & relevantBits))
        return kCmdNotApplicable;
    SetCommand set;
    return WithRanSet(set, [&]() -> int {
        set = std::make_unique<CFLCmdSet>();
        // Bound before its children run, so that each reaches the controller.
        controller->BindCommand(*set);
        for (const SetStep& step : steps) {
            if (!(changeMask & step.bits))
                continue;
            if (const int ran = RunIntoSet(set, step.make(selected)); ran != kCmdOk)
                return ran;
        }
        return RecordRanSet(*controller, set);
    });
}

}  // namespace

short EditOperations::DeleteSelection()
{
    ItemArray selected;
    if (!controller_ || !ReadSelection(*controller_, &selected))
        return 0;
    SetCommand set;
    return Succeeded([&] {
        return WithRanSet(set, [&]() -> int {
            set = std::make_unique<CFLCmdSet>();
            controller_->BindCommand(*set);
            bool anything = false;
            ItemArray doomed;
            for (CFLAbstractTracker* tracker : selected) {
                if (!tracker->IsAssociated()) {
                    doomed.push_back(tracker);
                    continue;
                }
                // A layout frame's photo windows stay: a full one is emptied,
                // an empty one is left alone.
                const int kind = tracker->GetItemKind();
                if (kind == kItemEmptyPhotoFrame)
                    continue;
                if (kind == kItemPhoto
                    && RunAndAdd(set, std::make_unique<CFLCmdReplacePhoto>(nullptr, tracker)) == kCmdOk) {
                    anything = true;
                    continue;
                }
                doomed.push_back(tracker);
            }
            if (!doomed.empty() && RunAndAdd(set, std::make_unique<CFLCmdDeleteItem>(doomed)) == kCmdOk)
                anything = true;
            if (!anything) {
                set.reset();
                return 0;
            }
            const int recorded = RecordRanSet(*controller_, set);
            if (recorded == kCmdOk)
                controller_->RefreshPhotoPalette();
            return recorded;
        });
    });
}

short EditOperations::ChangeZOrder(int kind)
{
    ItemArray selected;
    if (!controller_ || controller_->GetSelectedItems(&selected) != kCmdOk)
        return 0;
    return Succeeded(
        [&] { return mode_.RunAndRecord(std::make_unique<CFLCmdChangeZOrder>(selected, kind), kCmdOk); });
}

short EditOperations::GroupSelection()
{
    ItemArray selected;
    if (!controller_ || !ReadSelection(*controller_, &selected) || selected.size() < 2)
        return 0;
    return Succeeded([&] {
        const int result = mode_.RunAndRecord(std::make_unique<CFLCmdGroup>(selected), kCmdOk);
        if (result != kCmdOk) {
            // Building the group took the selection marks off its members.
            std::vector<RedrawArea> areas;
            for (CFLAbstractTracker* tracker : selected)
                tracker->GetInvalidRects(&areas);
            controller_->RedrawAreas(nullptr, std::move(areas));
        }
        return result;
    });
}

short EditOperations::UngroupSelection()
{
    ItemArray selected;
    if (!controller_ || !ReadSelection(*controller_, &selected))
        return 0;
    return Succeeded([&] { return mode_.RunAndRecord(std::make_unique<CFLCmdUnGroup>(selected), kCmdOk); });
}

CFLAbstractTracker* EditOperations::ArrangeReference(ItemArray* selected)
{
    if (!controller_ || !ReadSelection(*controller_, selected))
        return nullptr;
    CFLAbstractTracker* reference = primary_.Checked(*selected);
    if (!reference)
        primary_.Make(reference = selected->front());
    return reference;
}

short EditOperations::ArrangePosition(int kind)
{
    ItemArray selected;
    CFLAbstractTracker* reference = ArrangeReference(&selected);
    if (!reference)
        return 0;
    return Succeeded([&]() -> int {
        if (kind == kArrangeSpaceX || kind == kArrangeSpaceY)
            return mode_.RunAndRecord(std::make_unique<CFLCmdArrangeItemSpace>(selected, kind, true), kCmdOk);
        FlRect box;
        if (!reference->GetBoundingRect(&box, true))
            return kCmdNotApplicable;
        const FlPoint point = AlignReference(kind, box);
        return mode_.RunAndRecord(std::make_unique<CFLCmdArrangeItemPos>(selected, kind, point.x, point.y, true),
                                  kCmdOk);
    });
}

short EditOperations::ArrangeSize(int kind)
{
    ItemArray selected;
    CFLAbstractTracker* reference = ArrangeReference(&selected);
    if (!reference)
        return 0;
    FlRect rect;
    if (!reference->GetRect(&rect))
        return 0;
    const int width = kind == CFLCmdArrangeItemSize::kSameWidth ? std::abs(rect.right - rect.left) : 0;
    const int height = kind == CFLCmdArrangeItemSize::kSameHeight ? std::abs(rect.bottom - rect.top) : 0;
    return Succeeded([&] {
        return mode_.RunAndRecord(
            std::make_unique<CFLCmdArrangeItemSize>(selected, kind, width, height, false, false, false, false),
            kCmdOk);
    });
}

int EditOperations::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return RunSelectionSet(
        controller_, changeMask, kChgAngle | kChgFlips,
        {{kChgAngle, [&](ItemArray& selected) { return std::make_unique<CFLCmdRotate>(&selected, angle, false); }},
         {kChgFlips, [&](ItemArray& selected) {
              return std::make_unique<CFLCmdChgPrmFlip>(&selected, flipFlags, changeMask);
          }}});
}

int EditOperations::SetPositionSize(const FlRect& dimensions, int changeMask)
{
    // The size first, keeping the top-left corner, so that the position asked
    // for is where the resized items end up.
    return RunSelectionSet(controller_, changeMask, kChgPosition | kChgSize,
                           {{kChgSize,
                             [&](ItemArray& selected) {
                                 return std::make_unique<CFLCmdArrangeItemSize>(
                                     selected, (changeMask >> 2) & 3, std::abs(dimensions.right - dimensions.left),
                                     std::abs(dimensions.bottom - dimensions.top), true, false, true, false);
                             }},
                            {kChgPosition, [&](ItemArray& selected) {
                                 return std::make_unique<CFLCmdArrangeItemPos>(
                                     selected, PositionAlignKind(changeMask), dimensions.left, dimensions.top, false);
                             }}});
}

int EditOperations::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return RunSelectionSet(
        controller_, changeMask, kChgFill | kChgStroke,
        {{kChgFill,
          [&](ItemArray& selected) { return std::make_unique<CFLCmdChgPrmFill>(&selected, fill, changeMask); }},
         {kChgStroke, [&](ItemArray& selected) {
              return std::make_unique<CFLCmdChgPrmStroke>(&selected, stroke, changeMask);
          }}});
}

int EditOperations::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    if (!(changeMask & kChgShadow))
        return kCmdNotApplicable;
    return OnSelection(controller_, [&](ItemArray& selected) {
        return mode_.RunAndRecord(std::make_unique<CFLCmdChgPrmShadow>(&selected, shadow, changeMask), kCmdOk);
    });
}

int EditOperations::SetTextStyle(const TextAttr& style, int changeMask)
{
    return OnSelection(controller_, [&](ItemArray& selected) {
        return mode_.RunAndRecord(std::make_unique<CFLCmdChgPrmText>(&selected, style, changeMask), kCmdOk);
    });
}

int EditOperations::SetTransparency(int percent)
{
    return OnSelection(controller_, [&](ItemArray& selected) {
        return mode_.RunAndRecord(std::make_unique<CFLCmdChgPrmTransparency>(&selected, percent), kCmdOk);
    });
}

int EditOperations::SetPhotoIndicate(int indicateType)
{
    return OnSelection(controller_, [&](ItemArray& selected) {
        return mode_.RunAndRecord(std::make_unique<CFLCmdChgPhotoIndicate>(&selected, indicateType), kCmdOk);
    });
}

int EditOperations::ExchangePhotos()
{
    if (!controller_)
        return kCmdMissing;
    ItemArray selected;
    if (controller_->GetSelectedItems(&selected) != kCmdOk || selected.size() != 2)
        return kCmdNothingSelected;
    if (!IsPhotoFrame(selected[0]) || !IsPhotoFrame(selected[1]))
        return kCmdMissing;
    return AtCommandBoundary([&] {
        return mode_.RunAndRecord(std::make_unique<CFLCmdExchangePhotoItem>(selected[0], selected[1]), kCmdOk);
    });
}

int EditOperations::RotatePhoto()
{
    return OnSelection(controller_, [&](ItemArray& selected) {
        return mode_.RunAndRecord(std::make_unique<CFLCmdRotatePhoto>(&selected, kPhotoTurn), kCmdOk);
    });
}

int EditOperations::AssociateLayoutFrame(bool associate)
{
    if (!controller_)
        return kCmdMissing;
    // An empty selection is the command's to refuse, with its own answer.
    ItemArray selected;
    if (controller_->GetSelectedItems(&selected) != kCmdOk)
        return kCmdNothingSelected;
    CFLAbstractTracker* frame = nullptr;
    if (const int found = controller_->GetLayoutFrame(&frame); found != kCmdOk)
        return found;
    if (!frame)
        return kCmdMissing;
    return AtCommandBoundary([&] {
        return mode_.RunAndRecord(std::make_unique<CFLCmdAssociateLtFrm>(&selected, frame, associate), kCmdOk);
    });
}

template <typename Command>
int EditOperations::RunRetouch()
{
    return OnSelection(
        controller_, [&](ItemArray& selected) { return mode_.ExecuteAndRecord(std::make_unique<Command>(&selected)); });
}

int EditOperations::RetouchBrightnessContrast()
{
    return RunRetouch<CFLCmdRetouchBrightnessContrast>();
}

int EditOperations::RetouchCropCut()
{
    return RunRetouch<CFLCmdRetouchCropCut>();
}

int EditOperations::RetouchSepiaMono()
{
    return RunRetouch<CFLCmdRetouchSepiaMono>();
}

int EditOperations::RetouchSoftEdge()
{
    return RunRetouch<CFLCmdRetouchSoftEdge>();
}

int EditOperations::RetouchTranslateColor()
{
    return RunRetouch<CFLCmdRetouchTranslateColor>();
}
