#pragma once

#include <QColor>
#include <QPushButton>
#include <QRect>

class QPainter;

// A push button showing a colour swatch, for the fill, stroke, shadow and
// text colours of the property palettes. It paints itself; a new colour shows
// at the next repaint, which the caller asks for.
class CFLColorButton : public QPushButton {
    Q_OBJECT
public:
    // The frame of a disabled button's swatch.
    static constexpr QRgb kDisabledFrame = 0xFFC0C0C0;

    explicit CFLColorButton(QWidget* parent = nullptr);

    void SetColor(const QColor& colour) { colour_ = colour; }
    QColor GetColor() const { return colour_; }

    // The swatch of a button of that rectangle, one pixel right and down
    // while pressed.
    static QRect SwatchRect(const QRect& button, bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawItem(QPainter& painter, bool pressed, bool disabled, bool focused) const;
    void DrawBorder(QPainter& painter, bool pressed) const;

    QColor face_;
    QColor colour_ = Qt::black;
};
