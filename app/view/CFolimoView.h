#pragma once

#include "app/commands/EditCommandRules.h"
#include "app/view/EditorFrameTracker.h"
#include "app/output/PageImageWriter.h"
#include "app/view/ViewInput.h"
#include "model/trackers/PageCounts.h"
#include "model/trackers/SelectionCounts.h"
#include "platform/gfx/ViewSurface.h"
#include "view/proxy/CFLViewServices.h"
#include "view/window/ViewMapping.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <atomic>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CFLDlgCreateNewJob;
class CFLDlgExportImage;
class CFLDlgPrint;
class CFLDlgPrintCatalog;
class CFLDlgSaveAsJob;
class CFLJobController;
class CFLPreferenceSheet;
class CFLViewProxy;
class CFolimoDoc;
class CMainFrame;
class CPrinterInfo;
class RetouchDialogRunner;
class TextEditorHost;

// The editing view: the current page of the open job centred in its window,
// zoomed in steps and scrolled above 100 %, and the job commands of the
// File menu.
//
// The window's pixels live in a client-sized surface. The engine draws into
// it at once through a window Dc; what it drew reaches the screen on the
// next paint, which only copies. Areas the window system or an invalidation
// asks for are painted first, through the view adapter.
//
// View units are 0.01 mm of the screen's logical inch with y growing
// upwards; the scroll bars' values are the scroll position in device pixels.
class CFolimoView : public QAbstractScrollArea, public CFLViewServices {
    Q_OBJECT

public:
    // Runs the new-job dialog; true when it ended with OK.
    using NewJobDialogRunner = std::function<bool(CFLDlgCreateNewJob& dialog)>;
    // The job file the user chose; empty when the choice was cancelled.
    using JobFileChooser = std::function<std::string(QWidget* parent)>;
    // Runs a Save as or Save as template dialog; true when it ended with OK.
    using SaveAsDialogRunner = std::function<bool(CFLDlgSaveAsJob& dialog)>;
    // Runs the catalogue print dialog; its result.
    using PrintCatalogDialogRunner = std::function<int(CFLDlgPrintCatalog& dialog)>;

    // Registers itself with the frame and binds the job commands there.
    explicit CFolimoView(CMainFrame* frame);
    ~CFolimoView() override;

    // The shared save-changes question, string `stringId` with Yes, No and
    // Cancel: *answer receives the answer (No without asking when there is
    // no modified job). 1 when the caller may go on, 0 when it must stop:
    // after Cancel, or when Yes could not save the job.
    int AskSaveChanges(int stringId, int* answer);
    // The question before the program closes; 1 when it may close.
    int QueryCloseJob();

    void OnNewJob();
    void OnOpenJob();
    // Mode 0 lets the user choose the job file, mode 1 opens `path`; 1 when
    // a job was opened.
    int OpenJob(int mode, const char* path);
    // Replaces the open job's pages by a set template; its folder, name and
    // photos stay.
    void OnOpenTemplate();
    void OnSave();
    // Whether Save is offered: a job is open and has changes.
    bool CanSave() const;
    void OnSaveAs();
    void OnSaveAsTemplate();
    // The Help menu: the shipped help index, readme and manual, each offered
    // while its file is there.
    void OnHelpTopics();
    void OnHelpReadme();
    void OnHelpManual();
    // Asks for a printer and copies for the template catalogue; no menu
    // item sends it yet, and nothing is printed with the answer.
    void OnPrintCatalog();

    // The output commands (in their own source). Each runs its dialog,
    // gives up the undo history for the memory and renders the chosen pages
    // under a progress window with a Stop button.
    using PrintDialogRunner = std::function<int(CFLDlgPrint& dialog)>;
    using ExportDialogRunner = std::function<int(CFLDlgExportImage& dialog)>;
    // Prints the chosen pages and copies on the chosen printer.
    void OnPrint();
    // Writes the chosen pages as JPEG or TIFF files and hands them to the
    // chosen outside program.
    void OnExport();
    // "<work folder>/Gyex/<local time>.ini" for the proof program, the
    // folder made when missing; empty without work folder.
    std::string MakeProofEntryPath();
    // The printer chosen last, which the next print dialog starts from.
    CPrinterInfo& GetPrinterInfo() { return *printerInfo_; }
    void SetPrintDialogRunner(PrintDialogRunner runner) { runPrintDialog_ = std::move(runner); }
    void SetExportDialogRunner(ExportDialogRunner runner) { runExportDialog_ = std::move(runner); }

