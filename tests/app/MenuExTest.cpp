/*
 * These tests cover the picture table for menu commands, the loading of the alignment menu, the
 * measuring of items and the painted result. The table exists as long as a ProgramStatics object
 * does, so a test creates one before it registers pictures. Painting is checked by popping up a
 * real menu, grabbing it into an image and comparing pixels at offsets from each item's rectangle.
 * The same sizes are thus tested twice, once as measured and once as laid out.
 */
#include "app/menus/CFLMenuBitmap.h"
#include "app/menus/CFLMenuEx.h"
#include "app/menus/MenuExStyle.h"

#include "common/ProgramStatics.h"
#include "platform/gfx/PictureResource.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Picture pixels of this colour are transparent: in a drawn menu the background shows in their
// place.
constexpr QRgb kKey = qRgb(255, 0, 255);

// A separator has no command data, and an empty variant converts to 0, so zeros mark the
// separators in the result.
std::vector<int> CommandIds(const QMenu& menu)
{
    std::vector<int> ids;
    for (const QAction* action : menu.actions())
        ids.push_back(action->data().toInt());
    return ids;
}

TEST(MenuBitmapTest, TheTableLivesInTheProgramsStaticsAndKeepsTheFirstPicture)
{
    // This has to be checked before ProgramStatics is created, since the table comes into being
    // with it.
    EXPECT_EQ(CFLMenuBitmap::Instance(), nullptr);
    EXPECT_FALSE(AddBitmap(1235, 282)) << "no table outside main()";

    ProgramStatics statics;
    CFLMenuBitmap* table = CFLMenuBitmap::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(AddBitmap(1235, 282));
    // The second picture for a command is refused and the first stays, which the pixel comparison
    // with picture 282 below confirms.
    EXPECT_FALSE(table->AddBitmap(1235, 283));
    ASSERT_NE(table->FindBitmap(1235), nullptr);
    const QImage first = gfx::LoadPictureResource(282).convertToFormat(QImage::Format_RGB32);
    const QImage& kept = table->FindBitmap(1235)->Image();
    ASSERT_EQ(kept.size(), QSize(16, 15));
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            // An RGB32 image leaves its alpha byte open, so it is set to 255 to match colours made
            // by qRgb().
            const QRgb source = first.pixel(x, y) | 0xFF000000u;
            if (source != kKey) {
                ASSERT_EQ(kept.pixel(x, y), source) << x << ", " << y;
            }
        }
    }
    // A failed load returns false and leaves no entry behind for the command.
    EXPECT_FALSE(table->AddBitmap(4000, 1)) << "a picture that does not load";
    EXPECT_EQ(table->FindBitmap(4000), nullptr);
}

TEST(MenuExTest, MenuAlignHoldsTheAlignmentCommandsInOrder)
{
    CFLMenuEx menu;
    ASSERT_TRUE(menu.LoadMenu(CFLMenuEx::kAlignMenu));
    const std::vector<int> expected = {32912, 1235, 1236, 1237, 1238, 1239, 0,    1240, 1241, 1242, 0,
                                       33023, 33027, 0,  1243, 1244, 0,    1245, 1246, 1247, 1248};
    EXPECT_EQ(CommandIds(menu), expected);
    EXPECT_EQ(menu.FindCommand(1242)->text(), QStringLiteral("Ce&ntreren op pagina"));

    CFLMenuEx other;
    // Another menu number is refused, and the menu stays empty and not half filled.
    EXPECT_FALSE(other.LoadMenu(139));
    EXPECT_TRUE(other.actions().isEmpty());
}

TEST(MenuExTest, MeasuringGivesSeparatorsEightPixelsAndItemsAtLeastNineteen)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(MenuExStyle::MeasureItem(QStringLiteral("x"), true, metrics), QSize(26, 8));
    const QSize plain = MenuExStyle::MeasureItem(QStringLiteral("&Links"), false, metrics);
    // The label gets 40 pixels added, and an accelerator adds its own width plus 16. A label of 30
    // pixels gives 70; with an accelerator of 40 it becomes 70 + 40 + 16 = 126.
    EXPECT_EQ(plain.width(), metrics.boundingRect(QRect(), Qt::TextShowMnemonic, QStringLiteral("&Links")).width() + 40);
    EXPECT_GE(plain.height(), 19);
    const QSize accelerated = MenuExStyle::MeasureItem(QStringLiteral("&Links\tCtrl+L"), false, metrics);
    EXPECT_EQ(accelerated.width(),
              plain.width() + metrics.boundingRect(QRect(), Qt::TextSingleLine, QStringLiteral("Ctrl+L")).width() + 16);
}

class GrabbedMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture table must exist by now, which it does because statics_ is a member and is
        // constructed before SetUp() runs.
        CFLMenuEx::RegisterAlignMenuBitmaps();
        ASSERT_TRUE(menu_.LoadMenu(CFLMenuEx::kAlignMenu));
        // One extra row with an accelerator is added, for the test of how it is aligned.
        menu_.AddRows(std::vector<MenuExRow>{{1, "Test\tCtrl+T"}});
        // Disabling comes before the popup and the grab, as the image is taken once and later
        // changes would not appear in it.
        menu_.FindCommand(1235)->setEnabled(false);
        MakePopupOwnerDrawn(&menu_);
        menu_.popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu_));
        grab_ = menu_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void TearDown() override { menu_.hide(); }

    QRect Rect(int id) const { return menu_.actionGeometry(menu_.FindCommand(id)); }
    QRgb At(int x, int y) const { return grab_.pixel(x, y) | 0xFF000000u; }
    QRgb Background() const { return menu_.palette().color(QPalette::Window).rgb(); }

    // Declared first, so it is destroyed last and the picture table outlives the menu that draws
    // from it.
    ProgramStatics statics_;
    CFLMenuEx menu_;
    QImage grab_;
};

TEST_F(GrabbedMenuTest, SeparatorsAreEightPixelsHighAndItemsNineteen)
{
    for (QAction* action : menu_.actions()) {
        const int height = menu_.actionGeometry(action).height();
        if (action->isSeparator())
            EXPECT_EQ(height, 8);
        else
            EXPECT_GE(height, 19) << action->text().toStdString();
    }
}

TEST_F(GrabbedMenuTest, ADisabledItemShowsItsPictureGreyAndAnEnabledOneInColour)
{
    const QImage picture = gfx::LoadPictureResource(282).convertToFormat(QImage::Format_RGB32);
    const QImage enabledPicture = gfx::LoadPictureResource(281).convertToFormat(QImage::Format_RGB32);
    const QRect disabled = Rect(1235);
    const QRect enabled = Rect(32912);
    int greyPixels = 0;
    int colourPixels = 0;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((picture.pixel(x, y) | 0xFF000000u) != kKey) {
                // The picture starts 4 pixels right and 2 below the corner of the item: picture
                // pixel 3,5 is found at left + 7, top + 7. A disabled item draws every pixel that
                // is not transparent in one grey.
                EXPECT_EQ(At(disabled.left() + 4 + x, disabled.top() + 2 + y), qRgb(127, 127, 127)) << x << ", " << y;
                ++greyPixels;
            } else {
                EXPECT_EQ(At(disabled.left() + 4 + x, disabled.top() + 2 + y), Background()) << x << ", " << y;
            }
            const QRgb source = enabledPicture.pixel(x, y) | 0xFF000000u;
            if (source != kKey) {
                EXPECT_EQ(At(enabled.left() + 4 + x, enabled.top() + 2 + y), source) << x << ", " << y;
                ++colourPixels;
            }
        }
    }
    // Without these counts a picture made wholly of the key colour would pass with nothing
    // compared.
    EXPECT_GT(greyPixels, 0);
    EXPECT_GT(colourPixels, 0);
}

TEST_F(GrabbedMenuTest, TheAcceleratorIsDrawnAtTheRight)
{
    const QRect item = Rect(1);
    // Both start beyond the opposite end, so the first pixel that differs from the background sets
    // them.
    int rightmostInk = -1;
    int leftmostInk = grab_.width();
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = item.left(); x <= item.right(); ++x) {
            if (At(x, y) != Background()) {
                rightmostInk = std::max(rightmostInk, x);
                leftmostInk = std::min(leftmostInk, x);
            }
        }
    }
    // The limits leave a few pixels for the shape of the letters. For an item from 0 to 99 the ink
    // must begin at 22 to 27 and end at 73 to 79.
    EXPECT_GE(leftmostInk, item.left() + 22) << "the label starts after the picture column";
    EXPECT_LE(leftmostInk, item.left() + 27);
    EXPECT_LE(rightmostInk, item.right() - 20);
    EXPECT_GE(rightmostInk, item.right() - 26) << "the accelerator ends at the right margin";
}

}  // namespace
