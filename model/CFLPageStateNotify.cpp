/*
 * Summarises the current item array for observers such as tool windows. A page change files the
 * trackers by kind into two sets of lists, one for all items and one for the selected ones, and
 * then the observers are notified. The selection queries read those lists, not the page, so they
 * answer for the last rebuild, and the lists refer to trackers they do not own. Most queries
 * report the first item's values and a mask of what differs in the others. A bound observer also
 * points back to this subject, and that link is cut when either the attachment or the subject
 * ends.
 */
#include "model/CFLPageStateNotify.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateObserver.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/records/AttrChangeMask.h"
#include "model/records/AttributeMask.h"
#include "model/records/FlipWord.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Sets `bit` in `mask` when the two values differ.
template <typename T>
void MarkDifference(int* mask, int bit, const T& first, const T& other)
{
    // Bits are only ever added, so several comparisons can share one mask, and two values can
    // share one bit, as the shadow offsets do.
    if (!(first == other))
        *mask |= bit;
}

// The kind a tracker is filed under: the three figure shapes share a list.
int FilingKind(const CFLAbstractTracker* tracker)
{
    const int kind = tracker->GetItemKind();
    if (kind == kItemRectangle || kind == kItemRoundRect || kind == kItemOval)
        return kItemShapeCounted;
    // The kind-to-list map has an entry for the shared shape kind but none for the three shapes,
    // so a lookup by the raw kind would find no list for them.
    return kind;
}

}  // namespace

// The map decides which list a kind is filed in, and both guide kinds go to one list. An item of a
// kind without an entry is in no list, though when selected it still narrows the capabilities.
CFLPageStateNotify::CFLPageStateNotify(const CFLJobController* controller)
    : controller_(controller),
      listByKind_{
          {kItemLine, ItemLists::kLines},
          {kItemText, ItemLists::kTexts},
          {kItemPhoto, ItemLists::kPhotoFrames},
          {kItemClipart, ItemLists::kCliparts},
          {kItemLayoutFrame, ItemLists::kLayoutFrames},
          {kItemGroup, ItemLists::kGroups},
          {kItemEmptyPhotoFrame, ItemLists::kEmptyPhotoFrames},
          {kItemHorizontalGuide, ItemLists::kGuides},
          {kItemVerticalGuide, ItemLists::kGuides},
          {kItemShapeCounted, ItemLists::kFigures},
      }
{
}

CFLPageStateNotify::~CFLPageStateNotify()
{
    // The tool windows may outlive the controller that owns this subject: they
    // must not read summaries from it once it is gone.
    for (CFLAbstractObserver* observer : observers_) {
        auto* bound = dynamic_cast<CFLPageStateObserver*>(observer);
        // An observer has room for one subject and may have been bound to another since. Only a
        // link to this object is cleared.
        if (bound && bound->subject_ == this)
            bound->subject_ = nullptr;
    }
}

// Binding replaces an earlier subject of the observer but does not detach it there.
bool CFLPageStateNotify::AttachAndBind(CFLPageStateObserver* observer)
{
    Attach(observer);
    if (observer)
        observer->subject_ = this;
    return true;
}

