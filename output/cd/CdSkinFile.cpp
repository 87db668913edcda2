#include "output/cd/CdSkinFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cctype>

namespace {

// The colours of the shipped standard skin.
constexpr QRgb kTitle = 0xF4D06F;
constexpr QRgb kBackground = 0x1E2A3A;
constexpr QRgb kText = 0xF0F0F0;
constexpr QRgb kAccent = 0xE08030;

// "#rrggbb" as a colour; the fallback for anything else.
QRgb ColourOr(const QString& value, QRgb fallback)
{
    if (value.size() != 7 || value.at(0) != u'#')
        return fallback;
    // The number parser would take a sign or blanks: only six hex digits
    // make a colour.
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(value.at(i).toLatin1())))
            return fallback;
    }
    return value.mid(1).toUInt(nullptr, 16);
}

}  // namespace

CdSkinFile::CdSkinFile() : title_(kTitle), background_(kBackground), text_(kText), accent_(kAccent) {}

CdSkinFile CdSkinFile::Read(const std::string& path)
{
    CdSkinFile skin;
    const QString name = QString::fromStdString(path);
    // A pipe or device would never end.
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > kMaxBytes)
        return skin;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return skin;
    // The file may have grown since it was looked at.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return skin;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u';') || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("title"))
            skin.title_ = ColourOr(value, kTitle);
        else if (key == QLatin1String("background"))
            skin.background_ = ColourOr(value, kBackground);
        else if (key == QLatin1String("text"))
            skin.text_ = ColourOr(value, kText);
        else if (key == QLatin1String("accent"))
            skin.accent_ = ColourOr(value, kAccent);
    }
    return skin;
}
