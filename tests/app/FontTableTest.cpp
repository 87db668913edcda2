/*
 * Checks how a list of font families becomes a sorted font table, and how new text and the font
 * combo box draw on that table. The tests pass made-up families to the table, so the results do
 * not depend on the fonts installed. An index in the table is also the item index in a filled
 * combo, and -1 stands for no font. Which default applies depends on the system's language, so
 * those checks ask IsJapaneseSystem instead of fixing one answer.
 */
#include "common/CFLFontTable.h"

#include "common/DefaultLogFont.h"
#include "dialogs/CFLFontComboBox.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The family takes fixed before japanese, the other way round from this helper's own parameters.
// The first true marks it as an outline font, and the name is read as UTF-8 because some are
// Japanese.
gfx::FontFamily Outline(const char* name, bool japanese = false, bool fixed = false)
{
    return {QString::fromUtf8(name), true, fixed, japanese};
}

std::vector<QString> Names(const CFLFontTable& table)
{
    std::vector<QString> names;
    for (int i = 0; i < table.GetCount(); ++i)
        names.push_back(table.GetFontData(i)->GetFaceName());
    return names;
}

// Without a default the index is -1, for which GetFontData gives null, and the result is an empty
// name.
QString DefaultName(const CFLFontTable& table, bool japanese)
{
    const CFLFontData* data = table.GetFontData(table.GetDefaultFontIndex(japanese));
    return data ? data->GetFaceName() : QString();
}

TEST(FontTableTest, OnlyOutlineFamiliesWithoutAtSignAreListedInNameOrder)
{
    // Three of the seven drop out: the name with the at sign, the family that is not an outline
    // font and the empty name. Sorting ignores case, so alpha comes before Century although a
    // capital C has the lower character code.
    const CFLFontTable table({Outline("Zeta"), Outline("@Vertical Gothic", true), {QStringLiteral("Fixed"), false, true, false},
                              Outline("alpha"), Outline("Century"), Outline(""), Outline("Courier New", false, true)});
    const std::vector<QString> expected = {QStringLiteral("alpha"), QStringLiteral("Century"),
                                           QStringLiteral("Courier New"), QStringLiteral("Zeta")};
    EXPECT_EQ(Names(table), expected);
    EXPECT_EQ(table.FindFont(QStringLiteral("Zeta")), 3);
    EXPECT_EQ(table.FindFont(QStringLiteral("alpha")), 0);
    EXPECT_EQ(table.FindFont(QStringLiteral("zeta")), -1) << "names match exactly";
    EXPECT_EQ(table.FindFont(QStringLiteral("Fixed")), -1);
    EXPECT_EQ(table.FindFont(QStringLiteral("@Vertical Gothic")), -1);
    // The four fonts have indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(table.GetFontData(4), nullptr);
    EXPECT_EQ(table.GetFontData(-1), nullptr);

    const CFLFontData* courier = table.GetFontData(2);
    EXPECT_EQ(courier->GetPitchAndFamily(), CFLFontData::kFixedPitch);
    EXPECT_EQ(courier->GetCharSet(), CFLFontData::kAnsiCharSet);
    EXPECT_EQ(courier->GetFontType(), CFLFontData::kTrueType);
    EXPECT_EQ(table.GetFontData(0)->GetPitchAndFamily(), CFLFontData::kVariablePitch);
}

TEST(FontTableTest, TheDefaultsComeFromTheCandidatesThenTheFirstFamilyOfTheCharacterSet)
{
    struct Row {
        std::vector<gfx::FontFamily> families;
        const char* western;
        const char* japanese;
    };
    // In the third row Liberation Sans wins although Abc sorts first, so a candidate goes before
    // name order. In the fourth neither Verdana nor Abc is a candidate, and Abc wins by name. In
    // the fifth ＭＳ Ｐ明朝 beats the two Japanese families given before it, while the Western default
    // stays empty.
    const Row rows[] = {
        {{Outline("Courier New"), Outline("Century"), Outline("Verdana")}, "Century", ""},
        {{Outline("Times New Roman"), Outline("Arial"), Outline("Century")}, "Arial", ""},
        {{Outline("DejaVu Sans"), Outline("Liberation Sans"), Outline("Abc")}, "Liberation Sans", ""},
        {{Outline("Verdana"), Outline("Noto Sans CJK JP", true), Outline("Abc")}, "Abc", "Noto Sans CJK JP"},
        {{Outline("Noto Serif CJK JP", true), Outline("ＭＳ 明朝", true), Outline("ＭＳ Ｐ明朝", true)}, "",
         "ＭＳ Ｐ明朝"},
        {{}, "", ""},
    };
    for (const Row& row : rows) {
        const CFLFontTable table(row.families);
        EXPECT_EQ(DefaultName(table, false), QString::fromUtf8(row.western)) << row.western;
        EXPECT_EQ(DefaultName(table, true), QString::fromUtf8(row.japanese)) << row.japanese;
        // An empty name could also come from an index outside the table, so the index itself is
        // checked as well.
        if (*row.japanese == '\0') {
            EXPECT_EQ(table.GetDefaultFontIndex(true), -1);
        }
    }
}

