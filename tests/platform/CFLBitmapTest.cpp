/*
 * Checks that pictures load by number and that CFLBitmap turns the key colour into transparency.
 * The drawing tests mostly build a tiny source, load it with LoadTransparent and draw it on a
 * field of one colour, where a pixel that still has the field's colour was left undrawn. A picture
 * that cannot be found must leave an empty object that can still be drawn without effect.
 */
#include "platform/gfx/CFLBitmap.h"

#include "platform/gfx/PictureResource.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The magenta that LoadTransparent makes transparent; the match must be exact.
constexpr QRgb kKey = qRgb(255, 0, 255);
// Must differ from every colour in the sources, or a drawn pixel could pass for an undrawn one.
constexpr QRgb kBackground = qRgb(10, 200, 30);

// The bitmap drawn at (2, 3) over a 10 x 10 field of one colour.
QImage DrawnOver(const CFLBitmap& bitmap)
{
    QImage field(10, 10, QImage::Format_RGB32);
    field.fill(kBackground);
    QPainter painter(&field);
    bitmap.DrawTransparent(painter, 2, 3);
    painter.end();
    return field;
}

// Sets the alpha to full so that the result can be compared with qRgb values, which carry it too.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

TEST(PictureResourceTest, PicturesLoadByIdInTheirSizesAndAMissingIdGivesANullImage)
{
    struct Row {
        int id;
        int width;
        int height;
    };
    for (const Row row : {Row{281, 16, 15}, Row{290, 16, 15}, Row{441, 16, 15}, Row{412, 120, 32},
                          Row{419, 120, 32}}) {
        const QImage image = gfx::LoadPictureResource(row.id);
        EXPECT_EQ(image.size(), QSize(row.width, row.height)) << row.id;
    }
    // Only its presence matters here; the last test depends on this picture.
    EXPECT_FALSE(gfx::LoadPictureResource(397).isNull());
    EXPECT_TRUE(gfx::LoadPictureResource(1).isNull());
    // 412 exists, so its negative shows that the sign is not dropped.
    EXPECT_TRUE(gfx::LoadPictureResource(-412).isNull());
}

TEST(CFLBitmapTest, KeyPixelsShowTheBackgroundEvenAloneAndBlackStaysBlack)
{
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(qRgb(200, 100, 50));
    source.setPixel(1, 1, kKey);  // a lone key pixel
    source.setPixel(3, 0, kKey);
    source.setPixel(0, 2, qRgb(0, 0, 0));
    source.setPixel(2, 2, qRgb(255, 0, 254));  // near the key is not the key

    CFLBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadTransparent(source));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
    const QImage drawn = DrawnOver(bitmap);
    // The picture starts at (2, 3), so source pixel (1, 1) is found at (3, 4).
    EXPECT_EQ(At(drawn, 2 + 1, 3 + 1), kBackground);
    EXPECT_EQ(At(drawn, 2 + 3, 3 + 0), kBackground);
    EXPECT_EQ(At(drawn, 2 + 0, 3 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(At(drawn, 2 + 2, 3 + 2), qRgb(255, 0, 254));
    EXPECT_EQ(At(drawn, 2 + 0, 3 + 0), qRgb(200, 100, 50));
    EXPECT_EQ(At(drawn, 1, 3), kBackground) << "nothing left of the picture";
    // The picture is 4 wide and covers columns 2 to 5; column 6 is the first one beyond it.
    EXPECT_EQ(At(drawn, 6, 3), kBackground) << "nothing right of it";
}

TEST(CFLBitmapTest, APictureWithoutTheKeyColourOrWithAnAlphaChannelDrawsAsAnOpaqueRectangle)
{
    QImage source(3, 2, QImage::Format_ARGB32);
    // If the alpha of the source were honoured, five of the six pixels would let the field show
    // through.
    source.fill(qRgba(0, 0, 0, 0));  // fully transparent black in the file is still black
    source.setPixel(1, 1, qRgba(40, 50, 60, 255));
    CFLBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadTransparent(source));
    const QImage drawn = DrawnOver(bitmap);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_NE(At(drawn, 2 + x, 3 + y), kBackground) << x << ", " << y;
    }
    EXPECT_EQ(At(drawn, 3, 4), qRgb(40, 50, 60));
}

TEST(CFLBitmapTest, AMissingPictureLeavesAnEmptyObjectThatDrawsNothing)
{
    CFLBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadTransparent(1));
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.Width(), 0);
    const QImage drawn = DrawnOver(bitmap);
    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(kBackground);
    EXPECT_EQ(drawn, untouched);

    // The copy shares its pixels until the painter writes to it, so untouched remains as the
    // standard to compare with.
    QImage field = untouched;
    QPainter painter(&field);
    bitmap.DrawShape(painter, 0, 0, Qt::black);
    painter.end();
    EXPECT_EQ(field, untouched);
}

TEST(CFLBitmapTest, TheShapeTakesOneColourAndKeepsTheKeyTransparent)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, kKey);
    CFLBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadTransparent(source));
    QImage field(2, 1, QImage::Format_RGB32);
    field.fill(kBackground);
    QPainter painter(&field);
    bitmap.DrawShape(painter, 0, 0, QColor(127, 127, 127));
    painter.end();
    // The picture's own black is replaced by the given grey; only its transparency decides where
    // the shape is drawn.
    EXPECT_EQ(At(field, 0, 0), qRgb(127, 127, 127));
    EXPECT_EQ(At(field, 1, 0), kBackground);
}

TEST(CFLBitmapTest, TheMarkPictureHasKeyPixelsThatBecomeTransparent)
{
    CFLBitmap mark;
    ASSERT_TRUE(mark.LoadTransparent(397));
    const QImage& image = mark.Image();
    // Counts both kinds, since an image wholly transparent or wholly opaque would mean the key was
    // not applied as it should be.
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            (qAlpha(image.pixel(x, y)) == 0 ? transparent : opaque) += 1;
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

}  // namespace
