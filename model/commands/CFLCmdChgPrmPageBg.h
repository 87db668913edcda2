#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/records/BgInfo.h"

class CFLAttrPage;

// Gives the current page a new background through the job store, which
// loads its picture; undo and redo put the whole record back, the loaded
// picture included.
class CFLCmdChgPrmPageBg : public CFLAbstractCommand {
public:
    // `pageAttr` is the current page's record (not owned).
    CFLCmdChgPrmPageBg(CFLAttrPage* pageAttr, const BgInfo& background);

    // kCmdMissing without page record, controller or job store;
    // kCmdNotApplicable, with the page as it was, without page size or when
    // the store refuses the background.
    int Execute() override;
    int Undo() override;
    int Redo() override;

private:
    CFLAttrPage* pageAttr_;
    BgInfo oldBackground_;
    BgInfo newBackground_;
};
