#pragma once

#include "common/CFLString.h"
#include "model/records/CropAttr.h"
#include "model/records/TextAttr.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFLAbstractTracker;
class CFLAbstractViewProxy;
class CFLJobController;
namespace gfx {
class Bitmap;
class Dc;
}

// The content of one object on a page: what is particular to its kind (text
// and text style, bitmap and file path, retouch values, group members, shadow
// values). Geometry, selection and the shared attribute records live in the
// tracker that owns the item. The base answers every kind-specific operation
// as unsupported; each item class overrides what its kind owns and announces
// it in its attribute mask.
//
// Results are the model's int codes: 1 done, 0 not supported by this kind,
// -20 a missing argument or object (the text and image-use operations answer
// -20 where the kind has no text or image).
class CFLAbstractItem {
public:
    virtual ~CFLAbstractItem() = default;
    CFLAbstractItem& operator=(const CFLAbstractItem&) = delete;

    // The owning tracker; not owned. Null until a tracker adopts the item.
    CFLAbstractTracker* GetTracker() const { return tracker_; }
    bool SetTracker(CFLAbstractTracker* tracker);
    int GetKind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }
    // AttributeMask bits.
    int GetAttributeMask() const { return attributeMask_; }
    void SetAttributeMask(int mask) { attributeMask_ = mask; }

    // A new item of the same class with the same kind and mask and no
    // tracker; null here.
    virtual std::unique_ptr<CFLAbstractItem> Clone() const;

    // Draws the item through the view adapter's routine for its kind; -20
    // without view. A kind without routine draws nothing and answers 1.
    virtual int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag);

    // Takes the text when it is not null (leaving `text` null); -20 here.
    virtual int SetText(std::unique_ptr<CFLString>& text);
    // The item keeps the text; -20 here.
    virtual int GetText(CFLString** out);
    virtual int SetTextStyle(TextAttr style);
    virtual int GetTextStyle(TextAttr* out) const;
    virtual void SetTextLayout(std::vector<std::int32_t> layout);
    virtual int GetTextLayout(std::vector<std::int32_t>* out) const;
    virtual void SetLayoutDirty(bool dirty);
    virtual bool IsLayoutDirty() const;

    virtual int SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast);
    virtual int GetBrightnessContrast(std::int16_t* brightness, std::int16_t* contrast) const;
    virtual int SetCropRect(const CropAttr& crop);
    virtual int GetCropRect(CropAttr* out) const;
    virtual int SetSepiaMono(int type, std::int16_t value);
    virtual int GetSepiaMono(int* type, std::int16_t* value) const;
    virtual int SetSoftEdge(std::int16_t softEdge);
    virtual int GetSoftEdge(std::int16_t* out) const;
    virtual int SetColorBalance(std::int16_t red, std::int16_t green, std::int16_t blue);
    virtual int GetColorBalance(std::int16_t* red, std::int16_t* green,
                                std::int16_t* blue) const;

    virtual int DeleteChildren();
    virtual int CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear);

    virtual int SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap);
    // Writes null here.
    virtual int GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const;
    // A newly loaded picture of the item; the item's own bitmap is untouched.
    virtual std::shared_ptr<gfx::Bitmap> LoadBitmap(int mode);
    // Counting the uses of a photo in the photo database; -20 here.
    virtual int AddImageUse();
    virtual int ReleaseImageUse();

protected:
    CFLAbstractItem(int kind, int attributeMask) : kind_(kind), attributeMask_(attributeMask) {}
    // For clones: kind and mask, no tracker.
    CFLAbstractItem(const CFLAbstractItem& other)
        : kind_(other.kind_), attributeMask_(other.attributeMask_)
    {
    }

    // The controller and the view adapter of the owning tracker's context;
    // null without tracker, context or adapter.
    CFLJobController* TrackerController() const;
    CFLAbstractViewProxy* TrackerView() const;

private:
    int kind_;
    CFLAbstractTracker* tracker_ = nullptr;
    int attributeMask_;
};
