/*
 * Checks which face picture a button uses, first as a plain calculation from id and state, then in
 * the pixels of a rendered widget. The pixel tests render with Grab() and compare through
 * ShowsFace(), or subtract two renders to find where the caption lies.
 */
#include "app/menus/CFLBitmapButton.h"

#include "platform/gfx/PictureResource.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(BitmapButtonTest, TheFaceFollowsTheIdAndStateWithDisabledFirst)
{
    struct Row {
        int id;
        bool disabled;
        bool down;
        int face;
    };
    // For 1086 the base is 412: down adds 1 and disabled adds 3, so disabled and down together
    // still give 415. The faces of 1087 start four higher, and 0 means the id has no face.
    const Row rows[] = {
        {1086, false, false, 412}, {1086, false, true, 413}, {1086, true, false, 415}, {1086, true, true, 415},
        {1087, false, false, 416}, {1087, false, true, 417}, {1087, true, false, 419}, {1087, true, true, 419},
        {1088, false, false, 0},   {1088, true, true, 0},    {0, false, false, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CFLBitmapButton::FaceId(row.id, row.disabled, row.down), row.face)
            << row.id << " disabled " << row.disabled << " down " << row.down;
}

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Whether the grab shows the face picture over the button's first 40 x 8
// pixels (left of and above the caption).
bool ShowsFace(const QImage& grab, int faceId)
{
    // Both pictures must be at least 40 by 8 pixels, since the loops below don't check their
    // bounds.
    const QImage face = gfx::LoadPictureResource(faceId).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The top byte is forced to opaque on both sides, so only the colours are compared.
            if ((grab.pixel(x, y) | 0xFF000000u) != (face.pixel(x, y) | 0xFF000000u))
                return false;
        }
    }
    return true;
}

TEST(BitmapButtonTest, APressedDisabledInsertButtonShowsTheDisabledFace)
{
    CFLBitmapButton button(1086, QStringLiteral("Invoegen"));
    button.resize(120, 32);
    // Seeing 412 first proves that the later 415 comes from the change of state.
    EXPECT_TRUE(ShowsFace(Grab(button), 412));
    button.setDown(true);
    button.setEnabled(false);
    EXPECT_TRUE(ShowsFace(Grab(button), 415));
    EXPECT_FALSE(ShowsFace(Grab(button), 413));
}

TEST(BitmapButtonTest, AnotherIdShowsTheFrameAndTheCaptionAtSixtyTen)
{
    // The two buttons differ only in their text, so every pixel that differs between the grabs
    // belongs to the caption.
    CFLBitmapButton plain(1088, QStringLiteral("XXXX"));
    plain.resize(120, 32);
    CFLBitmapButton blank(1088, QString());
    blank.resize(120, 32);
    const QImage withCaption = Grab(plain);
    const QImage without = Grab(blank);
    QRect caption;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (withCaption.pixel(x, y) != without.pixel(x, y))
                caption |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(caption.isEmpty());
    // The letters may start slightly right of the text position, hence the range of 60 to 62.
    EXPECT_GE(caption.left(), 60);
    EXPECT_LE(caption.left(), 62);
    EXPECT_GE(caption.top(), 10);
    EXPECT_FALSE(ShowsFace(without, 412));
}

}  // namespace
