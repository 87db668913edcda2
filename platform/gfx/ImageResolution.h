#pragma once

#include <QImage>

#include <cmath>

namespace gfx {

// Gives the image a resolution of `dpi` dots per inch on both axes, which a
// Dc drawing on it takes for its logical inch.
inline void SetImageDpi(QImage* image, int dpi)
{
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
}

}  // namespace gfx
