#pragma once

#include "model/CmdResult.h"
#include "platform/FlGeometry.h"

#include <memory>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLJobController;
struct FillAttr;
struct ShadowAttr;
struct StrokeAttr;
struct TextAttr;

// The base of the editing modes (edit, text, figure, line, hand). The job
// controller holds the current mode and forwards every mouse and key event and
// every edit command to it, already in page units. The base gives the answer
// of a mode that does not support an operation; a mode changes the page only
// by running one command and recording it (ExecuteAndRecord).
class CFLAbstractMode {
public:
    explicit CFLAbstractMode(CFLJobController* controller);
    virtual ~CFLAbstractMode();

    CFLAbstractMode(const CFLAbstractMode&) = delete;
    CFLAbstractMode& operator=(const CFLAbstractMode&) = delete;

    virtual int OnLButtonDown(unsigned keyFlags, int x, int y) = 0;
    // A double click the mode does not handle: kCmdUnchanged.
    virtual int OnLButtonDblClk(unsigned keyFlags, int x, int y);
    virtual int OnLButtonUp(unsigned keyFlags, int x, int y) = 0;
    virtual int OnRButtonDown(unsigned keyFlags, int x, int y) = 0;
    virtual int OnRButtonUp(unsigned keyFlags, int x, int y) = 0;
    // One drag step from the point where the button went down to `current`.
    virtual int OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current) = 0;
    virtual int OnMouseMove(unsigned keyFlags, int x, int y) = 0;
    virtual bool GetDragState(bool* out) const;
    virtual bool IsDragging() const;
    virtual int OnKeyDown(unsigned virtualKey, unsigned flags) = 0;
    virtual int OnKeyUp(unsigned virtualKey, unsigned flags) = 0;

    // The edit operations; only the edit mode implements most of them.
    virtual short DeleteSelection();
    virtual short ChangeZOrder(int kind);
    virtual short GroupSelection();
    virtual short UngroupSelection();
    virtual short ArrangePosition(int kind);
    virtual short ArrangeSize(int kind);
    virtual int RotateFlip(float angle, int flipFlags, int changeMask);
    // `dimensions`: left, top, right, bottom; right and bottom are the
    // position plus the size.
    virtual int SetPositionSize(const FlRect& dimensions, int changeMask);
    virtual int SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask);
    virtual int SetShadow(const ShadowAttr& shadow, int changeMask);
    virtual int SetTextStyle(const TextAttr& style, int changeMask);
    virtual int SetTransparency(int percent);
    virtual int SetPhotoIndicate(int indicateType);
    virtual int ExchangePhotos();
    virtual int RotatePhoto();
    virtual CFLAbstractTracker* GetPrimaryTracker();
    virtual int AssociateLayoutFrame(bool associate);
    virtual bool SetDragState(bool drag);
    virtual int SelectAll();
    virtual int RetouchBrightnessContrast();
    virtual int RetouchCropCut();
    virtual int RetouchSepiaMono();
    virtual int RetouchSoftEdge();
    virtual int RetouchTranslateColor();

    // Runs the command and records it when it answers 1; a command that fails
    // is deleted and the answer is kCmdNotApplicable. A command that ran but
    // that the history does not take is undone and discarded, and the
    // recording's answer is returned. Running out of memory takes back what
    // ran and answers kCmdOutOfMemory.
    virtual int ExecuteAndRecord(std::unique_ptr<CFLAbstractCommand> command);

    // The in-place text editor of the view, for every mode. Opening it over
    // a text frame (`tracker`) edits that frame's text in the frame's
    // rectangle; over anything else, or without tracker, it starts a new
    // frame in `rect`, which grows with its text when `rect` has no width.
    // kCmdCaptionText, opening nothing, for a caption.
    int BeginTextEdit(CFLAbstractTracker* tracker, const FlRect& rect);
    // Closes the editor and records what was typed as one command: a new
    // frame, a changed text, or the deletion of a frame whose text was
    // emptied. 1 when the editor was not open; kCmdUnchanged, recording
    // nothing, for an unchanged text in an unmoved editor.
    int EndTextEdit();
    // Records `text` as the edited frame's new text, or as a new frame in the
    // editor's rectangle (kCmdMissing when that is narrower than 750 or the
    // text is empty). A command the history does not take is taken back and
    // the recording's answer returned.
    int CommitTextEdit(const char* text, bool autoSize, const FlRect& editorRect);
    // The rectangle a text frame takes from the editor's at the end of an
    // edit: the frame's own sides where the editor's did not move.
    FlRect KeptFrameSides(const FlRect& editorRect, const FlRect& frameRect) const;

    // Where the current drag began, stored by the mode when the button went down.
    CFLPoint GetDragStart() const { return dragStart_; }

protected:
    // Puts a new item on the current page as one undoable step, within the
    // page's limits: the answer is the adding command's own, a limit code
    // (kCmdShapeLimit, kCmdTextLimit, ...) included, and a refused item
    // leaves neither page nor history changed.
    int AddNewItem(std::unique_ptr<CFLAbstractTracker> tracker);

    bool dragging_ = false;
    CFLJobController* controller_ = nullptr;
    CFLPoint dragStart_;
    CFLPoint dragCurrent_;
    unsigned keyFlags_ = 0;
    CFLAbstractTracker* editedText_ = nullptr;
    // The editor's rectangle in page units once it took the text.
    FlRect editorOpened_{};

    // Runs the command and records it. A failing Execute answers
    // `executeFailure`, or its own answer when that is kCmdOk; a command the
    // history does not take is undone and discarded and the recording's
    // answer returned.
    int RunAndRecord(std::unique_ptr<CFLAbstractCommand> command, int executeFailure);
};
