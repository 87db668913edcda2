#include "view/text/TextLayout.h"

#include "model/records/TextAttr.h"
#include "platform/gfx/FixedAdvanceTextMeasurer.h"
#include "platform/gfx/QtTextMeasurer.h"
#include "support/StraightGlyphs.h"

#include <QGlyphRun>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every character 50 wide, every line 100 high.
constexpr float kEm = 100;
constexpr double kAdvance = 50;
constexpr double kLineHeight = 100;

class TextLayoutTest : public ::testing::Test {
protected:
    gfx::FixedAdvanceTextMeasurer measurer_;
    TextLayout layout_{measurer_, gfx::Font{"DejaVu Sans", kEm, gfx::FontRegular}};
};

struct BreakCase {
    const char* name;
    const char16_t* text;
    int width;
    bool oneLine;
    std::vector<TextLayout::Line> lines;
};

TEST_F(TextLayoutTest, LinesBreakAfterLineFeedsAndAtSpaces)
{
    const BreakCase cases[] = {
        {"two letters in a wide frame", u"ab", 1000, true, {{0, 2}}},
        {"a line feed makes two lines even when wide", u"a\nb", 1000, false, {{0, 2}, {2, 1}}},
        {"a word longer than the frame breaks between characters", u"abcdef", 120, false, {{0, 2}, {2, 2}, {4, 2}}},
        {"exactly the width still fits", u"abcd", 100, false, {{0, 2}, {2, 2}}},
        {"a character wider than the frame stands alone", u"abc", 30, false, {{0, 1}, {1, 1}, {2, 1}}},
        {"an empty line between two feeds", u"ab\n\ncd", 1000, false, {{0, 3}, {3, 1}, {4, 2}}},
        {"a closing feed opens no line", u"ab\n", 1000, false, {{0, 3}}},
        {"a feed right where the width ends", u"ab\ncd", 100, false, {{0, 3}, {3, 2}}},
        {"words break at the space, never inside", u"Zo mer", 150, false, {{0, 3}, {3, 3}}},
        {"the space that overflows stays on the line", u"abc def", 150, false, {{0, 4}, {4, 3}}},
        {"several spaces all end the line", u"ab   cd", 150, false, {{0, 5}, {5, 2}}},
        {"two short words share a line", u"ab cd ef", 250, false, {{0, 6}, {6, 2}}},
        {"only a word wider than the frame breaks", u"a bcdefg", 200, false, {{0, 2}, {2, 4}, {6, 2}}},
        {"a long first word breaks, the next keeps whole", u"abcdef gh", 200, false,
         {{0, 4}, {4, 3}, {7, 2}}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(layout_.FitsOnOneLine(text, c.width), c.oneLine);
        const TextLayout::Lines lines = layout_.BreakLines(text, c.width);
        ASSERT_EQ(lines.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lines.lines[i].start, c.lines[i].start) << "line " << i;
            EXPECT_EQ(lines.lines[i].length, c.lines[i].length) << "line " << i;
        }
    }
}

// A centred or right-aligned line stands where its words are, not where
// the spaces it was broken after would push it.
TEST_F(TextLayoutTest, ALineIsDrawnWithoutTheSpacesItWasBrokenAfter)
{
    const QString text = QStringLiteral("ab  cd\nef \n");
    const TextLayout::Lines lines = layout_.BreakLines(text, 150);
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(TextLayout::DrawnPiece(text, lines.lines[0]), QStringLiteral("ab"));
    EXPECT_EQ(TextLayout::DrawnPiece(text, lines.lines[1]), QStringLiteral("cd\n"));
    EXPECT_EQ(TextLayout::DrawnPiece(text, lines.lines[2]), QStringLiteral("ef \n"));
}

TEST_F(TextLayoutTest, NoLineStartsEmptyWhenTheFrameIsNarrowerThanAnyCharacter)
{
    for (const int width : {0, -200, 49}) {
        const TextLayout::Lines lines = layout_.BreakLines(QStringLiteral("xyz"), width);
        ASSERT_EQ(lines.lines.size(), 3u) << width;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines.lines[i].length, 1) << width;
    }
}

