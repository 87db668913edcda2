#pragma once

#include "model/CmdResult.h"
#include "model/commands/RedrawArea.h"
#include "model/CurrentPageSource.h"
#include "model/geometry/PhotoWindowRect.h"
#include "model/ImageInsertRecord.h"
#include "model/ItemArray.h"
#include "model/trackers/TrackerContext.h"
#include "platform/FlGeometry.h"
#include "platform/system/MemoryStatus.h"

#include <memory>
#include <string>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractMode;
class CFLAbstractTracker;
class CFLAttrJob;
class CFLClipboard;
class CFLJob;
class CFLPage;
class CFLPageStateNotify;
class CFLPageStateObserver;
class CFLAbstractViewProxy;
struct BgInfo;
struct FillAttr;
struct ShadowAttr;
struct StrokeAttr;
struct TextAttr;
namespace gfx {
class Bitmap;
class Dc;
}

// The single entry point through which the view, the dialogs, the tool
// windows, the storage and the output read and edit the open document. It
// owns the open job, the current editing mode and the page-state notifier,
// and knows the view adapter; every request is checked against what it needs
// and answered with a result code.
//
// Made by its owner (the application's job session), which ends it by
// destroying it; nothing else makes or deletes one. While it lives it is the
// process's controller, which the application and the viewer seams reach
// through GetInstance. User-interface thread only, but for long work that
// changes the job on a worker while the program is busy and holds a
// NotificationHold, so that no window hears of it until the work has ended.
//
// The edits it forwards to the mode are command boundaries: one that runs out
// of memory answers kCmdOutOfMemory (false where the answer is yes or no)
// and leaves the page as it was.
class CFLJobController : public CurrentPageSource {
public:
    // A new controller that copies to and pastes from `clipboard` (not owned;
    // it must outlive the controller; null for none). Null while another
    // controller lives: there is one per process. Running out of memory
    // while the controller is made throws std::bad_alloc: the program cannot
    // work without it.
    static std::unique_ptr<CFLJobController> Create(CFLClipboard* clipboard);
    // The living controller, null with none; never makes one. It answers
    // the controller until the very end of its destruction, so that what
    // the controller tears down never meets another one.
    static CFLJobController* GetInstance() { return instance_; }
    static CFLJobController* GetExistingInstance() { return instance_; }

    // Deletes the mode, then the job (with its history and pages), then the
    // notifier, takes the page source back from its view adapter, and last
    // stops being the process's controller.
    ~CFLJobController() override;

    CFLJobController(const CFLJobController&) = delete;
    CFLJobController& operator=(const CFLJobController&) = delete;

    // Job lifetime and state.

    // Replaces the open job by a new one that takes the attributes over;
    // neither the mode nor the observers are touched. False for NULL. When
    // the job cannot be made (std::bad_alloc) no job is open and the
    // attributes stay in `attributes`, the caller's.
    bool OpenJob(std::unique_ptr<CFLAttrJob>&& attributes);
    // Deletes the open job; with a view adapter the view goes back to 100 %
    // zoom and its answer is returned.
    bool CloseJob();
    // Deletes the mode, then the job (with its history and pages), as the
    // controller's end does, while the view adapter still hears of it; the
    // controller stays, with neither. For a view that goes before its
    // session.
    void EndEditing();
    bool HasJob() const { return job_ != nullptr; }
    CFLAttrJob* GetAttrJob() const;
    bool IsModified() const;
    bool SetModified(bool value);
    bool ResetModified();
    bool DiscardHistory();
    // True when memory is sufficient. When it is low and `discardWhenLow` is
    // set, the open job drops its undo history to free what only it keeps.
    bool CheckMemory(bool discardWhenLow);
    bool CheckMemory(bool discardWhenLow, const platform::MemoryFigures& figures);
    // Low: the system can give less than 300 MiB more, or the process
    // occupies more than 80 % of the most it could occupy. Figures that could
    // not be read count as sufficient.
    static bool IsMemoryLow(const platform::MemoryFigures& figures);

