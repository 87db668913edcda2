// The adapter's view state: zoom, cursor, grid, guides, frame numbers, handle metrics.
#include "view/proxy/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/CmdResult.h"
#include "model/CFLPage.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/ModelGeometry.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/system/Screen.h"
#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewServices.h"
#include "view/window/HitCursorTable.h"
#include "view/imaging/ItemImageRecords.h"
#include "view/ViewLog.h"
#include "view/window/ViewMapping.h"
#include "view/painting/WindowDcScope.h"

#include <algorithm>

namespace {

constexpr int kKeyShift = 4;
constexpr int kKeyControl = 8;

int InitialGridPitch()
{
    int pitch = 500;
    const int unit = GetUnitType();
    if (unit == 0 || unit == 1) {
        int preferred = 0;
        if (TryTruncToInt(GetGridSizeInches() * 2540 + 0.5, &preferred))
            pitch = preferred;
    }
    return std::max(pitch, 100);
}

}  // namespace

CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup_(setup),
      gridShown_(IsGridVisible()),
      gridPitch_(InitialGridPitch()),
      background_(setup_),
      aids_(setup_),
      figures_(setup_),
      pictures_(setup_),
      text_(setup_, *this),
      handles_(setup_),
      selection_(setup_, text_, handles_),
      feedback_(setup_, text_),
      editor_(setup_),
      scrolling_(setup_.viewWindow),
      renderer_(setup_, *this, background_)
{
}

CFLViewProxy::~CFLViewProxy() = default;

void CFLViewProxy::RepaintWindowNow()
{
    setup_.viewWindow->InvalidateWindow(true);
    setup_.viewWindow->UpdateWindowNow();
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
    if (!setup_.viewWindow)
        return false;
    setup_.viewWindow->InvalidateWindow(true);
    return true;
}

bool CFLViewProxy::SetCursorKind(int hitCode, bool apply)
{
    cursorKind_ = hitCode;
    if (apply)
        ApplyCursor();
    return true;
}

bool CFLViewProxy::ApplyCursor() { return HitCursorTable::ShowCursor(cursorKind_, setup_.viewWindow); }

bool CFLViewProxy::ShowGrid(bool show)
{
    gridShown_ = show;
    if (!setup_.viewWindow)
        return false;
    RepaintWindowNow();
    return true;
}

bool CFLViewProxy::SetGridPitch(float inches)
{
    if (!TryTruncToInt(inches * 2540.0f + 0.5f, &gridPitch_)) {
        qCWarning(lcView) << "grid pitch" << inches << "inch refused";
        return false;
    }
    if (gridShown_ && setup_.viewWindow)
        RepaintWindowNow();
    return true;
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
    if (!setup_.viewWindow) {
        frameNumbersShown_ = show;
        return false;
    }
    if (frameNumbersShown_ == show)
        return true;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    frameNumbersShown_ = show;
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return false;
    repaint_.Start(*setup_.viewWindow);
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    if (!page)
        return true;
    ItemArray frames;
    page->GetPhotoFrames(&frames);
    for (const CFLAbstractTracker* frame : frames) {
        FlRect label;
        if (GetFrameNumberRect(frame, &label) && label.left != label.right && label.top != label.bottom)
            repaint_.AddGrown(dc->LPtoDP(label));
    }
    DrawPage(page, dc);
    return true;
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
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    ItemArray guides;
    if (!page || !page->GetGuides(&guides))
        return;
    for (CFLAbstractTracker* guide : guides)
        guide->Invalidate(nullptr, this);
}

bool CFLViewProxy::GetVisibleRect(FlRect* out) const
{
    if (!out || !setup_.viewWindow || !HasMaps())
        return false;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    if (!scope.Get())
        return false;
    *out = setup_.viewToPage->MapRect(scope.Get()->DPtoLP(setup_.clientRect));
    return true;
}

bool CFLViewProxy::GetVisiblePageArea(FlRect* out) const
{
    const CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    FlRect visible;
    FlSize size;
    if (!out || !page || !GetVisibleRect(&visible) || !page->GetPageSize(&size))
        return false;
    return IntersectModelRects(out, visible, FlRect {0, 0, size.cx, size.cy});
}

bool CFLViewProxy::IsAutoRotateEnabled() const { return GetAutoRotate() != 0; }

int CFLViewProxy::GetUnitType() const { return ::GetUnitType(); }

bool CFLViewProxy::IsModifierKeyDown(int which) const
{
    if (which == kKeyShift)
        return platform::IsShiftKeyDown();
    if (which == kKeyControl)
        return platform::IsControlKeyDown();
    return setup_.viewWindow && setup_.viewWindow->IsEscapeKeyDown();
}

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

int CFLViewProxy::CountSelectedItems(SelectionCounts* out)
{
    if (out)
        *out = {};
    CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
    ItemArray selected;
    if (!setup_.viewWindow || !HasMaps() || !page || page->GetSelectedItems(&selected) != kCmdOk)
        return 0;
    return ::CountSelectedItems(&selected, out);
}

bool CFLViewProxy::GetHandleSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = handles_.GetHandleSize();
    return true;
}

bool CFLViewProxy::GetRotateHandleOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = handles_.GetRotateHandleOffset();
    return true;
}

bool CFLViewProxy::GetHandleViewSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = HandleMetrics::GetHandleViewSize();
    return true;
}

bool CFLViewProxy::GetRotateHandleViewOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = HandleMetrics::GetRotateHandleViewOffset();
    return true;
}

int CFLViewProxy::UpdateHandleMetrics()
{
    if (!handles_.Update())
        return 0;
    if (CFLPage* page = pageSource_ ? pageSource_->GetCurrentPage() : nullptr)
        page->RecalcHandles();
    return 1;
}

int CFLViewProxy::GetGridSnapStep(int pitch) const { return handles_.GetGridSnapStep(pitch); }

int CFLViewProxy::GetSnapTolerance() const { return handles_.GetSnapTolerance(); }

int CFLViewProxy::ChangeLayoutFrameImageUse(const CFLItemLayoutframe*, bool) { return -20; }

int CFLViewProxy::ChangeClipartImageUse(const CFLItemClipart*, bool) { return -20; }

int CFLViewProxy::ChangeImageUse(const CFLItemPhoto* item, bool add)
{
    return ItemImageRecords::ChangeImageUse(item, add);
}

int CFLViewProxy::GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind,
                                   bool fullPath)
{
    return ItemImageRecords::GetItemImagePath(tracker, out, pathKind, fullPath);
}
