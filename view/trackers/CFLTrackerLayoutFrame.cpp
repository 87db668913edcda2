/*
 * Keeps a page-covering frame picture, its transparent windows and the trackers tied to it in one
 * geometry. A change of size first works out the frame's new rectangle, then maps windows and
 * members from the old rectangle to the new one, and refreshes the handles last. Turning and
 * mirroring first run the checks that can refuse, then move the contents and refit everything to
 * the page. The mirroring now shown on the page is kept beside the stored flip word, and a new
 * word is compared with it, so it may be updated only after the contents have been mirrored. The
 * member list holds plain pointers; clones the frame owns stand in a second list as well.
 */
#include "view/trackers/CFLTrackerLayoutFrame.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/ItemArray.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/records/AttributeMask.h"
#include "model/records/FlipWord.h"
#include "model/snapshots/CFLInfoTrackerLtFrm.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "view/trackers/CFLTrackerLine.h"

#include <algorithm>
#include <utility>

namespace {

constexpr ColorRGB kRed{255, 0, 0};

// Compares exactly, so the angle must already be reduced to [0, 360): 360 or -90 is not taken for
// a right angle.
bool IsRightAngle(float degrees)
{
    return degrees == 0.0f || degrees == 90.0f || degrees == 180.0f || degrees == 270.0f;
}

bool IsQuarterTurned(float degrees) { return degrees == 90.0f || degrees == 270.0f; }

// GetScaledRect leaves the rectangle all zero when it cannot make one.
bool IsNoRect(const FlRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// The factor 2.0 makes the sum a double, so doubling a large centre cannot overflow an int. With
// centre 500, the value 200 becomes 800.
int Mirror(int value, int centre) { return ClampTruncToInt(2.0 * centre - value); }

// `horizontal` swaps left and right and so changes x; `vertical` changes y.
FlPoint MirrorPoint(FlPoint p, FlPoint centre, bool horizontal, bool vertical)
{
    return {horizontal ? Mirror(p.x, centre.x) : p.x, vertical ? Mirror(p.y, centre.y) : p.y};
}

// A mirror image on one axis runs the other way round; on both it is a half
// turn, which leaves a rectangle's angle as it was.
float MirroredAngle(float degrees)
{
    // Zero is kept apart because 360 - 0 would give 360, which lies outside the reduced range. 30
    // becomes 330, 90 becomes 270, and 180 stays 180.
    float mirrored = degrees == 0.0f ? 0.0f : 360.0f - degrees;
    NormalizeAngle(&mirrored);
    return mirrored;
}

FlRect WindowRect(const PhotoWindowRect& w) { return {w.left, w.top, w.right, w.bottom}; }

// The window keeps its width and height around the new centre.
void MoveWindowCentre(PhotoWindowRect* w, FlPoint centre)
{
    // The far edges are derived from the near ones, so an odd size loses nothing to the halving:
    // width 101 around x 200 gives left 150 and right 251.
    const int width = w->right - w->left;
    const int height = w->bottom - w->top;
    w->left = centre.x - width / 2;
    w->right = w->left + width;
    w->top = centre.y - height / 2;
    w->bottom = w->top + height;
}

}  // namespace

CFLTrackerLayoutFrame::CFLTrackerLayoutFrame(int left, int top, int right, int bottom,
                                             const std::vector<PhotoWindowRect>* windows)
    : CFLTrackerImgFrame(left, top, right, bottom)
{
    typeCode_ = kTrackerLayoutFrame;
    handleMask_ = kHandleMaskLayoutFrame;
    CreateHandles(handleMask_);
    if (windows)
        windows_ = *windows;
    outlineColor_ = kRed;
    primaryOutlineColor_ = kRed;
}

// The copy starts with an empty member list, no owned clones and no render copy: a member names
// one layout frame, so it cannot simply be listed in the copy too. The page's flip word is taken
// along because it belongs to the flip word and angle that the base class copies.
CFLTrackerLayoutFrame::CFLTrackerLayoutFrame(const CFLTrackerLayoutFrame& other)
    : CFLTrackerImgFrame(other),
      LayoutFrameMembers(other),
      windows_(other.windows_),
      mappedFlip_(other.mappedFlip_)
{
}

CFLTrackerLayoutFrame::~CFLTrackerLayoutFrame()
{
    // The members stay on their page and forget this list; those that still
    // name the frame forget it as the tracker goes.
    for (CFLAbstractTracker* member : members_)
        NoteUnlisted(this, member);
    // Freed in the destructor's body, while the frame is still a whole object for any clone that
    // names it.
    ownedClones_.clear();
}

std::unique_ptr<CFLAbstractTracker> CFLTrackerLayoutFrame::Clone(int withPhotoFrames) const
{
    std::unique_ptr<CFLTrackerLayoutFrame> copy(new CFLTrackerLayoutFrame(*this));
    copy->PlaceCopyHandles();
    if (withPhotoFrames == 0 || members_.empty())
        return copy;
    // Room first, so that taking the clones cannot fail half-way; until the
    // copy holds them they are freed here, each with the caption it brought.
    std::vector<std::pair<std::unique_ptr<CFLAbstractTracker>, std::unique_ptr<CFLAbstractTracker>>> clones;
    clones.reserve(members_.size());
    copy->members_.reserve(members_.size());
    // Twice the count because each member may bring a caption: three members fill at most six
    // places.
    copy->ownedClones_.reserve(2 * members_.size());
    for (CFLAbstractTracker* member : members_) {
        std::unique_ptr<CFLAbstractTracker> clone = member->Clone(1);
        // Nothing has been added to the copy yet, so leaving here only frees the clones and
        // captions gathered so far.
        if (!clone)
            return nullptr;
        std::unique_ptr<CFLAbstractTracker> caption = TakeLinkedClone(*clone);
        clones.emplace_back(std::move(clone), std::move(caption));
    }
    for (auto& [clone, caption] : clones) {
        // A clone the copy refuses stays in `clones` and is freed with its caption on return; the
        // copy is still handed out without it. The plain pointer listed here remains valid when
        // ownership moves below, since the move does not relocate the tracker.
        if (copy->AddPhotoFrame(clone.get()) != kCmdOk)
            continue;
        copy->ownedClones_.push_back(std::move(clone));
        if (caption)
            copy->ownedClones_.push_back(std::move(caption));
    }
    return copy;
}

int CFLTrackerLayoutFrame::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (flag == kDrawForOutput) {
        // The copy is drawn with flag 0 so that it takes the ordinary path; with the output flag,
        // a copy that is itself a layout frame would make yet another copy.
        if (renderCopy_)
            return renderCopy_->Draw(dc, view, 0);
        const std::unique_ptr<CFLTrackerImgFrame> copy = CreateRenderCopy();
        return copy ? copy->Draw(dc, view, 0) : kCmdMissing;
    }
    return CFLTrackerImgFrame::Draw(dc, view, flag);
}

