#pragma once

#include "platform/FlGeometry.h"

// The export's settings that the paper decides: the resolution of the page
// pictures and the size of the pieces they are rendered in.
namespace ExportSettings {

// The value under the Export key that keeps the last crop-mark choice of the
// print and export dialogs alike.
inline constexpr char kCropMarksValue[] = "Tombo";

// Papers whose shorter side is at most 33020 (0.01 mm, 13 inches) export at
// ExportUnderA3DPI (100..360, else 320), larger ones at ExportOverA3DPI
// (100..220, else 180).
int ChooseDpi(int paperWidth, int paperHeight);
// ExportDivSizeH by ExportDivSizeV, each 512..10240, else 2048.
FlSize ChoosePieceSize();

}  // namespace ExportSettings
