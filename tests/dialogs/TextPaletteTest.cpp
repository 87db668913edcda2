/*
 * Drives the text property palette with three texts and a rectangle and checks both directions: a
 * selection fills the controls, and Apply() writes the controls back to the selected texts.
 * SetUp() lends one font table to the default font source and to the palette, so that table has to
 * stay alive while they use it. A size that cannot be applied leads to message 20047 and leaves
 * the undo count as it was. Later tests check where the palette appears and how its place is kept
 * under "PropText".
 */
#include "dialogs/palettes/CFLDlgPropertyText.h"

#include "common/CFLFontTable.h"
#include "common/DefaultLogFont.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/WindowPlacement.h"
#include "dialogs/CFLFontComboBox.h"
#include "model/records/TextAttr.h"
#include "platform/system/Screen.h"
#include "platform/gfx/PictureResource.h"
#include "widgets/CFLColorButton.h"

#include "PaletteFixture.h"
#include "support/UserServiceDoubles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The result of GetTextStyle() is dropped here, so pass text items only.
TextAttr StyleOf(const CFLAbstractTracker* tracker)
{
    TextAttr style;
    tracker->GetTextStyle(&style);
    return style;
}

QString FaceOf(const CFLAbstractTracker* tracker)
{
    return QString::fromStdU16String(StyleOf(tracker).fontName.Text());
}

// Texts of 12 pt (Alpha, bold), 18 pt (Beta) and 11 pt, and a rectangle.
class TextPaletteTest : public PaletteFixture {
protected:
    // The base goes first, because Add() and the palette need its controller. The selection is
    // emptied before Create(), so the palette starts with its own defaults and not with the style
    // of an item.
    void SetUp() override
    {
        PaletteFixture::SetUp();
        fonts_ = std::make_unique<CFLFontTable>(std::vector<gfx::FontFamily>{
            {QStringLiteral("Alpha"), true}, {QStringLiteral("Beta"), true}, {QStringLiteral("DejaVu Sans"), true}});
        SetDefaultFontSource(fonts_.get());
        const ItemArray made = Add([] {
            OwnedTrackers start;
            start.push_back(NewText({1000, 1000, 5000, 2000}));
            start.push_back(NewText({1000, 3000, 5000, 4000}));
            start.push_back(NewText({1000, 5000, 5000, 6000}));
            start.push_back(NewRect({6000, 1000, 8000, 3000}));
            return start;
        }());
        // The indexes follow the push_back() order above; moving a line there changes which item
        // each pointer names.
        text12_ = made[0];
        text18_ = made[1];
        text11_ = made[2];
        rect_ = made[3];
        SetStyle(text12_, u"Alpha", 12, true);
        SetStyle(text18_, u"Beta", 18, false);
        SetStyle(text11_, u"Beta", 11, false);
        controller_->DeselectAll();
        palette_ = CFLDlgPropertyText::Create(*controller_, fonts_.get());
    }

    // The default font source holds a plain pointer to the table in fonts_. It is cleared here,
    // before the fixture's members are destroyed.
    void TearDown() override
    {
        PaletteFixture::TearDown();
        SetDefaultFontSource(nullptr);
    }

    // Starts from the item's present style, so alignment, colour and the other fields stay as they
    // are. A failed ASSERT_EQ leaves this function but not the test that called it.
    static void SetStyle(CFLAbstractTracker* tracker, const char16_t* face, int size, bool bold)
    {
        TextAttr style = StyleOf(tracker);
        style.fontName = face;
        style.fontSize = std::int16_t(size);
        style.styleBold = bold ? 1 : 0;
        ASSERT_EQ(tracker->SetTextStyle(style), 1);
    }

    // Fills in the edit text without pressing Enter; the tests then call Apply() or send the key
    // themselves.
    void TypeSize(const QString& text) { palette_->SizeList()->setEditText(text); }

    std::unique_ptr<CFLFontTable> fonts_;
    CFLAbstractTracker* text12_ = nullptr;
    CFLAbstractTracker* text18_ = nullptr;
    CFLAbstractTracker* text11_ = nullptr;
    CFLAbstractTracker* rect_ = nullptr;
    // A plain pointer: a test that deletes the palette has to store the next one from Create()
    // here.
    CFLDlgPropertyText* palette_ = nullptr;
    fltest::RecordedMessages messages_;
};

