// What the tool buttons show: the disabled picture of a disabled button and
// the sunken edge of the current mode's button.

#include "ViewFixture.h"

#include "app/toolpane/CFLDlgToolButton.h"
#include "platform/gfx/CFLBitmap.h"
#include "widgets/FLCtrlButton.h"

#include <QPainter>
#include <QTest>

namespace apptest {
namespace {

class ToolPanePaintTest : public ViewFixture {
protected:
    FLCtrlButton* Button(int id) const { return Frame()->ToolButtons()->Button(id); }
    // Converted to the format Face paints in, so that comparing the two images comes down to their
    // pixels.
    QImage Shown(int id) const { return Button(id)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The button's face without edge: its picture on the button colour.
    QImage Face(int id, int picture) const
    {
        const FLCtrlButton* button = Button(id);
        QImage face(button->size(), QImage::Format_RGB32);
        face.fill(button->palette().color(QPalette::Active, QPalette::Button));
        QPainter painter(&face);
        CFLBitmap transparent;
        transparent.LoadTransparent(picture);
        // The offset has to match where the button paints its picture; one pixel of difference
        // would make the whole comparison fail.
        transparent.DrawTransparent(painter, 2, 3);
        return face;
    }
    static bool ShowsMagenta(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Whole pixel values are compared, alpha byte included; RGB32 images report every
                // pixel as opaque.
                if (image.pixel(x, y) == CFLBitmap::kKeyColour)
                    return true;
            }
        }
        return false;
    }
    QColor Edge(int id, QPalette::ColorRole role) const
    {
        return Button(id)->palette().color(QPalette::Active, role);
    }
};

TEST_F(ToolPanePaintTest, ADisabledButtonShowsItsDisabledPicture)
{
    StartWithJob();
    ASSERT_FALSE(Button(1215)->isEnabled()) << "nothing selected to crop";
    const QImage crop = Shown(1215);
    EXPECT_FALSE(ShowsMagenta(crop)) << "magenta is transparent";
    // Equality also proves that the disabled button has no edge, since Face paints none. The
    // second comparison shows that picture 250 would not have passed as well.
    EXPECT_EQ(crop, Face(1215, 353));
    EXPECT_NE(crop, Face(1215, 250));
    ASSERT_TRUE(Button(1219)->isEnabled());
    EXPECT_EQ(Shown(1219), Face(1219, 382));
}

TEST_F(ToolPanePaintTest, TheCurrentModesButtonShowsASunkenEdge)
{
    StartWithJob();
    const QRgb dark = Edge(1209, QPalette::Dark).rgb();
    const QRgb light = Edge(1209, QPalette::Light).rgb();
    const QRgb face = Edge(1209, QPalette::Button).rgb();
    // Samples the top left pixel and one a step inside the bottom right corner: in a 30 by 30
    // image that is (28, 28), not (29, 29). Sunken means dark at the top left and light at the
    // bottom right; a flat button has its face colour at both.
    const auto corners = [](const QImage& image) {
        return std::make_pair(image.pixel(0, 0), image.pixel(image.width() - 2, image.height() - 2));
    };
    EXPECT_EQ(corners(Shown(1209)), std::make_pair(dark, light)) << "edit mode, latched";
    EXPECT_EQ(corners(Shown(1210)), std::make_pair(face, face)) << "text mode, flat";

    QTest::mouseClick(Button(1210), Qt::LeftButton);
    // Both buttons are grabbed again after the click, because the edge must appear on one and
    // vanish from the other.
    EXPECT_EQ(corners(Shown(1210)), std::make_pair(dark, light)) << "text mode now";
    EXPECT_EQ(corners(Shown(1209)), std::make_pair(face, face));
}

}  // namespace
}  // namespace apptest
