#include "platform/images/ExifPropertyItems.h"

#include "platform/gfx/SourceFile.h"
#include "platform/images/ImageCodecSupport.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace platform {

namespace {

// The picture's layout, the places of the Exif, GPS and interoperability
// directories, and the profile.
constexpr std::array<std::uint32_t, 25> kLayoutTags = {
    256, 257, 258, 259, 262, 273, 277, 278, 279, 284, 322, 323, 324,
    325, 338, 339, 513, 514, 530, 531, 770, 34665, 34853, 40965, gfx::kPropertyTagIccProfile};

bool IsLayoutTag(std::uint32_t tag)
{
    return std::find(kLayoutTags.begin(), kLayoutTags.end(), tag) != kLayoutTags.end();
}

bool GroupKnowsTag(const char* group, std::uint32_t tag)
{
    const Exiv2::TagInfo* info = Exiv2::ExifTags::tagList(group);
    for (; info && info->tag_ != 0xFFFF; ++info) {
        if (info->tag_ == tag)
            return true;
    }
    return false;
}

// Property items carry tag numbers without their directory. The GPS tags
// are the small numbers; of the others, a tag the Exif directory knows goes
// there (the main picture's directory repeats some of them for TIFF/EP).
const char* GroupOfTag(std::uint32_t tag)
{
    constexpr std::uint32_t kFirstMainTag = 254;
    if (tag < kFirstMainTag)
        return GroupKnowsTag("GPSInfo", tag) ? "GPSInfo" : nullptr;
    for (const char* group : {"Photo", "Image"}) {
        if (GroupKnowsTag(group, tag))
            return group;
    }
    return nullptr;
}

bool IsPlainTiffType(Exiv2::TypeId type)
{
    return type >= Exiv2::unsignedByte && type <= Exiv2::tiffDouble;
}

// The items of an image exiv2 has opened; empty when its metadata cannot be
// read.
std::vector<gfx::PropertyItem> ItemsOf(Exiv2::Image* image)
{
    std::vector<gfx::PropertyItem> items;
    if (!image)
        return items;
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData()) {
        const std::string group = datum.groupName();
        // The interoperability tags share their small numbers with GPS
        // tags; without their directory they cannot be told apart.
        if (group != "Image" && group != "Photo" && group != "GPSInfo")
            continue;
        if (!IsPlainTiffType(datum.typeId()))
            continue;
        gfx::PropertyItem item;
        item.tag = datum.tag();
        item.type = static_cast<std::uint16_t>(datum.typeId());
        item.value.resize(datum.size());
        if (!item.value.empty())
            datum.copy(item.value.data(), Exiv2::littleEndian);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

bool WriteExifPropertyItems(const std::string& path, const std::vector<gfx::PropertyItem>& items)
{
    PrepareExiv2();
    try {
        const auto image = Exiv2::ImageFactory::open(path);
        if (!image.get())
            return false;
        image->readMetadata();
        Exiv2::ExifData exif;
        for (const gfx::PropertyItem& item : items) {
            const char* group = GroupOfTag(item.tag);
            if (IsLayoutTag(item.tag) || !group || item.value.empty())
                continue;
            try {
                const auto value = Exiv2::Value::create(static_cast<Exiv2::TypeId>(item.type));
                value->read(item.value.data(), static_cast<long>(item.value.size()), Exiv2::littleEndian);
                exif.add(Exiv2::ExifKey(static_cast<std::uint16_t>(item.tag), group), value.get());
            } catch (const std::bad_alloc&) {
                throw;
            } catch (...) {
                continue;
            }
        }
        image->setExifData(exif);
        image->writeMetadata();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return false;
    }
}

std::vector<gfx::PropertyItem> ReadExifPropertyItems(const std::string& path)
{
    PrepareExiv2();
    try {
        return ItemsOf(Exiv2::ImageFactory::open(path).get());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return {};
    }
}

std::vector<gfx::PropertyItem> ReadExifPropertyItems(const gfx::SourceFile& source)
{
    if (source.Size() == 0)
        return {};
    PrepareExiv2();
    try {
        return ItemsOf(Exiv2::ImageFactory::open(source.Data(), static_cast<long>(source.Size())).get());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return {};
    }
}

}  // namespace platform