int CFLTrackerLayoutFrame::HitTest(int x, int y, bool testHandles)
{
    if (!Controller() || CFLTrackerRect::HitTest(x, y, testHandles) == kHitNone)
        return kHitNone;
    // Handles are found through HitHandle; here the frame is only the body.
    return IsTrackerBeneathHit(x, y, testHandles) ? kHitNone : kHitBody;
}

bool CFLTrackerLayoutFrame::IsTrackerBeneathHit(int x, int y, bool testHandles)
{
    CFLJobController* controller = Controller();
    ItemArray* array = nullptr;
    if (!controller || controller->GetCurrentItemArray(&array) != 1 || !array)
        return false;
    for (CFLAbstractTracker* tracker : *array) {
        // The array runs from the bottom tracker upwards, so the search ends at the frame. In the
        // order photo, frame, text only the photo is asked. If the frame is not in the array,
        // every tracker in it is asked.
        if (tracker == this)
            break;
        if (tracker && tracker->HitTest(x, y, testHandles) != kHitNone)
            return true;
    }
    return false;
}

void CFLTrackerLayoutFrame::UpdateHandles()
{
    CFLTrackerImgFrame::UpdateHandles();
    for (CFLAbstractTracker* member : members_)
        member->UpdateHandles();
}

int CFLTrackerLayoutFrame::Offset(int dx, int dy)
{
    // The answers of the members and of the base class are not looked at, so a caller that needs
    // the whole group to move asks CanOffset first.
    OffsetPhotoWindows(dx, dy);
    OffsetPhotoFrames(dx, dy);
    CFLTrackerImgFrame::Offset(dx, dy);
    return kCmdOk;
}

