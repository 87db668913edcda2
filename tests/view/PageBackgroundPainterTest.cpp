/*
 * Paints the page background through a PageBackgroundPainter built from a setup of its own and
 * reads single pixels of the fixture's window. The window is filled with kMarker beforehand, so a
 * pixel that still shows it was not painted. One test varies the output kind, the other leaves out
 * the picture or the window.
 */
#include "view/painting/PageBackgroundPainter.h"

#include "model/CmdResult.h"
#include "model/records/BgInfo.h"
#include "view/painting/WindowDcScope.h"

#include "PageViewFixture.h"

#include <gtest/gtest.h>

namespace {

// The page at 100 % in the fixture's window, painted by a background family
// of its own setup instead of the screen adapter's.
class PageBackgroundPainterTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtZoom(100);
        window_.Fill(kMarker);
    }

    // Starts from the screen setup and changes only the output kind and the editing aids, so the
    // cases differ in nothing else.
    ViewProxySetup Setup(int outputKind, bool editingAids)
    {
        ViewProxySetup setup = ScreenSetup();
        setup.outputKind = outputKind;
        setup.showEditingAids = editingAids;
        return setup;
    }
};

TEST_F(PageBackgroundPainterTest, TheOutputDecidesOnSurroundPageAndBorder)
{
    const QRgb kTeal = qRgb(0, 128, 128);
    BgInfo colour;
    colour.bgType = kBgColor;
    colour.color = {0, 128, 128};
    struct Case {
        const char* name;
        int outputKind;
        bool editingAids;
        const BgInfo* background;
        QRgb outside;  // between the window's corner and the page
        QRgb inside;   // the middle of the page
        QRgb edge;     // the page's left edge
    };
    const Case cases[] = {
        {"screen with aids", kViewOutputScreen, true, nullptr, kSurround, kWhite, kBlack},
        {"screen without aids", kViewOutputScreen, false, nullptr, kMarker, kWhite, kWhite},
        {"page image", kViewOutputPageImage, false, nullptr, kMarker, kWhite, kWhite},
        // The paper is white already: a printer gets no page fill.
        {"printer", kViewOutputPrinter, false, nullptr, kMarker, kMarker, kMarker},
        {"printer with a colour", kViewOutputPrinter, false, &colour, kMarker, kTeal, kTeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.Fill(kMarker);
        const ViewProxySetup setup = Setup(c.outputKind, c.editingAids);
        PageBackgroundPainter painter(setup);
        FlRect pageRect;
        viewToPage_.GetPageRect(&pageRect);
        FlRect client;
        {
            // Converts the client rectangle to logical units. The scope closes before the
            // painting, so its DC is given back first; the taken and released counts are compared
            // at the end of the case.
            const WindowDcScope scope(&window_, nullptr);
            ASSERT_NE(scope.Get(), nullptr);
            client = scope.Get()->DPtoLP(setup.clientRect);
        }
        EXPECT_EQ(painter.DrawBackground(nullptr, c.background, pageRect, client), kCmdOk);
        const QRect page = PageOnScreen();
        EXPECT_EQ(Pixel({2, 2}), c.outside);
        EXPECT_EQ(Pixel(page.center()), c.inside);
        EXPECT_EQ(Pixel({page.left(), page.center().y()}), c.edge);
        EXPECT_EQ(window_.dcsTaken, window_.dcsReleased);
    }
}

TEST_F(PageBackgroundPainterTest, APictureBackgroundWithoutItsPictureIsMissing)
{
    const ViewProxySetup setup = Setup(kViewOutputScreen, true);
    PageBackgroundPainter painter(setup);
    BgInfo picture;
    picture.bgType = kBgImage;
    FlRect pageRect;
    viewToPage_.GetPageRect(&pageRect);
    // The page rectangle also serves as the client area, as only the middle of the page is looked
    // at.
    EXPECT_EQ(painter.DrawBackground(nullptr, &picture, pageRect, pageRect), kCmdMissing);
    EXPECT_EQ(Pixel(PageOnScreen().center()), kWhite) << "the page itself is still drawn";

    // A setup without a window gives the painter nothing to draw on, so even a call without a
    // background record answers kCmdMissing.
    ViewProxySetup windowless;
    PageBackgroundPainter nowhere(windowless);
    EXPECT_EQ(nowhere.DrawBackground(nullptr, nullptr, pageRect, pageRect), kCmdMissing);
}

}  // namespace
