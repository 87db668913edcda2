#include "view/CFLViewProxy.h"

#include "common/DefaultLogFont.h"
#include "common/Preferences.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/ResizeInfo.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemImage.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemShadowImage.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/records/BgInfo.h"
#include "model/records/CutOutAttr.h"
#include "model/records/FillAttr.h"
#include "model/records/JobPaperInfo.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/Screen.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageResolution.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/BackgroundLayout.h"
#include "view/CFLViewServices.h"
#include "view/DrawingSetup.h"
#include "view/DrawingUtilities.h"
#include "view/ImagingHelpers.h"
#include "view/ItemDcScope.h"
#include "view/PageGrid.h"
#include "view/TextLayout.h"
#include "view/ViewLog.h"
#include "view/ViewMapping.h"
#include "view/WindowDcScope.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace {

// The snapping distance in view units; page units while there are no maps.
constexpr int kSnapTolerance = 500;

// Handle metrics in view units.
constexpr int kHandleViewSide = 150;
constexpr int kRotateHandleViewOffset = 500;

// The frame-number label square, view units.
constexpr int kFrameNumberSide = 500;
constexpr int kFrameNumberPoints = 9;
constexpr gfx::Argb kFrameNumberDisc = 0x800000FF;

// Repainted rectangles grow by this many device pixels on every side, to
// take in anti-aliased edges and handles.
constexpr int kRepaintMargin = 5;

constexpr FlColorRef kSurroundColour = MakeFlColorRef(141, 141, 141);
constexpr FlColorRef kPageShadowColour = MakeFlColorRef(128, 128, 128);
constexpr FlColorRef kPageColour = 0xFFFFFF;
constexpr int kPageShadowPixels = 5;
constexpr FlColorRef kGridGapColour = MakeFlColorRef(130, 130, 130);
constexpr FlColorRef kSpreadLineColour = MakeFlColorRef(250, 70, 20);
constexpr int kSpreadLineWidth = 50;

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

// A device rectangle with its edges in order, as a region takes it.
QRect DeviceRect(const FlRect& r)
{
    const int left = std::min(r.left, r.right);
    const int top = std::min(r.top, r.bottom);
    return QRect(left, top, std::abs(r.right - r.left), std::abs(r.bottom - r.top));
}

QRect Grown(const QRect& r, int by) { return r.adjusted(-by, -by, by, by); }

// The label's white digits: the default face at a fixed point size.
QFont FrameNumberFont(int dpi)
{
    FlLogFont logFont;
    GetDefaultLogFont(&logFont);
    QFont font(QString::fromStdString(logFont.faceName));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kFrameNumberPoints * dpi / 72.0))));
    return font;
}

}  // namespace

CFLViewProxy::CFLViewProxy(const ViewProxySetup& setup)
    : setup_(setup), gridShown_(IsGridVisible()), gridPitch_(InitialGridPitch())
{
}

CFLViewProxy::~CFLViewProxy() = default;

CFLViewProxy* CFLViewProxy::Of(CFLAbstractViewProxy* view)
{
    return dynamic_cast<CFLViewProxy*>(view);
}

QRegion& CFLViewProxy::PendingRegion()
{
    if (!updateRegion_)
        updateRegion_.emplace();
    return *updateRegion_;
}

void CFLViewProxy::AddWindowUpdateRegion()
{
    const QRegion waiting = setup_.viewWindow->GetUpdateRegion();
    if (!waiting.isEmpty())
        PendingRegion() |= waiting;
}

void CFLViewProxy::RepaintWindowNow()
{
    setup_.viewWindow->InvalidateWindow(true);
    setup_.viewWindow->UpdateWindowNow();
}

bool CFLViewProxy::AreaToDevice(const gfx::Dc& dc, const RedrawArea& area, FlRect* out) const
{
    if (area.left == area.right || area.top == area.bottom)
        return false;
    const FlRect& client = setup_.clientRect;
    FlRect pageArea{area.left, area.top, area.right, area.bottom};
    if (area.kind == RedrawArea::kFrameNumber) {
        if (!frameNumbersShown_)
            return false;
        const FlSize side = setup_.viewToPage->ScaleSize(kFrameNumberSide, kFrameNumberSide);
        pageArea = MakeRectAroundCenter(GetRectCenter(pageArea), {std::abs(side.cx), std::abs(side.cy)});
    } else if (area.kind == RedrawArea::kWholePage) {
        *out = client;
        return true;
    }
    *out = dc.LPtoDP(setup_.pageToView->MapRect(pageArea));
    if (area.kind == RedrawArea::kHorizontalStrip) {
        out->left = client.left;
        out->right = client.right;
    } else if (area.kind == RedrawArea::kVerticalStrip) {
        out->top = client.top;
        out->bottom = client.bottom;
    }
    return true;
}

void CFLViewProxy::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!setup_.viewWindow || !HasMaps())
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return;
    PendingRegion();
    AddWindowUpdateRegion();
    for (const RedrawArea& area : areas) {
        FlRect device;
        if (AreaToDevice(*scope.Get(), area, &device))
            PendingRegion() |= Grown(DeviceRect(device), kRepaintMargin);
    }
    if (CFLJobController* controller = CFLJobController::GetExistingInstance())
        controller->DrawCurrentPage(this, scope.Get());
}

void CFLViewProxy::RedrawPolygonArea(gfx::Dc* dc, std::vector<FlPoint> points)
{
    if (!setup_.viewWindow || !HasMaps() || points.empty())
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return;
    QPolygon polygon;
    for (const FlPoint& p : points) {
        const FlPoint d = scope.Get()->LPtoDP(setup_.pageToView->MapPoint(p));
        polygon << QPoint(d.x, d.y);
    }
    updateRegion_ = QRegion(polygon, Qt::OddEvenFill);
    if (CFLJobController* controller = CFLJobController::GetExistingInstance())
        controller->DrawCurrentPage(this, scope.Get());
}

