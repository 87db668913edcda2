// The adapter's view state: zoom, cursor, the editing aids' switches, handle metrics.
#include "view/proxy/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/CmdResult.h"
#include "model/CFLPage.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/ModelGeometry.h"
#include "model/modes/ModeKeys.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "platform/system/Screen.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewServices.h"
#include "view/window/HitCursorTable.h"
#include "view/imaging/ItemImageRecords.h"
#include "view/window/ViewMapping.h"

#include <QImage>

#include <algorithm>

namespace {

// A preference of 0.25 inch gives 0.25 x 2540 + 0.5 = 635.5, cut to 635. A unit other than inch or
// mm, or a value TryTruncToInt refuses, keeps 500. The lower limit turns a zero or negative
// preference into 100.
int InitialGridPitch()
{
    int pitch = 500;
    const int unit = GetUnitType();
    if (unit == kUnitInch || unit == kUnitMm) {
        int preferred = 0;
        if (TryTruncToInt(GetGridSizeInches() * kPageUnitsPerInch + 0.5, &preferred))
            pitch = preferred;
    }
    return std::max(pitch, 100);
}

}  // namespace

// The parts are built on the member setup_, not on the argument: pictures_ and selection_ keep a
// reference to it and so see later changes such as SetClientRect. Members are built in the order
// the class declares them, so setup_ has to stay ahead of the parts, and text_ and handles_ ahead
// of selection_, which takes both.
CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup_(setup),
      shown_{.grid = IsGridVisible(), .gridPitch = InitialGridPitch()},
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
      renderer_(setup_, *this, background_),
      composer_(setup_, *this, pageSource_, shown_, aids_, background_),
      aidsSwitch_(setup_, *this, pageSource_, shown_, composer_)
{
}

CFLViewProxy::~CFLViewProxy() = default;

// Null until SetPageSource has been called, and also when the source has no current page, so
// callers test the result.
CFLPage* CFLViewProxy::CurrentPage() const
{
    return pageSource_ ? pageSource_->GetCurrentPage() : nullptr;
}

bool CFLViewProxy::ResetZoom()
{
    if (!setup_.viewWindow)
        return false;
    return setup_.viewWindow->ResetZoom();
}

bool CFLViewProxy::SetZoom(int zoom)
{
    // Stored before the window test, so GetZoom reports the new value even when the answer is
    // false.
    zoom_ = zoom;
    if (!setup_.viewWindow)
        return false;
    setup_.viewWindow->InvalidateWindow(true);
    return true;
}

// Answers true whatever ApplyCursor says; a caller that needs to know whether the cursor was
// really shown has to call ApplyCursor itself.
bool CFLViewProxy::SetCursorKind(int hitCode, bool apply)
{
    cursorKind_ = hitCode;
    if (apply)
        ApplyCursor();
    return true;
}

bool CFLViewProxy::ApplyCursor() { return HitCursorTable::ShowCursor(cursorKind_, setup_.viewWindow); }

bool CFLViewProxy::ShowGrid(bool show) { return aidsSwitch_.ShowGrid(show); }

bool CFLViewProxy::SetGridPitch(float inches) { return aidsSwitch_.SetGridPitch(inches); }

bool CFLViewProxy::GetGridPitch(int* out) const
{
    if (!out)
        return false;
    *out = shown_.gridPitch;
    return true;
}

bool CFLViewProxy::ShowFrameNumbers(bool show) { return aidsSwitch_.ShowFrameNumbers(show); }

void CFLViewProxy::ShowGuides(int orientation, bool show) { aidsSwitch_.ShowGuides(orientation, show); }

// The window's Dc may be taken (the screen painting holds it while it draws
// the guides, which ask for this): the units come from a Dc of the view's
// resolution that the view prepares as it prepares its own.
bool CFLViewProxy::GetVisibleRect(FlRect* out) const
{
    if (!out || !setup_.viewWindow || !HasMaps())
        return false;
    // One pixel is enough, since nothing is drawn: the image only lends its resolution to the
    // conversion. A window that reports no positive resolution counts as 96 dpi.
    QImage units(1, 1, QImage::Format_RGB32);
    const int dpi = setup_.viewWindow->GetLogPixelsX();
    gfx::SetImageDpi(&units, dpi > 0 ? dpi : 96);
    gfx::Dc dc(&units);
    if (!dc.IsValid())
        return false;
    // The same steps a window Dc goes through, so the result matches what is drawn there. At 96
    // dpi a client area 960 pixels wide is 10 inches, or 25400 units of 0.01 mm, which viewToPage
    // then turns into page units.
    setup_.viewWindow->OnPrepareDC(&dc);
    dc.SetMapMode(gfx::MapMode::HiMetric);
    *out = setup_.viewToPage->MapRect(dc.DPtoLP(setup_.clientRect));
    return true;
}

bool CFLViewProxy::GetVisiblePageArea(FlRect* out) const
{
    const CFLPage* page = CurrentPage();
    FlRect visible;
    FlSize size;
    if (!out || !page || !GetVisibleRect(&visible) || !page->GetPageSize(&size))
        return false;
    // The page starts at 0, so a visible range of -500 to 3000 on a page 2000 wide is cut to 0 to
    // 2000.
    return IntersectModelRects(out, visible, FlRect {0, 0, size.cx, size.cy});
}

bool CFLViewProxy::IsAutoRotateEnabled() const { return GetAutoRotate() != 0; }

// The leading :: reaches the free function; without it the method would call itself without end.
int CFLViewProxy::GetUnitType() const { return ::GetUnitType(); }

bool CFLViewProxy::IsModifierKeyDown(int which) const
{
    // `which` names the key by its key flag, as the modes read them.
    if (static_cast<unsigned>(which) == kModeFlagShift)
        return platform::IsShiftKeyDown();
    if (static_cast<unsigned>(which) == kModeFlagControl)
        return platform::IsControlKeyDown();
    // Escape is asked of the window, so it counts as not pressed without one; Shift and Ctrl come
    // from the platform and need no window.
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
    // Cleared before any test, so each early return leaves all counts at 0. The :: below picks the
    // free function, not this method.
    if (out)
        *out = {};
    CFLPage* page = CurrentPage();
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

// Taken from a static function of HandleMetrics, so unlike GetHandleSize it does not depend on
// UpdateHandleMetrics having run.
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

// The metrics must be renewed before RecalcHandles, or the trackers would place their handles by
// the old scale. Having no current page is no failure: the metrics are still updated and the
// answer is 1.
int CFLViewProxy::UpdateHandleMetrics()
{
    if (!handles_.Update())
        return 0;
    if (CFLPage* page = CurrentPage())
        page->RecalcHandles();
    return 1;
}

int CFLViewProxy::GetGridSnapStep(int pitch) const { return handles_.GetGridSnapStep(pitch); }

int CFLViewProxy::GetSnapTolerance() const { return handles_.GetSnapTolerance(); }

// Neither argument is read and no record changes, here and for clipart below; only ChangeImageUse
// goes on to ItemImageRecords.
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
