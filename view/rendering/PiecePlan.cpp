/*
 * Turns a page size in hundredths of a millimetre and a resolution into a pixel size and a grid of
 * pieces. For printing, resolution and piece size are first picked from the user's settings, then
 * put through the same calculation. The piece methods only read a finished plan, so pieces can be
 * asked for in whatever order suits.
 */
#include "view/rendering/PiecePlan.h"

#include "common/RegistryAccess.h"
#include "platform/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The pixel count of one side: the product is an int before it is scaled,
// as the stored plans and logs of earlier prints were computed.
bool PixelsOfSide(int pageUnits, int dpi, int* out)
{
    // Multiplied in 64 bits so that a product too large for 32 is seen before it is narrowed. A
    // side of 21000 at 300 dpi gives 6300000, which becomes 2480 pixels once the fraction is cut
    // off.
    const std::int64_t product = static_cast<std::int64_t>(pageUnits) * dpi;
    if (product > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = static_cast<int>(static_cast<double>(static_cast<std::int32_t>(product)) * kInchesPerPageUnit);
    return *out > 0;
}

}  // namespace

bool PiecePlan::Make(int pageWidth, int pageHeight, int dpi, int pieceWidth, int pieceHeight, PiecePlan* out)
{
    if (!out || pageWidth <= 0 || pageHeight <= 0 || dpi <= 0 || pieceWidth <= 0 || pieceHeight <= 0)
        return false;
    // Built in a local, so a failure leaves the caller's plan untouched.
    PiecePlan plan;
    plan.pageWidth = pageWidth;
    plan.pageHeight = pageHeight;
    plan.dpi = dpi;
    plan.pieceWidth = pieceWidth;
    plan.pieceHeight = pieceHeight;
    if (!PixelsOfSide(pageWidth, dpi, &plan.pixelWidth) || !PixelsOfSide(pageHeight, dpi, &plan.pixelHeight))
        return false;
    // Rounding up gives leftover pixels a piece of their own: 3507 pixels in pieces of 2048 make 2
    // rows, the last 1459 high; 4096 pixels make 2 rows and a remainder of 0.
    plan.rows = static_cast<int>(std::ceil(static_cast<double>(plan.pixelHeight) / pieceHeight));
    plan.cols = static_cast<int>(std::ceil(static_cast<double>(plan.pixelWidth) / pieceWidth));
    plan.lastRowHeight = plan.pixelHeight % pieceHeight;
    plan.lastColWidth = plan.pixelWidth % pieceWidth;
    *out = plan;
    return true;
}

bool PiecePlan::MakeForPrint(int pageWidth, int pageHeight, int printerDpi, PiecePlan* out)
{
    const int piece = ChoosePrintPieceSize();
    return Make(pageWidth, pageHeight, ChoosePrintDpi(pageWidth, pageHeight, printerDpi), piece, piece, out);
}

int PiecePlan::ChoosePrintDpi(int pageWidth, int pageHeight, int printerDpi)
{
    if (std::min(pageWidth, pageHeight) <= kA3ShorterSide)
        return ReadUserDwordInRange("PrintUnderA3DPI", printerDpi, 100, 360);
    return ReadUserDwordInRange("PrintOverA3DPI", printerDpi, 100, 220);
}

int PiecePlan::ChoosePrintPieceSize() { return ReadUserDwordInRange("PrintDivSize", kDefaultPieceSize, 512, 10240); }

int PiecePlan::PieceWidth(int col) const
{
    // A remainder of 0 means that the last column is full, not empty.
    return col == cols - 1 && lastColWidth != 0 ? lastColWidth : pieceWidth;
}

int PiecePlan::PieceHeight(int row) const
{
    return row == rows - 1 && lastRowHeight != 0 ? lastRowHeight : pieceHeight;
}

FlRect PiecePlan::PieceRect(int row, int col) const
{
    const int left = col * pieceWidth;
    const int top = row * pieceHeight;
    return {left, top, left + PieceWidth(col), top + PieceHeight(row)};
}
