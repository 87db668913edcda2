#include "platform/gfx/SourceFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QString>

namespace gfx {

SourceFile::SourceFile(const std::string& path)
    : path_(path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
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