TEST_F(TextPaletteTest, StartsHiddenWithItsDefaults)
{
    EXPECT_FALSE(palette_->isVisible());
    EXPECT_EQ(palette_->SizeList()->currentText(), "24");
    // Four characters are just enough for 1200, the largest size Apply() accepts.
    EXPECT_EQ(palette_->SizeList()->lineEdit()->maxLength(), 4);
    EXPECT_TRUE(palette_->AlignButton(kAlignLeft)->isChecked());
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(0, 0, 0));
    // The index counts from 0, so 24 is the eighth size; 11 is not listed and gives -1.
    EXPECT_EQ(CFLDlgPropertyText::FindSizeIndex(24), 7);
    EXPECT_EQ(CFLDlgPropertyText::FindSizeIndex(11), -1);
}

TEST_F(TextPaletteTest, StyleAndAlignmentButtonsHaveTheirIconsAndTooltips)
{
    const std::pair<QToolButton*, unsigned> buttons[] = {
        {palette_->BoldButton(), 1867},           {palette_->ItalicButton(), 1868},
        {palette_->UnderlineButton(), 1869},      {palette_->AlignButton(kAlignLeft), 1900},
        {palette_->AlignButton(kAlignCenter), 1901}, {palette_->AlignButton(kAlignRight), 1902},
        {palette_->AlignButton(kAlignJustify), 1903},
    };
    for (const auto& [button, tip] : buttons) {
        SCOPED_TRACE(tip);
        EXPECT_FALSE(button->icon().isNull());
        // Checked apart from the comparison below, which would also hold if the string and the
        // tooltip were both empty.
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_EQ(button->toolTip(), LoadString(tip));
    }
    // The italic icon shares its number with the TrueType mark but not its file.
    const QImage italic = gfx::LoadIconResource(397);
    // Stops here on a null image, since the checks below read its size and a pixel.
    ASSERT_FALSE(italic.isNull());
    EXPECT_NE(italic.size(), gfx::LoadPictureResource(CFLFontComboBox::kTrueTypeMark).size());
    EXPECT_EQ(qAlpha(italic.pixel(0, 0)), 0) << "the magenta background is transparent";
}

TEST_F(TextPaletteTest, RefreshFollowsTheSelection)
{
    struct Row {
        const char* what;
        std::vector<CFLAbstractTracker*> selection;
        bool enabled;
        QString size;
        QString face;
        bool bold;
    };
    // The order of the rows matters. The rectangle row expects empty texts because the mixed row
    // before it left them empty, and the palette does not refill them for a selection it cannot
    // edit. The last row would show 18 and Beta if one text in the selection were enough.
    const std::vector<Row> rows = {
        {"a 12-pt bold text", {text12_}, true, "12", "Alpha", true},
        {"a size not in the list", {text11_}, true, "11", "Beta", false},
        {"mixed sizes, faces and bold", {text12_, text18_}, true, "", "", false},
        {"a rectangle keeps the last values", {rect_}, false, "", "", false},
        {"a text with a rectangle", {text18_, rect_}, false, "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SelectOnly(row.selection);
        // The list type is written out because the pointers have different widget types, from
        // which no common type can be deduced.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 palette_->FontList(), palette_->SizeList(), palette_->ColorButton(), palette_->BoldButton(),
                 palette_->ItalicButton(), palette_->UnderlineButton(), palette_->AlignButton(kAlignJustify)})
            EXPECT_EQ(control->isEnabled(), row.enabled);
        EXPECT_EQ(palette_->SizeList()->currentText(), row.size);
        EXPECT_EQ(palette_->FontList()->currentText(), row.face);
        EXPECT_EQ(palette_->BoldButton()->isChecked(), row.bold);
    }
}

TEST_F(TextPaletteTest, RefreshShowsAlignmentAndColour)
{
    TextAttr style = StyleOf(text18_);
    style.alignment = kAlignRight;
    style.color = ColorRGB{0, 128, 255};
    style.styleUnderLine = 1;
    ASSERT_EQ(text18_->SetTextStyle(style), 1);
    // The style was set while nothing was selected, so it is this selection that brings it into
    // the controls.
    SelectOnly({text18_});
    EXPECT_TRUE(palette_->AlignButton(kAlignRight)->isChecked());
    EXPECT_FALSE(palette_->AlignButton(kAlignLeft)->isChecked());
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(0, 128, 255));
    EXPECT_TRUE(palette_->UnderlineButton()->isChecked());

    // A mixed alignment and colour show the defaults.
    SelectOnly({text12_, text18_});
    EXPECT_TRUE(palette_->AlignButton(kAlignLeft)->isChecked());
    EXPECT_EQ(palette_->ColorButton()->GetColor(), QColor(0, 0, 0));
}