// What the reader takes for one character: a character beyond the 16-bit
// range (two units), a letter with its combining accent, an emoji sequence.
TEST_F(TextLayoutTest, CharactersAreWhatTheReaderSeesAsOne)
{
    const QString text = QString::fromUtf16(u"a\U0001F600e\u0301\U0001F469\u200D\U0001F4BB \n");
    EXPECT_EQ(TextLayout::Characters(text),
              (QStringList{QStringLiteral("a"), QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"e\u0301"),
                           QString::fromUtf16(u"\U0001F469\u200D\U0001F4BB"), QStringLiteral(" "),
                           QStringLiteral("\n")}));
    EXPECT_TRUE(TextLayout::Characters(QString()).isEmpty());
    EXPECT_EQ(TextLayout::FirstCharacter(QString::fromUtf16(u"\U0001D11Ex")), QString::fromUtf16(u"\U0001D11E"));
    EXPECT_EQ(TextLayout::FirstCharacter(QString()), QString());
}

// With two units a character beyond the 16-bit range is 100 wide here, an
// accented letter too: a narrow frame breaks between such characters, never
// inside one.
TEST_F(TextLayoutTest, LinesNeverBreakInsideACharacter)
{
    const BreakCase cases[] = {
        {"a character beyond 16 bits between letters", u"a\U0001D11Eb", 75, false, {{0, 1}, {1, 2}, {3, 1}}},
        {"two emoji in a frame for one and a half", u"\U0001F600\U0001F600", 150, false, {{0, 2}, {2, 2}}},
        {"an emoji wider than the frame stands alone", u"\U0001F600\U0001F600", 60, false, {{0, 2}, {2, 2}}},
        {"letters with combining accents", u"e\u0301e\u0301", 75, false, {{0, 2}, {2, 2}}},
        {"a word of emoji wider than the frame after a space", u"a \U0001F600\U0001F600\U0001F600", 250, false,
         {{0, 2}, {2, 4}, {6, 2}}},
        {"emoji that fit stay on one line", u"\U0001F600\U0001F600", 200, true, {{0, 4}}},
        {"a carriage return and line feed close a line together", u"ab\r\ncd", 1000, false, {{0, 4}, {4, 2}}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(layout_.FitsOnOneLine(text, c.width), c.oneLine);
        const TextLayout::Lines lines = layout_.BreakLines(text, c.width);
        ASSERT_EQ(lines.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lines.lines[i].start, c.lines[i].start) << "line " << i;
            EXPECT_EQ(lines.lines[i].length, c.lines[i].length) << "line " << i;
        }
    }
}

TEST_F(TextLayoutTest, AJustifiedLineHasOnePositionPerCharacter)
{
    // 50 + 100 + 50 wide: 800 spread over the two gaps.
    const QString line = QString::fromUtf16(u"a\U0001F600b");
    EXPECT_EQ(layout_.JustifiedSpacing(line, 1000), 400);
    EXPECT_EQ(layout_.JustifiedPositions(line, 0, 1000), (std::vector<double>{0, 450, 950}));
    // One emoji alone is one character: no spacing, one position, and the
    // short underline of a single character.
    const QString alone = QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(layout_.JustifiedSpacing(alone, 1000), 0);
    EXPECT_EQ(layout_.JustifiedPositions(alone, 10, 1000), std::vector<double>{10});
    TextLayout::Underline underline;
    ASSERT_TRUE(layout_.JustifiedUnderline(alone, 0, 1000, 0, &underline));
    EXPECT_DOUBLE_EQ(underline.from.x(), 500 - 100.0 / 3);
}

TEST_F(TextLayoutTest, TheLastMeasuredPieceIsKeptForTheShadow)
{
    // The last candidate is "ef" (the third line), measured once it grew to
    // its second character.
    const TextLayout::Lines lines = layout_.BreakLines(QStringLiteral("abcdef"), 120);
    EXPECT_EQ(lines.lastMeasured, QSizeF(2 * kAdvance, kLineHeight));
}

