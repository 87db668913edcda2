/*
 * Passes the bar's client width on to its pane; the height plays no part, and a pane that is not a
 * PageListSizing is left alone.
 */
#include "app/CFLBarPagelist.h"

#include "app/PageListSizing.h"

CFLBarPagelist::CFLBarPagelist(QWidget* parent) : ControlBar(QStringLiteral("Paginalijst"), "PageListBar", parent)
{
}

void CFLBarPagelist::ResizePane(QSize client)
{
    if (auto* pane = dynamic_cast<PageListSizing*>(widget()))
        pane->ResizeList(client.width());
}
