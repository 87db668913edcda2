/*
 * Keeps a minimum width for two panes and copies it to the child widgets whenever it is set or a
 * child is polished. The widths live here, so they can be set before the panes exist.
 */
#include "library/browsers/CFLSplitterWnd.h"

#include <QChildEvent>

CFLSplitterWnd::CFLSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    // A pane never collapses below its minimum.
    setChildrenCollapsible(false);
}

bool CFLSplitterWnd::SetMinPaneWidth(int index, int width)
{
    if (index < 0 || index > 1 || this->width() < width)
        return false;
    minWidths_[index] = width;
    ApplyMinimums();
    return true;
}

int CFLSplitterWnd::GetMinPaneWidth(int index) const { return index == 0 || index == 1 ? minWidths_[index] : 0; }

void CFLSplitterWnd::childEvent(QChildEvent* event)
{
    QSplitter::childEvent(event);
    // Panes added later take the minimum set before them.
    if (event->type() == QEvent::ChildPolished)
        ApplyMinimums();
}

void CFLSplitterWnd::ApplyMinimums()
{
    // With fewer than two panes the loop stops at count().
    for (int i = 0; i < 2 && i < count(); ++i)
        widget(i)->setMinimumWidth(minWidths_[i]);
}
