#pragma once

#include "model/records/ColorRGB.h"

#include <QColor>
#include <QString>

class CFLColorButton;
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

}  // namespace palette_controls
