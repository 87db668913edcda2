#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the little-endian binary files of the previous version from bytes in
// memory. Every read, skip and seek is checked against the bytes there are:
// a field that does not fit fails and leaves the position where it was, so a
// count, offset or length taken from the file can never reach past its end.
class LittleEndianReader {
public:
    LittleEndianReader(const void* data, std::size_t size);

    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return size_ - position_; }
    const std::uint8_t* Here() const { return data_ + position_; }

    // False for a negative offset or one past the end (the end itself is fine).
    bool Seek(std::int64_t offset);
    bool Skip(std::int64_t bytes);
    bool ReadInt32(std::int32_t* out);
    bool ReadUInt16(std::uint16_t* out);
    bool ReadBytes(void* out, std::size_t bytes);
    // `count` elements of `elementSize` bytes fit in what is left: false for a
    // negative count and for a product that overflows.
    bool Fits(std::int64_t count, std::int64_t elementSize) const;
    // A four-byte magic followed by a 16-bit version of at most `maxVersion`.
    bool ReadTag(const char magic[4], std::uint16_t maxVersion);
    // The newest version the previous program wrote into its tagged records
    // (items, image blocks, template headers).
    static constexpr std::uint16_t kMaxTagVersion = 256;
    // A field of `units` UTF-16LE code units as UTF-8; the text ends at its
    // first NUL or fills the field.
    bool ReadText(int units, std::string* out);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// UTF-16LE bytes as UTF-8, ending at the first NUL unit; an odd last byte is
// ignored and unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(const std::uint8_t* bytes, std::size_t byteCount);
