#pragma once

#include "app/view/EditorFrameTracker.h"
#include "app/view/PageListView.h"
#include "app/view/ViewDisplay.h"
#include "app/view/ViewInput.h"
#include "app/view/ViewPageGeometry.h"
#include "output/pictures/PageImageWriter.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/ViewSurface.h"
#include "view/proxy/CFLViewServices.h"
#include "view/window/ViewMapping.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>
#include <string>

class CFLJobController;
class QPainter;
class CFLViewProxy;
class CMainFrame;
class RetouchDialogRunner;
class TextEditorHost;

// The editing view: the current page of the open job centred in its window,
// zoomed in steps and scrolled above 100 %, with the mouse, keys, drops and
// the in-place text editor of the page. The menu commands that work on it
// are classes of their own (MainWindowCommands).
//
// The window's pixels live in a client-sized surface. The engine draws into
// it at once through a window Dc; what it drew reaches the screen on the
// next paint, which only copies. Areas the window system or an invalidation
// asks for are painted first, through the view adapter.
//
// View units are 0.01 mm of the screen's logical inch with y growing
// upwards; the scroll bars' values are the scroll position in device pixels.
class CFolimoView : public QAbstractScrollArea,
                    public CFLViewServices,
                    public PageListView,
                    public ViewDisplay,
                    public ViewPageGeometry {
    Q_OBJECT

public:
    // Registers itself with the frame, whose central widget it becomes, and
    // shows `controller`'s job; the controller outlives the view.
    CFolimoView(CMainFrame* frame, CFLJobController& controller);
    ~CFolimoView() override;

    // The editing mode of the controller: 1 edit, 4, 8, 16 and 32 the shapes
    // drawn next.
    void SetEditMode(int mode);
    // A new view adapter for the job being shown, at 100 %, handed to the
    // controller; nothing while the window has no area.
    void SetUpViewProxy();
    // The maps for the current page, zoom step and window size, keeping the
    // page point at the window's centre where it is. False without page size.
    bool ComputeLayout();
    CFLViewProxy* GetViewProxy() const { return proxy_.get(); }
    // The scroll position in device pixels.
    QPoint GetDeviceScrollPosition() const;

    // ViewPageGeometry (GetLogPixelsX with CFLViewServices).
    bool IsLayoutValid() const override { return layoutValid_; }
    const PageToDeviceMap& GetPageToDeviceMap() const override { return pageToView_; }
    const DeviceToPageMap& GetDeviceToPageMap() const override { return viewToPage_; }

    // ViewDisplay.
    int GetZoomPercent() const override;
    int GetZoomStep() const override { return zoomStep_; }
    bool CanZoomIn() const override;
    bool CanZoomOut() const override;
    void OnZoomIn() override;
    void OnZoomOut() override;
    // Command 32833: the user's wish for rulers, toggled.
    void OnRuler() override;
    bool IsRulersShown() const override { return rulersShown_; }
    void RefreshRulers() override;
    void RedrawRulers() override;
    void UpdateStatusPageSize() override;
    void RefreshStatusTexts(bool newJob) override;

    // Kind 1 or 2 repaints that ruler at once and invalidates the other, 0
    // invalidates both.
    void UpdateRulers(int kind, int x, int y, int a, int b);
    // Scrolls so that the page point lies at the window's centre, as far as
    // the scroll range allows (only above 100 %).
    void KeepPagePointCentred(const FlPoint& pagePoint);
    void RepaintWholePage();

    // Print and export draw the page elsewhere meanwhile; the window shows
    // the grey surround.
    void SetPaintingSuppressed(bool suppressed) { paintingSuppressed_ = suppressed; }
    bool IsPaintingSuppressed() const { return paintingSuppressed_; }
    // PageListView. Whether this thread is inside SavePageImage now: a
    // progress window pumping events mid-render could otherwise start a
    // second render that waits for the first forever.
    bool RenderPageListImage(int pageIndex, const QString& path) override;
    void ShowSwitchedPage() override;

    // The retouch dialogs the edit mode's retouch operations open.
    RetouchDialogRunner& RetouchDialogs() { return *retouchDialogs_; }

    // CFLViewServices.
    bool ResetZoom() override;
    bool OnPropertyText() override;
    void RefreshPhotoPaletteMarks() override;
    gfx::Dc* GetWindowDc() override;
    void ReleaseWindowDc(gfx::Dc* dc) override;
    void OnPrepareDC(gfx::Dc* dc) override;
    QRegion GetUpdateRegion() const override;
    void InvalidateWindow(bool erase) override;
    void UpdateWindowNow() override;
    int GetLogPixelsX() const override;
    bool IsEscapeKeyDown() const override;
    void ScrollToPoint(const FlPoint& viewPoint) override;
    FlPoint GetScrollPosition() const override;
    FlPoint GetCursorScreenPos() const override;
    void SetViewCursor(const QCursor& cursor) override;
    int SavePageImage(int pageIndex, int kind, const std::string& path, int width, int height,
                      bool outputQuality, int resolution, const FlSize* pieceSize,
                      platform::ProgressSink* progress, bool cropMarks) override;
    void BeginPageSeries() override;
    int EndPageSeries(bool keepLast) override;

    // In-place text editor (CFLViewServices, the first also PageListView).
    short ShowTextEditor(bool show) override;
    int IsTextEditorVisible() const override;
    int GetTextEditorText(std::string* out) override;
    int SetTextEditorText(const std::string& text) override;
    int SetTextEditorFont(const gfx::Font& font) override;
    int MoveTextEditor(const FlRect& rect, bool convert) override;
    int GetTextEditorRect(FlRect* out) const override;
    void SetTextEditorFlag(bool flag) override;
    bool GetTextEditorFlag() const override;
    // The smallest editor in pixels: a default text frame at the current
    // zoom, its height negative as view units run upwards (so it holds no
    // height). False without view adapter.
    bool GetTextEditorMinSize(FlSize* out) const;
    // The frame takes the editor's rectangle after the editor resized itself.
    int UpdateTextEditorRect();
    TextEditorHost& GetTextEditorHost() const { return *editorHost_; }
    EditorFrameTracker& GetEditorFrame() { return editorFrame_; }
    // Asks for the frame around the editor to be drawn again.
    void RepaintEditorFrame();

    // The page point under a pixel of the client area.
    FlPoint ClientToPage(const QPoint& client) const;
    // Shows the context menus; tests look at them in place of the user.
    void SetContextMenuRunner(ViewInput::ContextMenuRunner runner) { input_.SetContextMenuRunner(std::move(runner)); }

    // What the window shows now, as the screen gets it.
    const QImage& GetSurfaceImage() const { return surface_.Image(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // While the mouse drags, a shortcut's command (undo, cut, another mode)
    // would change the page under the drag's outline: every key goes to the
    // mode then, which holds it until the release.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Across a page that could not be read, which is drawn empty.
    void DrawUnreadablePageNotice(QPainter& painter);
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A key press or release for the modes; one they do not know is left
    // to the parent.
    void ForwardKey(QKeyEvent* event, bool down);
    void InitTextEditor();
    // The editor's font at the current zoom; nothing before a font was set.
    void ApplyTextEditorFont();
    void OnSize(QSize client);
    // Paints what the surface's update region asks for, through the adapter,
    // and makes it valid.
    void OnPaint();
    void ChangeZoomStep(int step);
    // Scroll sizes in view units; zero sizes turn the scroll bars off.
    void SetScrollSizes(const FlSize& viewSize);
    // Shows the scroll bars the scroll size needs and sets their ranges.
    void UpdateScrollBars();
    int ScrollBarExtent() const;
    bool HasHorizontalBar() const;
    bool HasVerticalBar() const;
    // The scroll bars' page sizes in pixels, 0 along an axis that does not
    // scroll.
    QSize ScrollPageSize() const;
    void ScrollToPosition(const FlPoint& viewPoint);
    // Conversions between device pixels and view units at the current
    // scroll position; sizes come out positive.
    gfx::Dc& Units() const;
    FlSize ToViewSize(int width, int height) const;

    CMainFrame* frame_;
    CFLJobController& controller_;
    std::unique_ptr<RetouchDialogRunner> retouchDialogs_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    float rulerScale_ = 1.0f;
    bool rulersShown_ = true;
    bool paintingSuppressed_ = false;
    std::unique_ptr<CFLViewProxy> proxy_;
    int zoomStep_ = 2;
    bool layoutValid_ = false;
    PageToDeviceMap pageToView_;
    // The edited text's font with its em in page units, so that a zoom while
    // the editor is open shows it at the new size.
    gfx::Font editorFontOnPage_;
    DeviceToPageMap viewToPage_;

    gfx::ViewSurface surface_;
    // After the surface, whose screen resolution it keeps.
    PageImageWriter pageImages_;
    QSize scrollSize_;  // device pixels
    bool painting_ = false;
    // Whether the last paint that could ask the job found its current page
    // unreadable; paints while the program is busy keep showing that.
    bool unreadableShown_ = false;
    int idleListener_ = 0;
    bool scrollingTo_ = false;
    // A scroll bar that appears or goes resizes the window during a layout:
    // that asks for one more layout afterwards, never for a loop of them.
    int layoutDepth_ = 0;
    bool relayoutWanted_ = false;
    bool updatingBars_ = false;
    mutable QImage unitsImage_;
    mutable std::unique_ptr<gfx::Dc> units_;

    // Owned by the client area, as its child.
    TextEditorHost* editorHost_ = nullptr;
    EditorFrameTracker editorFrame_;
    ViewInput input_;
};

