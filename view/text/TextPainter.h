#pragma once

#include "platform/FlGeometry.h"
#include "view/proxy/ViewProxySetup.h"

#include <QString>

class CFLItemText;
class CFLTrackerTextFrame;
class TextDrawingHost;
struct TextAttr;
namespace gfx {
struct Brush;
class Dc;
struct Font;
class Graphics;
}  // namespace gfx

// Text frames: straight text line by line, curved text along its arc, the
// band behind curved text and the band's guide. On screen a frame too small
// for its text grows, anchored as the command being recorded for it resized
// it; output draws the text as the frame holds it and changes nothing. It
// draws for the adapter that owns it, with that adapter's setup, measuring
// and drawing lines through the adapter (its host).
class TextPainter {
public:
    TextPainter(const ViewProxySetup& setup, TextDrawingHost& host) : setup_(setup), host_(host) {}

    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The text with its shadow, line by line from the top of the frame, or
    // along the arc of a curved frame (DrawCurvedText). The item's command
    // link is cleared on every way out. 1, also for an empty text;
    // kCmdMissing without tracker, maps or Dc; kCmdDrawingFailed when the
    // style cannot be read or the drawing cannot be set up.
    int DrawText(gfx::Dc* dc, CFLItemText* item);
    // The characters that do not fit on the arc are left out. Answers as
    // DrawText; a radius too small to show in view units draws nothing.
    int DrawCurvedText(gfx::Dc* dc, CFLItemText* item, int curve);
    // The fill and stroke of a curved text's band; the stroke lies just
    // outside the filled band. 1; kCmdMissing without text frame, maps or
    // Dc.
    int DrawCurvedTextFrame(gfx::Dc* dc, CFLItemText* item) const;
    // The band's outline with the Dc's current pen: its outer and inner arcs
    // and the two ends. Nothing without window, maps or the editing aids,
    // nor for a straight frame or a band that folds over itself.
    void DrawCurveGuide(gfx::Dc* dc, const CFLTrackerTextFrame* frame) const;
    // The item's font in view units: its height through the page-to-view
    // scale, its style bits (no underline on curved text, nor on justified
    // text, whose lines draw their own), the host's default face when it
    // names none. False, with an empty font, without item or maps.
    bool GetTextFont(gfx::Font* out, CFLItemText* item) const;
    // One line drawn from (0, y) in y-down text coordinates, aligned within
    // the rectangle's left and right, a closing line feed left out; measured
    // with the host's measurer. Justified lines spread their characters over
    // the whole width under one underline. The size of the line, its width
    // the rectangle's when justified; 0 x 0 when nothing was drawn.
    FlSize DrawTextLine(gfx::Graphics* graphics, const QString& line, const gfx::Font& font, const gfx::Brush& brush,
                        const FlRect& lineRect, int y, int alignment, const TextAttr& style) const;

private:
    const ViewProxySetup& setup_;
    TextDrawingHost& host_;
};
