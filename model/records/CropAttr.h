#pragma once

#include "platform/FlGeometry.h"

// The crop of an image item: the kept part of the image file's pixels as
// fractions of its pixel width (left, right) and height (top, bottom), so the
// record stays valid when the image is loaded at another size.
struct CropAttr {
    static constexpr double kNoCrop = -1.0;

    double left = kNoCrop;
    double top = kNoCrop;
    double right = kNoCrop;
    double bottom = kNoCrop;

    friend bool operator==(const CropAttr&, const CropAttr&) = default;

    // No crop when any edge is kNoCrop or not a number, or when the kept part
    // has no width or no height (it could not be cut out).
    bool IsNoCrop() const;

    // The record of the pixel rectangle `pixels` of an image of `imageSize`
    // pixels: each edge divided by the image's width or height. No crop when
    // the image has no width or height.
    static CropAttr FromPixelRect(const FlRect& pixels, const FlSize& imageSize);
    // The kept pixels of an image of `imageSize` pixels, each edge truncated
    // and held inside the image. False, leaving `out` alone, when the record
    // means no crop.
    bool GetPixelRect(const FlSize& imageSize, FlRect* out) const;
};
