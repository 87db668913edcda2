#pragma once

#include "model/records/ColorRGB.h"

#include <QColor>
#include <QString>

class CFLColorButton;
class NumberSpinBox;
class QCheckBox;
class QWidget;

// The behaviour the palettes' check boxes and colour swatches share.
namespace palette_controls {

// A check box whose third state the user cannot choose.
QCheckBox* NewCheck(const QString& text, QWidget* parent);
// A mixed value shows as the third state; the user's next click makes the
// box two-state again.
void ShowCheck(QCheckBox* box, bool mixed, bool on);
// Indeterminate counts as checked when the palette applies.
bool IsOnForApply(const QCheckBox* box);
// The records' colours are opaque RGB.
QColor ToColor(const ColorRGB& colour);
ColorRGB FromColor(const QColor& colour);
void SetSwatch(CFLColorButton* button, const QColor& colour);
// A swatch that asks for a solid colour when clicked.
CFLColorButton* NewColorButton(QWidget* parent, const QColor& initial);
// What may be typed into a number edit besides digits.
enum class NumberForm {
    kWhole,
    kDecimal,        // the system's decimal separator
    kSignedDecimal,  // and a minus sign
};
// An edit with arrows that takes at most `maxLength` characters of the form.
NumberSpinBox* NewNumberBox(QWidget* parent, int maxLength, NumberForm form);
// A value the palette cannot apply: message `stringId`, then the whole
// offending text selected for typing over.
void RefuseEntry(int stringId, NumberSpinBox* edit);

}  // namespace palette_controls
