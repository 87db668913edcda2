#pragma once

class CFLAbstractHandle;
class QPainter;
class QTransform;

// Paints the handles of a selected tracker with Qt: each handle is a disc of
// a fixed device size, in the handle's colours (its primary colours when its
// tracker is the primary one), anti-aliased. `pageToDevice` maps page units
// to the painter's device pixels.

void PaintSizeHandle(QPainter& painter, const QTransform& pageToDevice,
                     const CFLAbstractHandle& handle, double discSize);
// The rotate handle also gets its line down to the tracker: from the disc's
// centre by `distance` page units, turned with the tracker, drawn with the
// painter's current pen.
void PaintRotateHandle(QPainter& painter, const QTransform& pageToDevice,
                       const CFLAbstractHandle& handle, double discSize, int distance);
