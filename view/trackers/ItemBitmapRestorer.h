#pragma once

#include <memory>

class CFLAbstractItem;
namespace gfx {
class Bitmap;
}

// Gives an image item back the picture it holds now when this goes, on every
// way out, a thrown exception included. A frame that lends its item a picture
// only for the time of one computation (the part of a photo its frame shows,
// a shadow made from a picture the page has released) must not leave that
// picture behind.
class ItemBitmapRestorer {
public:
    explicit ItemBitmapRestorer(CFLAbstractItem& item);
    ~ItemBitmapRestorer();

    ItemBitmapRestorer(const ItemBitmapRestorer&) = delete;
    ItemBitmapRestorer& operator=(const ItemBitmapRestorer&) = delete;

private:
    CFLAbstractItem& item_;
    std::shared_ptr<gfx::Bitmap> kept_;
};
