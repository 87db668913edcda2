#pragma once

#include "model/CFLCommandPool.h"
#include "platform/FlGeometry.h"

#include <memory>

class CFLAbstractCommand;
class CFLAttrJob;
class CFLJobController;
class CFLPage;

// The open document: its attributes (which own the pages), the current page,
// the modified flag and the undo history of the current page. Only the job
// controller creates and calls it.
//
// A job counts as modified while its history holds commands that can be
// undone or its modified flag is set. The history belongs to the current
// page: switching pages empties it, and so does a save.
class CFLJob {
public:
    // Takes the attributes over (never NULL). `controller` is the job's
    // owner, whose observers hear of the job's steps and which repaints what
    // its history changes, and whose tracker context the job's pages give
    // their trackers; NULL for a job of its own.
    explicit CFLJob(std::unique_ptr<CFLAttrJob> attributes, CFLJobController* controller = nullptr);
    // Clears the history with OnDiscard, then frees the attributes and with
    // them every page.
    virtual ~CFLJob();

    CFLJob(const CFLJob&) = delete;
    CFLJob& operator=(const CFLJob&) = delete;

    CFLAttrJob* GetAttrJob() const { return attrJob_.get(); }
    // The owner given at construction (not owned); NULL for none.
    CFLJobController* GetController() const { return controller_; }

    // Binds the command to the history, through which it reaches the
    // controller, before its maker runs it.
    void BindCommand(CFLAbstractCommand& command) const;
    int Undo();
    int Redo();
    // Records an executed command as CFLCommandPool::Add does; on 1 the
    // observers hear of it (code 4 with the command's 2 and 1).
    int Execute(std::unique_ptr<CFLAbstractCommand>& command);
    int GetUndoCount() const;
    int GetRedoCount() const;

    bool IsModified() const;
    bool SetModified(bool value);
    // After a save: clears the flag and the whole history.
    bool ResetModified();
    // Drops the whole history; the job stays modified when it held undoable
    // commands.
    bool DiscardHistory();

    CFLPage* GetCurrentPage() const { return currentPage_; }
    // Makes the page current: the history is emptied, the previous page keeps
    // only its current item array and frees its images, the new page loads
    // its images, and the observers hear code 3. True at once for the current
    // page. When the new page cannot load its images the previous page stays
    // current with its images loaded again, and the answer is false.
    bool SetCurrentPage(CFLPage* page);
    // Makes the page at `index` current and stores the index.
    bool SelectPage(short index);
    int GetPageCount() const;
    CFLPage* GetPage(int index) const;
    short GetCurrentPageIndex() const;
    // Moves the page at `from` to the insertion position `to` (0 .. count, in
    // the list before the move) and makes it current.
    int MovePage(int from, int to);
    // Deletes the page at `index` after making its neighbour current; the only
    // page is never deleted. The images of its current items count one use
    // less.
    int DeletePage(short index);
    // Pushes clones of the source page's current items onto the target page as
    // its new current array, and their images count one use more. Nothing is
    // recorded in the history. kCmdOutOfMemory leaves the target as it was.
    int CopyPageItems(CFLPage* source, CFLPage* target);

    // The page size in page units; false when it is unknown.
    bool GetPageSize(FlSize* out) const;
    // Whether a new item of this size may be made on this job's pages.
    bool IsAcceptableRect(const FlRect* rect) const;
    bool IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const;

    // The size rules themselves: each side (absolute) at least 254 page
    // units and at most 1.5 times the larger page side; a line no longer than
    // that limit along either axis and at least 254 long.
    static bool IsAcceptableRectOnPage(const FlRect& rect, const FlSize& pageSize);
    static bool IsAcceptableLineOnPage(const FlPoint& p1, const FlPoint& p2, const FlSize& pageSize);

    // The owner's observers hear the code; nothing without owner.
    void NotifyObservers(int code) const;

private:
    bool ActivatePage(CFLPage* page);
    // The current page's files are to be written at the next save.
    void MarkCurrentPageChanged();
    // Empties the history without discarding (what it did stays done) and
    // compacts the current page.
    void DropHistory();
    void RestoreCurrentPageIndex(short previous);

    CFLPage* currentPage_ = nullptr;
    std::unique_ptr<CFLAttrJob> attrJob_;
    CFLJobController* controller_;
    CFLCommandPool history_;
    bool modified_ = false;
};
