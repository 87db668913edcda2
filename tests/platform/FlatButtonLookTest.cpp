/*
 * Checks the two edge styles of a flat button by single pixels, and the choice of the button under
 * the pointer by a table of cases. Edged draws one edge on a plain face for the first test. The
 * hover test gives ChooseHover a row of buttons, the index hovered so far and a point, and expects
 * an index or -1 for none.
 */
#include "platform/gfx/FlatButtonLook.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kLight = qRgb(250, 250, 250);
constexpr QRgb kDark = qRgb(90, 90, 90);
constexpr QRgb kFace = qRgb(10, 20, 30);

QImage Edged(bool sunken)
{
    // The edge's rectangle covers x 1 to 6 and y 1 to 4, which leaves one pixel of face all round
    // to show any drawing outside it.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(kFace);
    QPainter painter(&image);
    if (sunken)
        gfx::DrawSunkenEdge(painter, QRect(1, 1, 6, 4), QColor(kLight), QColor(kDark));
    else
        gfx::DrawRaisedEdge(painter, QRect(1, 1, 6, 4), QColor(kLight), QColor(kDark));
    return image;
}

TEST(FlatButtonLookTest, RaisedAndSunkenEdgesSwapTheirColoursAndStayInsideTheRectangle)
{
    const QImage raised = Edged(false);
    const QImage sunken = Edged(true);
    // Top-left corner, bottom-right corner, the middle, and outside.
    EXPECT_EQ(raised.pixel(1, 1), kLight);
    EXPECT_EQ(raised.pixel(6, 4), kDark);
    // The bottom-left corner belongs to both a light and a dark side; on a raised edge the dark
    // one wins.
    EXPECT_EQ(raised.pixel(1, 4), kDark);
    EXPECT_EQ(raised.pixel(3, 2), kFace);
    EXPECT_EQ(raised.pixel(0, 0), kFace);
    EXPECT_EQ(raised.pixel(7, 5), kFace);
    EXPECT_EQ(sunken.pixel(1, 1), kDark);
    EXPECT_EQ(sunken.pixel(6, 4), kLight);
    EXPECT_EQ(sunken.pixel(3, 2), kFace);
}

TEST(FlatButtonLookTest, HoverGoesToTheFirstVisibleEnabledButtonUnderThePoint)
{
    // Three buttons 20 wide in a row; the middle one can be hidden or disabled.
    auto row = [](bool middleVisible, bool middleEnabled) {
        return std::vector<gfx::HoverTarget>{{QRect(0, 0, 20, 20), true, true},
                                             {QRect(20, 0, 20, 20), middleVisible, middleEnabled},
                                             {QRect(40, 0, 20, 20), true, true}};
    };
    struct Case {
        const char* name;
        bool visible;
        bool enabled;
        int hovered;
        QPoint point;
        int expected;
    };
    // The margin matters when moving to another button: from button 0, x = 21 is only one pixel
    // inside button 1 and gives -1, while x = 30 is far enough in to give 1. With button 1 hidden,
    // nothing else lies under x = 30, so the answer is -1 as well.
    for (const Case& c : {
             Case{"first from none", true, true, -1, {10, 10}, 0},
             Case{"straight to the next", true, true, 0, {30, 10}, 1},
             Case{"staying", true, true, 1, {25, 10}, 1},
             Case{"inside the 3-pixel margin is nothing", true, true, 0, {21, 10}, -1},
             Case{"between rows", true, true, 2, {30, 25}, -1},
             Case{"disabled takes none", true, false, 0, {30, 10}, -1},
             Case{"hidden is passed over", false, true, 0, {30, 10}, -1},
         }) {
        EXPECT_EQ(gfx::ChooseHover(row(c.visible, c.enabled), c.hovered, c.point), c.expected) << c.name;
    }
}

}  // namespace
