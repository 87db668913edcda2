#pragma once

#include "platform/FlGeometry.h"
#include "platform/gfx/GraphicsTools.h"
#include "platform/gfx/TextMeasurer.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Where the characters of a text frame go, in view units, for one font:
// the line breaks and line origins of straight text, the spacing of justified
// lines and their underline, the shift of the text shadow, and the angles of
// curved text. Widths are advance widths and heights the font's line height,
// as the measurer gives them; nothing here draws.
class TextLayout {
public:
    // The character that ends a line of a text frame.
    static constexpr QChar kLineFeed = u'\n';
    static constexpr QChar kSpace = u' ';

    // The measurer is not owned and must outlive the layout.
    TextLayout(const gfx::TextMeasurer& measurer, gfx::Font font);

    QSizeF Measure(const QString& text) const;
    const gfx::Font& GetFont() const { return font_; }

    // The characters as the reader sees them, in order: a character beyond
    // the 16-bit range, a letter with its combining marks or an emoji
    // sequence is one, never split into the units that spell it.
    static QStringList Characters(const QString& text);
    // The first of them; empty for an empty text.
    static QString FirstCharacter(const QString& text);

    // Straight text.

    // A line of the text: `length` counts the line feed that closes it.
    struct Line {
        int start = 0;
        int length = 0;
    };
    struct Lines {
        std::vector<Line> lines;
        // The last piece measured while breaking; its size shifts the
        // shadow of every line alike.
        QSizeF lastMeasured;
    };
    // The whole text as one line when it fits the width and has no line
    // feed.
    bool FitsOnOneLine(const QString& text, int frameWidth) const;
    // Breaks between words: a line ends after a line feed, or after the last
    // space before the character that would make it wider than the frame
    // (the spaces there stay on the ending line). A word that alone is wider
    // than the frame breaks before that character, yet a line always keeps
    // its first character, so a character wider than the frame stands on a
    // line of its own.
    Lines BreakLines(const QString& text, int frameWidth) const;
    // The characters of the line as drawn: without the spaces it was broken
    // after.
    static QString DrawnPiece(const QString& text, const Line& line);

    // The x a line is drawn from within [left, right]: its left edge for
    // left-aligned and justified lines, the middle for centred ones, the
    // right edge for right-aligned ones.
    static double LineOriginX(int alignment, int left, int right);
    // The line shaped by the measurer: its clusters in visual order.
    gfx::ShapedLine Shape(const QString& text) const;
    // Whether the room between two clusters that stand side by side may
    // widen: between words always, inside a word unless both are letters of
    // a script that joins its letters (Arabic and its kin), which room would
    // tear apart.
    static bool MayWidenBetween(const QString& text, const gfx::ShapedCluster& left,
                                const gfx::ShapedCluster& right);
    // The space added at every gap that may widen so that a justified line
    // fills the width; 0 for a line without such a gap.
    int JustifiedSpacing(const QString& line, int width) const;
    struct JustifiedLine {
        // The line's clusters left to right, each `x` where it is drawn.
        gfx::ShapedLine shaped;
        int spacing = 0;
        // No gap may widen (one character, one joined word): it is drawn
        // as a single character is, centred.
        bool single = false;
    };
    // The clusters of a justified line starting at `left`, each run of one
    // direction shaped as a straight line shapes it.
    JustifiedLine Justify(const QString& line, int left, int width) const;
    // The x of each cluster of Justify, left to right.
    std::vector<double> JustifiedPositions(const QString& line, int left, int width) const;

    struct Underline {
        QPointF from;
        QPointF to;
        double penWidth = 0;
    };
    // The single underline of a justified line whose text box starts at
    // `originY` (y downwards): 50 view units in from both ends of a line
    // that widens, a third of the width either side of the middle of one
    // drawn centred (`single`: one character, one joined word). False for an
    // empty line or a lone line feed.
    bool JustifiedUnderline(const QString& line, int left, int right, double originY, Underline* out) const;
    // The same for a line already justified between `left` and `right`.
    bool JustifiedUnderline(const QString& line, const JustifiedLine& justified, int left, int right,
                            double originY, Underline* out) const;
    // How far the justified line's clusters are moved when drawn between
    // `left` and `right`: a line that cannot widen stands in the middle.
    static double JustifiedShift(const JustifiedLine& justified, int left, int right);

    // How far the shadow of text of the size is shifted, as the offsets'
    // percentages of its whole width and height.
    static FlPoint ShadowOffset(QSizeF size, int offsetXPercent, int offsetYPercent);
    // The y a line's shadow is drawn at, for a line at `y` of line height
    // `height`.
    static int ShadowLineY(double y, int offsetYPercent, double height);

    // Curved text. Angles are degrees counter-clockwise from +x in view units
    // (y upwards), about the circle's centre.

    // The angle the frame's middle line spans seen from the circle's centre:
    // from (left, middleY) to (right, middleY). More than a half circle when
    // the radius is less than the curve amount.
    static double FrameArc(double left, double right, double middleY, QPointF centre, double radius,
                           double curveAmount);

    struct CurvedGlyph {
        // Which of the shaped text's clusters, left to right, it is.
        int index = 0;
        QString character;
        // Its shaped glyphs; empty when the measurer shapes none.
        std::vector<QGlyphRun> glyphs;
        double angle = 0;
        double radius = 0;  // the distance of the character's top from the centre
        QSizeF size;
    };
    struct CurvedText {
        int direction = 1;  // -1 over the top of the circle, angles falling; +1 under it
        double textArc = 0;
        double startAngle = 0;
        double spacing = 0;
        double startBound = 0;
        double endBound = 0;
        // The clusters drawn, in their visual order along the arc; those
        // that fall outside it are left out.
        std::vector<CurvedGlyph> glyphs;
    };
    // The text along the frame's arc on a circle of `radius` (positive): over
    // the top of it for a negative curve amount, under it otherwise, its
    // shaped clusters in visual order, left to right as the reader sees the
    // straight line. Justified text widens the gaps that may widen. Text
    // longer than the arc loses clusters at the end the alignment leaves
    // open: left-aligned and justified text its last ones, right-aligned
    // text its first ones, centred text some at both ends.
    CurvedText LayOutCurve(const QString& text, int alignment, double frameArc, double radius,
                           int curveAmount) const;

private:
    // Where each character (as Characters counts them) starts in the text,
    // and the text's length last.
    static std::vector<int> CharacterStarts(const QString& text);
    // Where a line from character `start` ends when character `tooWide`
    // (before the paragraph's end) makes it wider than the frame; characters
    // are counted as CharacterStarts gives them.
    static int WordBreak(const QString& text, const std::vector<int>& starts, int start, int tooWide);
    // The angle a character of the size takes on the circle: its advance
    // along the circle.
    static double CharacterArc(QSizeF size, double radius);
    // For each cluster of the line, whether the gap after it may widen; the
    // last has none.
    static std::vector<bool> WideningGaps(const QString& text, const gfx::ShapedLine& shaped);

    const gfx::TextMeasurer& measurer_;
    gfx::Font font_;
};
