#pragma once

#include "output/OutputPageList.h"

class CFLJobController;

// Pages that could not be read when their job was opened have nothing to
// print or export: they are taken out of the chosen pages, and the user is
// told once which were left out.
class UnreadableOutputPages {
public:
    // Answers whether any page was taken out.
    static bool Skip(const CFLJobController& controller, OutputPageList* pages);
};
