/*
 * Puts small picture files in a temporary folder, has the thumbnail button paint them and checks
 * pixels of the result. A picture is scaled to fit a box two pixels inside the button and centred
 * on grey. An Exif thumbnail goes before the picture itself, a file that gives no picture gets the
 * placeholder, and a folder or an empty button shows grey alone.
 */
#include "widgets/CFLThumbnailButton.h"

#include "support/ExifTestPicture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

const QRgb kGrey = qRgb(70, 70, 70);

// Within JPEG's error of the colour.
bool Near(QRgb pixel, QRgb colour)
{
    // Meant for colours that went through a JPEG; the PNG and the grey are compared exactly.
    return std::abs(qRed(pixel) - qRed(colour)) < 24 && std::abs(qGreen(pixel) - qGreen(colour)) < 24
           && std::abs(qBlue(pixel) - qBlue(colour)) < 24;
}

class ThumbnailButtonTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
    // The button as it paints, 124 x 124: the picture box is 120 x 120.
    QImage Painted(const std::string& path)
    {
        // A new button for each call, so that no picture is carried over from the one before.
        CFLThumbnailButton button;
        button.resize(124, 124);
        button.SetImageFile(QString::fromStdString(path));
        return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Deleted with its files when the fixture goes, so each test starts with an empty folder.
    QTemporaryDir dir_;
};

TEST_F(ThumbnailButtonTest, TheExifThumbnailIsPreferredToThePicture)
{
    ExifTestValues values;
    values.thumbnail = true;
    ASSERT_TRUE(WriteExifTestJpeg(Path("with.jpg"), values));
    ASSERT_TRUE(WriteExifTestJpeg(Path("without.jpg")));

    // The 16 x 12 red thumbnail fills 120 x 90 of the box; the 40 x 20
    // blue-grey picture 120 x 60.
    const QImage with = Painted(Path("with.jpg"));
    EXPECT_TRUE(Near(with.pixel(62, 62), qRgb(255, 0, 0)));
    // Row 20 tells the two apart. A picture 90 high starts at 2 + 15 = 17 and covers it; one 60
    // high starts at 2 + 30 = 32 and leaves it grey.
    EXPECT_TRUE(Near(with.pixel(62, 20), qRgb(255, 0, 0)));
    const QImage without = Painted(Path("without.jpg"));
    EXPECT_TRUE(Near(without.pixel(62, 62), qRgb(30, 60, 90)));
    EXPECT_EQ(without.pixel(62, 20), kGrey);
}

TEST_F(ThumbnailButtonTest, ThePictureIsFittedTwoPixelsInsideOnGrey)
{
    // The width decides the scale: 120 / 300 makes it 120 x 40, and the 80 rows left over are
    // split evenly above and below.
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(QString::fromStdString(Path("wide.png"))));
    const QImage painted = Painted(Path("wide.png"));
    // 120 x 40, centred: rows 42 to 81, columns 2 to 121.
    EXPECT_EQ(painted.pixel(1, 62), kGrey);
    EXPECT_EQ(painted.pixel(122, 62), kGrey);
    EXPECT_EQ(painted.pixel(62, 40), kGrey);
    EXPECT_EQ(painted.pixel(2, 62), qRgb(255, 255, 255));
    EXPECT_EQ(painted.pixel(121, 62), qRgb(255, 255, 255));
    EXPECT_EQ(painted.pixel(62, 43), qRgb(255, 255, 255));
    EXPECT_EQ(painted.pixel(62, 84), kGrey);
}

TEST_F(ThumbnailButtonTest, WhatGivesNoPictureShowsThePlaceholder)
{
    // The stream is a temporary, closed at the end of its statement, so the bytes are in the file
    // before it is read.
    std::ofstream(Path("broken.jpg")) << "\xFF\xD8\xFF\xE0 not a picture";
    std::ofstream(Path("empty.jpg"));
    const QImage placeholder = CFLThumbnailButton::Placeholder();
    EXPECT_EQ(placeholder.size(), QSize(199, 151));
    for (const char* name : {"broken.jpg", "empty.jpg", "missing.jpg"})
        EXPECT_EQ(CFLThumbnailButton::PreviewPicture(QString::fromStdString(Path(name)), false), placeholder) << name;
    // A folder shows only the grey.
    EXPECT_TRUE(CFLThumbnailButton::PreviewPicture(dir_.path(), false).isNull());
    const QImage folder = Painted(dir_.path().toStdString());
    EXPECT_EQ(folder.pixel(62, 62), kGrey);
}

TEST_F(ThumbnailButtonTest, AnEmptyButtonIsGreyAndTheWaitCursorModeAnswersTheOldOne)
{
    CFLThumbnailButton button;
    button.resize(124, 124);
    EXPECT_TRUE(button.IsEmpty());
    EXPECT_EQ(button.grab().toImage().pixel(62, 62), kGrey);
    // The answer is the mode before the call: false at first, then the true that was just set.
    EXPECT_FALSE(button.SetWaitCursorMode(true));
    EXPECT_TRUE(button.SetWaitCursorMode(false));
}

}  // namespace