    // "<job name> - Orbeck Folimo" while a job is open, else the program's
    // name.
    void UpdateWindowTitle();
    // The editing mode of the controller: 1 edit, 4, 8, 16 and 32 the shapes
    // drawn next.
    void SetEditMode(int mode);
    // A new view adapter for the job being shown, at 100 %, handed to the
    // controller; nothing while the window has no area.
    void SetUpViewProxy();
    // The maps for the current page, zoom step and window size, keeping the
    // page point at the window's centre where it is. False without page size.
    bool ComputeLayout();
    int GetZoomPercent() const;
    int GetZoomStep() const { return zoomStep_; }
    bool IsLayoutValid() const { return layoutValid_; }
    const PageToDeviceMap& GetPageToDeviceMap() const { return pageToView_; }
    const DeviceToPageMap& GetDeviceToPageMap() const { return viewToPage_; }
    CFLViewProxy* GetViewProxy() const { return proxy_.get(); }
    // The scroll position in device pixels.
    QPoint GetDeviceScrollPosition() const;

    // Both rulers from the scroll position; zero scroll sizes first while
    // the layout is not valid.
    void RefreshRulers();
    // Kind 1 or 2 repaints that ruler at once and invalidates the other, 0
    // invalidates both.
    void UpdateRulers(int kind, int x, int y, int a, int b);
    // Scrolls so that the page point lies at the window's centre, as far as
    // the scroll range allows (only above 100 %).
    void KeepPagePointCentred(const FlPoint& pagePoint);
    void RepaintWholePage();
    // Zoom and paper size in status pane 2; nothing without job or size.
    void UpdateStatusPageSize();

    // Print and export draw the page elsewhere meanwhile; the window shows
    // the grey surround.
    void SetPaintingSuppressed(bool suppressed) { paintingSuppressed_ = suppressed; }
    bool IsPaintingSuppressed() const { return paintingSuppressed_; }
    // Whether this thread is inside SavePageImage now: a progress window
    // pumping events mid-render could otherwise start a second render that
    // waits for the first forever.
    bool IsRenderingOnThisThread() const { return renderingThread_.load() == std::this_thread::get_id(); }

    void OnZoomIn();
    void OnZoomOut();
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void OnUnitInch();
    void OnUnitMm();
    // The dimensions palette, when it exists, takes the unit preference and
    // shows the selection in it.
    void ApplyUnitToDimensionsPalette();
    // Preferences (their own source).
    // Runs the preference sheet in place of exec().
    using PreferenceSheetRunner = std::function<void(CFLPreferenceSheet& sheet)>;
    // Command 32788: the preference sheet, made at first use and kept, read
    // from the settings at every showing; the rulers follow a changed unit.
    void OnPreferences();
    // The view shows the stored unit and takes the grid step: rulers, status
    // pane, dimensions palette and the controller's grid pitch.
    void ApplyUnitPreference();
    void SetPreferenceSheetRunner(PreferenceSheetRunner runner) { runPreferenceSheet_ = std::move(runner); }
    // Command 32833: the user's wish for rulers, toggled.
    void OnRuler();
    bool IsRulersShown() const { return rulersShown_; }

    // Whether the last new-job dialog was confirmed or the last job
    // selection chose a job.
    bool IsNewOpenConfirmed() const { return newOpenConfirmed_; }
    // The last Save as dialog's answer: 1 OK, 2 Cancel (also before any).
    int GetLastSaveAsAnswer() const { return lastSaveAsAnswer_; }

    // The dialogs the job commands run; tests answer them in place of the
    // user.
    void SetNewJobDialogRunner(NewJobDialogRunner runner) { runNewJobDialog_ = std::move(runner); }
    // The retouch dialogs the edit mode's retouch operations open.
    RetouchDialogRunner& RetouchDialogs() { return *retouchDialogs_; }
    void SetJobFileChooser(JobFileChooser chooser) { chooseJobFile_ = std::move(chooser); }
    void SetSaveAsDialogRunner(SaveAsDialogRunner runner) { runSaveAsDialog_ = std::move(runner); }
    void SetPrintCatalogDialogRunner(PrintCatalogDialogRunner runner) { runPrintCatalogDialog_ = std::move(runner); }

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

