/*
 * Passes a colour question to the registered chooser, or else to Qt's dialog, whose answer is made
 * opaque.
 */
#include "dialogs/palettes/ColorChooser.h"

#include <QColorDialog>

bool ColorChooser::Ask(QWidget* parent, const QColor& initial, QColor* chosen)
{
    if (ColorChooser* chooser = Get())
        return chooser->Choose(parent, initial, chosen);
    // The palettes store opaque RGB colours only.
    const QColor colour = QColorDialog::getColor(initial, parent);
    // Qt returns an invalid colour on cancel; `chosen` then stays untouched.
    if (!colour.isValid())
        return false;
    *chosen = colour.toRgb();
    chosen->setAlpha(255);
    return true;
}
