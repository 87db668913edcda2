#pragma once

#include <QImage>

namespace gfx {

// A picture compiled into the program, by its bitmap id; a null image when
// the program has no picture of that id.
QImage LoadPictureResource(int id);

}  // namespace gfx
