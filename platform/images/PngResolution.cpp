/*
 * Walks a PNG's chunks from the signature up to pHYs and turns its pixels per metre into dots per
 * inch. One eight-byte buffer holds first the signature, then each chunk's length and type in
 * turn. The data of other chunks are passed over by seeking. Whatever goes wrong on the way ends
 * in an empty result.
 */
#include "platform/images/PngResolution.h"

#include "platform/Units.h"

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kPhysBytes = 9;
constexpr std::uint32_t kMaxChunkBytes = 0x7FFFFFFF;
constexpr std::uint8_t kUnitMetre = 1;
// The chunks before the picture data are few; a file with more is not worth
// walking through.
constexpr int kMaxChunksBeforeData = 4096;

// The bytes are widened before the shift, since a first byte of 0x80 or more would overflow a
// signed int. 00 00 0B 13 gives 2835.
std::uint32_t BigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A short read counts as a failure, so a file cut off in mid-chunk ends the walk.
bool ReadExactly(QFile& file, unsigned char* out, qint64 bytes)
{
    return file.read(reinterpret_cast<char*>(out), bytes) == bytes;
}

}  // namespace

std::optional<Resolution> PngResolution::Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::array<unsigned char, 8> bytes;
    if (!ReadExactly(file, bytes.data(), 8) || bytes != kPngSignature)
        return std::nullopt;
    // pHYs must come before the picture data, so the walk ends there.
    for (int chunk = 0; chunk < kMaxChunksBeforeData; ++chunk) {
        if (!ReadExactly(file, bytes.data(), 8))
            return std::nullopt;
        const std::uint32_t length = BigEndian32(bytes.data());
        const char* type = reinterpret_cast<const char*>(bytes.data() + 4);
        if (length > kMaxChunkBytes || std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return std::nullopt;
        if (std::memcmp(type, "pHYs", 4) == 0) {
            std::array<unsigned char, kPhysBytes> phys;
            // The length is checked first because the buffer holds just nine bytes: two 32-bit
            // densities and the unit.
            if (length != kPhysBytes || !ReadExactly(file, phys.data(), kPhysBytes))
                return std::nullopt;
            const std::uint32_t perMetreX = BigEndian32(phys.data());
            const std::uint32_t perMetreY = BigEndian32(phys.data() + 4);
            if (phys[8] != kUnitMetre || perMetreX == 0 || perMetreY == 0)
                return std::nullopt;
            // At 0.0254 metres to the inch, 2835 pixels per metre come to about 72 dpi.
            return Resolution{perMetreX * kMetresPerInch, perMetreY * kMetresPerInch};
        }
        // The chunk's data and its CRC.
        if (!file.seek(file.pos() + qint64(length) + 4))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform
