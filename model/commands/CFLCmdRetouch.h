#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/snapshots/CFLInfoRetouch.h"

#include <memory>
#include <vector>

class CFLAbstractViewProxy;

// Wraps a retouch dialog: the targets' adjustment values are recorded before
// the dialog opens and after it closes with OK, so that what the dialog did
// becomes one step in the history.
class CFLCmdRetouch : public CFLAbstractCommand {
public:
    using Infos = std::vector<std::unique_ptr<CFLInfoRetouch>>;

    // kCmdNotApplicable when the dialog was cancelled: nothing to record.
    int Execute() override;
    // A record the tracker refuses leaves every target as it was before the
    // call: kCmdCannotUndo or kCmdCannotRedo.
    int Undo() override;
    int Redo() override;

    virtual bool StoreBeforeInfos();
    virtual bool StoreAfterInfos();
    virtual bool IsPreviewOnly() const { return false; }

protected:
    CFLCmdRetouch(const std::vector<CFLAbstractTracker*>* trackers, bool rebuildShadows);

    // Each subclass's record of its adjustment; none for a null tracker.
    virtual std::unique_ptr<CFLInfoRetouch> CreateRetouchInfo(CFLAbstractTracker* tracker) const = 0;
    // Opens the subclass's dialog through the view; 1 when the user applied.
    virtual int RunRetouchDialog() = 0;
    virtual bool SupportsTracker(const CFLAbstractTracker* tracker) const = 0;
    // Subclasses call it from their constructors.
    bool RemoveUnsupportedTargets();
    // The view the dialogs open in; null without controller or view.
    CFLAbstractViewProxy* DialogView() const;

private:
    bool StoreInfos(Infos* out) const;
    int Restore(const Infos& wanted, const Infos& fallback, int failure);
    void RebuildPictures(const std::vector<CFLAbstractTracker*>& trackers) const;

    Infos beforeInfos_;
    Infos afterInfos_;
    // A crop or cut-out changes the outline that casts the shadow.
    bool rebuildShadows_;
};