    // Undo history and recording.

    int Undo();
    int Redo();
    // Binds the command to the open job's history before its maker runs it:
    // through the history the command reaches this controller. Nothing
    // without job.
    void BindCommand(CFLAbstractCommand& command);
    // Records a command whose Execute the caller has run with answer 1. On 1
    // the history has taken it from `command`; on any other answer, and when
    // the call throws before the history took it, it stays there
    // (kCmdNotRecorded with no job).
    int AddCommand(std::unique_ptr<CFLAbstractCommand>& command);
    int GetUndoCount() const;
    int GetRedoCount() const;

    // Modes and input. Input reaches the mode, in page units, only while a
    // job with a current page is open (kCmdMissing otherwise).

    // Switches to the mode of the id; switching deselects everything first.
    // 1, or 0 for an unknown id or a mode that cannot be made (then there is
    // no mode).
    short SetMode(int modeId);
    int GetModeId() const;
    bool SetDragState(bool drag);
    bool GetDragState(bool* out) const;
    int EndTextEdit();
    int OnLButtonDown(unsigned keyFlags, int x, int y);
    int OnLButtonDblClk(unsigned keyFlags, int x, int y);
    int OnLButtonUp(unsigned keyFlags, int x, int y);
    int OnRButtonDown(unsigned keyFlags, int x, int y);
    int OnRButtonUp(unsigned keyFlags, int x, int y);
    // While the mode drags, one drag step from where the drag began;
    // otherwise a plain move.
    int OnMouseMove(unsigned keyFlags, int x, int y);
    int OnKeyDown(unsigned virtualKey, unsigned flags);
    int OnKeyUp(unsigned virtualKey, unsigned flags);

