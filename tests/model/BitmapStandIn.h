#pragma once

#include <memory>

namespace gfx {
class Bitmap;
}

// The model only holds bitmaps; it never looks inside them. A stand-in is an
// address that is never read, with a deleter that counts how often it ran.
class BitmapStandIn {
public:
    std::shared_ptr<gfx::Bitmap> Make()
    {
        return std::shared_ptr<gfx::Bitmap>(reinterpret_cast<gfx::Bitmap*>(&token_),
                                            [this](gfx::Bitmap*) { ++deletions_; });
    }
    int Deletions() const { return deletions_; }

private:
    char token_ = 0;
    int deletions_ = 0;
};
