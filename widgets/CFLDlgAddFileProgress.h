#pragma once

#include "widgets/CFLDlgProgressWithCancel.h"

// The progress window of work that goes file by file and may stop half-way:
// adding photos to a job, staging photos for a CD, handing photos to a movie.
// The caller sets the caption, the message line and the bar's range, moves
// the bar after each file and reads the stop flag between files.
class CFLDlgAddFileProgress : public CFLDlgProgressWithCancel {
public:
    using CFLDlgProgressWithCancel::CFLDlgProgressWithCancel;
};
