#pragma once

#include "platform/FlGeometry.h"

#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <memory>

class CFLJobController;
class LittleEndianReader;

// An item record of a previous-version page file, with the geometry the old
// items had: a centre, a size (1/254 inch) and an angle in tenths of a
// degree, turned clockwise about the centre.
class CItem {
public:
    enum Type : std::int32_t { kImage = 1, kText = 4, kClipart = 16, kFrame = 32 };
    static constexpr int kRead = 0;
    static constexpr int kFailed = -1;

    explicit CItem(std::int32_t type = 0)
        : type_(type)
    {
    }
    virtual ~CItem() = default;

    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    // The item class of a type, null for a type the previous version did not have.
    static std::unique_ptr<CItem> Create(std::int32_t type);

    std::int32_t GetType() const { return type_; }
    std::int32_t GetAngle() const { return angle_; }
    std::int32_t GetRotation() const { return GetAngle(); }
    void SetAngle(std::int32_t angle) { angle_ = angle; }

    // Centre minus half the size (integer halves) to that plus the size.
    FlRect GetBoundingRect() const;
    FlRect GetRect() const { return GetBoundingRect(); }
    FlSize GetSize() const { return {width_, height_}; }
    FlSize GetInitialSize() const { return {initialWidth_, initialHeight_}; }
    FlPoint GetCenter() const { return {centerX_, centerY_}; }
    // The bounding rectangle's corners turned by the angle about the centre,
    // clockwise from the top left.
    std::array<FlPoint, 4> GetCorners() const;

    void SetRect(const FlRect& rect);
    void SetSize(std::int32_t width, std::int32_t height);
    void SetCenter(std::int32_t x, std::int32_t y);
    // Centre between the end points; each side is the end points' distance
    // along its axis, or the line's length when both distances are non-zero.
    void SetFromLine(FlPoint first, FlPoint second);

    // The point turned back by the angle lies in the unturned bounding rectangle.
    bool HitTest(FlPoint point) const;
    // The item's clip in device units when its bounding rectangle is drawn
    // into `target`: the target itself, cut to the turned outline when the
    // angle is not a quarter turn. Empty for nothing to draw.
    QRegion GetClipRegion(const QRect& target) const;

    // Reads the item's record at the reader's position: 0, or -1 when the
    // record is not one of this type or does not fit in the file.
    virtual int ReadFromFile(LittleEndianReader& in, CFLJobController* controller);

protected:
    // The record's tag ("magic", a version of at most 256) and its
    // `recordSize` bytes, which `record` then reads; `in` is left after them.
    static bool ReadTaggedRecord(LittleEndianReader& in, const char magic[4], std::int32_t recordSize,
                                 LittleEndianReader* record);
    // The angle brought into 0 to 3599.
    std::int32_t NormalizedAngle() const;

private:
    std::int32_t type_;
    std::int32_t angle_ = 0;
    std::int32_t centerX_ = 0;
    std::int32_t centerY_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t initialWidth_ = 0;
    std::int32_t initialHeight_ = 0;
};