void CFLViewProxy::RedrawAll()
{
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    CFLPage* page = controller ? controller->GetCurrentPage() : nullptr;
    if (!setup_.viewWindow || !page)
        return;
    WindowDcScope scope(setup_.viewWindow, nullptr);
    gfx::Dc* dc = scope.Get();
    if (!dc)
        return;
    const int saved = dc->SaveDC();
    PendingRegion();
    AddWindowUpdateRegion();
    PendingRegion() |= DeviceRect(setup_.clientRect);
    DrawPage(page, dc);
    dc->RestoreDC(saved);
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

bool CFLViewProxy::SetCursorKind(int hitCode, bool)
{
    cursorKind_ = hitCode;
    return true;
}

bool CFLViewProxy::PrepareComposition()
{
    const QSize size(std::max(setup_.clientRect.right, 0), std::max(setup_.clientRect.bottom, 0));
    if (!composition_.isNull() && composition_.size() == size)
        return true;
    composition_ = QImage(size, QImage::Format_RGB32);
    if (composition_.isNull())
        return false;
    const int dpi = setup_.viewWindow->GetLogPixelsX();
    gfx::SetImageDpi(&composition_, dpi > 0 ? dpi : 96);
    return true;
}

bool CFLViewProxy::DrawPage(CFLPage* page, gfx::Dc* dc)
{
    if (!setup_.viewWindow || !page || !HasMaps())
        return false;
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    const CFLAttrJob* job = controller ? controller->GetAttrJob() : nullptr;
    const JobPaperInfo* paper = job ? job->GetPaperInfo() : nullptr;
    FlSize pageSize;
    if (!paper || !controller->GetPageSize(&pageSize) || pageSize.cx == 0 || pageSize.cy == 0)
        return false;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return false;
    if (updateRegion_ && updateRegion_->isEmpty()) {
        updateRegion_.reset();
        return true;
    }
    if (!PrepareComposition())
        return false;
    gfx::Dc memory(&composition_);
    if (!memory.IsValid())
        return false;
    setup_.viewWindow->OnPrepareDC(&memory);
    memory.SetMapMode(gfx::MapMode::HiMetric);

    const int saved = target->SaveDC();
    const FlRect client = target->DPtoLP(setup_.clientRect);
    FlRect copyArea = client;
    if (updateRegion_) {
        target->SelectClipRgn(&*updateRegion_);
        memory.SelectClipRgn(&*updateRegion_);
        const QRect box = updateRegion_->boundingRect();
        copyArea = target->DPtoLP(FlRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    }
    ComposePage(memory, page, client, paper->viewStyle == kViewDoublePage);
    target->BitBlt(copyArea.left, copyArea.top, copyArea.right - copyArea.left, copyArea.bottom - copyArea.top,
                   memory, copyArea.left, copyArea.top);
    target->RestoreDC(saved);
    updateRegion_.reset();
    return true;
}

void CFLViewProxy::ComposePage(gfx::Dc& memory, CFLPage* page, const FlRect& clientRect, bool spread)
{
    FlRect pageRect;
    setup_.viewToPage->GetPageRect(&pageRect);
    // Whatever becomes of a missing or damaged background picture, the rest
    // of the page is still worth showing.
    DrawBackground(&memory, page->GetAttrPage()->GetBackground(), pageRect, clientRect);

    memory.IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    const int flag = setup_.highQuality ? 1 : 0;
    ItemArray* items = nullptr;
    if (page->GetCurrentItemArray(&items) == 1 && items) {
        for (CFLAbstractTracker* tracker : *items) {
            if (tracker && !IsGuideTracker(tracker->GetTypeCode()))
                tracker->Draw(&memory, this, flag);
        }
    }
    memory.SelectClipRgn(updateRegion_ ? &*updateRegion_ : nullptr);

    if (gridShown_)
        DrawGrid(&memory);
    ItemArray guides;
    if (page->GetGuides(&guides)) {
        for (CFLAbstractTracker* guide : guides) {
            const int type = guide->GetTypeCode();
            if ((type == kTrackerHorizontalGuide && !horizontalGuidesShown_)
                || (type == kTrackerVerticalGuide && !verticalGuidesShown_))
                continue;
            guide->Draw(&memory, this, flag);
        }
    }
    ItemArray selected;
    page->GetSelectedItems(&selected);
    for (CFLAbstractTracker* tracker : selected) {
        if (tracker)
            tracker->DrawSelection(&memory, this, 0);
    }
    if (frameNumbersShown_) {
        ItemArray frames;
        page->GetPhotoFrames(&frames);
        int number = 0;
        for (CFLAbstractTracker* frame : frames) {
            if (frame)
                DrawFrameNumber(&memory, frame, ++number);
        }
    }
    if (spread && setup_.showEditingAids)
        DrawSpreadLine(memory, pageRect);
}

void CFLViewProxy::DrawSpreadLine(gfx::Dc& dc, const FlRect& pageRect)
{
    const gfx::DcPen old = dc.SelectPen(gfx::DcPen{gfx::DcPen::Style::Solid, kSpreadLineWidth, kSpreadLineColour});
    const int x = pageRect.left + (pageRect.right - pageRect.left) / 2;
    dc.MoveTo(x, pageRect.top);
    dc.LineTo(x, pageRect.bottom);
    dc.SelectPen(old);
}

int CFLViewProxy::DrawBackground(gfx::Dc* dc, const BgInfo* background, const FlRect& pageRect,
                                 const FlRect& clientRect)
{
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    const int saved = target->SaveDC();
    if (setup_.showEditingAids) {
        target->FillSolidRect(clientRect, kSurroundColour);
        const FlSize d = target->DPtoLP(FlSize{kPageShadowPixels, -kPageShadowPixels});
        target->FillSolidRect({pageRect.left + d.cx, pageRect.bottom, pageRect.right + d.cx, pageRect.bottom + d.cy},
                              kPageShadowColour);
        target->FillSolidRect({pageRect.right, pageRect.top + d.cy, pageRect.right + d.cx, pageRect.bottom},
                              kPageShadowColour);
    }
    if (setup_.outputKind == kViewOutputScreen)
        target->IntersectClipRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
    if (setup_.outputKind != kViewOutputPrinter)
        target->FillSolidRect(pageRect, kPageColour);
    int result = kCmdOk;
    if (background && background->bgType == kBgColor)
        target->FillSolidRect(pageRect, MakeColorRef(background->color));
    else if (background && background->bgType == kBgImage)
        result = DrawBackgroundPicture(*target, *background, pageRect);
    if (setup_.showEditingAids) {
        const gfx::DcBrush old = target->SelectBrush(gfx::DcBrush::Hollow());
        target->Rectangle(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
        target->SelectBrush(old);
    }
    target->RestoreDC(saved);
    return result;
}

int CFLViewProxy::DrawBackgroundPicture(gfx::Dc& dc, const BgInfo& background, const FlRect& pageRect)
{
    if (!background.image)
        return kCmdMissing;
    const QImage picture = backgroundPicture_.Get(background.image);
    if (picture.isNull()) {
        qCWarning(lcView) << "background picture" << background.imgPath.c_str() << "cannot be drawn";
        return kCmdDrawingFailed;
    }
    if (!HasMaps())
        return kCmdMissing;
    gfx::Graphics graphics(dc);
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                              setup_.highQuality ? kHighQualityImagePreset : kScreenImagePreset))
        return kCmdDrawingFailed;
    const QRectF source(0, 0, picture.width(), picture.height());
    const auto draw = [&](const FlRect& viewRect) {
        const QRectF target(QPointF(viewRect.left, viewRect.top), QPointF(viewRect.right, viewRect.bottom));
        return graphics.DrawImage(picture, target, source) == gfx::Status::Ok;
    };
    switch (background.indicate) {
    case kBgStretch:
        return draw(pageRect) ? kCmdOk : kCmdDrawingFailed;
    case kBgFit:
    case kBgTile: {
        FlSize physical;
        if (!GetImageSizeInHiMetric(background.image.get(), &physical) || physical.cx <= 0 || physical.cy <= 0)
            return kCmdDrawingFailed;
        const FlRect pageUnits = setup_.viewToPage->MapRect(pageRect);
        if (background.indicate == kBgFit) {
            FlRect fitted;
            if (!FitBackgroundRect(pageUnits, physical, &fitted))
                return kCmdDrawingFailed;
            return draw(setup_.pageToView->MapRect(fitted)) ? kCmdOk : kCmdDrawingFailed;
        }
        int rows = 0;
        int columns = 0;
        if (!CountBackgroundTiles({pageUnits.Width(), pageUnits.Height()}, physical, &rows, &columns))
            return kCmdDrawingFailed;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const BackgroundTile tile = GetBackgroundTile(physical, row, column);
                const FlPoint corner = setup_.pageToView->MapPoint(tile.corner);
                const FlSize size = setup_.pageToView->ScaleSize(tile.size.cx, tile.size.cy);
                if (!draw({corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}))
                    return kCmdDrawingFailed;
            }
        }
        return kCmdOk;
    }
    default:
        return kCmdOk;
    }
}

int CFLViewProxy::DrawGrid(gfx::Dc* dc)
{
    if (!HasMaps())
        return kCmdMissing;
    GridSteps steps;
    if (!setup_.showEditingAids || !ComputeGridSteps(gridPitch_, setup_.pageToView->scale, &steps))
        return kCmdOk;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    FlRect page;
    setup_.viewToPage->GetPageRect(&page);
    if (page.left == page.right || page.top == page.bottom)
        return kCmdOk;
    const gfx::BackgroundMode oldMode = target->SetBkMode(gfx::BackgroundMode::Opaque);
    const FlColorRef oldColour = target->SetBkColor(kGridGapColour);
    const gfx::DcPen oldPen = target->SelectPen(gfx::DcPen{gfx::DcPen::Style::Dot, 1, 0});
    if (page.top > page.bottom) {
        for (const int y : GridLinePositions(page.top, page.bottom, -1, steps)) {
            target->MoveTo(page.left, y);
            target->LineTo(page.right, y);
        }
    }
    if (page.left < page.right) {
        for (const int x : GridLinePositions(page.left, page.right, 1, steps)) {
            target->MoveTo(x, page.top);
            target->LineTo(x, page.bottom);
        }
    }
    target->SelectPen(oldPen);
    target->SetBkColor(oldColour);
    target->SetBkMode(oldMode);
    return kCmdOk;
}

