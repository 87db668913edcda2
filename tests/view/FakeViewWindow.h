/*
 * Lets tests run view code without a real window. Calls coming in through CFLViewServices act on
 * an in-memory surface or are noted in public counters and lists, and the answers come from public
 * fields that a test sets beforehand. Painting takes two steps: InvalidateWindow marks the
 * surface, and UpdateWindowNow runs the test's callback if anything is marked.
 */
#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/ViewSurface.h"
#include "view/proxy/CFLViewServices.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

// The page view window as the adapter sees it: its pixels in a ViewSurface,
// scrolled by `scroll` device pixels. What the window system wants repainted
// collects in the surface's update region (empty at first); painting now
// runs `paint` as the view's paint handler would, then makes it valid.
class FakeViewWindow : public CFLViewServices {
public:
    // Validating here means that an update before the first invalidation does not call `paint`.
    explicit FakeViewWindow(QSize client, int dpi = 96) : surface(client, dpi) { surface.Validate(); }

    gfx::Dc* GetWindowDc() override
    {
        gfx::Dc* dc = surface.GetDc();
        if (dc) {
            // The scroll offset is in place before the caller gets the dc, so callers draw in
            // scrolled coordinates straight away.
            OnPrepareDC(dc);
            ++dcsTaken;
        }
        return dc;
    }
    void ReleaseWindowDc(gfx::Dc* dc) override
    {
        // Null is not counted, just as GetWindowDc counts no failed request, so equal counters
        // mean that each dc was given back.
        if (dc)
            ++dcsReleased;
        surface.ReleaseDc(dc);
    }
    // The origin moves against the scroll: with scroll.x = 30, logical 0 lands at device -30 and
    // logical 30 at the left edge, if units are pixels.
    void OnPrepareDC(gfx::Dc* dc) override { dc->SetViewportOrg(-scroll.x, -scroll.y); }
    QRegion GetUpdateRegion() const override { return surface.UpdateRegion(); }
    void InvalidateWindow(bool erase) override
    {
        surface.InvalidateAll();
        ++invalidations;
        // Stays true once any call has asked for erasing, until the test resets it.
        erased = erased || erase;
    }
    void UpdateWindowNow() override
    {
        // Counts the request even when there is nothing to paint.
        ++updates;
        if (!surface.UpdateRegion().isEmpty() && paint)
            paint();
        // Validation comes after painting, so `paint` can still read the update region. Whatever
        // it invalidates itself is cleared here as well.
        surface.Validate();
    }
    int GetLogPixelsX() const override { return surface.LogicalDpi(); }
    bool IsEscapeKeyDown() const override { return escapeDown; }
    // Only records the request. Neither `scroll` nor `scrollPosition` changes, so later drawing
    // does not shift.
    void ScrollToPoint(const FlPoint& viewPoint) override { scrolledTo.push_back(viewPoint); }
    FlPoint GetScrollPosition() const override { return scrollPosition; }
    FlPoint GetCursorScreenPos() const override { return cursorScreenPos; }
    void SetViewCursor(const QCursor& shown) override
    {
        cursor = shown;
        ++cursorsSet;
    }
    bool OnPropertyText() override
    {
        ++propertyTextRequests;
        return true;
    }

    // The in-place editor as the view keeps it; `hasEditor` false stands for
    // a window without edit control.
    short ShowTextEditor(bool show) override
    {
        if (!hasEditor)
            return -20;
        // The return value is the visibility before the call, which lets a caller restore it
        // later.
        const short previous = editorVisible ? 1 : 0;
        editorVisible = show;
        return previous;
    }
    int IsTextEditorVisible() const override { return hasEditor ? (editorVisible ? 1 : 0) : -20; }
    int GetTextEditorText(std::string* out) override
    {
        if (!hasEditor)
            return -20;
        *out = editorText;
        // The text is delivered in both cases; -29 only says that it was not modified. Without an
        // editor `out` stays untouched.
        return editorModified ? 1 : -29;
    }
    int SetTextEditorText(const std::string& text) override
    {
        if (!hasEditor)
            return -20;
        editorText = text;
        // Text set by the program does not count as an edit, so reading it back returns -29 until
        // a test sets `editorModified`.
        editorModified = false;
        return 1;
    }
    int MoveTextEditor(const FlRect& rect, bool convert) override
    {
        if (!hasEditor)
            return -20;
        // The move is noted but `editorPageRect` stays as it is, so GetTextEditorRect keeps
        // returning what the test has set.
        editorMoves.push_back({rect, convert});
        return 1;
    }
    int GetTextEditorRect(FlRect* out) const override
    {
        if (!hasEditor)
            return -20;
        *out = editorPageRect;
        return 1;
    }
    // The flag is kept even when `hasEditor` is false.
    void SetTextEditorFlag(bool autoSize) override { editorFlag = autoSize; }
    bool GetTextEditorFlag() const override { return editorFlag; }

    bool ResetZoom() override
    {
        ++zoomResets;
        return zoomAnswer;
    }
    void RefreshPhotoPaletteMarks() override { ++paletteRefreshes; }
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }

    // Covers every pixel with a colour, device pixels untouched by mapping.
    void Fill(QRgb colour)
    {
        // Takes the dc straight from the surface, so OnPrepareDC is not run and `dcsTaken` and
        // `dcsReleased` stay unchanged.
        gfx::Dc* dc = surface.GetDc();
        const QSize size = surface.ClientSize();
        dc->FillSolidRect({0, 0, size.width(), size.height()},
                          MakeFlColorRef(qRed(colour), qGreen(colour), qBlue(colour)));
        surface.ReleaseDc(dc);
    }
    // Forces alpha to opaque, so results compare directly with 0xFF... colour constants.
    QRgb Pixel(int x, int y) const { return surface.Image().pixel(x, y) | 0xFF000000u; }
    const QImage& Image() const { return surface.Image(); }

    gfx::ViewSurface surface;
    // Drives the drawing offset only; GetScrollPosition answers from the separate
    // `scrollPosition`.
    FlPoint scroll;
    // May stay empty, in which case an update only validates the surface.
    std::function<void()> paint;
    bool escapeDown = false;
    std::vector<FlPoint> scrolledTo;
    FlPoint scrollPosition;
    // Where the test has put the mouse pointer on the screen.
    FlPoint cursorScreenPos;
    QCursor cursor;
    int cursorsSet = 0;
    int propertyTextRequests = 0;
    bool hasEditor = true;
    bool editorVisible = false;
    bool editorModified = false;
    bool editorFlag = false;
    std::string editorText;
    FlRect editorPageRect;
    struct EditorMove {
        FlRect rect;
        bool convert;
        // Lets a test compare the whole list of moves at once.
        friend bool operator==(const EditorMove&, const EditorMove&) = default;
    };
    std::vector<EditorMove> editorMoves;
    int dcsTaken = 0;
    int dcsReleased = 0;
    int invalidations = 0;
    bool erased = false;
    int updates = 0;
    int zoomResets = 0;
    // What ResetZoom returns; set it to false to play a refused reset.
    bool zoomAnswer = true;
    int paletteRefreshes = 0;
};
