#pragma once

#include "app/bars/ControlBar.h"

// The bottom bar with the page list, which takes the bar's width.
class CFLBarPagelist : public ControlBar {
    Q_OBJECT

public:
    explicit CFLBarPagelist(QWidget* parent);

protected:
    void ResizePane(QSize client) override;
};