bool CFLPageStateNotify::Detach(CFLAbstractObserver* observer)
{
    if (!CFLAbstractSubject::Detach(observer))
        return false;
    auto* bound = dynamic_cast<CFLPageStateObserver*>(observer);
    // The link is cut only when the removal left no further entry for this observer in the list.
    // While one remains, it is still notified and still needs its subject.
    if (bound && bound->subject_ == this && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        bound->subject_ = nullptr;
    return true;
}

// The lists are rebuilt first so that observers reading summaries during the notification see the
// new state. They are notified even when the rebuild fails, for example without a current array,
// and the result is the same.
int CFLPageStateNotify::RefreshAndNotify(int code)
{
    RebuildLists(code);
    Notify(code);
    return kCmdOk;
}

bool CFLPageStateNotify::RebuildLists(int code)
{
    if (!controller_)
        return false;
    // A parameter change leaves the selection and the array as they were.
    if (!(code & kPageStatePageChanged))
        return true;
    // Everything is cleared before the array is fetched. If there is none, the lists end up empty
    // instead of keeping pointers to trackers of an earlier state.
    allItems_.Clear();
    selectedItems_.Clear();
    capabilities_ = 0;
    anySelected_ = false;
    ItemArray* current = nullptr;
    if (!controller_->GetCurrentItemArray(&current) || !current)
        return false;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker)
            File(tracker, true);
    }
    // Selecting only text frames brings up the text properties.
    bool onlyTexts = !selectedItems_.lists[ItemLists::kTexts].empty();
    // Starts true only with at least one selected text and stops at the first other list that is
    // not empty. Two texts bring up the properties; a text and a line do not.
    for (int index = 0; index < ItemLists::kCount && onlyTexts; ++index)
        onlyTexts = index == ItemLists::kTexts || selectedItems_.lists[index].empty();
    if (onlyTexts) {
        if (CFLAbstractViewProxy* proxy = controller_->GetViewProxy())
            proxy->ShowTextProperties();
    }
    return true;
}

// Files one tracker and, for a group, its members at any depth. Members join only the lists of all
// items, so the selected lists and the capabilities describe top-level trackers.
void CFLPageStateNotify::File(CFLAbstractTracker* tracker, bool topLevel)
{
    const int kind = FilingKind(tracker);
    const auto list = listByKind_.find(kind);
    if (list != listByKind_.end())
        allItems_.lists[list->second].push_back(tracker);
    // Group members are never selected in their own right.
    if (topLevel && tracker->IsSelected()) {
        const int mask = tracker->GetAttributeMask();
        // The capabilities are what all selected items have in common: masks 011 and 110 leave
        // 010. The first mask is taken whole, and the flag is needed to tell that case from a
        // common mask that has already shrunk to 0.
        capabilities_ = anySelected_ ? (capabilities_ & mask) : mask;
        anySelected_ = true;
        if (list != listByKind_.end())
            selectedItems_.lists[list->second].push_back(tracker);
    }
    if (kind == kItemGroup) {
        for (CFLAbstractTracker* member : CFLItemGroup::MembersOf(tracker)) {
            if (member)
                File(member, false);
        }
    }
}

// The order is by kind as the map runs, and by array order within a kind. It is not the stacking
// order, and it decides which item the queries take as the first.
std::vector<CFLAbstractTracker*> CFLPageStateNotify::SelectionInOrder() const
{
    std::vector<CFLAbstractTracker*> ordered;
    // Two kinds share the guide list: it is walked once.
    ItemLists::Index previous = ItemLists::kCount;
    for (const auto& [kind, index] : listByKind_) {
        // Compares with the previous entry only, so it relies on the two guide kinds following
        // each other in the map. Otherwise guides would appear twice.
        if (index == previous)
            continue;
        previous = index;
        const auto& list = selectedItems_.lists[index];
        ordered.insert(ordered.end(), list.begin(), list.end());
    }
    return ordered;
}

// Answers the first rectangle, not the union of all. For items at left 0 and left 10 with equal
// top and size, the output has left 0 and the mask holds only the left bit. Without a readable
// rectangle the output is untouched and the mask is 0.
int CFLPageStateNotify::GetSelectionBounds(FlRect* out) const
{
    int mask = 0;
    bool first = true;
    FlRect reported;
    for (const CFLAbstractTracker* tracker : SelectionInOrder()) {
        FlRect rect;
        if (!tracker->GetRect(&rect))
            continue;
        if (first) {
            reported = rect;
            first = false;
            continue;
        }
        MarkDifference(&mask, kChgLeft, reported.left, rect.left);
        MarkDifference(&mask, kChgTop, reported.top, rect.top);
        // Sizes are compared without sign, so a rectangle with swapped edges still matches one of
        // the same size.
        MarkDifference(&mask, kChgWidth, std::abs(reported.Width()), std::abs(rect.Width()));
        MarkDifference(&mask, kChgHeight, std::abs(reported.Height()), std::abs(rect.Height()));
    }
    if (out && !first)
        *out = reported;
    return mask;
}

