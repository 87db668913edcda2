/*
 * Renders a colour button off screen and compares single pixels with the colours its palette and
 * swatch should give. One case runs the same checks for the up, pressed and disabled states; the
 * other sets a colour and grabs the button again. No window is shown: grab() paints the widget on
 * the spot, so each image holds the state set just before it.
 */
#include "widgets/CFLColorButton.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 24;
const QRgb kSwatch = qRgb(200, 30, 60);

QRgb Active(const QWidget& widget, QPalette::ColorRole role)
{
    return widget.palette().color(QPalette::Active, role).rgb();
}

TEST(ColorButtonTest, TheSwatchFrameAndBorderFollowPressedAndDisabled)
{
    struct Row {
        const char* name;
        bool pressed;
        bool disabled;
    };
    const Row rows[] = {{"up", false, false}, {"pressed", true, false}, {"disabled", false, true}};
    for (const Row& row : rows) {
        QWidget host;
        // Created after the host, so it is destroyed first and leaves its parent; in the other
        // order the host would delete an object on the stack.
        CFLColorButton button(&host);
        button.resize(kWidth, kHeight);
        button.SetColor(kSwatch);
        button.setDown(row.pressed);
        button.setEnabled(!row.disabled);
        const QImage shot = button.grab().toImage();
        const QRgb face = Active(button, QPalette::Button);
        // The disabled frame has a colour of its own, while face and border are read from the
        // Active palette group in the disabled row too.
        const QRgb frame = row.disabled ? CFLColorButton::kDisabledFrame : Active(button, QPalette::Shadow);

        // The swatch's colour shows in every state, a disabled one too.
        EXPECT_EQ(shot.pixel(kWidth / 2, kHeight / 2), kSwatch) << row.name;
        // Framed along its inside edge; one pixel down and right when pressed.
        const int near = row.pressed ? 5 : 4;
        // With 40 x 24 the frame's corners are (4, 4) and (34, 18) when up, (5, 5) and (35, 19)
        // when pressed: the swatch moves but keeps its size.
        const int far = row.pressed ? 5 : 6;
        EXPECT_EQ(shot.pixel(near, near), frame) << row.name;
        EXPECT_EQ(shot.pixel(kWidth - far, kHeight - far), frame) << row.name;
        EXPECT_EQ(shot.pixel(near + 1, near + 1), kSwatch) << row.name;
        if (row.pressed) {
            EXPECT_EQ(shot.pixel(4, 4), face) << row.name;
            EXPECT_EQ(shot.pixel(kWidth - 6, kHeight / 2), kSwatch) << row.name;
        } else {
            EXPECT_EQ(shot.pixel(kWidth - 5, kHeight / 2), face) << row.name;
        }

        // The border: raised when up, sunken when pressed.
        const QRgb light = Active(button, QPalette::Light);
        const QRgb shadow = Active(button, QPalette::Dark);
        EXPECT_EQ(shot.pixel(0, 0), row.pressed ? shadow : light) << row.name;
        EXPECT_EQ(shot.pixel(kWidth - 1, kHeight - 1), row.pressed ? light : Active(button, QPalette::Shadow))
            << row.name;
        if (!row.pressed) {
            EXPECT_EQ(shot.pixel(kWidth - 2, kHeight - 2), shadow) << row.name;
        }
    }
}

TEST(ColorButtonTest, ANewColourShowsAtTheNextPaint)
{
    QWidget host;
    CFLColorButton button(&host);
    button.resize(kWidth, kHeight);
    EXPECT_EQ(button.GetColor(), QColor(Qt::black));
    button.SetColor(QColor(0, 128, 255));
    EXPECT_EQ(button.GetColor(), QColor(0, 128, 255));
    EXPECT_EQ(button.grab().toImage().pixel(kWidth / 2, kHeight / 2), qRgb(0, 128, 255));
}

}  // namespace
