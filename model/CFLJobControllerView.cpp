// The controller's side of the view adapter: settings, repaints, drag feedback.
#include "model/CFLJobController.h"

#include "model/CFLAbstractViewProxy.h"

// Connects the adapter in both directions: the controller keeps the pointer and the adapter gets
// the controller as its page source. Null disconnects. The controller does not own the adapter, so
// whoever destroys one must first pass null or another adapter here, as the calls below use the
// pointer whenever it is set.
bool CFLJobController::SetViewProxy(CFLAbstractViewProxy* proxy)
{
    // An adapter let go may outlive the controller: it must not keep asking
    // for pages.
    if (viewProxy_ && viewProxy_ != proxy)
        viewProxy_->SetPageSource(nullptr);
    viewProxy_ = proxy;
    // Also done when the same adapter is set again, which simply renews its page source.
    if (proxy)
        proxy->SetPageSource(this);
    return true;
}

// Returns 1 when the areas were handed to a view and 0 when there is none; it says nothing about
// the painting itself. DeselectAll passes a null dc.
short CFLJobController::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!viewProxy_)
        return 0;
    viewProxy_->RedrawAreas(dc, std::move(areas));
    return 1;
}

// As with the other bool calls here, false means either that no view is attached or that the view
// itself answered false.
bool CFLJobController::SetZoom(int zoom)
{
    return viewProxy_ && viewProxy_->SetZoom(zoom);
}

bool CFLJobController::SetCursorKind(int hitCode, bool apply)
{
    return viewProxy_ && viewProxy_->SetCursorKind(hitCode, apply);
}

bool CFLJobController::ShowGrid(bool show)
{
    return viewProxy_ && viewProxy_->ShowGrid(show);
}

// The pitch goes in as a float in inches but GetGridPitch reads it back as an int, so do not count
// on a round trip.
bool CFLJobController::SetGridPitch(float inches)
{
    return viewProxy_ && viewProxy_->SetGridPitch(inches);
}

bool CFLJobController::ShowFrameNumbers(bool show)
{
    return viewProxy_ && viewProxy_->ShowFrameNumbers(show);
}

bool CFLJobController::IsGridShown() const
{
    return viewProxy_ && viewProxy_->IsGridShown();
}

bool CFLJobController::GetGridPitch(int* out) const
{
    return viewProxy_ && viewProxy_->GetGridPitch(out);
}

bool CFLJobController::AreFrameNumbersShown() const
{
    return viewProxy_ && viewProxy_->AreFrameNumbersShown();
}

// Without a view the request is dropped, not remembered for one attached later.
void CFLJobController::ShowGuides(int orientation, bool show)
{
    if (viewProxy_)
        viewProxy_->ShowGuides(orientation, show);
}

bool CFLJobController::AreHorizontalGuidesShown() const
{
    return viewProxy_ && viewProxy_->AreHorizontalGuidesShown();
}

bool CFLJobController::AreVerticalGuidesShown() const
{
    return viewProxy_ && viewProxy_->AreVerticalGuidesShown();
}

// A null out is refused here, before the view is asked.
bool CFLJobController::GetVisibleRect(FlRect* out) const
{
    return viewProxy_ && out && viewProxy_->GetVisibleRect(out);
}

bool CFLJobController::GetVisiblePageArea(FlRect* out) const
{
    return viewProxy_ && out && viewProxy_->GetVisiblePageArea(out);
}

bool CFLJobController::IsAutoRotateEnabled() const
{
    return viewProxy_ && viewProxy_->IsAutoRotateEnabled();
}

// Turns the view's bool into a command code; no view, a null out and a refusal by the view all
// become kCmdMissing.
int CFLJobController::GetDefaultFontName(std::string* out) const
{
    if (!viewProxy_ || !out || !viewProxy_->GetDefaultFontName(out))
        return kCmdMissing;
    return kCmdOk;
}

void CFLJobController::RefreshPhotoPalette()
{
    if (viewProxy_)
        viewProxy_->RefreshPhotoPalette();
}

// The controller stores nothing between drag steps, so the caller must pass the previous rectangle
// and angle along with the new ones. The same holds for the other feedback calls. Without a view
// they return 0.
int CFLJobController::DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect,
                                       int shapeKind, float newAngle, float previousAngle)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawRectFeedback(dc, newRect, previousRect, shapeKind, newAngle, previousAngle);
}

int CFLJobController::DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                       const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                       float previousAngle)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawLineFeedback(dc, newStart, newEnd, previousStart, previousEnd, newAngle, previousAngle);
}

int CFLJobController::DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end,
                                             float newRotation, float previousRotation, float lineAngle,
                                             bool aboutOwnCentre, const FlPoint& pivot)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawLineRotateFeedback(dc, start, end, newRotation, previousRotation, lineAngle,
                                              aboutOwnCentre, pivot);
}

int CFLJobController::DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                             float previousRotation, float ownAngle, bool aboutOwnCentre,
                                             const FlPoint& pivot)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawRectRotateFeedback(dc, rect, shapeKind, newRotation, previousRotation, ownAngle,
                                              aboutOwnCentre, pivot);
}
