#include "platform/system/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace platform {

namespace {

// Desktop files are a few kilobytes; anything larger is not one, and is not
// read into memory.
constexpr qint64 kMaxFileBytes = 256 * 1024;
// A name longer than this is no name a list shows.
constexpr int kMaxNameCharacters = 259;

QString Unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        // A name is one line: line breaks and tabs become blanks.
        if (next == u's' || next == u'n' || next == u't' || next == u'r')
            out += u' ';
        else
            out += next;
    }
    return out;
}

// The keys of the [Desktop Entry] group with their values; the first of
// two equal keys counts.
QHash<QString, QString> DesktopEntryGroup(const QByteArray& bytes)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Groups after [Desktop Entry] (actions) are not the program's
            // own description.
            if (inGroup)
                break;
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

// The locale keys to try, most specific first.
QStringList LocaleKeys(const QString& language)
{
    QString lang = language;
    const qsizetype dot = lang.indexOf(u'.');
    QString modifier;
    const qsizetype at = lang.indexOf(u'@');
    if (at >= 0)
        modifier = lang.mid(at);
    if (dot >= 0)
        lang = lang.left(dot);
    else if (at >= 0)
        lang = lang.left(at);
    QString country;
    const qsizetype underscore = lang.indexOf(u'_');
    if (underscore >= 0) {
        country = lang.mid(underscore);
        lang = lang.left(underscore);
    }
    QStringList keys;
    if (lang.isEmpty() || lang == QLatin1String("C"))
        return keys;
    if (!country.isEmpty() && !modifier.isEmpty())
        keys << lang + country + modifier;
    if (!country.isEmpty())
        keys << lang + country;
    if (!modifier.isEmpty())
        keys << lang + modifier;
    keys << lang;
    return keys;
}

QString Displayable(const QString& value)
{
    QString name = Unescaped(value);
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return name.simplified().left(kMaxNameCharacters).trimmed();
}

}  // namespace

QString DesktopEntry::Locate(const QStringList& fileNames)
{
    for (const QString& name : fileNames) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QString DesktopEntry::ReadName(const QString& path, const QString& language)
{
    // A pipe or device of that name would block or never end.
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return QString();
    const QHash<QString, QString> keys = DesktopEntryGroup(file.read(kMaxFileBytes));
    for (const QString& locale : LocaleKeys(language)) {
        const QString name = Displayable(keys.value(QStringLiteral("Name[%1]").arg(locale)));
        if (!name.isEmpty())
            return name;
    }
    return Displayable(keys.value(QStringLiteral("Name")));
}

}  // namespace platform
