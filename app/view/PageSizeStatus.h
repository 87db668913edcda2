#pragma once

#include "platform/FlGeometry.h"

#include <QString>

// Status pane 2 of the main window: "<zoom>%   <Papierformaat> : <width> x
// <height>" in the unit preference, millimetres to one decimal or inches to
// two.
class PageSizeStatus {
public:
    // `page` in 0.01 mm.
    static QString Text(int zoomPercent, const FlSize& page);
};
