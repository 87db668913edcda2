/*
 * Grabs the picture viewer as an image and checks single pixels of what it paints: a white box
 * when no picture was set, the enlarged picture when there is one, bare background when the
 * picture holds no data. In these tests the bitmap is created before the viewer and so outlives
 * it, as the viewer hands back the very pointer it was given.
 */
#include "widgets/CFLCtrlImageViewer.h"

#include "platform/gfx/Bitmap.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QRgb kGrey = qRgb(141, 141, 141);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// RGB32 pixels read back as opaque, as qRgb() makes them, so the two can be compared directly.
QImage Shot(CFLCtrlImageViewer& viewer) { return viewer.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(ImageViewerTest, WithoutAPictureAWhiteBoxTwoThirdsHighOnGrey)
{
    QWidget host;
    CFLCtrlImageViewer viewer(&host);
    viewer.resize(100, 62);
    const QImage shot = Shot(viewer);
    // Black border round the grey background.
    EXPECT_EQ(shot.pixel(0, 0), kBlack);
    EXPECT_EQ(shot.pixel(99, 61), kBlack);
    // Inner height 60, a sixth is 10: the box spans rows 11 to 50, its
    // border black, inside white; grey above and below it.
    EXPECT_EQ(shot.pixel(50, 5), kGrey);
    EXPECT_EQ(shot.pixel(50, 10), kGrey);
    EXPECT_EQ(shot.pixel(50, 11), kBlack);
    EXPECT_EQ(shot.pixel(50, 12), kWhite);
    EXPECT_EQ(shot.pixel(50, 49), kWhite);
    EXPECT_EQ(shot.pixel(50, 50), kBlack);
    EXPECT_EQ(shot.pixel(50, 51), kGrey);
    EXPECT_EQ(shot.pixel(1, 30), kBlack);
    EXPECT_EQ(shot.pixel(98, 30), kBlack);
}

TEST(ImageViewerTest, ASmallPictureIsEnlargedToFitAndCentred)
{
    QImage red(10, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    const gfx::Bitmap picture(red, gfx::PixelFormat::Rgb24);
    QWidget host;
    CFLCtrlImageViewer viewer(&host);
    // 106 less 3 on each side is 100. The 10 x 5 picture grows tenfold to 100 x 50, and half of
    // the 50 rows left over goes above it: 3 + 25 = 28.
    viewer.resize(106, 106);
    // Setting draws nothing by itself.
    EXPECT_EQ(viewer.SetImage(&picture), 1);
    const gfx::Bitmap* got = nullptr;
    EXPECT_EQ(viewer.GetImage(&got), 1);
    EXPECT_EQ(got, &picture);

    // The box is 100 x 100 from (3, 3): the picture 100 x 50, rows 28 to 77.
    const QImage shot = Shot(viewer);
    const QRgb redPixel = qRgb(255, 0, 0);
    EXPECT_EQ(shot.pixel(3, 52), redPixel);
    EXPECT_EQ(shot.pixel(102, 52), redPixel);
    // Tested one row inside the picture's edges and three rows outside them, so the exact edge
    // rows are left open.
    EXPECT_EQ(shot.pixel(52, 29), redPixel);
    EXPECT_EQ(shot.pixel(52, 76), redPixel);
    EXPECT_EQ(shot.pixel(52, 25), kGrey);
    EXPECT_EQ(shot.pixel(52, 80), kGrey);
    EXPECT_EQ(shot.pixel(1, 52), kGrey);
}

TEST(ImageViewerTest, TheBackgroundColourIsTheCallers)
{
    QWidget host;
    CFLCtrlImageViewer viewer(&host);
    viewer.resize(40, 40);
    QColor colour;
    EXPECT_EQ(viewer.GetBackgroundColor(&colour), 1);
    EXPECT_EQ(colour.rgb(), kGrey);
    EXPECT_EQ(viewer.SetBackgroundColor(QColor(10, 20, 30)), 1);
    // No picture is set, so the white box is drawn; with an inner height of 38 a sixth is 6, and
    // row 3 lies above it.
    EXPECT_EQ(Shot(viewer).pixel(3, 3), qRgb(10, 20, 30));
}

TEST(ImageViewerTest, APictureThatFailedToDecodeLeavesTheBackground)
{
    // A null image differs from no picture: the viewer draws no white box for it, so the centre is
    // grey.
    const gfx::Bitmap broken(QImage(), gfx::PixelFormat::Rgb24);
    QWidget host;
    CFLCtrlImageViewer viewer(&host);
    viewer.resize(60, 60);
    viewer.SetImage(&broken);
    const QImage shot = Shot(viewer);
    EXPECT_EQ(shot.pixel(30, 30), kGrey);
    EXPECT_EQ(shot.pixel(0, 30), kBlack);
}

}  // namespace
