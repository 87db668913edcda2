#pragma once

#include <QImage>

namespace platform {

// The four photo retouch filters. Each takes an image and answers a new image
// of the same size and format, or a null image for a null input. Alpha is
// kept, except where the soft edge fades it. The last two arguments of every
// filter are reserved (0 from every caller).
//
// Derived classes stand in for a filter library that cannot be had: the
// wrapper asks Available before every use.
class RetouchFilters {
public:
    virtual ~RetouchFilters() = default;

    virtual bool Available() const { return true; }

    // `amount` 0..100: the width of the faded border as a share of half the
    // shorter side. `kind` 1 fades the border out: to transparent in an image
    // with alpha, to white in one without.
    virtual QImage SoftEdge(const QImage& image, int amount, int kind, int reserved, int extra) const;

    // Each -100..100, 0 leaves the image as it is. Brightness moves every
    // channel by up to the full range; contrast -100 makes every channel mid
    // grey, 100 cuts it to black or white at the middle.
    virtual QImage BrightnessContrast(const QImage& image, int brightness, int contrast, int reserved,
                                      int extra) const;

    // Each -100..100: moves the blue, green and red channel by up to the full
    // range (towards yellow, magenta and cyan when negative).
    virtual QImage ColourBalance(const QImage& image, int blue, int green, int red, int reserved, int extra) const;

    // The image as one hue: every pixel keeps its luminance and takes the hue
    // `tone` (tenths of a degree) at the saturation `strength` (percent, 0
    // gives grey).
    virtual QImage MonoTone(const QImage& image, int tone, int strength, int reserved, int extra) const;
};

}  // namespace platform
