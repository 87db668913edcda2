/*
 * Computes the picture size first, scaled or not, then derives the controller's bounds and the
 * centred window from it.
 */
#include "model/geometry/MovieFrameFit.h"

#include <algorithm>

MovieFrameFit FitMovieToFrame(const FlRect& keptFrame, const FlRect& controllerRect, int barHeight,
                              bool showController, bool scaleToFit)
{
    int w = controllerRect.Width();
    int h = controllerRect.Height();
    // From here h is the visible height. A hidden bar is added back only to the controller's
    // bounds.
    if (!showController)
        h -= barHeight;
    const int keptW = keptFrame.Width();
    const int keptH = keptFrame.Height();

    if (scaleToFit) {
        // An empty side gives no limit, so a sound file's empty box stays empty
        // instead of dividing by zero.
        const double sx = w != 0 ? double(keptW) / w : 1.0;
        const double sy = h != 0 ? double(keptH) / h : 1.0;
        // The smaller factor keeps both sides inside: a 400 x 300 picture in a 200 x 200 frame
        // takes 0.5 and becomes 200 x 150.
        const double s = std::min(sx, sy);
        w = int(s * w);
        h = int(s * h);
        if (showController)
            h = std::max(h, barHeight);
    }

    MovieFrameFit fit;
    fit.controllerBounds = {controllerRect.left, controllerRect.top, controllerRect.left + w,
                            controllerRect.top + h + (showController ? 0 : barHeight)};
    // Without the lower bound of 0, a larger movie would push the window out past the frame's
    // corner.
    const int left = keptFrame.left + std::max(0, (keptW - w) / 2);
    const int top = keptFrame.top + std::max(0, (keptH - h) / 2);
    fit.window = {left, top, left + std::min(w, keptW), top + std::min(h, keptH)};
    return fit;
}
