/*
 * Hands each new client size to the held widget, provided that widget can size work palette pages;
 * others are left alone.
 */
#include "app/bars/CFLBarWorkPalette.h"

#include "app/palettes/WorkPaletteSizing.h"

CFLBarWorkPalette::CFLBarWorkPalette(QWidget* parent)
    : ControlBar(QStringLiteral("Werkpaletbalk"), "WorkPaletteBar", parent)
{
}

void CFLBarWorkPalette::ResizePane(QSize client)
{
    if (auto* pane = dynamic_cast<WorkPaletteSizing*>(widget()))
        pane->ResizePages(client.width(), client.height());
}
