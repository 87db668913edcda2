/*
 * Passes the bar's width on to the page list; without a pane that has PageListSizing nothing
 * happens.
 */
#include "app/bars/CFLBarPagelist.h"

#include "app/pagelist/PageListSizing.h"

CFLBarPagelist::CFLBarPagelist(QWidget* parent) : ControlBar(QStringLiteral("Paginalijst"), "PageListBar", parent)
{
}

void CFLBarPagelist::ResizePane(QSize client)
{
    if (auto* pane = dynamic_cast<PageListSizing*>(widget()))
        pane->ResizeList(client.width());
}