// Characters of uneven widths, from 10 to 70, so that lines break at many
// different places.
class UnevenMeasurer : public gfx::TextMeasurer {
public:
    QSizeF MeasureString(const QString& text, const gfx::Font&) const override
    {
        double width = 0;
        for (const QChar c : text)
            width += c == QChar(u'\n') ? 0 : 10 * (c.unicode() % 7 + 1);
        return QSizeF(width, kLineHeight);
    }
    float Ascent(const gfx::Font&) const override { return 80; }
};

// The rule as users see it: a line grows a character at a time; a line feed
// closes it; a character that makes it too wide closes it after its last
// space (and the spaces that follow), or, in a line of one word, opens the
// next line itself.
std::vector<std::pair<int, int>> BreakOneByOne(const QString& text, int width, const gfx::TextMeasurer& measurer)
{
    std::vector<std::pair<int, int>> lines;
    int start = 0;
    int i = 0;
    while (i < text.size()) {
        const double w = measurer.MeasureString(text.mid(start, i - start + 1), {}).width();
        if (text[i] == QChar(u'\n')) {
            lines.emplace_back(start, i - start + 1);
            start = ++i;
        } else if (w > width) {
            const qsizetype space = text.lastIndexOf(QChar(u' '), i);
            int end = 0;
            if (space >= start) {
                end = int(space) + 1;
                while (end < text.size() && text[end] == QChar(u' '))
                    ++end;
            } else {
                end = i > start ? i : i + 1;
            }
            lines.emplace_back(start, end - start);
            start = i = end;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(start, int(text.size()) - start);
    return lines;
}

TEST(TextLayoutBreaking, LongTextsBreakWhereGrowingACharacterAtATimeWould)
{
    const UnevenMeasurer measurer;
    const TextLayout layout(measurer, gfx::Font{"DejaVu Sans", kEm, gfx::FontRegular});
    const QString text = QStringLiteral("Zomer aan zee\n\nmet opa en oma, juli 2026: zon, zand en ijs!\nEinde\n");
    for (const int width : {0, 15, 40, 75, 130, 333, 1000, 5000}) {
        std::vector<std::pair<int, int>> lines;
        for (const TextLayout::Line& line : layout.BreakLines(text, width).lines)
            lines.emplace_back(line.start, line.length);
        EXPECT_EQ(lines, BreakOneByOne(text, width, measurer)) << width;
    }
}

TEST(TextLayoutOrigin, LinesStartAtTheEdgeOrMiddleOfTheirAlignment)
{
    struct Case {
        int alignment;
        int left, right;
        double x;
    };
    const Case cases[] = {
        {kAlignLeft, 0, 1000, 0},      {kAlignCenter, 0, 1000, 500},  {kAlignRight, 0, 1000, 1000},
        {kAlignJustify, 0, 1000, 0},   {kAlignCenter, -500, 501, 0.5}, {kAlignRight, -500, 500, 500},
        {7, -500, 500, -500},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextLayout::LineOriginX(c.alignment, c.left, c.right), c.x) << c.alignment;
}

TEST_F(TextLayoutTest, JustifiedCharactersSpreadOverTheWholeWidth)
{
    // (1000 - 4 x 50) / 3 = 266.7, whole view units between characters.
    EXPECT_EQ(layout_.JustifiedSpacing(QStringLiteral("abcd"), 1000), 266);
    const std::vector<double> x = layout_.JustifiedPositions(QStringLiteral("abcd"), -500, 1000);
    EXPECT_EQ(x, (std::vector<double>{-500, -184, 132, 448}));
    EXPECT_EQ(layout_.JustifiedSpacing(QStringLiteral("a"), 1000), 0);
    EXPECT_EQ(layout_.JustifiedPositions(QStringLiteral("a"), 10, 1000), std::vector<double>{10});
}

TEST_F(TextLayoutTest, AJustifiedLineHasOneUnderlineFiftyInFromBothEnds)
{
    TextLayout::Underline underline;
    ASSERT_TRUE(layout_.JustifiedUnderline(QStringLiteral("abcd"), -500, 1500, 300, &underline));
    EXPECT_EQ(underline.from, QPointF(-450, 300 + kLineHeight));
    EXPECT_EQ(underline.to, QPointF(1450, 300 + kLineHeight));
    EXPECT_NEAR(underline.penWidth, kLineHeight / 15, 1e-4);

    // A single character: a third of its width either side of the middle.
    ASSERT_TRUE(layout_.JustifiedUnderline(QStringLiteral("a"), 0, 1000, 0, &underline));
    EXPECT_NEAR(underline.from.x(), 500 - kAdvance / 3, 1e-9);
    EXPECT_NEAR(underline.to.x(), 500 + kAdvance / 3, 1e-9);

    EXPECT_FALSE(layout_.JustifiedUnderline(QStringLiteral("\n"), 0, 1000, 0, &underline));
    EXPECT_FALSE(layout_.JustifiedUnderline(QString(), 0, 1000, 0, &underline));
}

TEST(TextLayoutShadow, TheShadowShiftsByItsPercentagesOfTheTextSize)
{
    EXPECT_EQ(TextLayout::ShadowOffset(QSizeF(2000, 400), 10, 10), (FlPoint{200, 40}));
    EXPECT_EQ(TextLayout::ShadowOffset(QSizeF(2000.9, 400.9), -5, 30), (FlPoint{-100, 120}));
    // Whole view units of the size first, then the percentage.
    EXPECT_EQ(TextLayout::ShadowOffset(QSizeF(199.9, 99.9), 10, 10), (FlPoint{19, 9}));
    EXPECT_EQ(TextLayout::ShadowLineY(-500, 10, 400), -460);
    EXPECT_EQ(TextLayout::ShadowLineY(0, 5, 99), 4);
}

TEST(TextLayoutCurve, TheFrameArcIsTheAngleOfTheMiddleLineSeenFromTheCentre)
{
    // The ends (-1000, 0) and (1000, 0) seen from (0, 1000) on a circle of
    // radius 2000: a quarter turn; more than half the circle once the radius
    // is less than the bow.
    EXPECT_NEAR(TextLayout::FrameArc(-1000, 1000, 0, {0, 1000}, 2000, 500), 90, 1e-9);
    EXPECT_NEAR(TextLayout::FrameArc(-1000, 1000, 0, {0, 1000}, 2000, 2500), 270, 1e-9);
    // Rounding may put the ends beyond the circle: the cosine is clamped.
    EXPECT_NEAR(TextLayout::FrameArc(-1000, 1000, 0, {0, 10}, 10, 5), 180, 1e-9);
}

class CurvedLayoutTest : public TextLayoutTest {
protected:
    static constexpr double kRadius = 3000;
    // The angle one character of 50 x 100 takes on the circle: its advance
    // along the circle through the characters' middles.
    static double CharacterArc() { return kAdvance / kRadius * 180 / std::numbers::pi; }
};

TEST_F(CurvedLayoutTest, StartAnglesFollowTheAlignmentAndTheSideOfTheCircle)
{
    const double a = 90;
    const double s = 2 * CharacterArc();
    struct Case {
        int alignment;
        int curve;
        double start;
        double spacing;
    };
    const Case cases[] = {
        {kAlignCenter, -500, 90 + s / 2, 0},    {kAlignCenter, 500, 270 - s / 2, 0},
        {kAlignRight, -500, s + 90 - a / 2, 0}, {kAlignRight, 500, 270 + a / 2 - s, 0},
        {kAlignJustify, -500, 90 + a / 2, a - s}, {kAlignJustify, 500, 270 - a / 2, a - s},
        {kAlignLeft, -500, 90 + a / 2, 0},      {kAlignLeft, 500, 270 - a / 2, 0},
        {9, 500, 270 - a / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", curve " << c.curve);
        const TextLayout::CurvedText laid = layout_.LayOutCurve(QStringLiteral("ab"), c.alignment, a, kRadius, c.curve);
        EXPECT_EQ(laid.direction, c.curve < 0 ? -1 : 1);
        EXPECT_NEAR(laid.textArc, s, 1e-9);
        EXPECT_NEAR(laid.startAngle, c.start, 1e-9);
        EXPECT_NEAR(laid.spacing, c.spacing, 1e-9);
        ASSERT_EQ(laid.glyphs.size(), 2u) << "two letters fit the arc";
        const int d = laid.direction;
        EXPECT_NEAR(laid.glyphs[0].angle, c.start, 1e-9);
        EXPECT_NEAR(laid.glyphs[1].angle, c.start + d * (CharacterArc() + c.spacing), 1e-9);
        // The characters sit astride the circle.
        EXPECT_DOUBLE_EQ(laid.glyphs[0].radius, kRadius - d * kLineHeight / 2);
    }
}

TEST_F(CurvedLayoutTest, BoundsAreTheArcsEndsLessTheFirstCharacterAtTheEnd)
{
    const double e = std::abs(CharacterArc() - 0.1);
    const TextLayout::CurvedText over = layout_.LayOutCurve(QStringLiteral("ab"), kAlignLeft, 60, kRadius, -300);
    EXPECT_NEAR(over.startBound, 120, 1e-9);
    EXPECT_NEAR(over.endBound, 60 + e, 1e-9);
    const TextLayout::CurvedText under = layout_.LayOutCurve(QStringLiteral("ab"), kAlignLeft, 60, kRadius, 300);
    EXPECT_NEAR(under.startBound, 240, 1e-9);
    EXPECT_NEAR(under.endBound, 300 - e, 1e-9);
}

TEST_F(CurvedLayoutTest, TextLongerThanItsArcLosesCharactersAtTheOpenEnd)
{
    // 200 characters need about 168 degrees; the arc has 90.
    const QString text(200, u'x');
    struct Case {
        int alignment;
        bool keepsFirst;
        bool keepsLast;
    };
    const Case cases[] = {
        {kAlignLeft, true, false},
        {kAlignJustify, true, false},
        {kAlignRight, false, true},
        {kAlignCenter, false, false},
    };
    for (const int curve : {-500, 500}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", curve " << curve);
            const TextLayout::CurvedText laid = layout_.LayOutCurve(text, c.alignment, 90, kRadius, curve);
            ASSERT_FALSE(laid.glyphs.empty());
            ASSERT_LT(laid.glyphs.size(), 200u);
            EXPECT_EQ(laid.glyphs.front().index == 0, c.keepsFirst);
            EXPECT_EQ(laid.glyphs.back().index == 199, c.keepsLast);
            for (std::size_t i = 1; i < laid.glyphs.size(); ++i)
                ASSERT_EQ(laid.glyphs[i].index, laid.glyphs[i - 1].index + 1) << "only the ends are dropped";
            // Every character drawn lies on the frame's arc.
            const double low = curve < 0 ? 45 : 225;
            for (const TextLayout::CurvedGlyph& g : laid.glyphs) {
                EXPECT_GE(g.angle, low - 1e-9);
                EXPECT_LE(g.angle, low + 90 + 1e-9);
            }
        }
    }
}

