#include "app/CFLBarPagelist.h"

#include "app/PageListSizing.h"

CFLBarPagelist::CFLBarPagelist(QWidget* parent) : ControlBar(QStringLiteral("Paginalijst"), "PageListBar", parent)
{
}

void CFLBarPagelist::resizeEvent(QResizeEvent* event)
{
    ControlBar::resizeEvent(event);
    // A bar shrunk to nothing leaves its pane as it was.
    const QSize client = ClientSizeForPane();
    if (auto* pane = dynamic_cast<PageListSizing*>(widget()); pane && !client.isEmpty())
        pane->ResizeList(client.width());
}
