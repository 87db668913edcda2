#pragma once

#include "platform/gfx/Bitmap.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The colour step of the photos the viewer shows: a picture gets the ICC
// profile property of the colour space its pixels are in (the profile
// embedded in its file, else the standard profile its Exif colour space
// names) and is converted from it to the monitor's profile, as the viewer
// shows pixels as they come. The two standard profiles, sRGB (slot 0) and
// Adobe RGB (slot 1), are read once from the colour folder and kept. The
// viewer asks from its loader threads; one lock makes the first read of a
// slot happen once.
class ViewerProfileCache {
public:
    static constexpr std::uint32_t kExifColorSpaceTag = 0xA001;
    // GetImageProfileProperty's owner when the item is the caller's.
    static constexpr int kCallerOwns = -1;

    virtual ~ViewerProfileCache() = default;

    // The slot's item, read on first use; its value is empty when the
    // profile file cannot be read. NULL for another slot. The item stays the
    // cache's.
    const gfx::PropertyItem* GetStandardProfileProperty(int slot);
    // The item for the picture at `path`: its embedded profile (in *own,
    // *owner kCallerOwns), else the standard slot its Exif colour space names
    // (1: slot 0, 65535: slot 1; *owner the slot); NULL for any other.
    const gfx::PropertyItem* GetImageProfileProperty(const gfx::Bitmap& bitmap, const std::string& path, int* owner,
                                                     std::unique_ptr<gfx::PropertyItem>* own);
    // Puts the picture's profile property on it, or with colour management
    // off takes the profile properties away. An empty standard profile
    // changes nothing: the picture keeps its own properties.
    void TagImageColorProfile(gfx::Bitmap& bitmap, const std::string& path);
    // Takes the profile and the Exif colour space away, then sets the item
    // when there is one.
    static void ReplaceProfileProperty(gfx::Bitmap& bitmap, const gfx::PropertyItem* item);

    // The picture ready for the screen: tagged, then converted from its
    // profile to the monitor's when it carries one; as decoded otherwise. A
    // null image when the file does not load.
    QImage LoadForScreen(const std::string& path);

protected:
    // The whole file; empty when it cannot be read.
    virtual std::vector<std::uint8_t> ReadProfileFile(const std::string& path);

private:
    std::mutex mutex_;
    gfx::PropertyItem slots_[2];
    bool read_[2] = {false, false};
};
