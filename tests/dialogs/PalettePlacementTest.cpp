// Where the property palettes open when no place of theirs is stored: each
// at a place of its own, and wholly on the screen that holds the main
// window, whether that window is maximised or not.

#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/palettes/CFLDlgPropertyFillStroke.h"
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"
#include "dialogs/palettes/CFLDlgPropertyShadow.h"
#include "dialogs/palettes/CFLDlgPropertyText.h"
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"
#include "common/CFLFontTable.h"
#include "common/DefaultLogFont.h"
#include "PaletteFixture.h"

#include <QScreen>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class PalettePlacementTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        fonts_ = std::make_unique<CFLFontTable>(std::vector<gfx::FontFamily>{{QStringLiteral("DejaVu Sans"), true}});
        SetDefaultFontSource(fonts_.get());
    }
    void TearDown() override
    {
        PaletteFixture::TearDown();
        SetDefaultFontSource(nullptr);
    }

    // Every palette shown, as its menu command shows it.
    std::vector<QWidget*> ShowAll()
    {
        CFLDlgPropertyText::Create(*controller_, fonts_.get());
        std::vector<QWidget*> shown{
            CFLDlgPropertyDimensions::ShowInstance(*controller_), CFLDlgPropertyFillStroke::ShowInstance(*controller_),
            CFLDlgPropertyRotateFlip::ShowInstance(*controller_), CFLDlgPropertyShadow::ShowInstance(*controller_),
            CFLDlgPropertyTransparency::ShowInstance(*controller_), CFLDlgPropertyText::ShowInstance()};
        for (QWidget* palette : shown)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(palette)) << palette->windowTitle().toStdString();
        return shown;
    }
    QRect OwnerWorkArea() const { return owner_->screen()->availableGeometry(); }

    void ExpectApartAndOnScreen(const std::vector<QWidget*>& palettes) const
    {
        const QRect work = OwnerWorkArea();
        for (std::size_t i = 0; i < palettes.size(); ++i) {
            const QRect frame = palettes[i]->frameGeometry();
            EXPECT_TRUE(work.contains(frame)) << palettes[i]->windowTitle().toStdString();
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(frame.topLeft(), palettes[j]->frameGeometry().topLeft())
                    << palettes[i]->windowTitle().toStdString() << " covers "
                    << palettes[j]->windowTitle().toStdString();
            }
        }
    }

    std::unique_ptr<CFLFontTable> fonts_;
};

TEST_F(PalettePlacementTest, WithoutStoredPlacesEachPaletteOpensAtItsOwnPlaceOnTheScreen)
{
    owner_->setGeometry(50, 40, 600, 450);
    owner_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner_));
    const std::vector<QWidget*> palettes = ShowAll();
    ExpectApartAndOnScreen(palettes);
    // The palettes beside the work palette step away from its corner, the
    // fill and line palette on it.
    EXPECT_EQ(CFLDlgPropertyFillStroke::GetExisting()->frameGeometry().bottomRight(), host_.workPaletteCorner);
    EXPECT_NE(CFLDlgPropertyRotateFlip::GetExisting()->frameGeometry().bottomRight(), host_.workPaletteCorner);
}

TEST_F(PalettePlacementTest, WithTheMainWindowMaximisedEveryPaletteStaysWhollyOnTheScreen)
{
    // The work palette's corner at the screen's bottom right, as it is in a
    // maximised main window.
    owner_->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner_));
    const QRect work = OwnerWorkArea();
    host_.workPaletteCorner = work.bottomRight();
    const std::vector<QWidget*> palettes = ShowAll();
    ExpectApartAndOnScreen(palettes);
}

}  // namespace
