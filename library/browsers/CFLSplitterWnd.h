#pragma once

#include <QSplitter>

// A splitter of two panes side by side whose panes keep a minimum width: a
// drag stops where a pane would become narrower.
class CFLSplitterWnd : public QSplitter {
    Q_OBJECT

public:
    explicit CFLSplitterWnd(QWidget* parent = nullptr);

    // Pane 0 is the left one, 1 the right one. False, keeping the old width,
    // for another index or when the splitter is narrower than `width`.
    bool SetMinPaneWidth(int index, int width);
    int GetMinPaneWidth(int index) const;

protected:
    void childEvent(QChildEvent* event) override;

private:
    void ApplyMinimums();

    int minWidths_[2] = {0, 1};
};
