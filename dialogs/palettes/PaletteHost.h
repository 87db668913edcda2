#pragma once

#include "common/RegisteredService.h"

#include <QRect>

class QWidget;

// What the property palettes need of the main window, which lives in a
// higher layer: the window they float above and the places they start at.
class PaletteHost : public RegisteredService<PaletteHost> {
public:
    virtual ~PaletteHost() = default;

    // The window the palettes stay above and go with; NULL before it exists.
    virtual QWidget* GetOwnerWindow() const = 0;
    // Moves `rect` (screen coordinates) so that its bottom-right corner lies
    // on the work palette's; 0 when there is nothing to align to.
    virtual int AlignToWorkPalette(QRect* rect) const = 0;
    // Whether the rectangle's top-left corner lies on a screen.
    virtual bool IsOnScreen(const QRect& rect) const = 0;
};