// Each character is placed once, whole, with the arc its whole width takes.
TEST_F(CurvedLayoutTest, CharactersBeyondSixteenBitsArePlacedWhole)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    const QString text = QStringLiteral("a") + emoji + QString::fromUtf16(u"e\u0301");
    for (const int alignment : {kAlignLeft, kAlignJustify}) {
        SCOPED_TRACE(alignment);
        const TextLayout::CurvedText laid = layout_.LayOutCurve(text, alignment, 90, kRadius, 500);
        EXPECT_NEAR(laid.textArc, 5 * CharacterArc(), 1e-9) << "as wide as five units";
        ASSERT_EQ(laid.glyphs.size(), 3u);
        EXPECT_EQ(laid.glyphs[0].character, QStringLiteral("a"));
        EXPECT_EQ(laid.glyphs[1].character, emoji);
        EXPECT_EQ(laid.glyphs[2].character, QString::fromUtf16(u"e\u0301"));
        EXPECT_EQ(laid.glyphs[2].index, 2);
        const double step = laid.glyphs[2].angle - laid.glyphs[1].angle;
        EXPECT_NEAR(step, 2 * CharacterArc() + laid.spacing, 1e-9);
        if (alignment == kAlignJustify) {
            EXPECT_NEAR(laid.spacing, (90 - 5 * CharacterArc()) / 2, 1e-9) << "two gaps between three";
        }
    }
}

