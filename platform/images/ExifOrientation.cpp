#include "platform/images/ExifOrientation.h"

#include "platform/images/JpegExifFields.h"
#include "platform/images/JpegFileHead.h"
#include "platform/images/TiffFileBytes.h"

#include <fstream>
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
    // Opened by the path's own bytes, whatever their encoding. Only the
    // head of a JPEG or the directory of a TIFF file is read: the tag lies
    // there, and other kinds have no orientation here.
    std::ifstream in(path, std::ios::binary);
    std::uint8_t head[4] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return kAsStored;
    if (IsTiff(head, sizeof head))
        return Of(JpegExifFields::ReadTiff(TiffFileBytes(in)));
    std::vector<std::uint8_t> bytes;
    if (!IsJpeg(head, sizeof head) || !JpegFileHead::Read(in, &bytes))
        return kAsStored;
    return Read(bytes.data(), bytes.size());
}

}  // namespace platform
