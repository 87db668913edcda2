#include "library/database/HeldFolderPath.h"

#include "storage/xml/XmlTextWriter.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace {

constexpr std::string_view kAddress = "file://";

bool IsHoldable(const std::string& name)
{
    std::string store;
    return XmlTextWriter::Holdable(name, &store) == name && QString::fromStdString(name).toStdString() == name;
}

// Printable ASCII but '%' stays as it is; every other byte is encoded, so
// that the stored text can be held whatever the name's bytes were.
QByteArray PlainAscii()
{
    QByteArray plain;
    for (char character = ' '; character < '\x7F'; ++character) {
        if (character != '%')
            plain += character;
    }
    return plain;
}

}  // namespace

std::string HeldFolderPath::ToStored(const std::string& name)
{
    if (IsHoldable(name))
        return name;
    static const QByteArray plain = PlainAscii();
    return std::string(kAddress) + QByteArray::fromStdString(name).toPercentEncoding(plain).toStdString();
}

std::string HeldFolderPath::FromStored(const std::string& stored)
{
    if (stored.compare(0, kAddress.size(), kAddress) != 0)
        return stored;
    std::string name =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(stored.substr(kAddress.size()))).toStdString();
    // No file's name holds a NUL, and every system call would end the name
    // there: "thumbnail.jpg%00" would reach the file "thumbnail.jpg" beside
    // the one the name seems to be.
    if (name.find('\0') != std::string::npos)
        return {};
    return name;
}