bool CFLViewProxy::GetFrameNumberRect(const CFLAbstractTracker* tracker, FlRect* out) const
{
    FlRect rect;
    float angle = 0;
    if (!setup_.viewWindow || !HasMaps() || !tracker || !out || !tracker->GetRect(&rect) || !tracker->GetAngle(&angle))
        return false;
    const FlPoint centre = GetRectCenter(rect);
    std::vector<FlPoint> corner{{rect.left, rect.top}};
    RotatePoints(corner, angle, centre.x, centre.y);
    const FlSize side = setup_.viewToPage->ScaleSize(kFrameNumberSide, kFrameNumberSide);
    *out = setup_.pageToView->MapRect(MakeRectAroundCenter(corner[0], {std::abs(side.cx), std::abs(side.cy)}));
    return true;
}

int CFLViewProxy::DrawFrameNumber(gfx::Dc* dc, const CFLAbstractTracker* tracker, int number)
{
    FlRect label;
    if (!GetFrameNumberRect(tracker, &label))
        return kCmdMissing;
    if (!setup_.showEditingAids)
        return kCmdOk;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    {
        gfx::Graphics graphics(*target);
        const QRectF disc(label.left, label.bottom, std::abs(label.right - label.left),
                          std::abs(label.bottom - label.top));
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset)
            || graphics.FillEllipse(gfx::Brush{kFrameNumberDisc}, disc) != gfx::Status::Ok)
            return kCmdDrawingFailed;
    }
    const int saved = target->SaveDC();
    target->SelectFont(FrameNumberFont(target->LogPixelsY()));
    target->SetTextColor(0xFFFFFF);
    target->SetBkMode(gfx::BackgroundMode::Transparent);
    target->DrawText(QString::number(number), label, gfx::TextFormat::Center | gfx::TextFormat::VCenter);
    target->RestoreDC(saved);
    return kCmdOk;
}

bool CFLViewProxy::MakeRotationXformAbout(QTransform* out, double a, double b, FlPoint p1, FlPoint p2) const
{
    if (!out || !setup_.pageToView)
        return false;
    ::MakeRotationXformAbout(out, a, b, setup_.pageToView->MapPoint(p1), setup_.pageToView->MapPoint(p2));
    return true;
}

bool CFLViewProxy::SetRenderCopy(CFLTrackerLayoutFrame* frame, std::unique_ptr<CFLTrackerImgFrame> copy)
{
    if (!frame)
        return false;
    frame->SetRenderCopy(std::move(copy));
    return true;
}

bool CFLViewProxy::ClearRenderCopy(CFLTrackerLayoutFrame* frame)
{
    if (!frame)
        return false;
    frame->ClearRenderCopy();
    return true;
}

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
    PendingRegion();
    AddWindowUpdateRegion();
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (!controller)
        return true;
    ItemArray frames;
    controller->GetPhotoFrames(&frames);
    for (const CFLAbstractTracker* frame : frames) {
        FlRect label;
        if (GetFrameNumberRect(frame, &label) && label.left != label.right && label.top != label.bottom)
            PendingRegion() |= Grown(DeviceRect(dc->LPtoDP(label)), kRepaintMargin);
    }
    controller->DrawCurrentPage(this, dc);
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
    CFLJobController* controller = CFLJobController::GetInstance();
    ItemArray guides;
    if (!controller || !controller->GetGuides(&guides))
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
    CFLJobController* controller = CFLJobController::GetInstance();
    FlRect visible;
    FlSize page;
    if (!out || !controller || !GetVisibleRect(&visible) || !controller->GetPageSize(&page))
        return false;
    return IntersectModelRects(out, visible, FlRect {0, 0, page.cx, page.cy});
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

bool CFLViewProxy::GetHandleViewSize(FlSize* out) const
{
    if (!out)
        return false;
    *out = {kHandleViewSide, kHandleViewSide};
    return true;
}

bool CFLViewProxy::GetRotateHandleViewOffset(FlSize* out) const
{
    if (!out)
        return false;
    *out = {0, kRotateHandleViewOffset};
    return true;
}

int CFLViewProxy::UpdateHandleMetrics()
{
    if (!setup_.viewToPage)
        return 0;
    const double scale = setup_.viewToPage->scale;
    const int side = ClampTruncToInt(kHandleViewSide * scale);
    handleSize_ = {side, -side};
    rotateHandleOffset_ = {0, ClampTruncToInt(kRotateHandleViewOffset * scale)};
    CFLJobController* controller = CFLJobController::GetExistingInstance();
    if (CFLPage* page = controller ? controller->GetCurrentPage() : nullptr)
        page->RecalcHandles();
    return 1;
}

int CFLViewProxy::GetGridSnapStep(int pitch) const
{
    if (!HasMaps())
        return kFinestGridStep;
    return GridSnapStep(pitch, setup_.pageToView->scale, setup_.viewToPage->scale);
}

int CFLViewProxy::GetSnapTolerance() const
{
    if (!HasMaps())
        return kSnapTolerance;
    return ClampTruncToInt(ClampTruncToInt(kSnapTolerance * setup_.pageToView->scale) * setup_.viewToPage->scale);
}

void CFLViewProxy::DrawSizeHandle(gfx::Dc*, const CFLAbstractHandle*) {}

void CFLViewProxy::DrawRotateHandle(gfx::Dc*, const CFLAbstractHandle*) {}

int CFLViewProxy::DrawRectOutline(gfx::Dc*, const CFLAbstractTracker*, int) { return 1; }

int CFLViewProxy::DrawFrameOutline(gfx::Dc*, const CFLAbstractTracker*) { return 1; }

int CFLViewProxy::DrawTextFrameOutline(gfx::Dc*, const CFLTrackerTextFrame*, int) { return 1; }

