#pragma once

#include "model/CmdResult.h"
#include "model/commands/RedrawArea.h"
#include "model/ItemArray.h"
#include "platform/FlGeometry.h"
#include "platform/MemoryStatus.h"

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractMode;
class CFLAttrJob;
class CFLJob;
class CFLPage;
class CFLPageStateNotify;
class CFLPageStateObserver;
class CFLAbstractViewProxy;
struct FillAttr;
struct ShadowAttr;
struct StrokeAttr;
struct TextAttr;
namespace gfx {
class Dc;
}

// The single entry point through which the view, the dialogs, the tool
// windows, the storage and the output read and edit the open document. It
// owns the open job, the current editing mode and the page-state notifier,
// and knows the view adapter; every request is checked against what it needs
// and answered with a result code.
//
// A process-wide object, created by its first user and deleted by the view's
// destructor and again at exit. User-interface thread only.
//
// The edits it forwards to the mode are command boundaries: one that runs out
// of memory answers kCmdOutOfMemory (false where the answer is yes or no)
// and leaves the page as it was.
class CFLJobController {
public:
    // Running out of memory while the controller is made throws
    // std::bad_alloc: the program cannot work without it.
    static CFLJobController* GetInstance();
    static void DeleteInstance();

    // Deletes the mode, then the job (with its history and pages), then the
    // notifier.
    virtual ~CFLJobController();

    CFLJobController(const CFLJobController&) = delete;
    CFLJobController& operator=(const CFLJobController&) = delete;

    // Job lifetime and state.

    // Replaces the open job by a new one that owns the attributes; neither
    // the mode nor the observers are touched. False for NULL. When the job
    // cannot be made (std::bad_alloc) no job is open and the attributes stay
    // the caller's.
    bool OpenJob(CFLAttrJob* attributes);
    // Deletes the open job; with a view adapter the view goes back to 100 %
    // zoom and its answer is returned.
    bool CloseJob();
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
    int SetPositionSize(int x, int y, int width, int height, int changeMask);
    int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask);
    int SetShadow(const ShadowAttr& shadow, int changeMask);
    int SetTextStyle(const TextAttr& style, int changeMask);
    int SetTransparency(int percent);
    int SetPhotoIndicate(int indicateType);
    int ExchangePhotos();
    int AssociateLayoutFrame(bool associate);
    virtual int RetouchBrightnessContrast();
    virtual int RetouchCropCut();
    virtual int RetouchSepiaMono();
    virtual int RetouchSoftEdge();
    virtual int RetouchTranslateColor();

    // Selection.

    // Deselects every selected item of the current page. Always 1.
    short DeselectAll();

    // Notification.

    bool Notify(int pageStateCode);
    bool AttachObserver(CFLPageStateObserver* observer);
    bool DetachObserver(CFLPageStateObserver* observer);

    // Pages of the open job.

    int GetPageCount() const;
    CFLPage* GetPage(int index) const;
    CFLPage* GetCurrentPage() const;
    short GetCurrentPageIndex() const;
    bool SelectPage(short index);
    bool SetCurrentPage(CFLPage* page);
    int MovePage(int from, int to);
    int DeletePage(short index);
    int CopyPageItems(CFLPage* source, CFLPage* target);
    bool GetPageSize(FlSize* out) const;
    // Appends the guide trackers of the current item array, in array order.
    bool GetGuides(ItemArray* out) const;
    // The current page's top item array, made empty when the page has none;
    // 0 without current page.
    short GetCurrentItemArray(ItemArray** out) const;
    bool IsAcceptableRect(const FlRect* rect) const;
    bool IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const;

    // The view adapter (not owned; the view replaces it on every layout).

    bool SetViewProxy(CFLAbstractViewProxy* proxy);
    CFLAbstractViewProxy* GetViewProxy() const { return viewProxy_; }
    // The view adapter of the process-wide controller, for the trackers and
    // items that have no page at hand; null without it.
    static CFLAbstractViewProxy* InstanceViewProxy();
    // Repaints the areas at once; 0 without view adapter.
    short RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas);
    // The view adapter's grid and frame-number settings; false without it.
    bool IsGridShown() const;
    bool GetGridPitch(int* out) const;
    bool AreFrameNumbersShown() const;
    // The view adapter's guide flags (orientation 1 vertical, 2 horizontal)
    // and visible rectangle; without it nothing changes and the answers are
    // false.
    void ShowGuides(int orientation, bool show);
    bool AreHorizontalGuidesShown() const;
    bool AreVerticalGuidesShown() const;
    bool GetVisibleRect(FlRect* out) const;

    // Flipped by the view's align commands, read by the edit mode and the
    // trackers while dragging.
    bool snapToGuides = true;
    bool snapToGrid = true;

private:
    CFLJobController();

    // The mode while a job with a current page is open; NULL otherwise.
    CFLAbstractMode* InputMode() const;

    std::unique_ptr<CFLJob> job_;
    std::unique_ptr<CFLAbstractMode> mode_;
    int modeId_ = kModeNone;
    CFLAbstractViewProxy* viewProxy_ = nullptr;
    std::unique_ptr<CFLPageStateNotify> notifier_;
};
