/*
 * Turns a text file of numbered strings into a hash from number to text. Each line is split at its
 * first tab and the rest goes through Unescape; a line without a number is logged and skipped, and
 * the others still load.
 */
#include "platform/system/StringTableFile.h"

#include "platform/PlatformLog.h"

#include <QFile>

namespace platform {

namespace {

QString Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Stepping past the escaped character keeps it from starting another escape: two
        // backslashes and an n give one backslash and an n.
        const QChar next = text.at(++i);
        if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'\\')
            out += u'\\';
        else
            out += c, out += next;
    }
    return out;
}

}  // namespace

QHash<unsigned, QString> ReadStringTable(const QString& file)
{
    QHash<unsigned, QString> table;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcPlatform) << "string table missing:" << file;
        return table;
    }
    int lineNumber = 0;
    while (!in.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(in.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // With no tab (-1) or nothing before it (0), ok stays false and the line is refused.
        const unsigned id = tab > 0 ? line.left(tab).toUInt(&ok) : 0;
        if (!ok) {
            qCWarning(lcPlatform) << "string table" << file << "line" << lineNumber << "has no number";
            continue;
        }
        table.insert(id, Unescape(line.mid(tab + 1)));
    }
    return table;
}

}  // namespace platform