namespace {

// Pictures overlap their frame's edge by this much along the longer side, in
// page units, so that no seam shows between picture and frame.
constexpr int kImageBleed = 30;
// The stroke of a photo frame reaches this far (page units) under the photo.
constexpr int kFrameLineOverlap = 10;
constexpr int kPlaceholderTransparency = 60;

// The corners in order, whichever way the rectangle runs.
QRectF Outline(const FlRect& r)
{
    return QRectF(QPointF(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                  QPointF(std::max(r.left, r.right), std::max(r.top, r.bottom)));
}

// A picture's target as given: a rectangle that runs down the y-up view
// units keeps the picture upright.
QRectF PictureTarget(const FlRect& r)
{
    return QRectF(r.left, r.top, static_cast<double>(r.right) - r.left, static_cast<double>(r.bottom) - r.top);
}

FlRect Moved(const FlRect& r, FlPoint by)
{
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

FlPoint Negated(FlPoint p) { return {-p.x, -p.y}; }

// An item's geometry is drawn about the origin of view units; the world
// transform turns it by the item's angle (clockwise on the page, so against
// the y-up view units), mirrors it by the flip word and puts it at `centre`.
bool SetItemTransform(gfx::Graphics& graphics, double angle, FlPoint centre, int flip)
{
    if (!std::isfinite(angle))
        return false;
    QTransform matrix;
    SetRotationMatrix(&matrix, -angle, static_cast<float>(centre.x), static_cast<float>(centre.y), flip);
    return graphics.SetTransform(matrix) == gfx::Status::Ok;
}

gfx::Pen MakePen(gfx::Argb colour, float width, int lineStyle)
{
    gfx::Pen pen(colour, width);
    pen.SetDashStyle(GetDashStyle(lineStyle));
    return pen;
}

bool AllOk(std::initializer_list<gfx::Status> answers)
{
    return std::all_of(answers.begin(), answers.end(), [](gfx::Status s) { return s == gfx::Status::Ok; });
}

// Whether a picture drawn into `target` (world units of the graphics, turned
// with it) reaches a pixel of the area being painted, its anti-aliased edge
// taken in. A repaint of one frame's area, or a page zoomed in, leaves most
// pictures outside that area; those are neither drawn nor made drawable,
// which for a picture in another pixel layout means a converted copy of all
// its pixels.
bool PictureShows(const gfx::Graphics& graphics, const FlRect& target)
{
    const double pixel = 1 / std::sqrt(std::abs(graphics.WorldToDevice().determinant()));
    if (!std::isfinite(pixel))
        return true;
    return graphics.IsVisible(Outline(target).adjusted(-pixel, -pixel, pixel, pixel));
}

// The rectangle grown by the bleed: the full bleed along the longer side,
// proportionally less along the shorter, so the picture keeps its aspect.
FlRect WithBleed(const FlRect& rect)
{
    const double w = std::abs(static_cast<double>(rect.right) - rect.left);
    const double h = std::abs(static_cast<double>(rect.bottom) - rect.top);
    const double q = h / w;
    const int ex = static_cast<int>(kImageBleed * (q > 1 ? 1 / q : 1));
    const int ey = static_cast<int>(kImageBleed * std::min(q, 1.0));
    FlRect grown = rect;
    NormalizeModelRect(grown);
    return {grown.left - ex, grown.top - ey, grown.right + ex, grown.bottom + ey};
}

std::string Formatted(const char* format, auto... values)
{
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

int CFLViewProxy::DrawPhotoFrame(gfx::Dc* dc, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame)
{
    const bool output = setup_.outputKind != kViewOutputScreen;
    if (output && !photo)
        return kCmdOk;
    if (!setup_.viewWindow || !HasMaps() || !frame)
        return kCmdMissing;
    FlRect rect;
    float angle = 0;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return kCmdMissing;
    if (photo) {
        int rotation = 0;
        photo->GetRotation(&rotation);
        angle += static_cast<float>(rotation);
    }
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    int flip = 0;
    frame->GetFlip(&flip);
    const FlRect frameView = Moved(setup_.pageToView->MapRect(rect), Negated(centre));

    CutOutAttr cutOut;
    const bool hasCutOut = frame->GetCutOut(&cutOut) == 1 && !cutOut.path.empty();
    StrokeAttr stroke;
    frame->GetStroke(&stroke);
    const int overlap = setup_.pageToView->ScaleSize(kFrameLineOverlap, kFrameLineOverlap).cx;

    std::int16_t frameTransparency = 0;
    const bool transparencyRead = frame->GetTransparency(&frameTransparency) == 1;
    std::shared_ptr<gfx::Bitmap> bitmap;
    FlRect target = frameView;
    FlRect source;
    int transparency = frameTransparency;
    if (photo) {
        FlRect placed;
        FlRect visible;
        photo->GetBitmap(&bitmap);
        if (!bitmap)
            return kCmdMissing;
        if (!photo->ComputeFit(&placed, &visible, &source))
            return kCmdDrawingFailed;
        target = Moved(setup_.pageToView->MapRect(visible), Negated(centre));
    } else {
        transparency = kPlaceholderTransparency + (transparencyRead ? frameTransparency / 5 : 0);
    }

    ItemDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* onDc = scope.Get();
    if (!onDc)
        return kCmdMissing;
    gfx::Graphics graphics(*onDc);
    FlRect bounds;
    const bool visibleOnDevice = !photo && frame->GetBoundingRect(&bounds, true)
                                 && graphics.IsVisible(Outline(setup_.pageToView->MapRect(bounds)));
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kPhotoFramePreset)
        || !SetItemTransform(graphics, angle, centre, flip))
        return kCmdDrawingFailed;

    if (stroke.needStroke == 1 && (!output || bitmap)) {
        const int p = setup_.pageToView->ScaleSize(stroke.thickness, stroke.thickness).cx;
        const int k = overlap - p / 2;
        const QRectF box = Outline(target).adjusted(k, k, -k, -k);
        const gfx::Pen pen = MakePen(MakeArgb(stroke.color, transparency), static_cast<float>(overlap + p),
                                     stroke.type);
        if (graphics.DrawRectangle(pen, box) != gfx::Status::Ok)
            return kCmdDrawingFailed;
    }
    if (photo) {
        if (setup_.highQuality) {
            graphics.SetSmoothingMode(gfx::SmoothingMode::HighQuality);
            graphics.SetPixelOffsetMode(gfx::PixelOffsetMode::HighQuality);
            graphics.SetInterpolationMode(gfx::InterpolationMode::HighQualityBicubic);
        }
        if (!PictureShows(graphics, target))
            return kCmdOk;
        const QImage picture = itemPictures_.Get(bitmap);
        if (picture.isNull() || graphics.DrawImage(picture, PictureTarget(target), Outline(source)) != gfx::Status::Ok)
            return kCmdDrawingFailed;
        return kCmdOk;
    }
    if (output || !setup_.showEditingAids || !visibleOnDevice)
        return kCmdOk;
    return DrawFramePlaceholder(graphics, *onDc, target, hasCutOut ? cutOut.path : std::string(), transparency);
}

int CFLViewProxy::DrawFramePlaceholder(gfx::Graphics& graphics, const gfx::Dc& dc, const FlRect& target,
                                       const std::string& cutOutPath, int transparency)
{
    if (cutOutPath.empty()) {
        const gfx::Brush brush{MakeArgb(kPlaceholderGrey, transparency)};
        return graphics.FillRectangle(brush, Outline(target)) == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
    }
    const FlSize pixels = dc.LPtoDP(FlSize{target.right - target.left, target.bottom - target.top});
    const QImage shape = placeholders_.Get(cutOutPath, std::abs(pixels.cx), std::abs(pixels.cy), transparency);
    if (shape.isNull())
        return kCmdOk;
    const QRectF source(0, 0, shape.width(), shape.height());
    return graphics.DrawImage(shape, PictureTarget(target), source) == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
}

int CFLViewProxy::DrawFigure(gfx::Dc* dc, CFLItemFigure* item, int figureKind)
{
    CFLAbstractTracker* tracker = item ? item->GetTracker() : nullptr;
    if (!setup_.viewWindow || !HasMaps() || !tracker)
        return kCmdMissing;
    StrokeAttr stroke;
    std::int16_t transparency = 100;
    if (tracker->GetStroke(&stroke) != 1 || tracker->GetTransparency(&transparency) != 1)
        return kCmdDrawingFailed;
    FillAttr fill;
    const bool fillOn = tracker->GetFill(&fill) == 1 && fill.needFill == 1;
    const bool strokeOn = stroke.needStroke == 1;
    FlRect rect;
    float angle = 0;
    if (!tracker->GetRect(&rect) || !tracker->GetAngle(&angle))
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset)
        || !SetItemTransform(graphics, angle, centre, 0))
        return kCmdDrawingFailed;

    const int p = std::max(1, setup_.pageToView->ScaleSize(stroke.thickness, 0).cx);
    const gfx::Pen pen = MakePen(MakeArgb(stroke.color, transparency), static_cast<float>(p), stroke.type);
    const gfx::Brush brush{MakeArgb(fill.color, transparency)};
    const FlRect r = Moved(setup_.pageToView->MapRect(rect), Negated(centre));
    const QRectF outline = Outline(r);
    // The fill stays inside the middle of the pen.
    const int inset = fillOn && strokeOn ? p / 2 : 0;
    const QRectF inner = outline.adjusted(inset, inset, -inset, -inset);
    gfx::Status filled = gfx::Status::Ok;
    gfx::Status stroked = gfx::Status::Ok;
    switch (figureKind) {
    case kItemRectangle:
        if (fillOn)
            filled = graphics.FillRectangle(brush, inner);
        if (strokeOn)
            stroked = graphics.DrawRectangle(pen, outline);
        break;
    case kItemRoundRect:
        DrawRoundRectFrame(&graphics, &pen, &brush, r.left, -r.top, r.right, -r.bottom, strokeOn, fillOn);
        filled = graphics.GetLastStatus();
        break;
    case kItemOval:
        if (fillOn)
            filled = graphics.FillEllipse(brush, inner);
        if (strokeOn)
            stroked = graphics.DrawEllipse(pen, outline);
        break;
    default:
        break;
    }
    return AllOk({filled, stroked}) ? kCmdOk : kCmdDrawingFailed;
}