// Tall letters on a small circle: each character still starts one advance
// after the one before, measured along the circle through their middles,
// so neighbours never run into each other.
TEST_F(CurvedLayoutTest, NeighboursStartOneAdvanceApartAlongTheCircle)
{
    constexpr double radius = 150;
    for (const int curve : {-100, 100}) {
        SCOPED_TRACE(testing::Message() << "curve " << curve);
        const TextLayout::CurvedText laid = layout_.LayOutCurve(QStringLiteral("abc"), kAlignCenter, 300, radius, curve);
        ASSERT_EQ(laid.glyphs.size(), 3u);
        for (std::size_t i = 1; i < laid.glyphs.size(); ++i) {
            const double turned = std::abs(laid.glyphs[i].angle - laid.glyphs[i - 1].angle) * std::numbers::pi / 180;
            EXPECT_NEAR(turned * radius, kAdvance, 1e-9);
        }
    }
}

TEST_F(CurvedLayoutTest, AJustifiedSingleCharacterHasNoSpacing)
{
    const TextLayout::CurvedText laid = layout_.LayOutCurve(QStringLiteral("a"), kAlignJustify, 90, kRadius, 500);
    EXPECT_EQ(laid.spacing, 0);
    ASSERT_EQ(laid.glyphs.size(), 1u);
    // Text longer than the arc is never spread tighter.
    const TextLayout::CurvedText crowded =
        layout_.LayOutCurve(QString(200, u'x'), kAlignJustify, 90, kRadius, 500);
    EXPECT_EQ(crowded.spacing, 0);
}

}  // namespace

