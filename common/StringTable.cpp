#include "common/StringTable.h"

#include "common/CommonLog.h"

#include <QFile>
#include <QHash>

namespace {

// "\n", "\t" and "\\" in the table stand for a line break, a tab and a
// backslash, so that every entry stays on one line.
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

QHash<unsigned, QString> ReadTable()
{
    QHash<unsigned, QString> table;
    QFile file(QStringLiteral(":/folimo/strings.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcCommon) << "string table missing";
        return table;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        const unsigned id = tab > 0 ? line.left(tab).toUInt(&ok) : 0;
        if (!ok) {
            qCWarning(lcCommon) << "string table line" << lineNumber << "has no number";
            continue;
        }
        table.insert(id, Unescape(line.mid(tab + 1)));
    }
    return table;
}

}  // namespace

QString LoadString(unsigned id)
{
    static const QHash<unsigned, QString> table = ReadTable();
    return table.value(id);
}

QString LoadStringOr(unsigned id, const char* fallback)
{
    const QString text = LoadString(id);
    return text.isEmpty() ? QString::fromUtf8(fallback ? fallback : "") : text;
}
