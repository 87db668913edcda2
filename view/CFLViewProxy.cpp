#include "view/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "model/geometry/ModelGeometry.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "view/CFLViewServices.h"
#include "view/ViewLog.h"

namespace {

// The snapping distance and the finest snapping step in view units; page
// units while there are no maps.
constexpr int kSnapTolerance = 500;
constexpr int kFinestSnapStep = 250;

}  // namespace

CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup_(setup)
{
}

CFLViewProxy::~CFLViewProxy() = default;

CFLViewProxy* CFLViewProxy::Of(CFLAbstractViewProxy* view)
{
    return dynamic_cast<CFLViewProxy*>(view);
}

void CFLViewProxy::RedrawAreas(gfx::Dc*, std::vector<RedrawArea>)
{
    // Painting needs the view's maps and the drawing layer; until the adapter
    // draws, a repaint request has nothing to paint on.
}

void CFLViewProxy::RedrawPolygonArea(gfx::Dc*, std::vector<FlPoint>)
{
    // As RedrawAreas: nothing to paint on yet.
}

bool CFLViewProxy::ResetZoom()
{
    if (!setup_.viewWindow)
        return false;
    return setup_.viewWindow->ResetZoom();
}

bool CFLViewProxy::SetZoom(int zoom)
{
    zoom_ = zoom;
    return setup_.viewWindow != nullptr;
}

bool CFLViewProxy::SetCursorKind(int hitCode, bool)
{
    cursorKind_ = hitCode;
    return true;
}

bool CFLViewProxy::DrawPage(CFLPage*, gfx::Dc*) { return false; }

bool CFLViewProxy::ShowGrid(bool show)
{
    gridShown_ = show;
    return setup_.viewWindow != nullptr;
}

bool CFLViewProxy::SetGridPitch(float inches)
{
    if (TryTruncToInt(inches * 2540.0f + 0.5f, &gridPitch_))
        return true;
    qCWarning(lcView) << "grid pitch" << inches << "inch refused";
    return false;
}

bool CFLViewProxy::GetGridPitch(int* out) const
{
    if (!out)
        return false;
    *out = gridPitch_;
    return true;
}

bool CFLViewProxy::ShowFrameNumbers(bool show)
{
    frameNumbersShown_ = show;
    return setup_.viewWindow != nullptr;
}

void CFLViewProxy::ShowGuides(int orientation, bool show)
{
    bool* flag = nullptr;
    if (orientation == kGuideHorizontal)
        flag = &horizontalGuidesShown_;
    else if (orientation == kGuideVertical)
        flag = &verticalGuidesShown_;
    if (!flag || *flag == show)
        return;
    *flag = show;
    CFLJobController* controller = CFLJobController::GetInstance();
    ItemArray guides;
    if (!controller || !controller->GetGuides(&guides))
        return;
    for (CFLAbstractTracker* guide : guides)
        guide->Invalidate(nullptr, this);
}

bool CFLViewProxy::GetVisibleRect(FlRect*) const { return false; }

bool CFLViewProxy::GetVisiblePageArea(FlRect* out) const
{
    CFLJobController* controller = CFLJobController::GetInstance();
    FlRect visible;
    FlSize page;
    if (!out || !controller || !GetVisibleRect(&visible) || !controller->GetPageSize(&page))
        return false;
    return IntersectModelRects(out, visible, FlRect {0, 0, page.cx, page.cy});
}

bool CFLViewProxy::IsAutoRotateEnabled() const { return GetAutoRotate() != 0; }

bool CFLViewProxy::GetDefaultFontName(std::string* out) const
{
    FlLogFont font;
    if (!out || !GetDefaultLogFont(&font))
        return false;
    *out = font.faceName;
    return true;
}

void CFLViewProxy::RefreshPhotoPalette()
{
    if (setup_.viewWindow)
        setup_.viewWindow->RefreshPhotoPaletteMarks();
}

int CFLViewProxy::DrawRectFeedback(gfx::Dc*, const FlRect&, const FlRect&, int, float, float) { return 1; }

int CFLViewProxy::DrawLineFeedback(gfx::Dc*, const FlPoint&, const FlPoint&, const FlPoint&, const FlPoint&, float,
                                   float)
{
    return 1;
}

int CFLViewProxy::DrawLineRotateFeedback(gfx::Dc*, const FlPoint&, const FlPoint&, float, float, float, bool,
                                         const FlPoint&)
{
    return 1;
}

int CFLViewProxy::DrawRectRotateFeedback(gfx::Dc*, const FlRect&, int, float, float, float, bool, const FlPoint&)
{
    return 1;
}

bool CFLViewProxy::IsTextOnClipboard() const { return false; }

int CFLViewProxy::PasteTextItems(std::vector<std::unique_ptr<CFLAbstractTracker>>* out)
{
    if (out)
        out->clear();
    return 0;
}

bool CFLViewProxy::GetHandleSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = handleSize_;
    return true;
}

bool CFLViewProxy::GetRotateHandleOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = rotateHandleOffset_;
    return true;
}

int CFLViewProxy::GetGridSnapStep(int) const { return kFinestSnapStep; }

int CFLViewProxy::GetSnapTolerance() const { return kSnapTolerance; }

void CFLViewProxy::DrawSizeHandle(gfx::Dc*, const CFLAbstractHandle*) {}

void CFLViewProxy::DrawRotateHandle(gfx::Dc*, const CFLAbstractHandle*) {}

int CFLViewProxy::DrawRectOutline(gfx::Dc*, const CFLAbstractTracker*, int) { return 1; }

int CFLViewProxy::DrawFrameOutline(gfx::Dc*, const CFLAbstractTracker*) { return 1; }

int CFLViewProxy::DrawTextFrameOutline(gfx::Dc*, const CFLTrackerTextFrame*, int) { return 1; }

int CFLViewProxy::DrawPhotoFrame(gfx::Dc*, CFLItemPhoto*, CFLTrackerPhotoFrame*) { return 1; }

int CFLViewProxy::ChangeLayoutFrameImageUse(const CFLItemLayoutframe*, bool) { return -20; }

int CFLViewProxy::ChangeClipartImageUse(const CFLItemClipart*, bool) { return -20; }

int CFLViewProxy::ChangeImageUse(const CFLItemPhoto*, bool)
{
    // The photo library's image database keeps the use counts; without it no
    // image id has a record.
    return -20;
}

int CFLViewProxy::GetItemImagePath(const CFLAbstractTracker*, std::string*, int, bool)
{
    // As ChangeImageUse: the paths are the records' of the image database,
    // and a missing record answers before the path kind is looked at.
    return -20;
}
