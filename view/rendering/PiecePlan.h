#pragma once

#include "platform/FlGeometry.h"

// How a page is rendered in pieces: the page's pixel size at the rendering
// resolution, cut into rows and columns of pieces, the last row and column
// as high and wide as what is left. Everything here is computed before any
// drawing, so the plan can be read without drawing.
struct PiecePlan {
    // Papers whose shorter side is at most A3's (0.01 mm) are printed and
    // exported at the under-A3 resolution, larger ones at the over-A3 one.
    static constexpr int kA3ShorterSide = 33020;
    // Pixels a piece is wide and high unless the settings choose otherwise.
    static constexpr int kDefaultPieceSize = 2048;

    int pageWidth = 0;   // W, 0.01 mm
    int pageHeight = 0;  // H, 0.01 mm
    int dpi = 0;
    int pieceWidth = 0;
    int pieceHeight = 0;
    int pixelWidth = 0;   // pw
    int pixelHeight = 0;  // ph
    int rows = 0;
    int cols = 0;
    int lastRowHeight = 0;   // remH: ph mod pieceHeight, 0 when it divides evenly
    int lastColWidth = 0;    // remW

    // A plan for the page at `dpi` in pieces of the given size; false when
    // a size or the resolution is not positive, or the page's pixel size
    // does not fit a 32-bit int.
    static bool Make(int pageWidth, int pageHeight, int dpi, int pieceWidth, int pieceHeight, PiecePlan* out);
    // The print plan: the resolution and piece size the settings choose
    // for the page on a printer of `printerDpi`.
    static bool MakeForPrint(int pageWidth, int pageHeight, int printerDpi, PiecePlan* out);

    // The print resolution: PrintUnderA3DPI (100..360) up to 330.2 mm on the
    // shorter side, PrintOverA3DPI (100..220) above; a missing value or one
    // outside its range keeps the printer's.
    static int ChoosePrintDpi(int pageWidth, int pageHeight, int printerDpi);
    // PrintDivSize when 512..10240, else 2048.
    static int ChoosePrintPieceSize();

    int PieceWidth(int col) const;
    int PieceHeight(int row) const;
    // The piece's rectangle in pixels of the whole page.
    FlRect PieceRect(int row, int col) const;
    int PieceCount() const { return rows * cols; }
};
