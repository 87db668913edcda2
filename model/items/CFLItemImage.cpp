/*
 * Holds a picture together with its path and retouch values, and loads the picture again on
 * demand. The setters only store; the getters test their pointers before writing and answer -20
 * for null. ReloadBitmap goes through LoadScreenBitmap and LoadBitmap to LoadPictureFile, and
 * derived kinds replace single steps of that path. Use counting takes the tracker's view and
 * passes it to ChangeImageUse, which a counted kind overrides.
 */
#include "model/items/CFLItemImage.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/items/ItemImaging.h"

#include <utility>

CFLItemImage::CFLItemImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, int attributeMask,
                           const char* filePath)
    : CFLAbstractItem(kind, attributeMask), bitmap_(std::move(bitmap))
{
    SetFilePath(filePath);
}

int CFLItemImage::SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast)
{
    // Stored as given, without a range check; the bitmap held is not altered.
    brightness_ = brightness;
    contrast_ = contrast;
    return 1;
}

int CFLItemImage::GetBrightnessContrast(std::int16_t* brightness, std::int16_t* contrast) const
{
    // Both pointers are tested before either is written, so a refused call leaves the caller's
    // values untouched.
    if (brightness == nullptr || contrast == nullptr)
        return -20;
    *brightness = brightness_;
    *contrast = contrast_;
    return 1;
}

int CFLItemImage::SetCropRect(const CropAttr& crop)
{
    crop_ = crop;
    return 1;
}

int CFLItemImage::GetCropRect(CropAttr* out) const
{
    if (out == nullptr)
        return -20;
    *out = crop_;
    return 1;
}

int CFLItemImage::SetSepiaMono(int type, std::int16_t value)
{
    sepiaMonoType_ = type;
    sepiaMonoValue_ = value;
    return 1;
}

int CFLItemImage::GetSepiaMono(int* type, std::int16_t* value) const
{
    if (type == nullptr || value == nullptr)
        return -20;
    *type = sepiaMonoType_;
    *value = sepiaMonoValue_;
    return 1;
}

int CFLItemImage::SetSoftEdge(std::int16_t softEdge)
{
    softEdge_ = softEdge;
    return 1;
}

int CFLItemImage::GetSoftEdge(std::int16_t* out) const
{
    if (out == nullptr)
        return -20;
    *out = softEdge_;
    return 1;
}

int CFLItemImage::SetColorBalance(std::int16_t red, std::int16_t green, std::int16_t blue)
{
    transColor_[0] = red;
    transColor_[1] = green;
    transColor_[2] = blue;
    return 1;
}

int CFLItemImage::GetColorBalance(std::int16_t* red, std::int16_t* green,
                                  std::int16_t* blue) const
{
    if (red == nullptr || green == nullptr || blue == nullptr)
        return -20;
    *red = transColor_[0];
    *green = transColor_[1];
    *blue = transColor_[2];
    return 1;
}

int CFLItemImage::SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap)
{
    bitmap_ = std::move(bitmap);
    return 1;
}

int CFLItemImage::GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const
{
    // The answer is 1 even when the item holds no bitmap, so callers must test the pointer they
    // receive.
    if (out == nullptr)
        return -20;
    *out = bitmap_;
    return 1;
}

bool CFLItemImage::ReleaseBitmap()
{
    // Gives up only this item's share; a clone or another holder keeps the pixels alive.
    bitmap_.reset();
    return true;
}

const char* CFLItemImage::GetFilePath() const
{
    // The pointer belongs to the item and is good only until the path is set again or the item is
    // destroyed.
    return filePath_ ? filePath_->c_str() : nullptr;
}

bool CFLItemImage::SetFilePath(const char* path)
{
    // Null leaves the present path in place, so it cannot be used to remove one.
    if (path == nullptr)
        return false;
    filePath_ = path;
    return true;
}

std::shared_ptr<gfx::Bitmap> CFLItemImage::LoadBitmap(int mode)
{
    if (!filePath_)
        return nullptr;
    return LoadPictureFile(*filePath_, mode == 0);
}

std::shared_ptr<gfx::Bitmap> CFLItemImage::LoadOutputBitmap(const ItemImaging::DecodeMinimum&)
{
    // The call is virtual, so a layout frame answers with its full-size page picture.
    return LoadBitmap(0);
}

bool CFLItemImage::ReloadBitmap()
{
    // Released before loading so that this item does not hold the old and the new picture at once.
    ReleaseBitmap();
    bitmap_ = LoadScreenBitmap();
    return bitmap_ != nullptr;
}

bool CFLItemImage::GetImageSize(FlSize* out) const
{
    ItemImaging* imaging = ItemImaging::Get();
    // The bitmap is tested before it is dereferenced; missing imaging also gives false.
    return out && bitmap_ && imaging && imaging->GetImageSizeInHiMetric(*bitmap_, out);
}

int CFLItemImage::AddImageUse()
{
    CFLAbstractViewProxy* view = TrackerView();
    return view ? ChangeImageUse(*view, true) : -20;
}

int CFLItemImage::ReleaseImageUse()
{
    CFLAbstractViewProxy* view = TrackerView();
    return view ? ChangeImageUse(*view, false) : -20;
}

std::shared_ptr<gfx::Bitmap> CFLItemImage::LoadPictureFile(const std::string& path, bool colourManaged,
                                                           const ItemImaging::DecodeMinimum& minimum)
{
    ItemImaging* imaging = ItemImaging::Get();
    return imaging ? imaging->LoadBitmapColorManaged(path, colourManaged, minimum) : nullptr;
}

// Any mode but 0 turns colour management off in LoadBitmap.
std::shared_ptr<gfx::Bitmap> CFLItemImage::LoadScreenBitmap() { return LoadBitmap(1); }

int CFLItemImage::ChangeImageUse(CFLAbstractViewProxy&, bool) { return -20; }

int CFLItemImage::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawImage(dc, this) : -20;
}
