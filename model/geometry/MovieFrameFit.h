#pragma once

#include "platform/FlGeometry.h"

// Where a movie and its controller go inside the frame a movie control keeps.
// The controller rectangle is the movie plus its control bar (barHeight
// pixels below the picture); when the bar is hidden it lies below the visible
// window, so the window only shows the picture.
struct MovieFrameFit {
    // The controller's new bounds, from its own top-left corner.
    FlRect controllerBounds;
    // The control's window, in the same coordinates as the kept frame.
    FlRect window;
};

// Scaling keeps the movie's aspect and stops when it touches the frame; a
// movie without a picture (sound only) keeps its size. Without scaling a
// movie larger than the frame is clipped to it; either way the movie is
// centred in the frame.
MovieFrameFit FitMovieToFrame(const FlRect& keptFrame, const FlRect& controllerRect, int barHeight,
                              bool showController, bool scaleToFit);