TEST(FontTableTest, NewTextTakesTheTablesDefaultFace)
{
    const CFLFontTable table({Outline("Century"), Outline("Courier New", false, true), Outline("ＭＳ ゴシック", true)});
    // The source is a pointer to this local table, which GetDefaultLogFont then reads to fill in
    // the font.
    SetDefaultFontSource(&table);
    FlLogFont font;
    ASSERT_TRUE(GetDefaultLogFont(&font));
    SetDefaultFontSource(nullptr);
    // With these families that is Century on a Western system and ＭＳ ゴシック, the only Japanese one,
    // on a Japanese system.
    const CFLFontData* expected = table.GetFontData(table.GetDefaultFontIndex(IsJapaneseSystem()));
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(font.faceName, expected->GetFaceName().toStdString());
    EXPECT_EQ(font.charSet, expected->GetCharSet());
    EXPECT_EQ(font.pitchAndFamily, expected->GetPitchAndFamily());
    EXPECT_EQ(font.height, 24);
}

// The first item drawn by the list's delegate.
QImage DrawFirstItem(const CFLFontComboBox& combo)
{
    QImage image(200, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // Enabled and nothing more: a selected item would get a highlight behind the mark and the
    // name.
    option.state = QStyle::State_Enabled;
    option.palette = combo.palette();
    option.font = combo.font();
    QPainter painter(&image);
    // The delegate is called directly, so the combo need not be shown and its list need not be
    // opened.
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(0, 0));
    return image;
}

TEST(FontComboBoxTest, TwoCombosBothDrawTheMarkBeforeTheName)
{
    const CFLFontTable table({Outline("Century"), Outline("DejaVu Sans")});
    CFLFontComboBox first(&table);
    CFLFontComboBox second(&table);
    // Both combos exist at the same time and each must draw its own mark, so the second is checked
    // as fully as the first.
    for (CFLFontComboBox* combo : {&first, &second}) {
        combo->FillFontList();
        ASSERT_EQ(combo->count(), 2);
        const CFLBitmap& mark = combo->GetMark();
        ASSERT_FALSE(mark.IsEmpty());
        const QImage drawn = DrawFirstItem(*combo);
        int markPixels = 0;
        for (int y = 0; y < mark.Height(); ++y) {
            for (int x = 0; x < mark.Width(); ++x) {
                const QRgb pixel = mark.Image().pixel(x, y);
                // Transparent pixels of the mark let the background through and are skipped. An
                // opaque one at (0, 0) must turn up at (2, 4) in the drawn item, in exactly the
                // same colour.
                if (qAlpha(pixel) == 255) {
                    EXPECT_EQ(drawn.pixel(2 + x, 4 + y), pixel | 0xFF000000u);
                    ++markPixels;
                }
            }
        }
        // If the mark had no opaque pixel at all, the loops would compare nothing and still pass.
        EXPECT_GT(markPixels, 0);
    }
}

TEST(FontComboBoxTest, SelectionByNameAndByDefault)
{
    // Filled from this table the combo holds Century, Verdana and ＭＳ ゴシック, in that order, which
    // makes the Japanese font item 2 and makes 3 the first index past the end.
    const CFLFontTable table({Outline("Verdana"), Outline("Century"), Outline("ＭＳ ゴシック", true)});
    CFLFontComboBox combo(&table);
    combo.FillFontList();
    combo.SelectDefaultFont();
    EXPECT_EQ(combo.currentIndex(), table.GetDefaultFontIndex(IsJapaneseSystem()));

    combo.SelectFontByName(QStringLiteral("Verdana"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Verdana"));
    // Verdana is selected at this point, so -1 shows that an unknown name clears the old selection
    // instead of keeping it.
    combo.SelectFontByName(QStringLiteral("Arial"));
    EXPECT_EQ(combo.currentIndex(), -1) << "an unknown name leaves no selection";

    QString face;
    std::uint8_t charSet = 0;
    int type = 0;
    ASSERT_TRUE(combo.GetItemFont(2, &face, &charSet, &type));
    EXPECT_EQ(face, QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(charSet, CFLFontData::kShiftJisCharSet);
    EXPECT_EQ(type, CFLFontData::kTrueType);
    EXPECT_FALSE(combo.GetItemFont(3, &face, nullptr, nullptr));
    // The return value tells only whether the item exists; a caller who does not need the details
    // can pass null for them.
    EXPECT_TRUE(combo.GetItemFont(0, nullptr, nullptr, nullptr));
}

TEST(FontComboBoxTest, WithoutTableTheListIsEmptyAndWithoutDefaultItemZeroIsTaken)
{
    CFLFontComboBox empty(nullptr);
    empty.FillFontList();
    EXPECT_EQ(empty.count(), 0);
    // Item 0 as the fallback needs at least one item, so an empty combo keeps -1.
    empty.SelectDefaultFont();
    EXPECT_EQ(empty.currentIndex(), -1);
    EXPECT_FALSE(empty.GetItemFont(0, nullptr, nullptr, nullptr));

    // Only Japanese families: no Western default, so item 0 on a Western
    // system.
    const CFLFontTable japanese({Outline("Noto Sans CJK JP", true), Outline("IPAGothic", true)});
    CFLFontComboBox combo(&japanese);
    combo.FillFontList();
    combo.SelectDefaultFont();
    // By name IPAGothic comes before Noto Sans CJK JP, so a Western system ends up on IPAGothic as
    // item 0.
    EXPECT_EQ(combo.currentIndex(), IsJapaneseSystem() ? japanese.GetDefaultFontIndex(true) : 0);
}

}  // namespace
