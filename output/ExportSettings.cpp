#include "output/ExportSettings.h"

#include "common/RegistryAccess.h"

#include <algorithm>

namespace {

constexpr int kA3ShorterSide = 33020;
constexpr int kDefaultUnderA3Dpi = 320;
constexpr int kDefaultOverA3Dpi = 180;
constexpr int kDefaultPieceSize = 2048;

}  // namespace

int ExportSettings::ChooseDpi(int paperWidth, int paperHeight)
{
    if (std::min(paperWidth, paperHeight) <= kA3ShorterSide)
        return ReadUserDwordInRange("ExportUnderA3DPI", kDefaultUnderA3Dpi, 100, 360);
    return ReadUserDwordInRange("ExportOverA3DPI", kDefaultOverA3Dpi, 100, 220);
}

FlSize ExportSettings::ChoosePieceSize()
{
    return {ReadUserDwordInRange("ExportDivSizeH", kDefaultPieceSize, 512, 10240),
            ReadUserDwordInRange("ExportDivSizeV", kDefaultPieceSize, 512, 10240)};
}
