#pragma once

#include "model/records/JobPaperInfo.h"

class CFLJobController;
class CPrintProduct;

namespace platform {
class ProgressSink;
}

// Turning a previous-version template into a job of this version: the paper
// the new job gets, and the pages of the template read into the open job.

// The paper of a template's layout: portrait for orientation code 1 (the
// other way round for a product of kind 1 on paper 18), the layout's sides in
// 0.1 mm times 10, and the paper's name from string 903 + paper number.
JobPaperInfo MakePreviousPaperInfo(const CPrintProduct& product);

// For every page i of the open job (which the caller made with the
// template's paper and page count): selects it and reads the template's
// page file i into it, so each page gets its layout frame. A page file that
// cannot be read leaves its page empty and the next page goes on. Ends on
// page 0, writes the job file and answers 1; 0 without an open job.
//
// It holds the controller's notifications all along and reaches no window,
// so it may run on a worker while the program is busy; the caller then tells
// the observers of the page change on the interface thread.
int ConvertPreviousTemplatePages(CFLJobController* controller, const CPrintProduct& product,
                                 platform::ProgressSink* progress);
