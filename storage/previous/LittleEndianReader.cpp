/*
 * Walks a borrowed byte buffer with one position that every successful read moves forward. The
 * fixed-size reads go through ReadBytes, which holds their bounds check, while ReadText checks its
 * field with Fits. The buffer is not copied, so it must outlive the reader.
 */
#include "storage/previous/LittleEndianReader.h"

#include <QString>

#include <cstring>
#include <limits>

LittleEndianReader::LittleEndianReader(const void* data, std::size_t size)
    : data_(static_cast<const std::uint8_t*>(data))
    , size_(data ? size : 0)
{
}

bool LittleEndianReader::Seek(std::int64_t offset)
{
    // The sign is tested first, because a negative offset cast to unsigned would become a huge
    // number.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > size_)
        return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
}

bool LittleEndianReader::Skip(std::int64_t bytes)
{
    if (bytes < 0 || static_cast<std::uint64_t>(bytes) > Remaining())
        return false;
    position_ += static_cast<std::size_t>(bytes);
    return true;
}

bool LittleEndianReader::ReadBytes(void* out, std::size_t bytes)
{
    if (bytes > Remaining())
        return false;
    // An empty reader may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (bytes != 0)
        std::memcpy(out, Here(), bytes);
    position_ += bytes;
    return true;
}

bool LittleEndianReader::ReadInt32(std::int32_t* out)
{
    std::uint8_t b[4];
    if (!ReadBytes(b, sizeof b))
        return false;
    // The top byte is widened to unsigned before the shift, since shifting it as an int could
    // reach the sign bit. Bytes 2C 01 00 00 give 300.
    const std::uint32_t value = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    *out = static_cast<std::int32_t>(value);
    return true;
}

bool LittleEndianReader::ReadUInt16(std::uint16_t* out)
{
    std::uint8_t b[2];
    if (!ReadBytes(b, sizeof b))
        return false;
    *out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool LittleEndianReader::Fits(std::int64_t count, std::int64_t elementSize) const
{
    // Zero elements fit whatever their size; this also keeps the division below from dividing by
    // zero.
    if (count < 0 || elementSize <= 0)
        return count == 0;
    // Divide rather than multiply: the product of two file values may overflow.
    return static_cast<std::uint64_t>(count) <= Remaining() / static_cast<std::uint64_t>(elementSize);
}

bool LittleEndianReader::ReadTag(const char magic[4], std::uint16_t maxVersion)
{
    // ReadBytes may already have consumed the magic when the version fails, so the start is kept
    // and restored, letting a caller try another tag at the same place.
    const std::size_t start = position_;
    char found[4];
    std::uint16_t version = 0;
    if (ReadBytes(found, 4) && std::memcmp(found, magic, 4) == 0 && ReadUInt16(&version) && version <= maxVersion)
        return true;
    position_ = start;
    return false;
}

bool LittleEndianReader::ReadText(int units, std::string* out)
{
    if (units < 0 || !Fits(units, 2))
        return false;
    *out = Utf16LeToUtf8(Here(), static_cast<std::size_t>(units) * 2);
    // The whole field is skipped even if the text ended early at a NUL: 10 units move the position
    // 20 bytes.
    position_ += static_cast<std::size_t>(units) * 2;
    return true;
}

std::string Utf16LeToUtf8(const std::uint8_t* bytes, std::size_t byteCount)
{
    const std::size_t units = byteCount / 2;
    std::u16string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    static_assert(sizeof(char16_t) == sizeof(QChar));
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        return {};
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()))
        .toUtf8()
        .toStdString();
}
