/*
 * Paints a colour swatch button from its own state at each paint event. DrawItem lays the layers
 * over each other in a fixed order: face, swatch, swatch frame, raised or sunken edge, then the
 * focus outline on top.
 */
#include "widgets/CFLColorButton.h"

#include <QPainter>
#include <QPalette>

// The face colour is read once here, while the edge colours are read from the palette at each
// paint.
CFLColorButton::CFLColorButton(QWidget* parent)
    : QPushButton(parent), face_(palette().color(QPalette::Active, QPalette::Button))
{
}

QRect CFLColorButton::SwatchRect(const QRect& button, bool pressed)
{
    // Both cases take 9 pixels off each dimension, so the swatch moves without changing size: a 40
    // x 20 button has a 31 x 11 swatch at (4, 4), or at (5, 5) when pressed.
    return pressed ? button.adjusted(5, 5, -4, -4) : button.adjusted(4, 4, -5, -5);
}

void CFLColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter, isDown(), !isEnabled(), hasFocus());
}

void CFLColorButton::DrawItem(QPainter& painter, bool pressed, bool disabled, bool focused) const
{
    // The active group's colours: a disabled button keeps its look apart
    // from the swatch's frame.
    const QPalette& colours = palette();
    const QRect whole = rect();
    painter.fillRect(whole, face_);

    const QRect swatch = SwatchRect(whole, pressed);
    painter.fillRect(swatch, colour_);
    painter.setPen(disabled ? QColor(kDisabledFrame) : colours.color(QPalette::Active, QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    DrawBorder(painter, pressed);

    if (focused) {
        QPen dotted(colours.color(QPalette::Active, QPalette::WindowText), 1, Qt::DotLine);
        painter.setPen(dotted);
        // Qt's outline covers one pixel more to the right and bottom.
        painter.drawRect(swatch);
    }
}

void CFLColorButton::DrawBorder(QPainter& painter, bool pressed) const
{
    const QPalette& colours = palette();
    const QColor light = colours.color(QPalette::Active, QPalette::Light);
    const QColor shadow = colours.color(QPalette::Active, QPalette::Dark);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The first two lines stop a pixel short, so the top right and bottom left corners belong to
    // the bottomRight colour.
    const auto outline = [&](const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(0, 0, right - 1, 0);
        painter.drawLine(0, 0, 0, bottom - 1);
        painter.setPen(bottomRight);
        painter.drawLine(0, bottom, right, bottom);
        painter.drawLine(right, 0, right, bottom);
    };
    if (pressed) {
        outline(shadow, light);
        return;
    }
    // A raised button gets a second, inner line at the right and bottom; a pressed one has a
    // single ring.
    outline(light, colours.color(QPalette::Active, QPalette::Shadow));
    painter.setPen(shadow);
    painter.drawLine(1, bottom - 1, right - 1, bottom - 1);
    painter.drawLine(right - 1, 1, right - 1, bottom - 1);
}
