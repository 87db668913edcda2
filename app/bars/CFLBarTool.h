#pragma once

#include "app/bars/ControlBar.h"

// The top bar with the tool-button pane; its popups draw their own items
// (CFLMenuEx), so the bar has nothing to route.
class CFLBarTool : public ControlBar {
    Q_OBJECT

public:
    explicit CFLBarTool(QWidget* parent);
};
