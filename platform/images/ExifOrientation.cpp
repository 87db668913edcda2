#include "platform/images/ExifOrientation.h"

#include "platform/images/JpegExifFields.h"

#include <fstream>
#include <iterator>
#include <new>
#include <vector>

namespace platform {

namespace {

bool IsJpeg(const std::uint8_t* data, std::size_t size) { return size >= 2 && data[0] == 0xFF && data[1] == 0xD8; }

bool IsTiff(const std::uint8_t* data, std::size_t size)
{
    return size >= 4
           && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0)
               || (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42));
}

}  // namespace

int ExifOrientation::Of(const JpegExifFields& fields)
{
    // The fields hold only the values Exif defines, and 0 for any other.
    return fields.orientation != 0 ? fields.orientation : kAsStored;
}

int ExifOrientation::Read(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return kAsStored;
    if (IsJpeg(data, size))
        return Of(JpegExifFields::Read(data, size));
    if (IsTiff(data, size))
        return Of(JpegExifFields::ReadTiff(data, size));
    return kAsStored;
}

int ExifOrientation::ReadFile(const std::string& path)
{
    // Opened by the path's own bytes, whatever their encoding. Only a JPEG
    // or TIFF file is read whole: other kinds have no orientation here.
    std::ifstream in(path, std::ios::binary);
    std::uint8_t head[4] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)
        || !(IsJpeg(head, sizeof head) || IsTiff(head, sizeof head)))
        return kAsStored;
    try {
        std::vector<std::uint8_t> bytes(head, head + sizeof head);
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return Read(bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return kAsStored;
    }
}

}  // namespace platform
