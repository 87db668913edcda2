#pragma once

class QString;

// The editing view as the page list uses it: its text editor, the page-list pictures it renders and the repaint after a page
// switch. The editing view implements it; the page list is handed a way to
// reach it (null while there is no view, which is made after the list's
// frame and goes before it), so that the list need not know the widget.
class PageListView {
public:
    // 1 while the in-place text editor shows.
    virtual int IsTextEditorVisible() const = 0;
    // Renders the page into its page-list picture (160 x 120 JPEG at screen
    // quality); false when that failed and the old picture stays.
    virtual bool RenderPageListImage(int pageIndex, const QString& path) = 0;
    // After the controller switched page: handle sizes and a full repaint.
    virtual void ShowSwitchedPage() = 0;

protected:
    ~PageListView() = default;
};
