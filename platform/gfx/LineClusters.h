#pragma once

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace gfx {

// The glyphs the shaping of a line gave one cluster (a character as the
// reader sees it, or several that share a ligature), where the line places
// them.
struct LineCluster {
    int start = 0;
    int length = 0;
    std::vector<QGlyphRun> runs;
};

// Cuts a shaped, unwrapped line into its clusters, in the text's order.
//
// Qt tells which glyphs belong to a range of characters only by walking
// the whole line for every question (QTextLine::glyphRuns(from, length)),
// so asking the line once per character costs the square of its length. The
// text is therefore cut into short pieces of whole words, each shaped as a
// line of its own and asked per character, its clusters moved to where the
// long line places them. A piece ends at a space between two letters of a
// strong direction, so that its numbers, marks and punctuation take the
// direction they take in the whole text; the spaces between pieces are
// asked of the long line. The long line's glyphs, taken in one pass, check
// the result: unless every glyph is found where the long line has it, once,
// the line is asked per character after all (so too a text with explicit
// embeddings, which reach across any piece).
class LineClusters {
public:
    // `line` is the only line of `layout`, laid out left to right without
    // wrapping.
    static std::vector<LineCluster> Of(const QTextLayout& layout, const QTextLine& line);

    // Each character asked of the line itself: exact, at the square of the
    // length.
    static std::vector<LineCluster> ByCharacter(const QTextLine& line, const QString& text);
    // From pieces of whole words of about `pieceLength` characters; nothing
    // when the check against the line fails.
    static std::optional<std::vector<LineCluster>> InPieces(const QTextLayout& layout, const QTextLine& line,
                                                            int pieceLength);
};

}  // namespace gfx