// The seven fields are face, size, alignment, bold, italic, underline and colour. Two texts are
// changed by one Apply(), yet the undo count may rise by one only.
TEST_F(TextPaletteTest, ApplySetsAllSevenFieldsAsOneStep)
{
    struct Row {
        const char* what;
        QString size;
        int alignment;
        bool bold;
        bool italic;
        int expectedSize;
    };
    const std::vector<Row> rows = {
        {"a listed size, centred, italic", "36", kAlignCenter, false, true, 36},
        {"a typed size, right, bold", "37", kAlignRight, true, false, 37},
        {"justified", "8", kAlignJustify, false, false, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // In the first row the texts still differ, so size and face start empty. From the second
        // row on both carry the style of the row before, and each row therefore sets its controls
        // anew, except underline, which stays off.
        SelectOnly({text12_, text18_});
        const int undoBefore = controller_->GetUndoCount();
        TypeSize(row.size);
        palette_->FontList()->SelectFontByName(QStringLiteral("Beta"));
        palette_->AlignButton(row.alignment)->setChecked(true);
        palette_->BoldButton()->setChecked(row.bold);
        palette_->ItalicButton()->setChecked(row.italic);
        palette_->ColorButton()->SetColor(QColor(10, 20, 30));
        palette_->Apply();
        EXPECT_EQ(controller_->GetUndoCount(), undoBefore + 1);
        for (const CFLAbstractTracker* text : {text12_, text18_}) {
            const TextAttr style = StyleOf(text);
            EXPECT_EQ(FaceOf(text), "Beta");
            EXPECT_EQ(style.fontSize, row.expectedSize);
            EXPECT_EQ(style.alignment, row.alignment);
            EXPECT_EQ(style.styleBold, row.bold ? 1 : 0);
            EXPECT_EQ(style.styleItalic, row.italic ? 1 : 0);
            EXPECT_EQ(style.styleUnderLine, 0);
            EXPECT_EQ(style.color, (ColorRGB{10, 20, 30}));
        }
        EXPECT_EQ(palette_->SizeList()->currentText(), row.size) << "the typed size stays";
    }
}

// Apply() writes every field and does not skip those that were mixed. Alpha with Beta leaves the
// face empty, which becomes the default font, and bold with plain leaves the button off, so
// text12_ loses its bold.
TEST_F(TextPaletteTest, MixedFacesWithoutChoiceTakeTheDefaultFontAndBoldGoesOff)
{
    SelectOnly({text12_, text18_});
    // A size has to be given, because the empty box of a mixed selection would be refused.
    TypeSize(QStringLiteral("20"));
    palette_->Apply();
    FlLogFont fallback;
    GetDefaultLogFont(&fallback);
    for (const CFLAbstractTracker* text : {text12_, text18_}) {
        EXPECT_EQ(FaceOf(text).toStdString(), fallback.faceName);
        EXPECT_EQ(StyleOf(text).styleBold, 0);
    }
}

// Size 11 has no index in the list, so Apply() must take it from the edit text.
TEST_F(TextPaletteTest, ASizeNotInTheListAppliesUnchanged)
{
    SelectOnly({text11_});
    palette_->Apply();
    EXPECT_EQ(StyleOf(text11_).fontSize, 11);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TextPaletteTest, SizesOutsideTwoTo1200AreRefused)
{
    struct Row {
        QString size;
        bool accepted;
    };
    // Both limits are accepted themselves: 2 and 1200 pass, 1 and 1201 do not. Empty text and
    // letters get the same message as a number out of range.
    const std::vector<Row> rows = {
        {"1", false}, {"1201", false}, {"", false}, {"abc", false}, {"0", false},
        {"2", true},  {"1200", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size.toStdString());
        SelectOnly({text18_});
        // Messages pile up in the recorder; without this, a refusal in an earlier row would still
        // count when 2 is tried.
        messages_.shown.clear();
        const int undoBefore = controller_->GetUndoCount();
        TypeSize(row.size);
        palette_->Apply();
        EXPECT_EQ(controller_->GetUndoCount(), undoBefore + (row.accepted ? 1 : 0));
        EXPECT_EQ(messages_.Showed(20047), !row.accepted);
        // The text is turned into a number only for accepted rows. For "1201" the item must still
        // have the 18 from SetUp().
        EXPECT_EQ(StyleOf(text18_).fontSize, row.accepted ? row.size.toInt() : 18);
        // Put the frame back for the next row.
        if (row.accepted)
            SetStyle(text18_, u"Beta", 18, false);
    }
}

// Sizes 12 and 18 leave the box empty, so this is the empty-text refusal reached through the
// selection, and neither text may change.
TEST_F(TextPaletteTest, MixedSizesRefuseApplyUntilASizeIsChosen)
{
    SelectOnly({text12_, text18_});
    palette_->Apply();
    EXPECT_TRUE(messages_.Showed(20047));
    EXPECT_EQ(StyleOf(text12_).fontSize, 12);
    EXPECT_EQ(StyleOf(text18_).fontSize, 18);
}

TEST_F(TextPaletteTest, EnterInTheSizeBoxApplies)
{
    CFLDlgPropertyText::ShowInstance();
    SelectOnly({text18_});
    palette_->SizeList()->setFocus();
    TypeSize(QStringLiteral("36"));
    // There is no Apply() call here: the Return key alone has to carry 36 to the selected text.
    QTest::keyClick(palette_->SizeList()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(StyleOf(text18_).fontSize, 36);
    EXPECT_EQ(palette_->SizeList()->findText(QStringLiteral("36")), CFLDlgPropertyText::FindSizeIndex(36))
        << "no entry added";
}

TEST_F(TextPaletteTest, StartsAtTheWorkAreaCornerAndKeepsItsPlaceWhenHidden)
{
    const std::vector<platform::ScreenArea> screens = platform::GetScreenAreas();
    // Taking front() of an empty list would be undefined, so the test stops here without a screen.
    ASSERT_FALSE(screens.empty());
    const QRect work = screens.front().workArea;
    // The corner 250 x 160 in from the work area's bottom right, moved in as
    // far as the palette needs to show whole.
    const QSize size = palette_->frameGeometry().size();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. With a right edge at
    // 1920 and a palette 270 wide, the choices are 1670 and 1650, and the smaller one keeps it
    // whole.
    EXPECT_EQ(palette_->pos(), QPoint(std::min(work.right() + 1 - 250, work.right() + 1 - size.width()),
                                      std::min(work.bottom() + 1 - 160, work.bottom() + 1 - size.height())));
    EXPECT_TRUE(work.contains(palette_->frameGeometry()));

    CFLDlgPropertyText::ShowInstance();
    palette_->move(200, 150);
    palette_->hide();
    // Hiding is what stores the place. The rectangle passed in is empty, so 200 and 150 can only
    // come from the stored values.
    const WindowPlacement saved = LoadWindowPlacement(RegKeyPath("PropText"), FlRect{});
    EXPECT_EQ(saved.rect.left, 200);
    EXPECT_EQ(saved.rect.top, 150);
    EXPECT_EQ(CFLDlgPropertyText::GetExisting(), palette_) << "hiding keeps the palette";

    // After the delete, ShowInstance() has nothing to show and returns null; Create() makes the
    // new palette, which starts at the stored place.
    delete palette_;
    EXPECT_EQ(CFLDlgPropertyText::ShowInstance(), nullptr) << "never made again by showing";
    palette_ = CFLDlgPropertyText::Create(*controller_, fonts_.get());
    EXPECT_EQ(palette_->pos(), QPoint(200, 150));
}

// A position stored on a larger screen, or half off this one, still shows
// the whole palette, its Apply button included.
TEST_F(TextPaletteTest, AStoredPositionOffTheScreenStillShowsTheWholePalette)
{
    const QRect work = platform::GetScreenAreas().front().workArea;
    // The corners lie near the bottom right, the right edge and the bottom edge. For the second, a
    // width of 270 leaves 101 columns inside and 169 outside.
    const QPoint stored[] = {QPoint(work.right() - 20, work.bottom() - 10), QPoint(work.right() - 100, 40),
                             QPoint(10, work.bottom() - 5)};
    for (const QPoint& corner : stored) {
        delete palette_;
        // Stored between the delete and Create(), so that the new palette starts from this corner.
        ASSERT_TRUE(SaveWindowPlacement(RegKeyPath("PropText"), 1, corner.x(), corner.y(), corner.x() + 270,
                                        corner.y() + 186));
        palette_ = CFLDlgPropertyText::Create(*controller_, fonts_.get());
        CFLDlgPropertyText::ShowInstance();
        EXPECT_TRUE(work.contains(palette_->frameGeometry()))
            << corner.x() << "," << corner.y() << " gave " << palette_->frameGeometry().x() << ","
            << palette_->frameGeometry().y();
        // Hiding stores the corrected place, which the next pass replaces with its own corner.
        palette_->hide();
    }
}

// Every mnemonic label names the control it jumps to, so none shows its "&".
TEST_F(TextPaletteTest, EveryMnemonicLabelHasABuddy)
{
    int mnemonics = 0;
    for (const QLabel* label : palette_->findChildren<QLabel*>()) {
        if (!label->text().contains(u'&'))
            continue;
        ++mnemonics;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    // The count keeps the loop from passing without having checked a label. It has to change when
    // a mnemonic label is added or removed.
    EXPECT_EQ(mnemonics, 5);
}

}  // namespace
