// A line of Latin, Hebrew, Arabic and an emoji typed into a text frame and
// justified from the Tekst palette: the page draws each word in its reading
// order and joined forms, and the job opened again draws the same.

#include "ViewInputFixture.h"

#include "app/view/TextEditorHost.h"
#include "dialogs/palettes/CFLDlgPropertyText.h"
#include "model/items/CFLItemText.h"
#include "model/records/TextAttr.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "support/StraightGlyphs.h"
#include "view/text/TextLayout.h"
#include "view/trackers/CFLTrackerTextFrame.h"
#include "widgets/CFLCtrlEditorText.h"

#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QToolButton>

#include <memory>
#include <vector>

namespace apptest {
namespace {

constexpr int kCommandPropertyText = 32965;
constexpr FlRect kFrame{2000, 3000, 17000, 6000};

class JustifiedTextUserPathTest : public ViewInputFixture {
protected:
    static QString Typed() { return QString::fromUtf16(u"é שלום مرحبا \U0001F600"); }

    // As a keyboard of the language types it: one key event a character,
    // its text the character (QTest's own typing knows only ASCII keys).
    static void TypeCharacters(QWidget* editor, const QString& text)
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        qsizetype start = 0;
        while (characters.toNextBoundary() != -1) {
            const qsizetype end = characters.position();
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text.mid(start, end - start), Qt::NoModifier);
            start = end;
        }
    }

    void ActivateFrame()
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // The page's one text frame and its item.
    static CFLTrackerTextFrame* TextFrame()
    {
        ItemArray* items = nullptr;
        if (!Controller()->GetCurrentItemArray(&items) || !items || items->size() != 1)
            return nullptr;
        return dynamic_cast<CFLTrackerTextFrame*>(items->front());
    }
    static CFLItemText* ItemOf(const CFLTrackerTextFrame* frame)
    {
        CFLAbstractItem* item = nullptr;
        frame->GetItem(&item);
        return static_cast<CFLItemText*>(item);
    }
    static int AlignmentOf(const CFLTrackerTextFrame* frame)
    {
        TextAttr style;
        ItemOf(frame)->GetTextStyle(&style);
        return style.alignment;
    }
    static QString TextOf(const CFLTrackerTextFrame* frame)
    {
        CFLString* text = nullptr;
        ItemOf(frame)->GetText(&text);
        if (!text)
            return {};
        const std::u16string& units = text->Text();
        return QString::fromUtf16(units.data(), qsizetype(units.size()));
    }

    // The glyphs from left to right as the page justifies the frame's text.
    std::vector<quint32> JustifiedGlyphs(const CFLTrackerTextFrame* frame) const
    {
        gfx::Font font;
        EXPECT_TRUE(Proxy()->GetTextFont(&font, ItemOf(frame)));
        const gfx::QtTextMeasurer measurer;
        const TextLayout layout(measurer, font);
        FlRect onPage;
        frame->GetRect(&onPage);
        const FlRect inView = View()->GetPageToDeviceMap().MapRect(onPage);
        return testglyphs::ClusterGlyphs(
            layout.Justify(TextOf(frame), inView.left, inView.right - inView.left).shaped.clusters,
            [](const gfx::ShapedCluster& cluster) { return cluster.glyphs; });
    }
    // And as a straight line of it draws them.
    std::vector<quint32> StraightGlyphs(const CFLTrackerTextFrame* frame) const
    {
        gfx::Font font;
        EXPECT_TRUE(Proxy()->GetTextFont(&font, ItemOf(frame)));
        return testglyphs::StraightGlyphs(TextOf(frame), font);
    }
    // A text frame of DejaVu Sans 28 over kFrame, holding the text.
    void PlaceTextFrame(const std::u16string& text)
    {
        auto placed = std::make_unique<CFLTrackerTextFrame>(kFrame.left, kFrame.top, kFrame.right, kFrame.bottom);
        auto* item = new CFLItemText;
        TextAttr style;
        style.fontName = CFLString(u"DejaVu Sans");
        style.fontSize = 28;
        item->SetTextStyle(style);
        auto content = std::make_unique<CFLString>(text);
        item->SetText(content);
        placed->SetItem(std::unique_ptr<CFLAbstractItem>(item));
        Place(std::move(placed));
    }
    // The frame selected with a click, the Tekst palette opened from the
    // menu and the frame justified with its buttons; the palette, or null
    // when a step failed.
    CFLDlgPropertyText* JustifyFromThePalette(CFLTrackerTextFrame* frame)
    {
        QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PageRectOnScreen(kFrame).center());
        if (!frame->IsSelected() || !ChooseMenuItem(kCommandPropertyText))
            return nullptr;
        CFLDlgPropertyText* palette = CFLDlgPropertyText::GetExisting();
        if (!palette)
            return nullptr;
        QTest::mouseClick(palette->AlignButton(kAlignJustify), Qt::LeftButton);
        QTest::mouseClick(palette->ApplyButton(), Qt::LeftButton);
        return AlignmentOf(frame) == kAlignJustify ? palette : nullptr;
    }
    QImage FrameOnScreen(const CFLTrackerTextFrame* frame) const
    {
        View()->RepaintWholePage();
        Settle();
        FlRect onPage;
        frame->GetRect(&onPage);
        return Surface().copy(PageRectOnScreen(onPage));
    }
};

