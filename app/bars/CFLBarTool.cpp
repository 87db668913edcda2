/*
 * Gives ControlBar the title and name of the tool bar.
 */
#include "app/bars/CFLBarTool.h"

CFLBarTool::CFLBarTool(QWidget* parent) : ControlBar(QStringLiteral("Werkbalk"), "ToolBar", parent) {}
