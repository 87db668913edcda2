#pragma once

class CFLPage;

// Where the view adapter finds the page it repaints. The job controller
// hands itself to the adapter it takes and takes itself back when it lets
// the adapter go or is deleted, so the adapter never reaches for the
// controller on its own.
class CurrentPageSource {
public:
    virtual ~CurrentPageSource() = default;

    // The page being edited; null without job.
    virtual CFLPage* GetCurrentPage() const = 0;
};
