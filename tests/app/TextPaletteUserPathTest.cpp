// The text palette through the whole program: made hidden with the main
// window, opened by the Venster menu and by the text mode, gone with the view.

#include "ViewFixture.h"

#include "dialogs/palettes/CFLDlgPropertyText.h"

namespace apptest {
namespace {

constexpr int kCommandTextMode = 32809;
constexpr int kCommandPropertyText = 32965;

class TextPaletteUserPathTest : public ViewFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TextPaletteUserPathTest, TheCommandShowsTheHiddenPaletteAndQuitDeletesIt)
{
    StartWithJob();
    CFLDlgPropertyText* palette = CFLDlgPropertyText::GetExisting();
    ASSERT_NE(palette, nullptr) << "made with the main window";
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->parentWidget(), Frame());

    ASSERT_TRUE(ChooseMenuItem(GetParam()));
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(palette->testAttribute(Qt::WA_ShowWithoutActivating));

    Quit();
    EXPECT_EQ(CFLDlgPropertyText::GetExisting(), nullptr) << "gone with the view";
}

INSTANTIATE_TEST_SUITE_P(MenuAndTextMode, TextPaletteUserPathTest,
                         ::testing::Values(kCommandPropertyText, kCommandTextMode));

}  // namespace
}  // namespace apptest