    // In-place text editor (CFLViewServices).
    short ShowTextEditor(bool show) override;
    int IsTextEditorVisible() const override;
    int GetTextEditorText(std::string* out) override;
    int SetTextEditorText(const std::string& text) override;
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
    // The selected items of the current page by kind; the bit set of linked
    // (1) and layout-associated (2) items; 0 without job.
    int CountSelectedItems(SelectionCounts* out) const;
    // The items of the current page by kind, all zero without job. Ends an
    // in-place text edit first, so that the text being typed is counted.
    void CountPageItems(PageCounts* out);
    // Shows the context menus; tests look at them in place of the user.
    void SetContextMenuRunner(ViewInput::ContextMenuRunner runner) { input_.SetContextMenuRunner(std::move(runner)); }

    // The editing commands' helpers (CFolimoViewEdit.cpp).
    // Typed text becomes part of the page before a command saves, replaces
    // or counts it.
    void EndTextEditing();
    // The guides of the current page; 0 without job.
    int CountPageGuides() const;
    // Whether a selected text is a photo's file-name caption.
    bool HasLinkedTextSelected() const;
    // Whether the selection can move a layer toward the front (or back):
    // some but not all items are selected, and the top-most (bottom-most)
    // item is not. Commits the text being typed first.
    bool CanChangeZOrder(bool front);
    static CFLJobController* GetJobController();
    bool ResetJobModified();
    // What the command rules look at, read without committing any text.
    EditState ReadEditState();

    // What the window shows now, as the screen gets it.
    const QImage& GetSurfaceImage() const { return surface_.Image(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // While the mouse drags, a shortcut's command (undo, cut, another mode)
    // would change the page under the drag's outline: every key goes to the
    // mode then, which holds it until the release.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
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
    void BindCommands();
    // The File menu's job commands and the Help menu (in the job commands'
    // own source).
    void BindJobCommands();
    void UnbindJobCommands();
    // Print and export (in their own source).
    void BindOutputCommands();
    void UnbindOutputCommands();
    // The view, title and panes follow the job the controller holds now (or
    // its absence); the mapping is rebuilt before the page list is filled.
    void ShowControllerJob();
    // A failed Open template: the old job opened again from its file, when
    // the failure came after it was closed.
    void ReopenJob(const std::string& jobFile);
    // The save of a Save as that goes to a new folder; false (the job put
    // back) when it failed.
    bool SaveAsNewJob(const std::string& chosenPath, const QString& jobName, const QString& customerName,
                      const QString& comment);
    // A key press or release for the modes; one they do not know is left
    // to the parent.
    void ForwardKey(QKeyEvent* event, bool down);
    void InitTextEditor();
    void OnSize(QSize client);
    // Paints what the surface's update region asks for, through the adapter,
    // and makes it valid.
    void OnPaint();
    void ChangeZoomStep(int step);
    void ChangeUnit(int unit);
    void BindPreferenceCommand();
    void UnbindPreferenceCommand();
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
    // Saves the open job through the job manager with the main window as
    // owner; a failure is shown and leaves the job modified. True when
    // saved.
    bool SaveOpenJob();
    // The job file of the open job heads the recent-job list and becomes
    // the document's path.
    void RecordJobFile();

    CMainFrame* frame_;
    NewJobDialogRunner runNewJobDialog_;
    JobFileChooser chooseJobFile_;
    SaveAsDialogRunner runSaveAsDialog_;
    PrintCatalogDialogRunner runPrintCatalogDialog_;
    PrintDialogRunner runPrintDialog_;
    ExportDialogRunner runExportDialog_;
    std::unique_ptr<CPrinterInfo> printerInfo_;
    std::unique_ptr<RetouchDialogRunner> retouchDialogs_;
    PreferenceSheetRunner runPreferenceSheet_;
    // A child of the view, which it lives as long as.
    CFLPreferenceSheet* preferences_ = nullptr;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    float rulerScale_ = 1.0f;
    bool rulersShown_ = true;
    bool newOpenConfirmed_ = false;
    int lastSaveAsAnswer_ = 2;
    bool paintingSuppressed_ = false;
    std::unique_ptr<CFLViewProxy> proxy_;
    int zoomStep_ = 2;
    bool layoutValid_ = false;
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    // One page picture at a time, whichever thread asks; the thread holding it.
    std::mutex renderMutex_;
    std::atomic<std::thread::id> renderingThread_{};

    gfx::ViewSurface surface_;
    // After the surface, whose screen resolution it keeps.
    PageImageWriter pageImages_;
    QSize scrollSize_;  // device pixels
    bool painting_ = false;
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

// Switches the main window's title back to the program's name.
void ResetMainWindowTitle();