namespace {

// A line of Latin, Hebrew, Arabic and an emoji, shaped with DejaVu Sans as a
// straight line draws it.
class ShapedTextLayoutTest : public ::testing::Test {
protected:
    static QString Mixed() { return QString::fromUtf16(u"é שלום مرحبا \U0001F600"); }
    static QString Hebrew() { return QString::fromUtf16(u"שלום"); }
    static QString Arabic() { return QString::fromUtf16(u"مرحبا"); }

    static gfx::Font Font() { return {QStringLiteral("DejaVu Sans"), 100, gfx::FontRegular}; }
    gfx::QtTextMeasurer measurer_;
    TextLayout layout_{measurer_, Font()};
};

// Justified and curved text draw each word with the glyphs, forms and order
// of the straight line: Hebrew with its final mem at the left, Arabic
// joined and read from the right, the emoji whole.
TEST_F(ShapedTextLayoutTest, RightToLeftWordsKeepTheStraightLinesGlyphsJustifiedAndCurved)
{
    const QString text = Mixed();
    const std::vector<quint32> straight = testglyphs::StraightGlyphs(text, Font());
    ASSERT_FALSE(straight.empty());

    const TextLayout::JustifiedLine justified = layout_.Justify(text, 0, 4000);
    ASSERT_FALSE(justified.single);
    EXPECT_GT(justified.spacing, 0);
    EXPECT_EQ(testglyphs::ClusterGlyphs(justified.shaped.clusters,
                                        [](const gfx::ShapedCluster& cluster) { return cluster.glyphs; }),
              straight)
        << "justified";

    const TextLayout::CurvedText curved = layout_.LayOutCurve(text, kAlignJustify, 300, 3000, 500);
    ASSERT_EQ(curved.glyphs.size(), justified.shaped.clusters.size()) << "the whole text fits the arc";
    EXPECT_EQ(testglyphs::ClusterGlyphs(curved.glyphs, [](const TextLayout::CurvedGlyph& glyph) { return glyph.glyphs; }),
              straight)
        << "curved";

    // Where each character went, left to right.
    std::vector<QString> order;
    for (const gfx::ShapedCluster& cluster : justified.shaped.clusters)
        order.push_back(text.mid(cluster.start, cluster.length));
    const auto at = [&](const char16_t* character) {
        return std::find(order.begin(), order.end(), QString::fromUtf16(character)) - order.begin();
    };
    // The right-to-left run "שלום مرحبا" reads from the right: the Arabic
    // word stands left of the Hebrew one.
    EXPECT_LT(at(u"é"), at(u"ا"));
    EXPECT_LT(at(u"ا"), at(u"م")) << "the alef left of the meem";
    EXPECT_LT(at(u"م"), at(u"ם"));
    EXPECT_LT(at(u"ם"), at(u"ש")) << "the final mem left of the shin";
    EXPECT_EQ(order.back(), QString::fromUtf16(u"\U0001F600")) << "the emoji one cluster, last";
    EXPECT_EQ(justified.shaped.clusters.back().glyphs.size(), 1u);

    // The joined forms, not the letters standing alone.
    const QRawFont raw = QRawFont::fromFont(gfx::QtTextMeasurer::ReferenceFont(Font()));
    const QList<quint32> alone = raw.glyphIndexesForString(Arabic());
    std::vector<gfx::ShapedCluster> arabicClusters;
    for (const gfx::ShapedCluster& cluster : justified.shaped.clusters) {
        if (Arabic().contains(text.mid(cluster.start, cluster.length)))
            arabicClusters.push_back(cluster);
    }
    const std::vector<quint32> arabic = testglyphs::ClusterGlyphs(
        arabicClusters, [](const gfx::ShapedCluster& cluster) { return cluster.glyphs; });
    ASSERT_EQ(arabic.size(), 5u);
    EXPECT_NE(arabic.front(), alone.back()) << "the final alef's joined form";
    EXPECT_NE(arabic.back(), alone.front()) << "the initial meem's joined form";
}

// Room is added between words and between Hebrew letters, never inside the
// joined Arabic word: its letters touch as in the straight line, also along
// the arc.
TEST_F(ShapedTextLayoutTest, JustificationWidensOnlyWhereTheScriptAllows)
{
    const QString text = Mixed();
    const TextLayout::JustifiedLine justified = layout_.Justify(text, 0, 4000);
    const std::vector<gfx::ShapedCluster>& clusters = justified.shaped.clusters;
    const TextLayout::CurvedText curved = layout_.LayOutCurve(text, kAlignJustify, 300, 3000, 500);
    ASSERT_EQ(curved.glyphs.size(), clusters.size());
    int hebrewGaps = 0;
    int arabicGaps = 0;
    for (std::size_t i = 0; i + 1 < clusters.size(); ++i) {
        const QString left = text.mid(clusters[i].start, clusters[i].length);
        const QString right = text.mid(clusters[i + 1].start, clusters[i + 1].length);
        const double gap = clusters[i + 1].x - clusters[i].x - clusters[i].advance;
        const double turned = std::abs(curved.glyphs[i + 1].angle - curved.glyphs[i].angle)
                              - clusters[i].advance / 3000 * 180 / std::numbers::pi;
        SCOPED_TRACE((left + u'|' + right).toStdString());
        if (Arabic().contains(left) && Arabic().contains(right)) {
            ++arabicGaps;
            EXPECT_NEAR(gap, 0, 1e-6);
            EXPECT_NEAR(turned, 0, 1e-9);
        } else {
            hebrewGaps += Hebrew().contains(left) && Hebrew().contains(right) ? 1 : 0;
            EXPECT_NEAR(gap, justified.spacing, 1e-6);
            EXPECT_NEAR(turned, curved.spacing, 1e-9);
        }
    }
    EXPECT_EQ(arabicGaps, 4);
    EXPECT_EQ(hebrewGaps, 3);

    // The joined word alone has nothing to widen: it stands as one character.
    const TextLayout::JustifiedLine word = layout_.Justify(Arabic(), 0, 4000);
    EXPECT_TRUE(word.single);
    EXPECT_EQ(word.spacing, 0);
}

}  // namespace
