#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace testfiles {

inline std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray BigEndian(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A PNG put together chunk by chunk, for files no encoder would write.
class PngBuilder {
public:
    // 8 bits RGBA unless told otherwise (colour types: 0 grey, 2 RGB,
    // 3 palette, 4 grey with alpha, 6 RGBA).
    PngBuilder& Header(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6)
    {
        width_ = width;
        height_ = height;
        const int channels[] = {1, 0, 3, 1, 2, 0, 4};
        bitsPerPixel_ = depth * channels[colourType];
        QByteArray fields = BigEndian(width) + BigEndian(height);
        fields += char(depth);
        fields += char(colourType);
        fields += QByteArray(3, '\0');
        return Chunk("IHDR", fields);
    }
    PngBuilder& Resolution(std::uint32_t perMetre, char unit)
    {
        return Chunk("pHYs", BigEndian(perMetre) + BigEndian(perMetre) + QByteArray(1, unit));
    }
    // Zero pixels, all of them: transparent, or the first palette entry.
    PngBuilder& Pixels()
    {
        const qsizetype rowBytes = (qsizetype(width_) * bitsPerPixel_ + 7) / 8;
        const QByteArray raw(qsizetype(height_) * (1 + rowBytes), '\0');
        return Chunk("IDAT", qCompress(raw).mid(4));
    }
    // A few rows' worth of pixels, for a header that claims far more.
    PngBuilder& FewPixels() { return Chunk("IDAT", qCompress(QByteArray(4096, '\0')).mid(4)); }
    PngBuilder& Chunk(const char* type, const QByteArray& data)
    {
        const QByteArray body = QByteArray(type, 4) + data;
        bytes_ += BigEndian(std::uint32_t(data.size())) + body + BigEndian(Crc32(body));
        return *this;
    }
    QByteArray Bytes() const { return bytes_ + QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12); }

private:
    QByteArray bytes_ = QByteArray("\x89PNG\r\n\x1A\n", 8);
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    int bitsPerPixel_ = 32;
};

}  // namespace testfiles
