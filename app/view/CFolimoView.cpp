/*
 * Shows the current page in a scrolling window and links Qt's events to the controller that edits
 * it. ComputeLayout fills pageToView_ and viewToPage_, and drawing, scrolling and the in-place
 * editor take their places from them. View units are HiMetric with y growing upwards, so what lies
 * below the top has a negative y. Drawing goes to surface_, and paintEvent brings its invalid part
 * up to date and copies it to the window. Pages appear once SetUpViewProxy has made the proxy and
 * set layoutValid_; ResetZoom clears that flag again.
 */
#include "app/view/CFolimoView.h"

#include "app/AppStringIds.h"
#include "app/frame/CMainFrame.h"
#include "app/palettes/CFLDlgWorkPalette.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/view/PageSizeStatus.h"
#include "app/view/RetouchDialogRunner.h"
#include "common/BusyScope.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "dialogs/palettes/CFLDlgPropertyText.h"
#include "model/CFLAttrJob.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/geometry/ModelGeometry.h"
#include "platform/system/Screen.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/proxy/ViewProxySetup.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kStartZoomStep = 2;
constexpr int kMarginPixels = 50;
constexpr int kWheelNotchPixels = 120;
constexpr int kPageListImageWidth = 160;
constexpr int kPageListImageHeight = 120;
constexpr FlColorRef kSurroundGrey = MakeFlColorRef(141, 141, 141);