int CFLViewProxy::DrawLine(gfx::Dc* dc, CFLItemLine* item)
{
    auto* line = item ? dynamic_cast<CFLTrackerLine*>(item->GetTracker()) : nullptr;
    if (!setup_.viewWindow || !HasMaps() || !line)
        return kCmdMissing;
    FlRect rect;
    float angle = 0;
    FlPoint start;
    FlPoint end;
    if (!line->GetRect(&rect) || !line->GetAngle(&angle) || !line->GetStartPoint(&start) || !line->GetEndPoint(&end))
        return kCmdDrawingFailed;
    StrokeAttr stroke;
    if (line->GetStroke(&stroke) != 1 || stroke.needStroke != 1)
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset)
        || !SetItemTransform(graphics, angle, centre, 0))
        return kCmdDrawingFailed;
    const FlPoint from = setup_.pageToView->MapPoint(start);
    const FlPoint to = setup_.pageToView->MapPoint(end);
    const int width = std::max(1, setup_.pageToView->ScaleSize(stroke.thickness, 0).cx);
    const gfx::Pen pen = MakePen(MakeOpaqueArgb(stroke.color), static_cast<float>(width), stroke.type);
    const gfx::Status drawn = graphics.DrawLine(pen, QPointF(from.x - centre.x, from.y - centre.y),
                                                QPointF(to.x - centre.x, to.y - centre.y));
    return drawn == gfx::Status::Ok ? kCmdOk : kCmdDrawingFailed;
}

int CFLViewProxy::DrawGuide(gfx::Dc* dc, CFLItemGuide* item)
{
    if (!setup_.viewWindow || !HasMaps())
        return kCmdMissing;
    if (!setup_.showEditingAids)
        return kCmdOk;
    auto* guide = item ? dynamic_cast<CFLTrackerGuide*>(item->GetTracker()) : nullptr;
    if (!guide)
        return kCmdMissing;
    FlPoint start;
    FlPoint end;
    if (!guide->GetEndPoints(&start, &end))
        return kCmdOk;
    const FlPoint a = setup_.pageToView->MapPoint(start);
    const FlPoint b = setup_.pageToView->MapPoint(end);

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset))
        return kCmdDrawingFailed;
    // Guide pens are as wide in view units as their strokes say in page
    // units: the same on screen at every zoom.
    const auto draw = [&](gfx::Argb colour, const StrokeAttr& with) {
        const gfx::Pen pen = MakePen(colour, static_cast<float>(with.thickness), with.type);
        return graphics.DrawLine(pen, QPointF(a.x, a.y), QPointF(b.x, b.y));
    };
    StrokeAttr stroke;
    if (guide->GetStroke(&stroke) == 1 && stroke.needStroke == 1
        && draw(MakeOpaqueArgb(stroke.color), stroke) != gfx::Status::Ok)
        return kCmdDrawingFailed;
    const StrokeAttr& selected = guide->GetSelectedStroke();
    if (guide->IsSelected() && selected.needStroke == 1
        && draw(MakeArgb(selected.color, guide->GetSelectedTransparency()), selected) != gfx::Status::Ok)
        return kCmdDrawingFailed;
    return kCmdOk;
}

int CFLViewProxy::DrawImage(gfx::Dc* dc, CFLItemImage* item)
{
    if (!setup_.highQuality)
        return DrawImageItem(dc, item, nullptr);
    drawLog_.Begin();
    std::string failure;
    const int result = DrawImageItem(dc, item, &failure);
    if (result == kCmdOk)
        drawLog_.Finish();
    else
        drawLog_.Fail(failure);
    return result;
}

int CFLViewProxy::DrawImageItem(gfx::Dc* dc, CFLItemImage* item, std::string* failure)
{
    const auto fail = [failure](int code, std::string line) {
        if (failure)
            *failure = std::move(line);
        return code;
    };
    if (!setup_.viewWindow || !HasMaps())
        return fail(kCmdMissing, "NULL Error");
    if (!item)
        return fail(kCmdMissing, "Item NULL Error");
    CFLAbstractTracker* tracker = item->GetTracker();
    if (!tracker)
        return fail(kCmdMissing, "Tracker NULL Error");
    auto* frame = dynamic_cast<CFLTrackerImgFrame*>(tracker);
    if (!frame)
        return fail(kCmdMissing, "dynamic_cast Error");
    FlRect rect;
    float angle = 0;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return fail(kCmdDrawingFailed, "Get Rect Or Degree Error");
    // A picture without area has nothing to show, and no aspect to keep.
    if (rect.left == rect.right || rect.top == rect.bottom)
        return kCmdOk;

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return fail(kCmdMissing, "NULL Error");
    int flip = 0;
    frame->GetFlip(&flip);
    gfx::Graphics graphics(*scope.Get());
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                              setup_.highQuality ? kHighQualityImagePreset : kScreenImagePreset))
        return kCmdDrawingFailed;

    FlRect destination = WithBleed(rect);
    double turn = angle;
    int turnFlip = flip;
    int quarterTurn = 0;
    FlRect turnedBounds;
    // A layout frame covers the page at a right angle; printed, the picture
    // itself is turned instead of the world, so that its pixels stay sharp.
    if (setup_.highQuality && item->GetKind() == kItemLayoutFrame && (angle == 90.0f || angle == 270.0f)
        && GetRotatedBounds(destination.left, destination.top, destination.right, destination.bottom, angle,
                            &turnedBounds, nullptr)) {
        quarterTurn = static_cast<int>(angle);
        destination = turnedBounds;
        turn = 0;
        turnFlip = 0;
    }
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(destination));
    if (!SetItemTransform(graphics, turn, centre, turnFlip))
        return fail(kCmdDrawingFailed, Formatted("SetTransform Error: Deg:%d, Center:(%d,%d)\r\n",
                                                 ClampTruncToInt(angle), centre.x, centre.y));
    const FlRect target = Moved(setup_.pageToView->MapRect(destination), Negated(centre));

    std::shared_ptr<gfx::Bitmap> bitmap;
    const int reported = item->GetBitmap(&bitmap);
    if (!bitmap)
        return fail(kCmdMissing, "Image NULL Error");
    if (reported != kCmdOk)
        return kCmdOk;
    FlSize pixels;
    if (!GetImageSize(bitmap.get(), &pixels))
        return fail(kCmdDrawingFailed, "GetImagePixel Error");
    if (!PictureShows(graphics, target))
        return kCmdOk;
    const QImage picture = quarterTurn ? itemPictures_.GetTurned(bitmap, quarterTurn, flip) : itemPictures_.Get(bitmap);
    if (picture.isNull()) {
        if (quarterTurn)
            return fail(kCmdDrawingFailed, Formatted("RotateFlipError:: Degree:%f, Flip:%d", angle, flip));
        return fail(kCmdDrawingFailed, Formatted("DrawImage Error:%d", static_cast<int>(gfx::Status::OutOfMemory)));
    }
    const QRectF source(0, 0, picture.width(), picture.height());
    if (graphics.DrawImage(picture, PictureTarget(target), source) != gfx::Status::Ok)
        return fail(kCmdDrawingFailed, Formatted("DrawImage Error:%d", static_cast<int>(graphics.GetLastStatus())));
    return kCmdOk;
}

int CFLViewProxy::DrawShadow(gfx::Dc*, CFLItemShadow*)
{
    return setup_.viewWindow && HasMaps() ? kCmdOk : kCmdMissing;
}