    // Edit operations of the current mode (only the edit mode carries most of
    // them out). The change masks name the fields the user changed.
    bool DeleteSelection();
    bool SelectAll();
    short ChangeZOrder(int kind);
    short GroupSelection();
    short UngroupSelection();
    short ArrangePosition(int kind);
    short ArrangeSize(int kind);
    int RotateFlip(float angle, int flipFlags, int changeMask);
    // `dimensions` is the dimensions dialog's rectangle: position, and
    // position + size as right and bottom.
    int SetPositionSize(const FlRect& dimensions, int changeMask);
    int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask);
    int SetShadow(const ShadowAttr& shadow, int changeMask);
    int SetTextStyle(const TextAttr& style, int changeMask);
    int SetTransparency(int percent);
    int SetPhotoIndicate(int indicateType);
    int ExchangePhotos();
    // The selected photo turned by -90 degrees, as one command.
    int RotatePhoto();
    int AssociateLayoutFrame(bool associate);
    virtual int RetouchBrightnessContrast();
    virtual int RetouchCropCut();
    virtual int RetouchSepiaMono();
    virtual int RetouchSoftEdge();
    virtual int RetouchTranslateColor();

    // The editor's own clipboard (CFLClipboard) the controller was given,
    // shared by every job; the operations below answer kCmdMissing (false)
    // without one.

    // The selected items are copied to the clipboard; with nothing selected
    // it keeps what it held. 1; kCmdMissing without clipboard.
    virtual int Copy();
    // Copy, then the selected items are deleted as one command.
    virtual int Cut();
    // Clones of the clipboard's items (or text frames of the system
    // clipboard's text) are added to the current page as one command, further
    // along with every paste. A page limit the paste would break is answered
    // and leaves the page as it was.
    virtual int Paste();
    // Clones of the selected items, 500 units right and down, are added as
    // one command; layout frames are not duplicated.
    virtual int Duplicate();
    virtual int ClearClipboard();
    // Whether the clipboard's items include a layout frame; kCmdMissing
    // without clipboard.
    virtual int GetClipboardState(bool* hasLayoutFrame);
    bool CanPaste();

    // Selection and items of the current page; the answers without job or
    // page are those of the page's helpers when they have nothing to work
    // on.

    // Deselects every selected item of the current page. Always 1.
    short DeselectAll();
    short GetSelectedItems(ItemArray* out) const;
    // Every tracker hit at the point, bottom first; kCmdMissing without job
    // or current array.
    int GetItemsAt(int x, int y, ItemArray* out) const;
    // -1 for none, the item kind of a single selected item, 15 for several.
    int GetSelectionKind() const;
    int CountItems(int kind, int* count) const;
    bool GetPhotoFrames(ItemArray* out) const;
    bool GetFrameNumberAreas(std::vector<RedrawArea>* out) const;
    int GetLayoutFrame(CFLAbstractTracker** out) const;
    CFLAbstractTracker* GetEmptyPhotoFrameAt(int x, int y, int* count) const;
    int NumberItems();
    bool CanScaleSelection(int x, int y, double sx, double sy, int flags) const;
    // Shows the file names of the selected photos in captions under their
    // frames, or takes the captions away when more of the frames have one
    // than not; one command either way.
    int ToggleFileNameAssociation();

    // Item arrays of the current page, for the item-array commands.
    // The current page takes the array over; false without one (the array
    // is then freed).
    bool PushItemArray(std::unique_ptr<ItemArray> array);
    int GetCurrentItemArrayIndex() const;
    bool PopItemArray(ItemArray* array);
    bool RestoreItemArray(ItemArray* array);
    bool DiscardItemArray(ItemArray* array);

    // Items made and replaced on the current page, one command each.
    int AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                       const std::vector<PhotoWindowRect>& windows);
    int ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                           const std::vector<PhotoWindowRect>& windows);
    bool ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path);
    int ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder);
    int AddEmptyPhotoFrame();
    int AddGuide(int orientation, int position);
    int InsertImages(const std::vector<ImageInsertRecord>& records, int placement);

    // Notification.

    bool Notify(int pageStateCode);
    bool AttachObserver(CFLPageStateObserver* observer);
    bool DetachObserver(CFLPageStateObserver* observer);

    // Pages of the open job.

    int GetPageCount() const;
    CFLPage* GetPage(int index) const;
    CFLPage* GetCurrentPage() const override;
    // Whether the current page could not be read when the job was opened:
    // nothing may change it.
    bool IsCurrentPageUnreadable() const;
    short GetCurrentPageIndex() const;
    bool SelectPage(short index);
    bool SetCurrentPage(CFLPage* page);
    int MovePage(int from, int to);
    int DeletePage(short index);
    int CopyPageItems(CFLPage* source, CFLPage* target);
    bool GetPageSize(FlSize* out) const;
    // The current page's background becomes the record, as one command;
    // kCmdNoCurrentPage without job or page.
    int ChangePageBackground(const BgInfo* background);
    // The adapter paints the current page; false without page or adapter.
    bool DrawCurrentPage(CFLAbstractViewProxy* proxy, gfx::Dc* dc);
    // Appends the guide trackers of the current item array, in array order.
    bool GetGuides(ItemArray* out) const;
    // The current page's top item array, made empty when the page has none;
    // 0 without current page.
    short GetCurrentItemArray(ItemArray** out) const;
    bool IsAcceptableRect(const FlRect* rect) const;
    bool IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const;

    // The context the pages of the open job, and the pages this controller
    // reads, give their trackers; it lives as long as the controller.
    const TrackerContext* GetTrackerContext() const { return &trackerContext_; }

    // The view adapter (not owned; the view replaces it on every layout).

    bool SetViewProxy(CFLAbstractViewProxy* proxy);
    CFLAbstractViewProxy* GetViewProxy() const { return viewProxy_; }
    // Repaints the areas at once; 0 without view adapter.
    short RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas);
    // The view adapter's settings; false (nothing) without it.
    bool SetZoom(int zoom);
    bool SetCursorKind(int hitCode, bool apply);
    bool ShowGrid(bool show);
    bool IsGridShown() const;
    bool SetGridPitch(float inches);
    bool GetGridPitch(int* out) const;
    bool ShowFrameNumbers(bool show);
    bool AreFrameNumbersShown() const;
    // The view adapter's guide flags (orientation 1 vertical, 2 horizontal)
    // and visible rectangle; without it nothing changes and the answers are
    // false.
    void ShowGuides(int orientation, bool show);
    bool AreHorizontalGuidesShown() const;
    bool AreVerticalGuidesShown() const;
    bool GetVisibleRect(FlRect* out) const;
    bool GetVisiblePageArea(FlRect* out) const;
    bool IsAutoRotateEnabled() const;
    // The face name of the font new text takes: 1, kCmdMissing without
    // adapter or face.
    int GetDefaultFontName(std::string* out) const;
    void RefreshPhotoPalette();
    // The adapter's drag feedback; 0 without it.
    int DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect, int shapeKind,
                         float newAngle, float previousAngle);
    int DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd, const FlPoint& previousStart,
                         const FlPoint& previousEnd, float newAngle, float previousAngle);
    int DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end, float newRotation,
                               float previousRotation, float lineAngle, bool aboutOwnCentre, const FlPoint& pivot);
    int DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                               float previousRotation, float ownAngle, bool aboutOwnCentre, const FlPoint& pivot);

    // Job, template and page files, through the registered storage. Paths
    // are native; a page's stored path is taken inside its job's folder and
    // never leads out of it. A page read gets this controller's tracker
    // context for the items it takes. False when a record, page, job or file
    // is missing or the file cannot be read or written.

    bool ReadJobFile(const char* path, CFLAttrJob* out);
    bool ReadJobTemplateFile(const char* path, CFLAttrJob* out);
    // With `readItems` false only the template's own attributes are read.
    bool ReadJobPageTemplateFile(const char* path, CFLPage* page, bool readItems);
    // The page's file in the open job's folder.
    bool ReadJobPageFile(CFLPage* page);
    bool ReadJobPageFileAt(int index);
    // The same for a job that is not open yet.
    bool ReadJobPageFileOfJob(CFLAttrJob* job, int index);
    // Types 0 and 5 write the job file, 2 and 6 the set template file; any
    // other type writes nothing.
    bool WriteJobFile(CFLAttrJob* job, int type);
    bool WriteCurrentJobFile(int type);
    // Types 0 and 1 write the page file in the job's folder, 2 and 3 the
    // page-template file; missing folders are made.
    bool WriteJobPageFile(CFLAttrJob* job, int index, int type);
    bool WriteCurrentJobPageFile(int index, int type);

    // Whether a dragged item snaps to the guides and to the grid: switched
    // by the view's align commands, read by the edit mode and the trackers
    // while dragging. Both on at first.
    bool IsSnapToGuides() const { return snapToGuides_; }
    void SetSnapToGuides(bool on) { snapToGuides_ = on; }
    bool IsSnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(bool on) { snapToGrid_ = on; }

private:
    explicit CFLJobController(CFLClipboard* clipboard);

    // The mode while a job with a current page is open; NULL otherwise.
    CFLAbstractMode* InputMode() const;

    // The living controller: set by Create, cleared by the destructor.
    static inline CFLJobController* instance_ = nullptr;

    std::unique_ptr<CFLJob> job_;
    std::unique_ptr<CFLAbstractMode> mode_;
    int modeId_ = kModeNone;
    CFLAbstractViewProxy* viewProxy_ = nullptr;
    std::unique_ptr<CFLPageStateNotify> notifier_;
    CFLClipboard* clipboard_;
    TrackerContext trackerContext_{*this};
    bool snapToGuides_ = true;
    bool snapToGrid_ = true;
};