int ScreenDpi()
{
    int dpiX = 0;
    int dpiY = 0;
    return platform::GetScreenLogicalDpi(&dpiX, &dpiY) && dpiX > 0 ? dpiX : 96;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// surface_ must be declared before pageImages_, which takes its resolution from it.
CFolimoView::CFolimoView(CMainFrame* frame, CFLJobController& controller)
    : QAbstractScrollArea(frame),
      frame_(frame),
      controller_(controller),
      retouchDialogs_(std::make_unique<RetouchDialogRunner>(frame, &controller)),
      surface_(QSize(), ScreenDpi()),
      pageImages_(this, surface_.LogicalDpi()),
      input_(*this, *frame, controller)
{
    setFrameShape(QFrame::NoFrame);
    // The two policies are also the record of which bars are up: HasHorizontalBar and
    // HasVerticalBar read them back, so Qt's as-needed policy would count as no bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The surface covers every pixel, so Qt need not clear them first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button move the rulers' marks and set the cursor.
    viewport()->setMouseTracking(true);
    // The right button is the modes' in press and release; the menu opens
    // on release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    InitTextEditor();
    frame_->SetEditView(this);
    frame_->ShowRulers(rulersShown_);
    RefreshRulers();
    // paintEvent leaves the surface undrawn while long work runs, so its update region stays
    // filled; this asks for the missed paint when the work ends.
    idleListener_ = BusyScope::AddIdleListener([this] {
        if (!surface_.UpdateRegion().isEmpty())
            viewport()->update();
    });
}

CFolimoView::~CFolimoView()
{
    BusyScope::RemoveIdleListener(idleListener_);
    if (frame_->GetEditView() == this)
        frame_->SetEditView(nullptr);
    // The controller is the session's and outlives the view. Its mode and
    // job end here while they still reach this view's adapter (an open text
    // is committed, image uses are given back), then it lets the adapter go.
    controller_.EndEditing();
    // A proxy that is not this view's own stays in place. Ours is destroyed after the controller
    // has let go of it.
    if (controller_.GetViewProxy() == proxy_.get())
        controller_.SetViewProxy(nullptr);
    proxy_.reset();
}

void CFolimoView::OnRuler()
{
    rulersShown_ = !rulersShown_;
    frame_->ShowRulers(rulersShown_);
    RefreshRulers();
}

void CFolimoView::SetEditMode(int mode)
{
    controller_.SetMode(mode);
}

// Layout.

int CFolimoView::GetZoomPercent() const
{
    return kZoomPercentTable[std::clamp(zoomStep_, 0, kLastZoomStep)];
}

// Converts between pixels and view units without borrowing the window's context: a one-pixel image
// carries the resolution and the HiMetric mode. It is made on first use, but its origin is set
// from the scroll bars on every call, so call it anew after scrolling instead of keeping the
// reference.
gfx::Dc& CFolimoView::Units() const
{
    if (!units_) {
        unitsImage_ = QImage(1, 1, QImage::Format_RGB32);
        gfx::SetImageDpi(&unitsImage_, surface_.LogicalDpi());
        units_ = std::make_unique<gfx::Dc>(&unitsImage_);
        units_->SetMapMode(gfx::MapMode::HiMetric);
    }
    const QPoint scroll = GetDeviceScrollPosition();
    units_->SetViewportOrg(-scroll.x(), -scroll.y());
    return *units_;
}

FlSize CFolimoView::ToViewSize(int width, int height) const
{
    const FlSize size = Units().DPtoLP(FlSize{width, height});
    return {std::abs(size.cx), std::abs(size.cy)};
}

QPoint CFolimoView::GetDeviceScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

FlPoint CFolimoView::GetScrollPosition() const { return Units().DPtoLP(FlPoint{0, 0}); }

FlPoint CFolimoView::GetCursorScreenPos() const
{
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

// Fits the page to the window at the current zoom. Gives false, with nothing changed, when there
// is no page or one side is 0. Switching a bar resizes the viewport and comes back through OnSize,
// which sees layoutDepth_ above 0 and asks for a second pass instead of nesting one.
bool CFolimoView::ComputeLayout()
{
    FlSize page;
    if (!controller_.GetPageSize(&page) || page.cx == 0 || page.cy == 0)
        return false;

    ++layoutDepth_;
    // The editor stays over the same piece of the page.
    FlRect editorOnPage;
    const bool editing = IsTextEditorVisible() == 1 && GetTextEditorRect(&editorOnPage) == kCmdOk;
    const QSize client = viewport()->size();
    const FlRect clientView = Units().DPtoLP(FlRect{0, 0, client.width(), client.height()});
    // The middle of the window as a page point, read through the old map: after ComputeViewMapping
    // the same pixels would name another place.
    const FlPoint centre = GetRectCenter(viewToPage_.MapRect(clientView));

    const FlSize margin = ToViewSize(kMarginPixels, kMarginPixels);
    const int extent = ScrollBarExtent();
    const FlSize bars = ToViewSize(HasVerticalBar() ? extent : 0, HasHorizontalBar() ? extent : 0);
    // A window smaller than its margins keeps the maps it had.
    ComputeViewMapping(page.cx, page.cy, std::abs(clientView.right - clientView.left) - bars.cx,
                       std::abs(clientView.bottom - clientView.top) - bars.cy, margin.cx, margin.cy,
                       GetZoomPercent(), &pageToView_, &viewToPage_, true);
    if (proxy_) {
        proxy_->SetClientRect({0, 0, client.width(), client.height()});
        proxy_->UpdateHandleMetrics();
    }
    KeepPagePointCentred(centre);
    if (editing) {
        MoveTextEditor(pageToView_.MapRect(editorOnPage), true);
        ApplyTextEditorFont();
    }
    --layoutDepth_;

    // relayoutWanted_ is set by OnSize during the pass above. The nested call runs with the depth
    // raised to 1, so its own test here sees 1 and cannot start a third pass, and a wish it leaves
    // behind is dropped.
    if (layoutDepth_ == 0 && relayoutWanted_) {
        // Once only: the bars this second layout shows or hides stay as they
        // are until the next resize.
        ++layoutDepth_;
        ComputeLayout();
        --layoutDepth_;
        relayoutWanted_ = false;
    }
    return true;
}

void CFolimoView::KeepPagePointCentred(const FlPoint& pagePoint)
{
    const FlPoint centre = pageToView_.MapPoint(pagePoint);
    SetScrollSizes(viewToPage_.scrollSize);
    if (GetZoomPercent() <= 100)
        return;

    // An axis without a bar, or whose contents fit, counts as 0 here. Its range is pinned to 0, so
    // the scroll position worked out for it below cannot move it.
    const QSize page = ScrollPageSize();
    if (page.width() == 0)
        horizontalScrollBar()->setRange(0, 0);
    if (page.height() == 0)
        verticalScrollBar()->setRange(0, 0);
    const FlSize visible = ToViewSize(page.width(), page.height());
    const FlSize scroll = viewToPage_.scrollSize;
    // Half a view is taken off x but added to y, as y runs upwards. With a scroll width of 10000,
    // 4000 visible and the centre at 9500, x becomes 7500, which is within the limit of 8000; the
    // bar, whose range ends near 6000, then stops it there.
    FlPoint position{centre.x - visible.cx / 2, centre.y + visible.cy / 2};
    position.x = std::max(0, std::min(position.x, scroll.cx - visible.cx / 2));
    position.y = std::min(0, std::max(position.y, visible.cy / 2 - scroll.cy));
    ScrollToPosition(position);
    const QPoint device = GetDeviceScrollPosition();
    UpdateRulers(0, device.x(), device.y(), 0, 0);
}

QSize CFolimoView::ScrollPageSize() const
{
    const QSize client = viewport()->size();
    return {HasHorizontalBar() && client.width() < scrollSize_.width() ? horizontalScrollBar()->pageStep() : 0,
            HasVerticalBar() && client.height() < scrollSize_.height() ? verticalScrollBar()->pageStep() : 0};
}

void CFolimoView::SetScrollSizes(const FlSize& viewSize)
{
    const FlSize device = Units().LPtoDP(viewSize);
    scrollSize_ = QSize(std::abs(device.cx), std::abs(device.cy));
    UpdateScrollBars();
}

int CFolimoView::ScrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

bool CFolimoView::HasHorizontalBar() const { return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

bool CFolimoView::HasVerticalBar() const { return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

void CFolimoView::UpdateScrollBars()
{
    // Decided here rather than by Qt, which shows and hides its bars later:
    // the layout must know at once which bars take room.
    const int extent = ScrollBarExtent();
    // The window's size as if neither bar were shown, so the outcome does not depend on which bars
    // are up now.
    const QSize full = viewport()->size() + QSize(HasVerticalBar() ? extent : 0, HasHorizontalBar() ? extent : 0);
    // Each bar switched resizes the viewport at once; the ranges follow from
    // the decision, not from those intermediate sizes.
    updatingBars_ = true;
    bool horizontal = scrollSize_.width() > full.width();
    bool vertical = scrollSize_.height() > full.height();
    // A bar takes room from the other axis. In a window of 800 by 600 with bars 16 wide, contents
    // of 790 by 700 need the vertical bar; that leaves 784, so 790 now needs the horizontal one
    // too.
    if (vertical && !horizontal)
        horizontal = scrollSize_.width() > full.width() - extent;
    if (horizontal && !vertical)
        vertical = scrollSize_.height() > full.height() - extent;
    const auto policy = [](bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    if (horizontalScrollBarPolicy() != policy(horizontal))
        setHorizontalScrollBarPolicy(policy(horizontal));
    if (verticalScrollBarPolicy() != policy(vertical))
        setVerticalScrollBarPolicy(policy(vertical));
    updatingBars_ = false;

    const QSize client = full - QSize(vertical ? extent : 0, horizontal ? extent : 0);
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    hbar->setPageStep(std::max(client.width(), 1));
    hbar->setSingleStep(std::max(client.width() / 10, 1));
    vbar->setPageStep(std::max(client.height(), 1));
    vbar->setSingleStep(std::max(client.height() / 10, 1));
    hbar->setRange(0, std::max(scrollSize_.width() - client.width(), 0));
    vbar->setRange(0, std::max(scrollSize_.height() - client.height(), 0));
}

// Scrolls until viewPoint lies at the top left corner, as far as the bars' ranges allow.
// scrollingTo_ silences the ruler updates in scrollContentsBy, so the caller sends them.
void CFolimoView::ScrollToPosition(const FlPoint& viewPoint)
{
    const QPoint scroll = GetDeviceScrollPosition();
    // LPtoDP answers relative to the window, so the old scroll position is added back: with 100
    // already scrolled, pixel 300 of the contents gives 200, and 200 + 100 is the bar value. Both
    // are read before the first setValue moves the origin.
    const FlPoint device = Units().LPtoDP(viewPoint);
    scrollingTo_ = true;
    horizontalScrollBar()->setValue(device.x + scroll.x());
    verticalScrollBar()->setValue(device.y + scroll.y());
    scrollingTo_ = false;
}

void CFolimoView::ScrollToPoint(const FlPoint& viewPoint)
{
    ScrollToPosition(viewPoint);
    const QPoint device = GetDeviceScrollPosition();
    if (HasHorizontalBar())
        UpdateRulers(1, device.x(), device.y(), 0, 0);
    if (HasVerticalBar())
        UpdateRulers(2, device.x(), device.y(), 0, 0);
}

void CFolimoView::SetViewCursor(const QCursor& cursor) { viewport()->setCursor(cursor); }

// Makes the proxy through which the controller reaches this window, at the starting zoom. With an
// empty viewport it returns at once, leaving an earlier proxy and layout as they were. The layout
// comes first so that the maps are worked out before the proxy is given them.
void CFolimoView::SetUpViewProxy()
{
    if (viewport()->size().isEmpty())
        return;
    zoomStep_ = kStartZoomStep;
    ComputeLayout();
    // The layout may have taken scroll bars away.
    const QSize client = viewport()->size();

    ViewProxySetup setup;
    setup.viewToPage = &viewToPage_;
    setup.pageToView = &pageToView_;
    setup.viewWindow = this;
    setup.clientRect = {0, 0, client.width(), client.height()};
    setup.pageScale = kItemDpi / static_cast<float>(GetLogPixelsX());
    auto proxy = std::make_unique<CFLViewProxy>(setup);
    controller_.SetViewProxy(proxy.get());
    // The controller already points to the new proxy when this assignment destroys the previous
    // one.
    proxy_ = std::move(proxy);
    proxy_->UpdateHandleMetrics();
    FlSize minimum;
    // 10 by 10 serves when no minimum is to be had.
    editorFrame_.SetMinSize(GetTextEditorMinSize(&minimum) ? minimum : FlSize{10, 10});
    InvalidateWindow(true);
    layoutValid_ = true;
    // A job shown anew brings the rulers back as the user last wanted them;
    // they are only invalidated, so the window is painted as a whole later.
    frame_->ShowRulers(rulersShown_);
    const QPoint device = GetDeviceScrollPosition();
    UpdateRulers(0, device.x(), device.y(), 0, 0);
}

// Withdraws the layout: OnPaint shows grey until SetUpViewProxy sets layoutValid_ again. Scroll
// sizes of 0 take both bars away.
bool CFolimoView::ResetZoom()
{
    zoomStep_ = kStartZoomStep;
    layoutValid_ = false;
    SetScrollSizes({0, 0});
    return true;
}

void CFolimoView::RefreshRulers()
{
    if (!layoutValid_)
        SetScrollSizes({0, 0});
    RedrawRulers();
}

void CFolimoView::RedrawRulers()
{
    const QPoint device = GetDeviceScrollPosition();
    UpdateRulers(1, device.x(), device.y(), 0, 0);
    UpdateRulers(2, device.x(), device.y(), 0, 0);
}

void CFolimoView::UpdateRulers(int kind, int x, int y, int a, int b)
{
    viewWidth_ = viewport()->width();
    viewHeight_ = viewport()->height();
    frame_->UpdateRulers(kind, x, y, a, b, viewWidth_, viewHeight_, rulerScale_);
}

void CFolimoView::RepaintWholePage()
{
    if (proxy_)
        proxy_->RedrawAll();
}

void CFolimoView::ShowSwitchedPage()
{
    if (proxy_)
        proxy_->RedrawAll();
    RepaintWholePage();
}

void CFolimoView::UpdateStatusPageSize()
{
    FlSize page;
    if (!controller_.HasJob() || !controller_.GetPageSize(&page) || page.cx == 0 || page.cy == 0)
        return;
    frame_->SetStatusPageSize(PageSizeStatus::Text(GetZoomPercent(), page));
}

void CFolimoView::RefreshStatusTexts(bool newJob)
{
    if (!controller_.HasJob()) {
        frame_->SetStatusPageSize(QString());
        input_.RefreshPosition(true);
        return;
    }
    UpdateStatusPageSize();
    input_.RefreshPosition(newJob);
}

// Zoom and units.

bool CFolimoView::CanZoomIn() const { return controller_.HasJob() && zoomStep_ < kLastZoomStep; }

bool CFolimoView::CanZoomOut() const { return controller_.HasJob() && zoomStep_ > 0; }

void CFolimoView::OnZoomIn()
{
    if (zoomStep_ < kLastZoomStep)
        ChangeZoomStep(zoomStep_ + 1);
}

void CFolimoView::OnZoomOut()
{
    if (zoomStep_ > 0)
        ChangeZoomStep(zoomStep_ - 1);
}

// zoomStep_ has to change before ComputeLayout, which takes the new percentage from it while the
// old maps still give the page point to keep in the middle. Callers check the range; a step beyond
// the table is not refused here.
void CFolimoView::ChangeZoomStep(int step)
{
    platform::WaitCursor wait;
    zoomStep_ = step;
    ComputeLayout();
    controller_.SetZoom(GetZoomPercent());
    RefreshRulers();
    frame_->RefreshZoomButtons();
    UpdateStatusPageSize();
}

// The window.

void CFolimoView::resizeEvent(QResizeEvent*)
{
    const QSize client = viewport()->size();
    if (surface_.ClientSize() != client)
        surface_.Resize(client);
    OnSize(client);
}

void CFolimoView::OnSize(QSize client)
{
    if (proxy_)
        proxy_->SetClientRect({0, 0, client.width(), client.height()});
    // Scroll bars shown or hidden by a layout: it lays out again when done.
    if (layoutDepth_ > 0 || updatingBars_) {
        relayoutWanted_ = layoutDepth_ > 0;
        return;
    }
    if (ComputeLayout())
        RefreshRulers();
    else
        UpdateScrollBars();
}

// Brings the surface's invalid part up to date, for paintEvent and for UpdateWindowNow. Without
// something to draw it fills the whole surface grey.
void CFolimoView::OnPaint()
{
    const QRect update = surface_.UpdateRegion().boundingRect();
    gfx::Dc* dc = GetWindowDc();
    if (dc) {
        if (!paintingSuppressed_ && layoutValid_ && proxy_ && controller_.HasJob()) {
            if (!update.isEmpty()) {
                // QRect's right and bottom name the last pixel inside, while this rectangle ends
                // at the first one outside: left 10 and width 5 give right 14, hence 15 here.
                const FlRect device{update.left(), update.top(), update.right() + 1, update.bottom() + 1};
                const FlRect area = viewToPage_.MapRect(dc->DPtoLP(device));
                controller_.RedrawAreas(dc, {RedrawArea{area.left, area.top, area.right, area.bottom,
                                                        RedrawArea::kPlain}});
            }
        } else {
            const QSize client = surface_.ClientSize();
            dc->FillSolidRect(dc->DPtoLP(FlRect{0, 0, client.width(), client.height()}), kSurroundGrey);
        }
        ReleaseWindowDc(dc);
    }
    surface_.Validate();
}

void CFolimoView::paintEvent(QPaintEvent* event)
{
    // Long work may be changing the job on a worker: the surface shows what
    // it showed, and what it is asked to draw waits until the work ends.
    const bool busy = BusyScope::IsBusy();
    // While this is set ReleaseWindowDc does not ask for an update; the region it would have sent
    // is taken up at the end of this paint.
    painting_ = true;
    if (!busy && !surface_.UpdateRegion().isEmpty())
        OnPaint();
    painting_ = false;
    QPainter painter(viewport());
    for (const QRect& rect : event->region())
        painter.drawImage(rect, surface_.Image(), rect);
    // Over the surface, so the page drawing never covers it.
    if (IsTextEditorVisible() == 1)
        editorFrame_.Draw(painter);
    // The job is not asked while work runs on it; the last answer is kept and the notice stays as
    // it was.
    if (!busy)
        unreadableShown_ = controller_.HasJob() && controller_.IsCurrentPageUnreadable();
    if (unreadableShown_)
        DrawUnreadablePageNotice(painter);
    // Drawing may reach beyond what this paint copies, by its margins.
    const QRegion rest = surface_.TakeChangedRegion() - event->region();
    // Asked for just when something is left over; an unconditional update would make each paint
    // bring on the next.
    if (!rest.isEmpty())
        viewport()->update(rest);
}

void CFolimoView::DrawUnreadablePageNotice(QPainter& painter)
{
    const QString text = LoadStringOr(static_cast<unsigned>(kStringUnreadablePageShown),
                                      "This page cannot be read.\nIts file is kept unchanged.");
    painter.setPen(QColor(160, 0, 0));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Nothing is shifted on the surface: a scroll invalidates it whole and the page is drawn again
// from the new origin.
void CFolimoView::scrollContentsBy(int dx, int dy)
{
    InvalidateWindow(false);
    // Children do not scroll with the contents by themselves.
    if (IsTextEditorVisible() == 1) {
        const FlRect r = editorFrame_.Rect();
        // Here the rectangle is in window pixels and moves by the pixels scrolled, while
        // ComputeLayout passes view units and true.
        MoveTextEditor({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, false);
    }
    if (scrollingTo_)
        return;
    const QPoint device = GetDeviceScrollPosition();
    if (dy != 0)
        UpdateRulers(1, device.x(), device.y(), 0, 0);
    if (dx != 0)
        UpdateRulers(2, device.x(), device.y(), 0, 0);
}

void CFolimoView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (GetZoomPercent() <= 100)
        return;
    const QSize page = ScrollPageSize();
    const FlSize visible = ToViewSize(page.width(), page.height());

    const QPoint angle = event->angleDelta();
    const bool sideways = (event->buttons() & Qt::RightButton) || (angle.y() == 0 && angle.x() != 0);
    const int notches = angle.y() != 0 ? angle.y() : angle.x();
    // Angle units are taken as pixels: the usual notch of 120 is 3175 view units at 96 dpi.
    // Turning forwards is positive, which brings y up towards 0 or, sideways, x down towards 0.
    const FlSize delta = ToViewSize(std::abs(notches), std::abs(notches));
    const int along = notches < 0 ? -delta.cx : delta.cx;
    const int down = notches < 0 ? -delta.cy : delta.cy;

    const FlSize scroll = viewToPage_.scrollSize;
    FlPoint position = GetScrollPosition();
    if (sideways)
        position.x -= along;
    else
        position.y += down;
    position.x = std::max(position.x, 0);
    if (scroll.cx < position.x + visible.cx / 2)
        position.x = scroll.cx - visible.cx / 2;
    position.y = std::min(position.y, 0);
    if (position.y - visible.cy / 2 < -scroll.cy)
        position.y = visible.cy / 2 - scroll.cy;
    ScrollToPosition(position);
    const QPoint device = GetDeviceScrollPosition();
    UpdateRulers(0, device.x(), device.y(), 0, 0);
}

// The window as the engine sees it.

void CFolimoView::RefreshPhotoPaletteMarks()
{
    if (CFLDlgWorkPalette* palette = frame_->WorkPalette())
        palette->GetPhotoPage()->RefreshUsedMarks();
}

// Lends the surface's context, set up for view units, outside a paint too. A context that is not
// null has to go back through ReleaseWindowDc, which brings the drawing to the window.
gfx::Dc* CFolimoView::GetWindowDc()
{
    gfx::Dc* dc = surface_.GetDc();
    if (dc)
        OnPrepareDC(dc);
    return dc;
}

void CFolimoView::ReleaseWindowDc(gfx::Dc* dc)
{
    surface_.ReleaseDc(dc);
    // The paint handler copies what it drew itself.
    if (!painting_)
        viewport()->update(surface_.TakeChangedRegion());
}

void CFolimoView::OnPrepareDC(gfx::Dc* dc)
{
    const QPoint scroll = GetDeviceScrollPosition();
    dc->SetMapMode(gfx::MapMode::HiMetric);
    dc->SetViewportOrg(-scroll.x(), -scroll.y());
}

QRegion CFolimoView::GetUpdateRegion() const { return surface_.UpdateRegion(); }

// The flag is ignored; the whole surface is marked either way. Both calls are needed: the first
// has the page drawn again, the second has Qt send the paint that copies it.
void CFolimoView::InvalidateWindow(bool)
{
    surface_.InvalidateAll();
    viewport()->update();
}

// Draws at once, without waiting for Qt's paint event. painting_ is false outside paintEvent, so
// ReleaseWindowDc then schedules the copy to the window.
void CFolimoView::UpdateWindowNow()
{
    if (!surface_.UpdateRegion().isEmpty())
        OnPaint();
}

int CFolimoView::GetLogPixelsX() const { return surface_.LogicalDpi(); }

bool CFolimoView::IsEscapeKeyDown() const { return false; }

int CFolimoView::SavePageImage(int pageIndex, int kind, const std::string& path, int width, int height,
                               bool outputQuality, int resolution, const FlSize* pieceSize,
                               platform::ProgressSink* progress, bool cropMarks)
{
    return pageImages_.Save(&controller_, pageIndex, kind, path, width, height,
                            outputQuality, resolution, pieceSize, progress, cropMarks);
}

void CFolimoView::BeginPageSeries() { pageImages_.BeginSeries(); }

int CFolimoView::EndPageSeries(bool keepLast) { return pageImages_.EndSeries(keepLast); }

// An empty path is turned down before anything is drawn, and no result of the save but 1 counts as
// success.
bool CFolimoView::RenderPageListImage(int pageIndex, const QString& path)
{
    return !path.isEmpty()
           && SavePageImage(pageIndex, kPageImageJpeg, path.toStdString(), kPageListImageWidth,
                            kPageListImageHeight, false, -1, nullptr, nullptr, false)
                  == 1;
}

bool CFolimoView::OnPropertyText()
{
    const bool shown = CFLDlgPropertyText::ShowInstance() != nullptr;
    // The user goes on typing or clicking in the page.
    setFocus(Qt::OtherFocusReason);
    return shown;
}
