#pragma once

// How a job file is written: a job or set template saved from the editor
// (0, 2), or rewritten while it is not open, its pages not loaded (5, 6).
enum JobWriteMode : int {
    kJobWriteJob = 0,
    kJobWriteTemplate = 2,
    kJobWriteJobRewrite = 5,
    kJobWriteTemplateRewrite = 6,
};

// How a page file is written. Job pages (0 and 1) keep everything; page
// templates (2 and 3) leave out the guides, the photos with their flips and
// the texts of captions, and never make the open job's items refer to the
// template's files.
enum PageWriteMode : int {
    kPageWriteJob = 0,
    kPageWriteJobOther = 1,
    kPageWriteTemplate = 2,
    kPageWriteTemplateOther = 3,
};

constexpr bool IsPageTemplateMode(int mode)
{
    return mode == kPageWriteTemplate || mode == kPageWriteTemplateOther;
}
