#pragma once

#include "app/bars/ControlBar.h"

// The right bar with the work palette, which takes the bar's client size.
class CFLBarWorkPalette : public ControlBar {
    Q_OBJECT

public:
    explicit CFLBarWorkPalette(QWidget* parent);

protected:
    void ResizePane(QSize client) override;
};
