#pragma once

#include "platform/gfx/SourceFileInfo.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

namespace gfx {

// An image file read whole into memory at once, with what its header says.
// A load takes everything it wants of the file from here (header facts, ICC
// profile, Exif data, pixels), so the file is opened once however many
// readers look at it. Memory exhaustion while reading is thrown as
// std::bad_alloc for the loader that made the object.
class SourceFile {
public:
    // A file that cannot be opened or read holds no bytes and is of no known
    // kind.
    explicit SourceFile(const std::string& path);

    const std::string& Path() const { return path_; }
    const QByteArray& Bytes() const { return bytes_; }
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(bytes_.constData()); }
    std::size_t Size() const { return static_cast<std::size_t>(bytes_.size()); }
    const SourceFileInfo& Info() const { return info_; }

    // The picture as Qt's readers decode it, not turned by its Exif
    // orientation; a null image when no reader takes it.
    QImage Decode() const;

private:
    std::string path_;
    QByteArray bytes_;
    SourceFileInfo info_;
    // Kept from describing a kind only Qt reads.
    QImage decoded_;
};

}  // namespace gfx
