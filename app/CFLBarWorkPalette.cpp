#include "app/CFLBarWorkPalette.h"

#include "app/WorkPaletteSizing.h"

CFLBarWorkPalette::CFLBarWorkPalette(QWidget* parent)
    : ControlBar(QStringLiteral("Werkpaletbalk"), "WorkPaletteBar", parent)
{
}

void CFLBarWorkPalette::resizeEvent(QResizeEvent* event)
{
    ControlBar::resizeEvent(event);
    // A bar shrunk to nothing leaves its pane as it was.
    const QSize client = ClientSizeForPane();
    if (auto* pane = dynamic_cast<WorkPaletteSizing*>(widget()); pane && !client.isEmpty())
        pane->ResizePages(client.width(), client.height());
}
