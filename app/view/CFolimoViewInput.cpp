// The editing view's mouse, keyboard, drops and in-place text editor: the
// window's side of each, handed to ViewInput and TextEditorHost.
#include "app/view/CFolimoView.h"

#include "app/frame/CFLOleDropTarget.h"
#include "app/view/ModeInput.h"
#include "app/view/TextEditorHost.h"
#include "common/BusyScope.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "view/proxy/CFLViewProxy.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QDragEnterEvent>
#include <QFont>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// Orders each pair of edges so that width and height come out non-negative. View units grow
// upwards and pixels downwards, so a converted rectangle can arrive with its top below its bottom:
// top 50, bottom 20 becomes 20 and 50.
FlRect Normalised(const FlRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

// The minimum size is worked out inside the callback, so each call sees the view adapter and zoom
// of that moment. Without an adapter it answers false and leaves the caller's size untouched.
void CFolimoView::InitTextEditor()
{
    // The control wants the minimum height positive, as it grows downwards.
    editorHost_ = new TextEditorHost(viewport(), [this](QSize* out) {
        FlSize minimum;
        if (!GetTextEditorMinSize(&minimum))
            return false;
        *out = QSize(minimum.cx, -minimum.cy);
        return true;
    });
    // Keeps the frame on the editor when the editor changes its own size; MoveTextEditor updates
    // the frame itself.
    connect(editorHost_, &TextEditorHost::resized, this, [this] { UpdateTextEditorRect(); });
}

// Mouse and keyboard.

FlPoint CFolimoView::ClientToPage(const QPoint& client) const
{
    // Units() first takes the scroll position into account and gives view units; only these can go
    // through viewToPage_.
    return viewToPage_.MapPoint(Units().DPtoLP(FlPoint{client.x(), client.y()}));
}

void CFolimoView::mousePressEvent(QMouseEvent* event)
{
    // Accepted although nothing is done with it, so that the press does not travel on to the
    // parent widget.
    if (controller_.IsCurrentPageUnreadable()) {
        event->accept();
        return;
    }
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonDown(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonDown(flags, point);
    event->accept();
}

void CFolimoView::mouseReleaseEvent(QMouseEvent* event)
{
    // There is no check for an unreadable page here, so a drag that has begun still gets its
    // release. On a release buttons() no longer contains the button let go; button() names it.
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonUp(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonUp(flags, point, event->globalPosition().toPoint());
    event->accept();
}

void CFolimoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (controller_.IsCurrentPageUnreadable()) {
        event->accept();
        return;
    }
    const unsigned flags = ModeKeyFlags(event->buttons(), event->modifiers());
    const QPoint point = event->position().toPoint();
    // Qt sends a double click in place of the second press. For the right button it is passed on
    // as an ordinary press, or the second of two quick clicks would arrive as a release alone.
    if (event->button() == Qt::LeftButton)
        input_.OnLButtonDblClk(flags, point);
    else if (event->button() == Qt::RightButton)
        input_.OnRButtonDown(flags, point);
    event->accept();
}

void CFolimoView::mouseMoveEvent(QMouseEvent* event)
{
    input_.OnMouseMove(ModeKeyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    event->accept();
}

bool CFolimoView::event(QEvent* event)
{
    // An accepted ShortcutOverride makes Qt deliver the key as a normal key press instead of
    // triggering the shortcut.
    if (event->type() == QEvent::ShortcutOverride && input_.IsDragging()) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Every key the modes know goes to them; the scroll area's own arrow and
// page keys would scroll the page away under the user's hands.
void CFolimoView::keyPressEvent(QKeyEvent* event) { ForwardKey(event, true); }

void CFolimoView::keyReleaseEvent(QKeyEvent* event) { ForwardKey(event, false); }

void CFolimoView::ForwardKey(QKeyEvent* event, bool down)
{
    // Long work owns the page until it ends.
    if (BusyScope::IsBusy() || controller_.IsCurrentPageUnreadable()) {
        event->ignore();
        return;
    }
    // A key event does not carry the mouse buttons, so their state comes from the application.
    const unsigned flags = ModeKeyFlags(QGuiApplication::mouseButtons(), event->modifiers());
    event->setAccepted(input_.OnKey(down, ModeVirtualKey(event->key()), flags));
}

void CFolimoView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Key releases after this go to another widget, so the input handler has to hear of the loss
    // here.
    input_.OnKillFocus();
}

void CFolimoView::dragEnterEvent(QDragEnterEvent* event) { CFLOleDropTarget::AnswerDrag(event); }

void CFolimoView::dragMoveEvent(QDragMoveEvent* event) { CFLOleDropTarget::AnswerDrag(event); }

void CFolimoView::dropEvent(QDropEvent* event)
{
    // An ignored drop tells the drag's source that nothing was taken.
    if (controller_.IsCurrentPageUnreadable()) {
        event->ignore();
        return;
    }
    input_.OnDrop(event->mimeData(), event->dropAction(), event->position().toPoint());
    event->acceptProposedAction();
}

// The in-place text editor.

short CFolimoView::ShowTextEditor(bool show)
{
    ItemArray* items = nullptr;
    controller_.GetCurrentItemArray(&items);
    // Asked for on both sides of Show, to cover the frame where it was and where it is afterwards.
    // Both calls only queue a repaint.
    RepaintEditorFrame();
    const bool was = editorHost_->Show(show, items, this);
    RepaintEditorFrame();
    return was ? 1 : 0;
}

int CFolimoView::IsTextEditorVisible() const { return editorHost_->IsVisible() ? 1 : 0; }

int CFolimoView::GetTextEditorText(std::string* out)
{
    return out ? editorHost_->GetText(out) : kCmdMissing;
}

int CFolimoView::SetTextEditorText(const std::string& text) { return editorHost_->SetText(text); }

int CFolimoView::SetTextEditorFont(const gfx::Font& font)
{
    // Guards the division below; written as a negation so that a NaN scale is refused too.
    if (!(pageToView_.scale > 0))
        return kCmdMissing;
    editorFontOnPage_ = font;
    // Dividing by the scale makes the stored size independent of the zoom: an em of 300 at scale
    // 0.5 is kept as 600, and ApplyTextEditorFont turns it into 600 view units once the scale is
    // 1.
    editorFontOnPage_.emSize = float(font.emSize / pageToView_.scale);
    ApplyTextEditorFont();
    return kCmdOk;
}

void CFolimoView::ApplyTextEditorFont()
{
    if (!(editorFontOnPage_.emSize > 0))
        return;
    gfx::Dc* dc = GetWindowDc();
    if (!dc)
        return;
    const double emInView = double(editorFontOnPage_.emSize) * pageToView_.scale;
    // Only the height is converted, as a size, so the scroll position plays no part.
    const FlSize em = dc->LPtoDP(FlSize{0, ClampTruncToInt(emInView)});
    ReleaseWindowDc(dc);
    // The measurer's own face: unhinted, so that lines break in the editor
    // where they will on the page.
    QFont shown = gfx::QtTextMeasurer::ReferenceFont(editorFontOnPage_);
    // The converted height may be negative because of the upward y axis, and Qt wants a pixel size
    // above zero, so a tiny em still gets one pixel.
    shown.setPixelSize(std::max(1, std::abs(em.cy)));
    editorHost_->SetFont(shown);
}

// With `convert` the rectangle is in view units, otherwise already in client pixels. A missing
// window Dc fails before anything has moved.
int CFolimoView::MoveTextEditor(const FlRect& rect, bool convert)
{
    FlRect device = rect;
    if (convert) {
        gfx::Dc* dc = GetWindowDc();
        if (!dc)
            return kCmdMissing;
        device = dc->LPtoDP(rect);
        ReleaseWindowDc(dc);
    }
    RepaintEditorFrame();
    editorHost_->Move(Normalised(device));
    // Reads the rectangle back from the editor instead of using the requested one, so the frame
    // fits even if the editor settled on another size.
    editorFrame_.SetRect(editorHost_->Rect());
    RepaintEditorFrame();
    return kCmdOk;
}

int CFolimoView::UpdateTextEditorRect()
{
    // Must come before SetRect: RepaintEditorFrame reads the tracker's present rectangle, and
    // without this call the old border would stay on the screen.
    RepaintEditorFrame();
    editorFrame_.SetRect(editorHost_->Rect());
    RepaintEditorFrame();
    return kCmdOk;
}

// Gives page units, whereas MoveTextEditor takes view units or pixels; the result cannot be handed
// straight back to it.
int CFolimoView::GetTextEditorRect(FlRect* out) const
{
    if (!out)
        return kCmdMissing;
    *out = viewToPage_.MapRect(Units().DPtoLP(editorHost_->Rect()));
    return kCmdOk;
}

void CFolimoView::SetTextEditorFlag(bool flag) { editorHost_->SetFlag(flag); }

bool CFolimoView::GetTextEditorFlag() const { return editorHost_->GetFlag(); }

bool CFolimoView::GetTextEditorMinSize(FlSize* out) const
{
    FlSize view;
    if (!out || !proxy_ || proxy_->GetDefaultTextFrameViewSize(&view) != kCmdOk)
        return false;
    // Truncation goes towards zero, so the negative height loses magnitude as the width does:
    // -37.8 becomes -37.
    const int dpi = surface_.LogicalDpi();
    *out = {static_cast<int>(std::trunc(dpi * view.cx * kInchesPerPageUnit)),
            static_cast<int>(std::trunc(dpi * view.cy * kInchesPerPageUnit))};
    return true;
}

void CFolimoView::RepaintEditorFrame()
{
    const FlRect box = editorFrame_.BoundingRect();
    // QRect takes a width and a height, which the exclusive right and bottom edges give by plain
    // subtraction.
    viewport()->update(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
}
