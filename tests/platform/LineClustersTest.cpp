#include "platform/gfx/LineClusters.h"

#include "platform/gfx/QtTextMeasurer.h"

#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

using gfx::LineCluster;
using gfx::LineClusters;

// The text as QtTextMeasurer lays it out: one unwrapped left-to-right line
// of DejaVu Sans at the reference size.
struct ShapedText {
    explicit ShapedText(const QString& text)
        : layout(text, gfx::QtTextMeasurer::ReferenceFont({QStringLiteral("DejaVu Sans"), 100, gfx::FontRegular}))
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(1e9);
        layout.endLayout();
    }
    QTextLayout layout;
    QTextLine line;
};

std::string Describe(const LineCluster& cluster)
{
    std::string text = std::to_string(cluster.start) + "+" + std::to_string(cluster.length) + ":";
    for (const QGlyphRun& run : cluster.runs) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            text += " " + std::to_string(run.glyphIndexes()[i]) + "@" + std::to_string(run.positions()[i].x()) + ","
                    + std::to_string(run.positions()[i].y()) + (run.isRightToLeft() ? "r" : "");
        }
    }
    return text;
}

// Cut from pieces of words, a line's clusters are those the line gives
// asked per character: the same characters with the same glyphs in the same
// places, in right-to-left words, joined forms, ligatures, marks and
// emoji sequences too, however long the pieces.
TEST(LineClustersTest, PiecesGiveTheClustersOfTheLine)
{
    const struct {
        const char* what;
        const char16_t* piece;
    } rows[] = {
        {"Latin", u"Zomervakantie aan zee, 2026. "},
        {"ligatures", u"office fjord ffi "},
        {"marks", u"e\u0301te\u0301 cafe\u0301 "},
        {"Arabic", u"\u0645\u0631\u062D\u0628\u0627 \u0644\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "},
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "},
        {"Arabic with numbers", u"\u0645\u0631\u062D\u0628\u0627 123 \u0645\u0631\u062D\u0628\u0627 "},
        {"mixed", u"\u00E9 \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 \U0001F600 abc "},
        {"emoji", u"\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F600x "},
    };
    for (const auto& row : rows) {
        for (const int pieceLength : {5, 16, 64}) {
            SCOPED_TRACE(testing::Message() << row.what << ", pieces of " << pieceLength);
            const ShapedText shaped(QString::fromUtf16(row.piece).repeated(12));
            const std::vector<LineCluster> each = LineClusters::ByCharacter(shaped.line, shaped.layout.text());
            const auto pieces = LineClusters::InPieces(shaped.layout, shaped.line, pieceLength);
            ASSERT_TRUE(pieces.has_value()) << "the pieces match the line";
            ASSERT_EQ(pieces->size(), each.size());
            for (std::size_t i = 0; i < each.size(); ++i)
                ASSERT_EQ(Describe((*pieces)[i]), Describe(each[i])) << "cluster " << i;
        }
    }
}

// Explicit embeddings reach across any piece: such a line is asked per
// character, with the same clusters.
TEST(LineClustersTest, ALineWithEmbeddingsIsAskedPerCharacter)
{
    const ShapedText shaped(QString::fromUtf16(u"abc \u202B\u0645\u0631\u062D\u0628\u0627 def\u202C ghi ").repeated(8));
    EXPECT_FALSE(LineClusters::InPieces(shaped.layout, shaped.line, 5).has_value());
    const std::vector<LineCluster> each = LineClusters::ByCharacter(shaped.line, shaped.layout.text());
    const std::vector<LineCluster> clusters = LineClusters::Of(shaped.layout, shaped.line);
    ASSERT_EQ(clusters.size(), each.size());
    for (std::size_t i = 0; i < each.size(); ++i)
        EXPECT_EQ(Describe(clusters[i]), Describe(each[i])) << "cluster " << i;
}

}  // namespace
