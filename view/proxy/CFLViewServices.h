#pragma once

#include "platform/FlGeometry.h"
#include "view/rendering/PageImageSaver.h"

#include <QCursor>
#include <QRegion>

#include <string>

namespace gfx {
class Dc;
struct Font;
}

// What the engine asks of the page view window. The main view implements it
// and hands itself to the view adapter it builds; the engine reaches the
// window only through this interface, never through a widget. Regions and
// rectangles of the window are in device pixels of its client area.
class CFLViewServices : public PageImageSaver {
public:
    virtual ~CFLViewServices() = default;

    // Back to 100 % zoom with zero scroll sizes, the layout marked invalid;
    // the controller asks for it when it closes the job.
    virtual bool ResetZoom() = 0;
    // The main window's work palette marks again which of its photos the job
    // uses.
    virtual void RefreshPhotoPaletteMarks() = 0;

    // A Dc drawing on the window, already prepared with OnPrepareDC; null
    // while none can be had. Every Dc taken is given back.
    virtual gfx::Dc* GetWindowDc() = 0;
    virtual void ReleaseWindowDc(gfx::Dc* dc) = 0;
    // Sets the scroll origin on a Dc of the window or on a memory Dc that
    // composes the window's picture, so that both map view units alike.
    virtual void OnPrepareDC(gfx::Dc* dc) = 0;
    // What the window system still wants repainted; not made valid by asking.
    virtual QRegion GetUpdateRegion() const = 0;
    // The whole window needs repainting (its background erased first when
    // `erase`); it is repainted when the window next paints.
    virtual void InvalidateWindow(bool erase) = 0;
    // Paints what needs repainting now instead of later.
    virtual void UpdateWindowNow() = 0;
    // The window's logical pixels per inch, horizontally.
    virtual int GetLogPixelsX() const = 0;
    // Whether the Escape key is held down.
    virtual bool IsEscapeKeyDown() const = 0;
    // Scrolls so that the point (view units) is the top left of the window,
    // along the axes that have a scroll bar, and moves the rulers with it.
    virtual void ScrollToPoint(const FlPoint& viewPoint) = 0;
    // The scroll position in view units.
    virtual FlPoint GetScrollPosition() const = 0;
    // Where the mouse pointer is on the screen, in pixels: the hand mode
    // measures its movement there, as the page under it moves while it
    // scrolls.
    virtual FlPoint GetCursorScreenPos() const = 0;
    // The cursor over the window.
    virtual void SetViewCursor(const QCursor& cursor) = 0;
    // The view's text-properties command: opens the text property palette
    // and gives the focus back to the view; false when it cannot, as a
    // window without that palette answers.
    virtual bool OnPropertyText() { return false; }

    // The in-place text editor, an edit control of the window. A window
    // without one answers -20 (or false) to every call, as these bodies do.
    // Shows or hides it and answers the previous visibility (1 or 0). On show
    // it stays only while the current page holds fewer text frames than it
    // may or the editor already holds text, and then takes the focus;
    // otherwise the user is told and it is hidden again. On hide the focus
    // returns to the window.
    virtual short ShowTextEditor(bool) { return -20; }
    // 1 visible, 0 hidden.
    virtual int IsTextEditorVisible() const { return -20; }
    // A copy of the text, lines ending in LF: 1 when the user changed it,
    // -29 unchanged, -16 out of memory.
    virtual int GetTextEditorText(std::string*) { return -20; }
    // Puts the text in (LF lines) and marks it unchanged.
    virtual int SetTextEditorText(const std::string&) { return -20; }
    // Shows the editor's text in the font, whose size is in view units.
    virtual int SetTextEditorFont(const gfx::Font&) { return -20; }
    // Moves the editor over the rectangle, in view units when `convert`,
    // else in device pixels, and remembers it; 1.
    virtual int MoveTextEditor(const FlRect&, bool) { return -20; }
    // The editor's rectangle in page units; 1.
    virtual int GetTextEditorRect(FlRect*) const { return -20; }
    // The auto-size flag of the text being edited, kept for the mode that
    // reads it back.
    virtual void SetTextEditorFlag(bool) {}
    virtual bool GetTextEditorFlag() const { return false; }
};
