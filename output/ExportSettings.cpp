/*
 * Looks up the export's resolution and piece size among the user's stored settings, each with a
 * default and an allowed range.
 */
#include "output/ExportSettings.h"

#include "common/RegistryAccess.h"
#include "view/rendering/PiecePlan.h"

#include <algorithm>

namespace {

constexpr int kDefaultUnderA3Dpi = 320;
constexpr int kDefaultOverA3Dpi = 180;

}  // namespace

int ExportSettings::ChooseDpi(int paperWidth, int paperHeight)
{
    // Turning the paper changes nothing: 29700 by 42000 and 42000 by 29700 both compare 29700.
    if (std::min(paperWidth, paperHeight) <= PiecePlan::kA3ShorterSide)
        return ReadUserDwordInRange("ExportUnderA3DPI", kDefaultUnderA3Dpi, 100, 360);
    return ReadUserDwordInRange("ExportOverA3DPI", kDefaultOverA3Dpi, 100, 220);
}

FlSize ExportSettings::ChoosePieceSize()
{
    return {ReadUserDwordInRange("ExportDivSizeH", PiecePlan::kDefaultPieceSize, 512, 10240),
            ReadUserDwordInRange("ExportDivSizeV", PiecePlan::kDefaultPieceSize, 512, 10240)};
}