int CFLViewProxy::DrawShadowImage(gfx::Dc* dc, CFLItemShadowImage* item)
{
    if (!setup_.viewWindow || !HasMaps() || !item)
        return kCmdMissing;
    const std::shared_ptr<gfx::Bitmap> bitmap = item->GetShadowBitmap();
    if (!bitmap)
        return kCmdMissing;
    FlSize pixels;
    if (!GetImageSize(bitmap.get(), &pixels))
        return kCmdDrawingFailed;
    ShadowAttr values;
    if (item->GetShadowAttr(&values, nullptr) != 1 || values.dropShadow == 0)
        return kCmdOk;
    const CFLAbstractTracker* owner = item->GetTracker();
    if (!owner)
        return kCmdMissing;
    if (owner->GetItemKind() == kItemEmptyPhotoFrame && setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    float angle = 0;
    FlRect shadowRect;
    if (!owner->GetAngle(&angle) || !item->GetShadowRect(&shadowRect))
        return kCmdDrawingFailed;
    int flip = 0;
    owner->GetFlip(&flip);

    ItemDcScope scope(setup_.viewWindow, dc);
    if (!scope.Get())
        return kCmdMissing;
    gfx::Graphics graphics(*scope.Get());
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(shadowRect));
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShadowImagePreset)
        || !SetItemTransform(graphics, angle, centre, flip))
        return kCmdDrawingFailed;
    const FlRect target = Moved(setup_.pageToView->MapRect(shadowRect), Negated(centre));
    if (!PictureShows(graphics, target))
        return kCmdOk;
    const QImage picture = itemPictures_.Get(bitmap);
    if (picture.isNull()
        || graphics.DrawImage(picture, PictureTarget(target), QRectF(0, 0, pixels.cx, pixels.cy)) != gfx::Status::Ok)
        return kCmdDrawingFailed;
    return kCmdOk;
}

