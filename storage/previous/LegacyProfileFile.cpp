/*
 * Loads a whole INI file into a flat list of section, key and value, then answers lookups by
 * scanning it. Load checks the file and hands its bytes to Parse, which converts them from the
 * code page before splitting lines. Names are case-folded both when stored and when looked up, so
 * plain equality is enough. Each load replaces the earlier entries, even when it fails.
 */
#include "storage/previous/LegacyProfileFile.h"

#include "common/CCodeTranser.h"

#include <QFile>

#include <vector>

namespace {

QString Unquoted(QString value)
{
    value = value.trimmed();
    // Trimming happens before the quotes come off, so spaces inside quotes survive, and the length
    // limit counts the text without its quotes.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.left(LegacyProfileFile::kMaxValueChars);
}

QString Folded(const std::string& name) { return QString::fromStdString(name).trimmed().toCaseFolded(); }

}  // namespace

bool LegacyProfileFile::Load(const std::string& path, unsigned codePage)
{
    entries_.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return Parse(bytes, codePage);
}

bool LegacyProfileFile::Parse(const QByteArray& bytes, unsigned codePage)
{
    entries_.clear();
    // The converter works on NUL-terminated text: a NUL in the file ends it.
    const QByteArray text(bytes.constData(), static_cast<qsizetype>(qstrnlen(bytes.constData(), bytes.size())));
    // The extra zeroed unit leaves room for the terminator that fromUtf16 relies on, and makes
    // empty input a valid empty string.
    std::vector<char16_t> wide(static_cast<std::size_t>(text.size()) + 1);
    if (!text.isEmpty()
        && CCodeTranser(codePage).ToUnicode(text.constData(), wide.data(), static_cast<int>(wide.size())) == 0)
        return false;
    const QString all = QString::fromUtf16(wide.data());

    QString section;
    bool inSection = false;
    for (QStringView line : QStringView(all).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // For "[GROUPS]" the bracket is at 7, so six characters are taken from position 1;
            // without a closing bracket the rest of the line is the name.
            section = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString().toCaseFolded();
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0)
            continue;
        entries_.push_back({section, line.left(equals).trimmed().toString().toCaseFolded(),
                            Unquoted(line.mid(equals + 1).toString())});
    }
    return true;
}

bool LegacyProfileFile::GetString(const std::string& section, const std::string& key, std::string* out) const
{
    const QString wantedSection = Folded(section);
    const QString wantedKey = Folded(key);
    // Entries are in file order, so returning at the first match makes the earliest duplicate win.
    for (const Entry& entry : entries_) {
        if (entry.section == wantedSection && entry.key == wantedKey) {
            *out = entry.value.toStdString();
            return true;
        }
    }
    return false;
}
