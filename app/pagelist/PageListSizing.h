#pragma once

// What the page-list bar asks of the pane it hosts when it changes size.
class PageListSizing {
public:
    virtual ~PageListSizing() = default;
    virtual void ResizeList(int width) = 0;
};