namespace {

// One point in page units: the em size of text whose height maps to nothing.
constexpr double kPointInPageUnits = 35.27778;
// A frame too small for its text grows this many view units beyond it.
constexpr int kTextGrowthMargin = 20;
// An inverted curved frame is set upright this many view units high.
constexpr int kInvertedFrameHeight = 19;
constexpr QChar kLineFeed = u'\n';

// Text is laid out with y running down the frame, view units run up.
const QTransform kTextFlip(1, 0, 0, -1, 0, 0);

// The undo history keeps the command it records in the item until the text
// has been drawn once; the link goes whichever way the drawing ends.
class CommandLinkRelease {
public:
    explicit CommandLinkRelease(CFLItemText* item) : item_(item) {}
    ~CommandLinkRelease()
    {
        if (item_)
            item_->SetLink(nullptr);
    }
    CommandLinkRelease(const CommandLinkRelease&) = delete;
    CommandLinkRelease& operator=(const CommandLinkRelease&) = delete;

private:
    CFLItemText* item_;
};

CFLTrackerTextFrame* TextFrameOf(const CFLItemText* item)
{
    return item ? dynamic_cast<CFLTrackerTextFrame*>(item->GetTracker()) : nullptr;
}

QString ToQString(const CFLString& text)
{
    const std::u16string& units = text.Text();
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

// The shadow's opacity times the text's.
gfx::Brush ShadowBrush(const ShadowAttr& shadow, int transparency)
{
    const int opacity = ClampTruncToInt((100 - shadow.transparency) * (100 - transparency) * 0.01);
    return gfx::Brush{MakeArgb(shadow.color, 100 - opacity)};
}

FlRect Shifted(const FlRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The rectangle of two view-unit corners with its edges in order.
QRectF ViewBox(const FlRect& r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

int ClampToInt(long long value)
{
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One axis of a frame grown to `size`: from the kept edge, or about the
// middle when neither or both are kept. Both kept with unequal scale factors
// grow from the low edge; with equal ones about the middle, and then neither
// counts as kept any more.
void GrowSpan(int size, bool unequalScales, bool* keepLow, bool* keepHigh, std::int32_t* low, std::int32_t* high)
{
    if (*keepLow && *keepHigh) {
        if (unequalScales) {
            *high = ClampToInt(static_cast<long long>(*low) + size);
            return;
        }
        *keepLow = false;
        *keepHigh = false;
    }
    if (*keepLow) {
        *high = ClampToInt(static_cast<long long>(*low) + size);
    } else if (*keepHigh) {
        *low = ClampToInt(static_cast<long long>(*high) - size);
    } else {
        const long long middle = *low + (static_cast<long long>(*high) - *low) / 2;
        *low = ClampToInt(middle - size / 2);
        *high = ClampToInt(middle + size / 2);
    }
}

// The new page-unit sizes of a frame; a dimension without one keeps its
// size.
struct FrameGrowth {
    std::optional<int> height;
    std::optional<int> width;
};

// The frame's rectangle grown to fit its text. Without the resize values of
// a command the top left stays; with them, the edges the command kept, and
// the tracker's own scaling has the last word when it accepts the size.
FlRect GrownTextRect(CFLAbstractTracker* frame, const ResizeInfo* resize, const FlRect& rect, FrameGrowth growth)
{
    FlRect grown = rect;
    if (!resize) {
        if (growth.height)
            grown.bottom = ClampToInt(static_cast<long long>(rect.top) + *growth.height);
        if (growth.width)
            grown.right = ClampToInt(static_cast<long long>(rect.left) + *growth.width);
        return grown;
    }
    bool keepLeft = resize->keepLeft != 0;
    bool keepRight = resize->keepRight != 0;
    bool keepTop = resize->keepTop != 0;
    bool keepBottom = resize->keepBottom != 0;
    const bool unequalScales = resize->scaleX != resize->scaleY;
    if (growth.height)
        GrowSpan(*growth.height, unequalScales, &keepTop, &keepBottom, &grown.top, &grown.bottom);
    if (growth.width)
        GrowSpan(*growth.width, unequalScales, &keepLeft, &keepRight, &grown.left, &grown.right);
    // A frame without extent has no scale to grow by.
    if (rect.Width() == 0 || rect.Height() == 0)
        return grown;
    const double sx = double(grown.Width()) / rect.Width();
    const double sy = double(grown.Height()) / rect.Height();
    if (sy != 1 && keepTop && keepBottom)
        keepBottom = false;
    if (sx != 1 && keepLeft && keepRight)
        keepRight = false;
    const int anchors = (keepLeft ? 0x1 : 0) | (keepRight ? 0x100 : 0) | (keepTop ? 0x10000 : 0)
                        | (keepBottom ? 0x1000000 : 0);
    FlRect scaled;
    return frame->GetScaledRectPacked(sx, sy, anchors, &scaled) ? scaled : grown;
}

// The frame takes the rectangle and the whole window is repainted; the
// command recording the change repaints the grown frame with its own areas.
void ApplyFrameRect(CFLAbstractTracker* frame, CFLAbstractCommand* command, const FlRect& rect,
                    CFLViewServices* window)
{
    frame->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    std::vector<RedrawArea> areas;
    if (command && frame->GetInvalidRects(&areas) && !areas.empty())
        command->AddInvalidRects(std::move(areas));
    if (window)
        window->InvalidateWindow(true);
}

// A page-unit length of a view-unit one.
int ViewToPageLength(const DeviceToPageMap& map, long long viewLength)
{
    return ClampTruncToInt(double(viewLength) * map.scale);
}

}  // namespace

const gfx::TextMeasurer& CFLViewProxy::GetTextMeasurer() const
{
    static const gfx::QtTextMeasurer measurer;
    return measurer;
}

bool CFLViewProxy::GetTextFont(gfx::Font* out, CFLItemText* item) const
{
    if (!out)
        return false;
    *out = gfx::Font{};
    if (!item || !setup_.pageToView)
        return false;
    float height = 0;
    item->GetFontHeight(&height);
    const double scale = setup_.pageToView->scale;
    double em = ClampTruncToInt(ClampTruncToInt(height) * scale);
    if (em <= 0)
        em = kPointInPageUnits * scale;
    if (!(em > 0) || !std::isfinite(em))
        return false;

    gfx::Font font;
    font.emSize = float(em);
    TextAttr style;
    if (item->GetTextStyle(&style) == 1) {
        font.family = ToQString(style.fontName);
        font.style = (style.styleBold ? gfx::FontBold : 0) | (style.styleItalic ? gfx::FontItalic : 0)
                     | (style.styleUnderLine ? gfx::FontUnderline : 0);
        int curve = 0;
        if (const CFLAbstractTracker* tracker = item->GetTracker())
            tracker->GetCurve(&curve);
        CFLString* text = nullptr;
        const bool hasText = item->GetText(&text) == 1 && text && !text->IsEmpty();
        if (curve != 0 || (style.alignment == kAlignJustify && hasText))
            font.style &= ~gfx::FontUnderline;
    }
    if (font.family.isEmpty()) {
        std::string face;
        if (GetDefaultFontName(&face))
            font.family = QString::fromStdString(face);
    }
    *out = font;
    return true;
}

FlSize CFLViewProxy::DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font,
                                  const gfx::Brush& brush, const FlRect& lineRect, int y, int alignment,
                                  const TextAttr& style)
{
    const int left = lineRect.left;
    const int right = lineRect.right;
    if (!graphics || line.isEmpty() || !(font.emSize > 0) || right - left <= 0)
        return {0, 0};
    QString text = line;
    if (text.size() > 1 && text.back() == kLineFeed)
        text.chop(1);
    const TextLayout layout(GetTextMeasurer(), font);
    const QSizeF measured = layout.Measure(text);
    FlSize size{ClampTruncToInt(measured.width()), ClampTruncToInt(measured.height())};
    // A line of nothing but its line feed takes its height and shows nothing.
    if (text == QString(kLineFeed))
        return size;

    const unsigned state = graphics->Save();
    graphics->MultiplyTransform(kTextFlip);
    const double x = TextLayout::LineOriginX(alignment, left, right);
    switch (alignment) {
    case kAlignCenter:
        graphics->DrawString(text, font, {x, double(y)}, brush, gfx::StringAlignment::Center);
        break;
    case kAlignRight:
        graphics->DrawString(text, font, {x, double(y)}, brush, gfx::StringAlignment::Far);
        break;
    case kAlignJustify: {
        TextLayout::Underline underline;
        if (style.styleUnderLine == 1 && layout.JustifiedUnderline(text, left, right, y, &underline))
            graphics->DrawLine(gfx::Pen(brush.color, float(underline.penWidth)), underline.from, underline.to);
        if (text.size() == 1) {
            const double centre = (double(left) + right) / 2;
            graphics->DrawString(text, font, {centre, double(y)}, brush, gfx::StringAlignment::Center);
        } else {
            const std::vector<double> positions = layout.JustifiedPositions(text, left, right - left);
            for (qsizetype i = 0; i < text.size(); ++i)
                graphics->DrawString(QString(text[i]), font, {positions[i], double(y)}, brush);
        }
        size.cx = right - left;
        break;
    }
    default:
        graphics->DrawString(text, font, {x, double(y)}, brush);
        break;
    }
    graphics->Restore(state);
    return size;
}

int CFLViewProxy::DrawText(gfx::Dc* dc, CFLItemText* item)
{
    const CommandLinkRelease release(item);
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !HasMaps())
        return kCmdMissing;
    int curve = 0;
    frame->GetCurve(&curve);
    if (curve != 0)
        return DrawCurvedText(dc, item, curve);

    FlRect rect;
    float angle = 0;
    CFLString* text = nullptr;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
        return kCmdDrawingFailed;
    if (item->GetText(&text) != 1 || !text || text->IsEmpty())
        return kCmdOk;
    int flip = 0;
    frame->GetFlip(&flip);
    TextAttr style;
    if (item->GetTextStyle(&style) != 1)
        return kCmdDrawingFailed;
    std::int16_t transparency = 0;
    frame->GetTransparency(&transparency);
    ShadowAttr shadow;
    frame->GetShadow(&shadow, nullptr);
    gfx::Font font;
    if (!GetTextFont(&font, item))
        return kCmdDrawingFailed;

    const FlRect viewRect = setup_.pageToView->MapRect(rect);
    const FlPoint centre = setup_.pageToView->MapPoint(GetRectCenter(rect));
    const FlRect lineRect = Shifted(viewRect, -centre.x, -centre.y);
    const QString content = ToQString(*text);
    const TextLayout layout(GetTextMeasurer(), font);
    const QSizeF whole = layout.Measure(content);
    const int wholeHeight = ClampTruncToInt(whole.height());
    const gfx::Brush textBrush{MakeArgb(style.color, transparency)};
    const gfx::Brush shadowBrush = ShadowBrush(shadow, transparency);
    long long textHeight = 0;
    {
        WindowDcScope scope(setup_.viewWindow, dc);
        gfx::Dc* target = scope.Get();
        if (!target)
            return kCmdMissing;
        const int saved = target->SaveDC();
        gfx::Graphics graphics(*target);
        QTransform world;
        SetRotationMatrix(&world, -angle, float(centre.x), float(centre.y), flip);
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                                  setup_.highQuality ? kHighQualityTextPreset : kTextPreset)
            || graphics.SetTransform(world) != gfx::Status::Ok) {
            target->RestoreDC(saved);
            return kCmdDrawingFailed;
        }
        const int frameWidth = lineRect.right - lineRect.left;
        if (layout.FitsOnOneLine(content, frameWidth)) {
            if (shadow.dropShadow) {
                const FlPoint d = TextLayout::ShadowOffset(whole, shadow.offsetX, shadow.offsetY);
                const FlRect moved = Shifted(lineRect, d.x, d.y);
                DrawTextLine(&graphics, content, font, shadowBrush, moved, moved.bottom, style.alignment, style);
            }
            DrawTextLine(&graphics, content, font, textBrush, lineRect, lineRect.bottom, style.alignment, style);
            textHeight = wholeHeight;
        } else {
            const TextLayout::Lines lines = layout.BreakLines(content, frameWidth);
            const FlPoint d = TextLayout::ShadowOffset(lines.lastMeasured, shadow.offsetX, shadow.offsetY);
            const FlRect moved = Shifted(lineRect, d.x, d.y);
            long long y = lineRect.bottom;
            for (const TextLayout::Line& line : lines.lines) {
                const QString piece = content.mid(line.start, line.length);
                if (shadow.dropShadow) {
                    const int shadowY =
                        TextLayout::ShadowLineY(double(y), shadow.offsetY, lines.lastMeasured.height());
                    DrawTextLine(&graphics, piece, font, shadowBrush, moved, shadowY, style.alignment, style);
                }
                const FlSize drawn =
                    DrawTextLine(&graphics, piece, font, textBrush, lineRect, ClampToInt(y), style.alignment, style);
                y += drawn.cy != 0 ? drawn.cy : wholeHeight;
                textHeight += drawn.cy;
            }
        }
        target->RestoreDC(saved);
    }

