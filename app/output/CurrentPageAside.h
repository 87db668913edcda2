#pragma once

class CFLJobController;
class CFolimoView;

// While the output commands render pages elsewhere, the window shows only
// its surround and the controller's current page gives up its pictures for
// the memory they need; afterwards the page gets them back and is painted
// again.
//
// Loading a page's photos takes long enough to stall the window: the output
// run loads them on its worker (ReloadPictures) while its progress window
// still answers, and only the painting is left to the end.
class CurrentPageAside {
public:
    CurrentPageAside(CFolimoView& view, CFLJobController& controller);
    // Loads the pictures here when ReloadPictures did not, then paints.
    ~CurrentPageAside();
    CurrentPageAside(const CurrentPageAside&) = delete;
    CurrentPageAside& operator=(const CurrentPageAside&) = delete;

    // The page's pictures loaded again, once. Runs on any thread while nothing
    // else touches the job: on an output run's worker, whose busy scope
    // keeps the interface away from the job and the view from painting.
    void ReloadPictures();

private:
    CFolimoView& view_;
    CFLJobController& controller_;
    bool reloaded_ = false;
};
