#pragma once

#include "platform/FlGeometry.h"

#include <QImage>

#include <cstdint>

namespace platform {

// What a soft shadow looks like.
struct ShadowRequest {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // 0 opaque .. 65536 invisible.
    int transparency = 0;
    // Softness of the edge, 0..100: the blur radius in thousandths of the
    // picture's shorter side (truncated to whole pixels; 0 keeps the size).
    int gradation = 0;
};

// Soft drop-shadow pictures. The silhouette is the source's alpha (a picture
// without alpha is an opaque rectangle) in the shadow colour, blurred by the
// gradation on a canvas grown by the blur radius on every side.
class ShadowMaker {
public:
    // The shadow of `source` as ARGB32 (premultiplied alpha is not used), of
    // the source's size plus twice the blur radius; a null image for a null
    // source or a request out of range. The blur takes time in proportion to
    // the pixels, whatever the radius.
    static QImage Make(const QImage& source, const ShadowRequest& request);

    // The shadow colours' brightness scale runs from 0 (black) to 0x10000
    // (the brightest the hue allows).
    static constexpr int kFullBrightness = 0x10000;
    // The colour's value (its strongest channel) on that scale: grey 0x808080
    // is half bright.
    static int GetColorBrightness(FlColorRef colour);
    // The colour at that brightness with its hue and saturation; black has
    // neither and becomes a grey.
    static FlColorRef ChangeColorBrightness(FlColorRef colour, int brightness);
};

}  // namespace platform