    // Printing, page images and export draw the frame as it is: growing it
    // there would change the job without undo, by another device's metrics.
    if (setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    const double firstWidth = layout.Measure(QString(content[0])).width();
    const int viewHeight = viewRect.top - viewRect.bottom;
    const int viewWidth = viewRect.right - viewRect.left;
    FrameGrowth growth;
    if (viewHeight < textHeight)
        growth.height = ViewToPageLength(*setup_.viewToPage, textHeight + kTextGrowthMargin);
    if (viewWidth < firstWidth) {
        growth.width =
            ViewToPageLength(*setup_.viewToPage, static_cast<long long>(ClampTruncToInt(firstWidth)) + kTextGrowthMargin);
    }
    if (growth.height || growth.width) {
        CFLAbstractCommand* command = item->GetLink();
        ResizeInfo resize;
        const bool resized = command && command->GetResizeParams(&resize);
        ApplyFrameRect(frame, command, GrownTextRect(frame, resized ? &resize : nullptr, rect, growth),
                       setup_.viewWindow);
    }
    return kCmdOk;
}

int CFLViewProxy::DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve)
{
    const CommandLinkRelease release(item);
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !HasMaps())
        return kCmdMissing;
    CFLString* text = nullptr;
    if (item->GetText(&text) != 1 || !text || text->IsEmpty())
        return kCmdOk;
    FlRect rect;
    float angle = 0;
    FlPoint curveCentre;
    int radius = 0;
    TextAttr style;
    if (!frame->GetRect(&rect) || !frame->GetAngle(&angle) || frame->GetCurveCentre(&curveCentre) != 1
        || frame->GetCurveRadius(&radius) != 1 || item->GetTextStyle(&style) != 1)
        return kCmdDrawingFailed;
    std::int16_t transparency = 0;
    frame->GetTransparency(&transparency);
    ShadowAttr shadow;
    frame->GetShadow(&shadow, nullptr);

    const PageToDeviceMap& toView = *setup_.pageToView;
    const double r = std::abs(double(toView.ScaleSize(0, radius).cy));
    if (!(r > 0))
        return kCmdOk;
    const FlRect viewRect = toView.MapRect(rect);
    // The arc depends only on how far the centre lies from the frame's
    // middle, which turning the centre with the frame keeps.
    const FlPoint centre = toView.MapPoint(RotatePointAbout(curveCentre, angle, GetRectCenter(rect)));
    const int middleY = viewRect.top + (viewRect.bottom - viewRect.top) / 2;
    const double frameArc = TextLayout::FrameArc(viewRect.left, viewRect.right, middleY, QPointF(centre.x, centre.y),
                                                 r, std::abs(double(toView.ScaleSize(0, curve).cy)));
    gfx::Font font;
    if (!GetTextFont(&font, item))
        return kCmdDrawingFailed;
    const QString content = ToQString(*text);
    const TextLayout layout(GetTextMeasurer(), font);
    const TextLayout::CurvedText laid = layout.LayOutCurve(content, style.alignment, frameArc, r, curve);
    const gfx::Brush textBrush{MakeArgb(style.color, transparency)};
    const gfx::Brush shadowBrush = ShadowBrush(shadow, transparency);
    {
        WindowDcScope scope(setup_.viewWindow, dc);
        gfx::Dc* target = scope.Get();
        if (!target)
            return kCmdMissing;
        const int saved = target->SaveDC();
        gfx::Graphics graphics(*target);
        if (!SetupGraphicsQuality(&graphics, setup_.pageScale,
                                  setup_.highQuality ? kHighQualityTextPreset : kTextPreset)) {
            target->RestoreDC(saved);
            return kCmdDrawingFailed;
        }
        const double turn = laid.direction < 0 ? -90.0 : 90.0;
        const auto pass = [&](const gfx::Brush& brush, bool asShadow) {
            for (const TextLayout::CurvedGlyph& glyph : laid.glyphs) {
                const double radians = glyph.angle * std::numbers::pi / 180.0;
                FlPoint at{ClampTruncToInt(std::cos(radians) * glyph.radius),
                           ClampTruncToInt(std::sin(radians) * glyph.radius)};
                RotatePoint(&at, -angle);
                const QPointF origin = asShadow ? QPointF(shadow.offsetX * glyph.size.width() * 0.01,
                                                          shadow.offsetY * glyph.size.height() * 0.01)
                                                : QPointF(0, 0);
                const unsigned state = graphics.Save();
                graphics.TranslateTransform(float(double(at.x) + centre.x), float(double(at.y) + centre.y));
                graphics.RotateTransform(float(glyph.angle - angle + turn));
                graphics.MultiplyTransform(kTextFlip);
                graphics.DrawString(QString(content[glyph.index]), font, origin, brush);
                graphics.Restore(state);
            }
        };
        if (shadow.dropShadow)
            pass(shadowBrush, true);
        pass(textBrush, false);
        target->RestoreDC(saved);
    }

    if (setup_.outputKind != kViewOutputScreen)
        return kCmdOk;
    const double firstHeight = layout.Measure(QString(content[0])).height();
    const int viewHeight = viewRect.top - viewRect.bottom;
    if (!(viewHeight < firstHeight))
        return kCmdOk;
    CFLAbstractCommand* command = item->GetLink();
    ResizeInfo resize;
    if (command && command->GetResizeParams(&resize)) {
        FrameGrowth growth;
        growth.height = ViewToPageLength(*setup_.viewToPage,
                                         static_cast<long long>(ClampTruncToInt(firstHeight + kTextGrowthMargin)));
        ApplyFrameRect(frame, command, GrownTextRect(frame, &resize, rect, growth), setup_.viewWindow);
    } else if (viewHeight < -1) {
        FlRect upright = rect;
        upright.bottom = ClampToInt(static_cast<long long>(rect.top)
                                    + ViewToPageLength(*setup_.viewToPage, kInvertedFrameHeight));
        ApplyFrameRect(frame, nullptr, upright, setup_.viewWindow);
    }
    return kCmdOk;
}

int CFLViewProxy::DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item)
{
    CFLTrackerTextFrame* frame = TextFrameOf(item);
    if (!frame || !HasMaps())
        return kCmdMissing;
    FillAttr fill;
    StrokeAttr stroke;
    std::int16_t transparency = 0;
    frame->GetFill(&fill);
    frame->GetStroke(&stroke);
    frame->GetTransparency(&transparency);
    FlRect inner;
    FlRect outer;
    if (frame->GetCurveBand(&inner, &outer, nullptr, nullptr, nullptr, nullptr) != 1)
        return kCmdOk;
    float start = 0;
    float sweep = 0;
    frame->GetCurveArc(&start, &sweep);
    const QRectF innerBox = ViewBox(setup_.pageToView->MapRect(inner));
    const QRectF outerBox = ViewBox(setup_.pageToView->MapRect(outer));
    const double penWidth = setup_.pageToView->ScaleSize(stroke.thickness, stroke.thickness).cx;
    const auto band = [&](const QRectF& innerSquare, const QRectF& outerSquare) {
        gfx::GraphicsPath path;
        path.AddArc(outerSquare, start, sweep);
        path.AddArc(innerSquare, start + sweep, -sweep);
        path.CloseFigure();
        return path;
    };
    const double half = penWidth / 2;
    // The stroke's path lies half a pen outside the band on both sides, so
    // that the pen covers none of the fill.
    const gfx::GraphicsPath fillPath = band(innerBox, outerBox);
    const gfx::GraphicsPath strokePath =
        band(innerBox.adjusted(half, half, -half, -half).normalized(), outerBox.adjusted(-half, -half, half, half));

    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return kCmdMissing;
    gfx::Graphics graphics(*target);
    if (!SetupGraphicsQuality(&graphics, setup_.pageScale, kShapePreset))
        return kCmdDrawingFailed;
    if (fill.needFill)
        graphics.FillPath(gfx::Brush{MakeArgb(fill.color, transparency)}, fillPath);
    if (stroke.needStroke) {
        gfx::Pen pen(MakeArgb(stroke.color, transparency), float(penWidth));
        pen.SetDashStyle(GetDashStyle(stroke.type));
        graphics.DrawPath(pen, strokePath);
    }
    return kCmdOk;
}

void CFLViewProxy::DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame)
{
    if (!frame || !setup_.viewWindow || !HasMaps() || !setup_.showEditingAids || !frame->IsCurveValid())
        return;
    FlRect inner;
    FlRect outer;
    FlPoint p[4];
    if (frame->GetCurveBand(&inner, &outer, &p[0], &p[1], &p[2], &p[3]) != 1)
        return;
    WindowDcScope scope(setup_.viewWindow, dc);
    gfx::Dc* target = scope.Get();
    if (!target)
        return;
    const PageToDeviceMap& toView = *setup_.pageToView;
    inner = toView.MapRect(inner);
    outer = toView.MapRect(outer);
    for (FlPoint& point : p)
        point = toView.MapPoint(point);
    target->Arc(outer.left, outer.top, outer.right, outer.bottom, p[2].x, p[2].y, p[3].x, p[3].y);
    target->Arc(inner.left, inner.top, inner.right, inner.bottom, p[0].x, p[0].y, p[1].x, p[1].y);
    target->MoveTo(p[2].x, p[2].y);
    target->LineTo(p[0].x, p[0].y);
    target->MoveTo(p[3].x, p[3].y);
    target->LineTo(p[1].x, p[1].y);
}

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