bool CFLTrackerLayoutFrame::CanOffset(int dx, int dy)
{
    return CFLTrackerImgFrame::CanOffset(dx, dy)
        && std::all_of(members_.begin(), members_.end(),
                       [dx, dy](CFLAbstractTracker* member) { return member->CanOffset(dx, dy); });
}

bool CFLTrackerLayoutFrame::Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                                  bool keepBottom)
{
    // The job's verdict on item sizes is not asked: the frame covers the page,
    // whatever the job would accept of an item.
    FlRect scaled{};
    GetScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, &scaled);
    if (IsNoRect(scaled))
        return false;
    // Kept before the rectangle is replaced, because the mapping needs both the old and the new
    // frame.
    const FlRect old = rect_;
    rect_ = scaled;
    MapMembersAt(old, scaled, angle_);
    MapWindowsAt(old, scaled, angle_);
    UpdateHandles();
    return true;
}

bool CFLTrackerLayoutFrame::ScaleContents(double sx, double sy)
{
    FlRect scaled{};
    GetScaledRect(sx, sy, false, false, false, false, &scaled);
    if (IsNoRect(scaled))
        return false;
    const FlRect old = rect_;
    rect_ = scaled;
    MapMembersAt(old, scaled, 0.0f);
    MapWindowsAt(old, scaled, 0.0f);
    UpdateHandles();
    return true;
}

bool CFLTrackerLayoutFrame::Rotate(float degrees, bool relative)
{
    if (!NormalizeAngle(&degrees))
        return false;
    const AngleTurn turn = ResolveAngleTurn(angle_, degrees, relative);
    if (turn.outcome == AngleTurn::kRefused || !IsRightAngle(turn.angle))
        return false;
    // A request that is neither refused nor a real turn goes on with a delta of 0: the contents
    // keep their angles, but the frame is still refitted to the page.
    const float delta = turn.outcome == AngleTurn::kTurn ? turn.delta : 0.0f;
    PageFit fit;
    int mapped = 0;
    // Both questions are asked before any field changes, which is what lets a refused turn leave
    // everything alone. `mapped` starts at 0 because MapFlipToAngle only adds bits at quarter
    // turns.
    if (!PlanPageFit(turn.angle, &fit) || !MapFlipToAngle(flip_, turn.angle, &mapped))
        return false;
    angle_ = turn.angle;
    // The turn is passed as a relative one because `angle_` already holds the new angle; given an
    // absolute angle, RotatePhotoWindows would subtract it from itself and turn nothing. The pivot
    // is still the old rectangle's centre, as FitToPage comes afterwards.
    RotatePhotoWindows(delta, true);
    RotatePhotoFrames(delta, true);
    FitToPage(fit);
    mappedFlip_ = mapped;
    return true;
}

bool CFLTrackerLayoutFrame::RotateAbout(float, int, int, bool) { return false; }

bool CFLTrackerLayoutFrame::PlanPageFit(float angle, PageFit* out)
{
    CFLJobController* controller = Controller();
    FlSize page;
    if (!controller || !controller->GetPageSize(&page) || page.cx <= 0 || page.cy <= 0)
        return false;
    // The frame's sides as they stand on the page at that angle.
    FlSize sides;
    GetModelRectSize(rect_, &sides);
    // A quarter turn swaps the sides as seen on the page. For a page and frame of 1000 by 800
    // turned to 90 degrees, the frame stands 800 wide and 1000 high, so the factors are 1.25 and
    // 0.8. The target is the unturned rectangle, 800 by 1000 around (500, 400). Its top edge at
    // -100 is above the page, yet once turned it covers the page exactly.
    const bool quarter = IsQuarterTurned(angle);
    const int standingWidth = quarter ? sides.cy : sides.cx;
    const int standingHeight = quarter ? sides.cx : sides.cy;
    if (standingWidth == 0 || standingHeight == 0)
        return false;
    out->sx = static_cast<double>(page.cx) / standingWidth;
    out->sy = static_cast<double>(page.cy) / standingHeight;
    out->target = MakeRectAroundCenter({page.cx / 2, page.cy / 2},
                                       quarter ? FlSize{page.cy, page.cx} : FlSize{page.cx, page.cy});
    // Tries the same call that ScaleContents will make, so that a failure shows before anything
    // has been moved.
    FlRect scaled{};
    GetScaledRect(out->sx, out->sy, false, false, false, false, &scaled);
    return !IsNoRect(scaled);
}

