#pragma once

#include <QImage>

namespace gfx {

// A picture compiled into the program, by its bitmap id; a null image when
// the program has no picture of that id.
QImage LoadPictureResource(int id);
// An icon compiled into the program, by its icon id; a null image when there
// is none, its magenta transparent. Icon ids are counted apart from bitmap
// ids.
QImage LoadIconResource(int id);

}  // namespace gfx