TEST_F(JustifiedTextUserPathTest, AMixedLineJustifiedFromThePaletteKeepsItsGlyphOrderThroughSaveAndOpen)
{
    StartWithJob();
    ActivateFrame();
    PlaceTextFrame(u"t");
    View()->RepaintWholePage();
    Settle();

    // Typed over the frame's text in the editor a double click opens.
    const QPoint onText = PageRectOnScreen(kFrame).center();
    QTest::mouseDClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    QTest::mouseRelease(ClientArea(), Qt::LeftButton, Qt::NoModifier, onText);
    CFLCtrlEditorText* editor = View()->GetTextEditorHost().Editor();
    ASSERT_EQ(View()->IsTextEditorVisible(), 1);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    TypeCharacters(editor, Typed());
    ASSERT_EQ(editor->toPlainText(), Typed());
    Controller()->EndTextEdit();
    ASSERT_EQ(View()->IsTextEditorVisible(), 0);
    CFLTrackerTextFrame* frame = TextFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(TextOf(frame), Typed());

    // Justified from the palette.
    CFLDlgPropertyText* palette = JustifyFromThePalette(frame);
    ASSERT_NE(palette, nullptr);
    const std::vector<quint32> straight = StraightGlyphs(frame);
    ASSERT_FALSE(straight.empty());
    EXPECT_EQ(JustifiedGlyphs(frame), straight);
    const QImage drawn = FrameOnScreen(frame);
    ASSERT_GT(CountOther(drawn, qRgb(255, 255, 255)), 0) << "the text shows";

    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ActivateFrame();
    frame = TextFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(TextOf(frame), Typed());
    EXPECT_EQ(AlignmentOf(frame), kAlignJustify);
    EXPECT_EQ(JustifiedGlyphs(frame), straight);
    // The window opens again at its own zoom, so the frame is drawn at
    // another scale: the glyphs above are the comparison, this that it shows.
    EXPECT_GT(CountOther(FrameOnScreen(frame), qRgb(255, 255, 255)), 0) << "the text shows again";
}

// One joined Arabic word justified and underlined from the palette stands
// centred at its own width, and its underline stays under it instead of
// running across the frame.
TEST_F(JustifiedTextUserPathTest, AJustifiedArabicWordIsUnderlinedUnderItself)
{
    StartWithJob();
    ActivateFrame();
    const QString word = QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627");
    PlaceTextFrame(word.toStdU16String());
    CFLTrackerTextFrame* frame = TextFrame();
    ASSERT_NE(frame, nullptr);

    CFLDlgPropertyText* palette = JustifyFromThePalette(frame);
    ASSERT_NE(palette, nullptr);
    View()->RepaintWholePage();
    Settle();
    const QImage plain = Surface();
    QTest::mouseClick(palette->UnderlineButton(), Qt::LeftButton);
    QTest::mouseClick(palette->ApplyButton(), Qt::LeftButton);
    TextAttr applied;
    ItemOf(frame)->GetTextStyle(&applied);
    ASSERT_EQ(applied.styleUnderLine, 1);
    View()->RepaintWholePage();
    Settle();
    const QRect underline = ChangedBox(plain, Surface());
    ASSERT_FALSE(underline.isEmpty()) << "the underline shows";

    // Where the page draws the word: centred in the frame at its width.
    gfx::Font font;
    ASSERT_TRUE(Proxy()->GetTextFont(&font, ItemOf(frame)));
    FlRect onPage;
    frame->GetRect(&onPage);
    const FlRect inView = View()->GetPageToDeviceMap().MapRect(onPage);
    const QRect onScreen = PageRectOnScreen(onPage);
    const double pixelsPerUnit = onScreen.width() / double(inView.right - inView.left);
    const double width = gfx::QtTextMeasurer().MeasureString(word, font).width() * pixelsPerUnit;
    const double centre = onScreen.left() + onScreen.width() / 2.0;
    ASSERT_LT(width, onScreen.width() / 2.0) << "the frame is much wider than the word";
    EXPECT_GE(underline.left(), centre - width / 2 - 1) << "box " << underline.left() << ".." << underline.right();
    EXPECT_LE(underline.right(), centre + width / 2 + 1) << "word " << centre - width / 2 << ".." << centre + width / 2;
}

}  // namespace
}  // namespace apptest