void CFLTrackerLayoutFrame::FitToPage(const PageFit& fit)
{
    const FlPoint oldCentre = GetRectCenter(rect_);
    // Scaling works about the old centre, so the contents still need the shift to the target's
    // centre. The rectangle it leaves in `rect_` serves only for the mapping and is replaced by
    // the target below. With the frame's centre at (510, 400) and the page's at (500, 400), the
    // contents move by (-10, 0).
    ScaleContents(fit.sx, fit.sy);
    const FlPoint targetCentre = GetRectCenter(fit.target);
    OffsetPhotoWindows(targetCentre.x - oldCentre.x, targetCentre.y - oldCentre.y);
    OffsetPhotoFrames(targetCentre.x - oldCentre.x, targetCentre.y - oldCentre.y);
    rect_ = fit.target;
    UpdateHandles();
}

bool CFLTrackerLayoutFrame::MapPhotoWindows(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle)
{
    return MapWindowsAt(oldFrame, newFrame, frameAngle);
}

bool CFLTrackerLayoutFrame::MapWindowsAt(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle)
{
    for (PhotoWindowRect& window : windows_) {
        const FlRect rect = WindowRect(window);
        FlRect mapped;
        float angle = window.angle;
        // The result goes into local values first, so a window that cannot be mapped keeps both
        // its rectangle and its angle.
        if (MapRectBetweenFrames(&oldFrame, &newFrame, frameAngle, &rect, &mapped, &angle))
            window = {mapped.left, mapped.top, mapped.right, mapped.bottom, angle};
    }
    return true;
}

bool CFLTrackerLayoutFrame::MapMembersAt(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle)
{
    for (CFLAbstractTracker* member : members_) {
        FlRect rect;
        float angle = 0;
        if (!member->GetRect(&rect) || !member->GetAngle(&angle))
            continue;
        // A line is mapped by its two ends, because a bounding rectangle does not tell which
        // diagonal the line follows or which end is the start.
        if (member->GetTypeCode() == kTrackerLine) {
            auto* line = dynamic_cast<CFLTrackerLine*>(member);
            FlPoint start;
            FlPoint end;
            FlPoint mappedStart;
            FlPoint mappedEnd;
            if (!line || !line->GetEndPoints(&start, &end)
                || !MapLineBetweenFrames(&oldFrame, &newFrame, frameAngle, &start, &end, &mappedStart,
                                         &mappedEnd, &angle))
                continue;
            line->SetStartPoint(mappedStart.x, mappedStart.y);
            line->SetEndPoint(mappedEnd.x, mappedEnd.y);
            line->SetAngle(angle);
            continue;
        }
        FlRect mapped;
        if (!MapRectBetweenFrames(&oldFrame, &newFrame, frameAngle, &rect, &mapped, &angle))
            continue;
        member->SetRect(mapped.left, mapped.top, mapped.right, mapped.bottom);
        member->SetAngle(angle);
    }
    return true;
}

void CFLTrackerLayoutFrame::OffsetPhotoWindows(int dx, int dy)
{
    for (PhotoWindowRect& window : windows_) {
        window.left += dx;
        window.right += dx;
        window.top += dy;
        window.bottom += dy;
    }
}

void CFLTrackerLayoutFrame::OffsetPhotoFrames(int dx, int dy)
{
    for (CFLAbstractTracker* member : members_)
        member->Offset(dx, dy);
}

