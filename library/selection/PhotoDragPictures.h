#pragma once

#include <QPixmap>

// The pictures of a photo drag in the photo selection window, drawn here
// rather than loaded: the picture that follows the pointer (one photo or a
// stack of them, 20 pixels wide) and the pointers over the group tree and
// elsewhere.
namespace PhotoDragPictures {

inline constexpr int kImageWidth = 20;

QPixmap DragImage(bool several);
// Over the group tree: an arrow with a photo that can be let go.
QPixmap TreeCursor();
// Anywhere else: an arrow with a photo crossed out.
QPixmap OutsideCursor();

}  // namespace PhotoDragPictures
