#pragma once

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
