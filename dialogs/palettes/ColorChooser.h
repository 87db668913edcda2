#pragma once

#include "common/RegisteredService.h"

#include <QColor>

class QWidget;

// Asks the user for a solid colour. The standard colour dialog answers
// unless another chooser is registered (tests register one that answers at
// once).
class ColorChooser : public RegisteredService<ColorChooser> {
public:
    virtual ~ColorChooser() = default;

    // True, with the colour in `chosen`, when the user confirmed one.
    virtual bool Choose(QWidget* parent, const QColor& initial, QColor* chosen) = 0;

    // Through the registered chooser, else the standard colour dialog.
    static bool Ask(QWidget* parent, const QColor& initial, QColor* chosen);
};