bool CFLTrackerLayoutFrame::RotatePhotoWindows(float angle, bool relative)
{
    if (!NormalizeAngle(&angle))
        return false;
    // An absolute angle is measured from the frame's present one, so such a call has to come
    // before `angle_` is changed.
    const float delta = relative ? angle : angle - angle_;
    const FlPoint centre = GetRectCenter(rect_);
    for (PhotoWindowRect& window : windows_) {
        const FlPoint windowCentre = GetRectCenter(WindowRect(window));
        // Only the window's centre travels round the frame; its width and height stay and its
        // angle takes up the turn. With the frame's centre at (500, 400), a window centred at
        // (700, 400) has the offset (200, 0); a half turn makes that (-200, 0) and puts the window
        // at (300, 400).
        FlPoint offset{windowCentre.x - centre.x, windowCentre.y - centre.y};
        RotatePoint(&offset, delta);
        // Kept within [0, 360), so that turning back gives the window its
        // angle back.
        window.angle += delta;
        NormalizeAngle(&window.angle);
        MoveWindowCentre(&window, {centre.x + offset.x, centre.y + offset.y});
    }
    return true;
}

bool CFLTrackerLayoutFrame::RotatePhotoFrames(float angle, bool relative)
{
    // The reduced copy only proves that the angle can be reduced; members receive the angle as
    // given.
    float reduced = angle;
    if (!NormalizeAngle(&reduced))
        return false;
    const FlPoint centre = GetRectCenter(rect_);
    for (CFLAbstractTracker* member : members_)
        member->RotateAbout(angle, centre.x, centre.y, relative);
    return true;
}

int CFLTrackerLayoutFrame::SetFlip(int flipWord)
{
    int mapped = 0;
    if (!MapFlipToAngle(flipWord, angle_, &mapped))
        return 0;
    // The page's word changes only if the base class accepts the flip word, which keeps the two in
    // step. Storing 0x1 at 90 degrees leaves 0x100 in `mappedFlip_`.
    const int result = CFLTrackerImgFrame::SetFlip(flipWord);
    if (result != 0)
        mappedFlip_ = mapped;
    return result;
}

bool CFLTrackerLayoutFrame::MapFlipToAngle(int flipWord, float angle, int* io)
{
    if (!io || !NormalizeAngle(&angle))
        return false;
    // Angles other than 90 and 270 pass the whole word through, further bits included. The
    // quarter-turn branch carries over just the two mirror bits, so 0x1 becomes 0x100 and 0x101
    // stays 0x101.
    if (!IsQuarterTurned(angle)) {
        *io = flipWord;
        return true;
    }
    if (IsFlippedHorizontally(flipWord))
        *io |= kFlipVertical;
    if (IsFlippedVertically(flipWord))
        *io |= kFlipHorizontal;
    return true;
}

bool CFLTrackerLayoutFrame::ApplyFlip(int flipWord)
{
    // Checked first, so that a word the frame cannot store mirrors nothing.
    PageFit fit;
    FlipChange change;
    if (!IsRightAngle(angle_) || !HasAttribute(kAttrFlip) || !PlanPageFit(angle_, &fit)
        || !GetFlipChange(flipWord, &change))
        return false;
    // The refit comes first so that the contents are mirrored about the centre of the
    // page-covering frame.
    FitToPage(fit);
    FlipPhotoWindows(flipWord);
    FlipPhotoFrames(flipWord);
    UpdateHandles();
    // Stored last, because windows and members each work out their change against the old
    // `mappedFlip_`. Stored earlier, the word would show no difference and nothing would be
    // mirrored. For the same reason, applying a word twice mirrors only once.
    return SetFlip(flipWord) != 0;
}

bool CFLTrackerLayoutFrame::GetFlipChange(int flipWord, FlipChange* out) const
{
    int mapped = 0;
    if (!MapFlipToAngle(flipWord, angle_, &mapped))
        return false;
    // The result is the difference from what is shown, not the new state. Going from 0x1 to 0x101
    // mirrors vertically only, and going from 0x1 back to 0 mirrors horizontally once more, which
    // undoes the first mirroring.
    out->horizontal = (mapped & 0xFF) != (mappedFlip_ & 0xFF);
    out->vertical = (mapped & 0xFF00) != (mappedFlip_ & 0xFF00);
    return true;
}

