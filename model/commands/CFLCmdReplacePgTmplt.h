#pragma once

#include "model/commands/CFLCmdChangeCurrentItemArray.h"
#include "model/records/BgInfo.h"

#include <memory>
#include <string>
#include <vector>

class CFLPage;

// Replaces every item of the current page by the items of a page template,
// keeps the page's guides above them, takes over the template's background
// and scales the template's geometry to the page's paper. One undo step.
//
// The template page gives up its trackers once the new array is complete:
// they leave its registry for the command, which owns them until the page
// takes them (GetReleasedItems) and frees them on OnDiscard; the template
// page may then be freed. A refused replacement leaves the page, its
// background and its image uses as they were, and the trackers with the
// template page.
class CFLCmdReplacePgTmplt : public CFLCmdChangeCurrentItemArray {
public:
    // `page` is the current page, `templatePage` the template read from
    // `templateFolder`, which relative background paths lie in; neither page
    // is owned.
    CFLCmdReplacePgTmplt(CFLPage* page, CFLPage* templatePage, const char* templateFolder);
    ~CFLCmdReplacePgTmplt() override;

    // A failure after the background changed puts it back.
    int Execute() override;
    // The background's answer when it cannot be put back (or again);
    // kCmdMissing without background command.
    int Undo() override;
    int Redo() override;
    int OnDiscard() override;
    int GetReleasedItems(std::vector<ItemArray*>* out) override;

protected:
    // kCmdMissing without either page, controller, template folder, current
    // array, or the template's array or background; kCmdNotApplicable when
    // the guides, the template's paper size or its background image path
    // cannot be read, or a tracker cannot be scaled to the page;
    // kCmdOutOfMemory without background command; the background's or a
    // guide limit's code.
    int BuildNewItemArray(std::unique_ptr<ItemArray>* out) override;
    // The old items' images are used once less.
    void TakeEffect(bool first) override;
    void RevertEffect() override;

private:
    // The template's background with an image path inside its folder.
    int TemplateBackground(BgInfo* out) const;
    // Undo (`undo`) or Redo: the background, then the array; the
    // background goes back when the array cannot follow.
    int Step(bool undo);
    // After a failure: the page gets its background back and the template
    // page the trackers it let go.
    void TakeBack();

    CFLPage* page_;
    CFLPage* templatePage_;
    std::string templateFolder_;
    std::unique_ptr<CFLAbstractCommand> backgroundCommand_;
    // The old trackers whose images the page no longer uses.
    std::vector<CFLAbstractTracker*> releasedItems_;
    std::vector<std::unique_ptr<CFLAbstractTracker>> templateTrackers_;
};
