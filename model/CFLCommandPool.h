#pragma once

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLJob;
class CFLJobController;

// The undo history of the current page: the executed commands, oldest first,
// of which the first `position` are done and the rest undone. It repaints what
// a command changed and tells the observers after every step, and it keeps at
// most `depth` commands: beyond that the oldest is evicted, its released item
// arrays go to the page and the job is marked modified, so that the job stays
// modified after the history that showed the change is gone. A command it
// lets go of while done hands its arrays to the page (see CFLPage.h). The
// history owns the commands it holds.
class CFLCommandPool {
public:
    static constexpr int kDefaultDepth = 300;

    // `job` is the job whose current page, modified flag and controller the
    // history serves; it may be NULL for a history of its own, which records
    // nothing (no controller).
    CFLCommandPool(CFLJob* job, int depth);
    // Clears with OnDiscard.
    virtual ~CFLCommandPool();

    CFLCommandPool(const CFLCommandPool&) = delete;
    CFLCommandPool& operator=(const CFLCommandPool&) = delete;

    // The controller of the job whose history this is; null for a history of
    // its own. The commands it records, and those bound to it, reach the
    // controller here.
    CFLJobController* GetController() const;

    // Records a command whose Execute answered 1: on 1 the history has taken
    // it from `command`, which is bound to it from then on. Its text-frame targets are linked to it until a
    // newer command takes the link or the history deletes it. kCmdMissing
    // without a job controller (the job's), kCmdNotRecorded for NULL. A call that throws
    // before the history took the command leaves it in `command`.
    int Add(std::unique_ptr<CFLAbstractCommand>& command);
    // Undoes the newest done command; kCmdCannotUndo when there is none, or
    // the command's own answer when its Undo fails.
    int Undo();
    // Redoes the oldest undone command; kCmdCannotRedo when there is none, or
    // the command's own answer when its Redo fails.
    int Redo();
    // Deletes every undone command, newest first, each after its OnDiscard.
    bool DiscardRedoTail();
    // Deletes every command, newest first, calling OnDiscard first when asked;
    // without, every command first hands its arrays to the page, oldest first.
    bool Clear(bool withDiscard);
    int GetUndoCount() const { return position_; }
    int GetRedoCount() const { return static_cast<int>(commands_.size()) - position_; }

    // The page-state code for a step of `command`: `code` plus 2 when it
    // changes the item array and 1 when it changes the selection.
    static int NotificationCode(int code, const CFLAbstractCommand* command);

private:
    void NotifyObservers(int code) const;
    void Repaint(const CFLAbstractCommand& command) const;
    void EvictOldest();
    // The command lets go of its arrays and the current page registers them.
    void HandOverReleasedItems(CFLAbstractCommand& command);

    CFLJob* job_;
    std::vector<std::unique_ptr<CFLAbstractCommand>> commands_;
    int position_ = 0;
    int depth_;
};
