#pragma once

#include "model/CFLAttrJobTemplate.h"
#include "model/CFLAttrPageTemplate.h"
#include "model/records/BgInfo.h"

#include <optional>
#include <string>
#include <vector>

class CFLAttrJob;
class CFLAttrPage;

// What a save changes of a job's attributes besides the item files: the
// page backgrounds (imported into the job), the template sides of the pages
// and the job's own template side. A save that fails puts them back, so the
// job refers to nothing that the failed save would have written.
class JobAttributesSnapshot {
public:
    explicit JobAttributesSnapshot(CFLAttrJob* job);

    void Restore() const;
    // Page templates whose folder lies below `from` get the same folder
    // below `to`, keeping their names.
    void RebaseTemplatePaths(const std::string& from, const std::string& to) const;

    // Points the template side at `folder` and keeps its name (which would
    // otherwise follow the folder's).
    static bool MoveTemplate(CFLAttrJobTemplate* side, const std::string& folder);

private:
    struct PageState {
        CFLAttrPage* page;
        std::optional<BgInfo> background;
        CFLAttrPageTemplate templateSide;
    };

    CFLAttrJob* job_;
    CFLAttrJobTemplate jobTemplate_;
    std::vector<PageState> pages_;
};
