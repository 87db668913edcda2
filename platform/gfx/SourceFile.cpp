#include "platform/gfx/SourceFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace gfx {

SourceFile::SourceFile(const std::string& path)
    : path_(path)
{
    // Opened by the path's own bytes: a name that is not UTF-8 (an old
    // archive's Latin-1) has no QString that leads back to it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return;
    }
    bytes_ = file.readAll();
    file.close();
    info_ = ReadSourceFileInfo(bytes_, &decoded_);
}

QImage SourceFile::Decode() const
{
    if (!decoded_.isNull())
        return decoded_;
    QBuffer buffer;
    buffer.setData(bytes_);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

}  // namespace gfx