// Answers false, with the output untouched, as soon as two items differ. Items that report no
// transparency are skipped; if none reports one, the answer is true with 0.
bool CFLPageStateNotify::GetSelectionTransparency(std::int16_t* out) const
{
    bool first = true;
    std::int16_t common = 0;
    for (const CFLAbstractTracker* tracker : SelectionInOrder()) {
        std::int16_t value = 0;
        if (tracker->GetTransparency(&value) != 1)
            continue;
        if (first) {
            common = value;
            first = false;
        } else if (value != common) {
            return false;
        }
    }
    if (out)
        *out = common;
    return true;
}

// The mask covers only the angle. Flips that differ are shown by leaving their output as it was,
// so a caller that must notice this has to set a value of its own beforehand. An empty selection
// sets all outputs to zero.
int CFLPageStateNotify::GetSelectionRotateFlip(int* flipH, int* flipV, float* angle) const
{
    const std::vector<CFLAbstractTracker*> selection = SelectionInOrder();
    if (selection.empty()) {
        if (flipH)
            *flipH = 0;
        if (flipV)
            *flipV = 0;
        if (angle)
            *angle = 0.0f;
        return 0;
    }
    bool firstFlip = true;
    int firstWord = 0;
    bool sameH = true;
    bool sameV = true;
    bool firstAngle = true;
    float firstDegrees = 0.0f;
    bool sameAngle = true;
    for (const CFLAbstractTracker* tracker : selection) {
        int word = 0;
        if (tracker->GetFlip(&word) == 1) {
            if (firstFlip) {
                firstWord = word;
                firstFlip = false;
            }
            // The exclusive or leaves the bits in which this item differs from the first, and each
            // direction is then tested alone. Once a direction differs it stays different.
            sameH = sameH && ((word ^ firstWord) & kFlipHorizontal) == 0;
            sameV = sameV && ((word ^ firstWord) & kFlipVertical) == 0;
        }
        float degrees = 0.0f;
        if (tracker->GetAngle(&degrees)) {
            if (firstAngle) {
                firstDegrees = degrees;
                firstAngle = false;
            }
            sameAngle = sameAngle && degrees == firstDegrees;
        }
    }
    // The horizontal output gets the bit as it stands in the flip word, while the vertical one is
    // turned into 0 or 1.
    if (flipH && sameH)
        *flipH = firstWord & kFlipHorizontal;
    if (flipV && sameV)
        *flipV = (firstWord & kFlipVertical) ? 1 : 0;
    // Mixed angles report 0, which is also a real angle; only the returned mask tells the two
    // apart.
    if (angle)
        *angle = sameAngle ? firstDegrees : 0.0f;
    return sameAngle ? 0 : kChgAngle;
}

int CFLPageStateNotify::GetSelectionShadow(ShadowAttr* out) const
{
    int mask = 0;
    bool first = true;
    ShadowAttr reported;
    for (const CFLAbstractTracker* tracker : SelectionInOrder()) {
        // Items without the shadow attribute do not take part, so they neither supply the reported
        // values nor count as a difference.
        if (!(tracker->GetAttributeMask() & kAttrShadow))
            continue;
        ShadowAttr shadow;
        int status = 1;
        tracker->GetShadow(&shadow, &status);
        if (status == kCmdShadowNotSupported)
            continue;
        // An item that could have a shadow but has none is compared by the default attributes
        // instead of being skipped, so mixing it with shadowed items can show up in the mask.
        if (status == kCmdNoShadow)
            shadow = DefaultShadowAttr;
        if (first) {
            reported = shadow;
            first = false;
            continue;
        }
        MarkDifference(&mask, kChgShadowOn, reported.dropShadow, shadow.dropShadow);
        MarkDifference(&mask, kChgShadowColor, reported.color, shadow.color);
        // Both offsets share one bit: a difference in either direction marks the offset as a
        // whole.
        MarkDifference(&mask, kChgShadowOffset, reported.offsetX, shadow.offsetX);
        MarkDifference(&mask, kChgShadowOffset, reported.offsetY, shadow.offsetY);
        MarkDifference(&mask, kChgShadowTransparency, reported.transparency, shadow.transparency);
        MarkDifference(&mask, kChgShadowGradation, reported.gradation, shadow.gradation);
    }
    if (out && !first)
        *out = reported;
    return mask;
}

// Fill and stroke each keep their own first item, since an item may answer one and not the other.
// The reported pair can thus come from two different items. An output no item answers for is left
// untouched.
int CFLPageStateNotify::GetSelectionFillStroke(FillAttr* fill, StrokeAttr* stroke) const
{
    int mask = 0;
    bool firstFill = true;
    bool firstStroke = true;
    FillAttr reportedFill;
    StrokeAttr reportedStroke;
    for (const CFLAbstractTracker* tracker : SelectionInOrder()) {
        FillAttr itemFill;
        if (tracker->GetFill(&itemFill) == 1) {
            if (firstFill) {
                reportedFill = itemFill;
                firstFill = false;
            }
            // The first item also passes through here; compared with its own values, it sets no
            // bit.
            MarkDifference(&mask, kChgFillOn, reportedFill.needFill, itemFill.needFill);
            MarkDifference(&mask, kChgFillColor, reportedFill.color, itemFill.color);
        }
        StrokeAttr itemStroke;
        if (tracker->GetStroke(&itemStroke) == 1) {
            if (firstStroke) {
                reportedStroke = itemStroke;
                firstStroke = false;
            }
            MarkDifference(&mask, kChgStrokeOn, reportedStroke.needStroke, itemStroke.needStroke);
            MarkDifference(&mask, kChgStrokeColor, reportedStroke.color, itemStroke.color);
            MarkDifference(&mask, kChgStrokeThickness, reportedStroke.thickness, itemStroke.thickness);
            MarkDifference(&mask, kChgStrokeType, reportedStroke.type, itemStroke.type);
        }
    }
    if (fill && !firstFill)
        *fill = reportedFill;
    if (stroke && !firstStroke)
        *stroke = reportedStroke;
    return mask;
}

// Items without a text style are skipped. With sizes 12 and 14 and all else equal, the output
// shows 12 and the mask holds only the font size bit. If no item has a style, the output is
// untouched and the mask is 0.
int CFLPageStateNotify::GetSelectionTextStyle(TextAttr* out) const
{
    int mask = 0;
    bool first = true;
    TextAttr reported;
    for (const CFLAbstractTracker* tracker : SelectionInOrder()) {
        TextAttr style;
        if (tracker->GetTextStyle(&style) != 1)
            continue;
        if (first) {
            reported = style;
            first = false;
            continue;
        }
        MarkDifference(&mask, kChgFontName, reported.fontName, style.fontName);
        MarkDifference(&mask, kChgFontSize, reported.fontSize, style.fontSize);
        MarkDifference(&mask, kChgTextColor, reported.color, style.color);
        MarkDifference(&mask, kChgBold, reported.styleBold, style.styleBold);
        MarkDifference(&mask, kChgItalic, reported.styleItalic, style.styleItalic);
        MarkDifference(&mask, kChgUnderline, reported.styleUnderLine, style.styleUnderLine);
        MarkDifference(&mask, kChgAlignment, reported.alignment, style.alignment);
    }
    if (out && !first)
        *out = reported;
    return mask;
}
