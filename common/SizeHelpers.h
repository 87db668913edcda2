#pragma once

// Paper size classes select page-count limits: 0 up to about A4, 1 up to about
// 330 x 483 mm (A3 and the like), 2 larger. Sizes in 0.1 mm.
int GetPaperSizeClass(unsigned width, unsigned height);

// Degrees modulo 360 with the sign of the argument.
int WrapDegrees(int degrees);

// A size fitted into a box, aspect kept, never enlarged; the box itself when
// the size has no width or height.
void FitSizeInBox(unsigned w, unsigned h, unsigned boxW, unsigned boxH, unsigned* outW, unsigned* outH);
