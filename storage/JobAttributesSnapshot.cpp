/*
 * Remembers the template attributes of a job and its pages, and the page backgrounds, so that
 * Restore can put them back. Construction takes copies of the values but keeps plain pointers to
 * the job and pages, which must therefore outlive the snapshot.
 */
#include "storage/JobAttributesSnapshot.h"

#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "storage/JobItemFilePaths.h"

JobAttributesSnapshot::JobAttributesSnapshot(CFLAttrJob* job) : job_(job)
{
    if (!job_)
        return;
    job_->CopyTemplateAttrTo(jobTemplate_);
    for (CFLPage* page : job_->GetPages()) {
        if (!page)
            continue;
        CFLAttrPage* attributes = page->GetAttrPage();
        const BgInfo* background = attributes->GetBackground();
        pages_.push_back({attributes, background ? std::optional<BgInfo>(*background) : std::nullopt,
                          *attributes->GetTemplateAttr()});
    }
}

void JobAttributesSnapshot::Restore() const
{
    if (!job_)
        return;
    job_->SetTemplateAttr(jobTemplate_);
    for (const PageState& state : pages_) {
        if (state.background)
            state.page->SetBackground(&*state.background);
        *state.page->GetTemplateAttr() = state.templateSide;
    }
}

void JobAttributesSnapshot::RebaseTemplatePaths(const std::string& from, const std::string& to) const
{
    // Changes the pages' live template records, not the copies held here, so a later Restore
    // undoes it. Pages without a path, or whose path RebasePath does not accept, are left alone.
    for (const PageState& state : pages_) {
        CFLAttrPageTemplate* side = state.page->GetTemplateAttr();
        std::string path;
        std::string moved;
        if (side->GetPath(&path) && JobItemFilePaths::RebasePath(path, from, to, &moved))
            MoveTemplate(side, moved);
    }
}

bool JobAttributesSnapshot::MoveTemplate(CFLAttrJobTemplate* side, const std::string& folder)
{
    // Read before the path is set and written back after it, so the name survives whatever SetPath
    // does to it.
    std::string name;
    if (!side || !side->GetName(&name))
        return false;
    side->SetPath(CFLString(folder.c_str()));
    side->SetName(CFLString(name.c_str()));
    return true;
}
