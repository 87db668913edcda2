#pragma once

class CFLJobController;
class CFolimoView;

// While the output commands render pages elsewhere, the window shows only
// its surround and the controller's current page gives up its pictures for
// the memory they need; afterwards the page gets them back and is painted
// again.
class CurrentPageAside {
public:
    CurrentPageAside(CFolimoView& view, CFLJobController& controller);
    ~CurrentPageAside();
    CurrentPageAside(const CurrentPageAside&) = delete;
    CurrentPageAside& operator=(const CurrentPageAside&) = delete;

private:
    CFolimoView& view_;
    CFLJobController& controller_;
};