bool CFLTrackerLayoutFrame::FlipPhotoWindows(int flipWord)
{
    FlipChange change;
    if (!GetFlipChange(flipWord, &change))
        return false;
    const bool oneAxis = change.horizontal != change.vertical;
    const FlPoint centre = GetRectCenter(rect_);
    for (PhotoWindowRect& window : windows_) {
        if (oneAxis)
            window.angle = MirroredAngle(window.angle);
        const FlPoint windowCentre = GetRectCenter(WindowRect(window));
        // The window's size is kept and only its centre is reflected. About a frame centre at x
        // 500, a window from 100 to 300 has its centre moved from 200 to 800 and ends up from 700
        // to 900; on that single axis an angle of 30 becomes 330.
        MoveWindowCentre(&window, MirrorPoint(windowCentre, centre, change.horizontal, change.vertical));
    }
    return true;
}

bool CFLTrackerLayoutFrame::FlipPhotoFrames(int flipWord)
{
    FlipChange change;
    if (!GetFlipChange(flipWord, &change))
        return false;
    const bool oneAxis = change.horizontal != change.vertical;
    const FlPoint centre = GetRectCenter(rect_);
    for (CFLAbstractTracker* member : members_) {
        float angle = 0;
        FlRect rect;
        if (!member->GetAngle(&angle) || !NormalizeAngle(&angle) || !member->GetRect(&rect))
            continue;
        float newAngle = angle;
        if (oneAxis) {
            newAngle = MirroredAngle(angle);
            // The angle is set first, so a member that refuses it is left where it was instead of
            // being moved with the wrong angle.
            if (member->SetAngle(newAngle) <= 0)
                continue;
        }
        if (member->GetTypeCode() == kTrackerLine) {
            // The ends as they lie on the page are mirrored, then put back
            // into the line's unturned form at its new angle.
            auto* line = dynamic_cast<CFLTrackerLine*>(member);
            std::vector<FlPoint> ends(2);
            if (!line || !line->GetEndPoints(&ends[0], &ends[1]))
                continue;
            FlPoint mid;
            GetMidpoint(&mid, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
            RotatePoints(ends, angle, mid.x, mid.y);
            for (FlPoint& end : ends)
                end = MirrorPoint(end, centre, change.horizontal, change.vertical);
            // The midpoint is taken again because mirroring has moved it; turning about the old
            // one would swing the line away. About x 500, a line stored as (100, 200) to (300,
            // 200) at 90 degrees stands upright at x 200, is mirrored to x 800, and is stored as
            // (900, 200) to (700, 200) at 270 degrees.
            GetMidpoint(&mid, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
            RotatePoints(ends, -newAngle, mid.x, mid.y);
            line->SetStartPoint(ends[0].x, ends[0].y);
            line->SetEndPoint(ends[1].x, ends[1].y);
            continue;
        }
        FlSize size;
        GetModelRectSize(rect, &size);
        // Built from the old size around the mirrored centre, so the member's sides are not
        // swapped or rounded.
        const FlRect moved = MakeRectAroundCenter(
            MirrorPoint(GetRectCenter(rect), centre, change.horizontal, change.vertical), size);
        member->SetRect(moved.left, moved.top, moved.right, moved.bottom);
    }
    return true;
}

std::unique_ptr<CFLInfo> CFLTrackerLayoutFrame::CreateInfo()
{
    auto info = std::make_unique<CFLInfoTrackerLtFrm>(this, rect_, angle_, windows_, members_);
    for (CFLAbstractTracker* member : members_) {
        // One member without a snapshot gives up the whole one, so undo never receives a group
        // with a gap in it.
        std::unique_ptr<CFLInfo> memberInfo = member->CreateInfo();
        if (!memberInfo)
            return nullptr;
        info->Add(std::move(memberInfo));
    }
    return info;
}

bool CFLTrackerLayoutFrame::RestoreFromInfo(const CFLInfo* info)
{
    const auto* snapshot = dynamic_cast<const CFLInfoTrackerLtFrm*>(info);
    // The cast also gives null for a null `info`, so that case ends here too.
    if (!snapshot)
        return false;
    // Copied before the first field is written: if the copy runs out of memory, the frame still
    // has its old angle, rectangle and windows together.
    std::vector<PhotoWindowRect> windows = snapshot->GetPhotoWindowRects();
    angle_ = snapshot->GetAngle();
    rect_ = snapshot->GetRect();
    windows_ = std::move(windows);
    // How the flip word mirrors the page depends on the angle just restored.
    int mapped = 0;
    if (MapFlipToAngle(flip_, angle_, &mapped))
        mappedFlip_ = mapped;
    UpdateHandles();
    return true;
}

bool CFLTrackerLayoutFrame::GetInvalidRects(std::vector<RedrawArea>* out)
{
    if (!CFLTrackerImgFrame::GetInvalidRects(out))
        return false;
    // The frame's own answer decides the result; what a member answers is not counted.
    for (CFLAbstractTracker* member : members_)
        member->GetInvalidRects(out);
    return true;
}

int CFLTrackerLayoutFrame::DeleteChildren()
{
    if (ownedClones_.empty())
        return 0;
    // Each member leaves the list as it is freed.
    ownedClones_.clear();
    return 1;
}

void CFLTrackerLayoutFrame::HandOverMembers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (!out)
        return;
    // With the room made beforehand, no push_back below has to allocate, so the clones cannot end
    // up split between the two lists.
    out->reserve(out->size() + ownedClones_.size());
    for (std::unique_ptr<CFLAbstractTracker>& clone : ownedClones_)
        out->push_back(std::move(clone));
    // Removes the emptied pointers, so that DeleteChildren afterwards finds nothing owned. The
    // trackers themselves stay in `members_` and remain associated with the frame.
    ownedClones_.clear();
}

bool CFLTrackerLayoutFrame::AssociateLayoutFrame(CFLAbstractTracker*) { return false; }

int CFLTrackerLayoutFrame::ClearLayoutFrame() { return 1; }

CFLAbstractTracker* CFLTrackerLayoutFrame::GetLayoutFrame() const { return nullptr; }

bool CFLTrackerLayoutFrame::SetPhotoWindowRects(std::vector<PhotoWindowRect> windows)
{
    windows_ = std::move(windows);
    return true;
}

int CFLTrackerLayoutFrame::GetPhotoFrames(const std::vector<CFLAbstractTracker*>** out) const
{
    // The caller gets the live list, not a copy. A loop that adds or removes members while walking
    // it needs a copy of its own.
    if (!out)
        return 0;
    *out = &members_;
    return 1;
}

int CFLTrackerLayoutFrame::AddPhotoFrame(CFLAbstractTracker* tracker)
{
    if (!tracker)
        return kCmdMissing;
    const int type = tracker->GetTypeCode();
    // Refusing layout frames keeps the group one level deep, so calls passed on to the members
    // cannot come back round to a frame.
    if (type == kTrackerLayoutFrame || IsGuideTracker(type) || HasPhotoFrame(tracker))
        return kCmdAssociationRefused;
    // Room first: a tracker that names the frame must be in its list, and
    // one in the list must know it.
    members_.reserve(members_.size() + 1);
    ReserveListing(tracker);
    // Asked before the tracker is appended, so a refusal leaves the list's contents as they were.
    if (!tracker->AssociateLayoutFrame(this))
        return kCmdAssociationRefused;
    members_.push_back(tracker);
    NoteListed(this, tracker);
    return kCmdOk;
}

int CFLTrackerLayoutFrame::RemovePhotoFrame(CFLAbstractTracker* tracker, bool notify)
{
    if (!tracker)
        return kCmdMissing;
    const auto found = std::find(members_.begin(), members_.end(), tracker);
    if (found == members_.end())
        return kCmdNotAssociated;
    // `found` is used again below, so neither this call nor ClearAssociatedFlag may change
    // `members_`.
    if (notify)
        tracker->ClearLayoutFrame();
    ClearAssociatedFlag(tracker);
    // Only the listing ends here. A clone held in `ownedClones_` is still owned by the frame and
    // is freed with it unless it is handed over.
    members_.erase(found);
    NoteUnlisted(this, tracker);
    return kCmdOk;
}

bool CFLTrackerLayoutFrame::HasPhotoFrame(CFLAbstractTracker* tracker) const
{
    return tracker && std::find(members_.begin(), members_.end(), tracker) != members_.end();
}

void CFLTrackerLayoutFrame::ForgetMember(const CFLAbstractTracker* member)
{
    // The member may be in the middle of being freed, so its address is compared and never
    // followed. An address that is not listed changes nothing.
    std::erase(members_, member);
}
